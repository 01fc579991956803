#pragma once

#include <QString>
#include <QTemporaryDir>

namespace pitchnote::testing {

// A small tmpfs mounted on a fresh folder for one test and taken down when it goes: a disk that
// can be filled or turned read-only, which binds root too. Mounting needs root; where it is
// refused, isMounted() is false and why() says why, for a QSKIP.
class SmallDisk
{
public:
    static constexpr int KILOBYTES = 64;

    SmallDisk();
    ~SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool isMounted() const { return _mounted; }
    const QString &why() const { return _why; }
    QString path() const { return _folder.path(); }

    // Writes a file named "filler" until the disk takes no more; false if it never filled.
    bool fill();
    // Frees what fill() took.
    bool empty();
    bool setReadOnly(bool readOnly);

private:
    QString fillerPath() const;

    QTemporaryDir _folder;
    bool _mounted = false;
    QString _why;
};

} // namespace pitchnote::testing
