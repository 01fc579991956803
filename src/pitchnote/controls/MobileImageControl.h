#pragma once

#include "pitchnote/controls/ImageControlBase.h"

#include <QDateTime>
#include <QImage>
#include <QString>

#include <memory>

namespace pitchnote::controls {

class PhotoLibrary;

// The picture export of phones: the picture goes to the photo library or into a PNG file of the
// storage folder, and an edit of one side changes the other only while that side is driven.
class MobileImageControl : public ImageControlBase
{
    Q_OBJECT

public:
    explicit MobileImageControl(QWidget *parent = nullptr);
    // The library is kept for the life of the control; none means the desktop's.
    explicit MobileImageControl(std::unique_ptr<PhotoLibrary> library, QWidget *parent = nullptr);
    ~MobileImageControl() override;

    // Adds the picture to the photo library; the answer comes as ADD_BMD_COMPLETE or
    // ADD_BMD_ERROR.
    void download(const QString &label);
    // Writes the picture as PNG into the storage folder, named by the local time; a file that
    // cannot be written is dropped without a word.
    void saveImage(const QString &label);

    // The last picture the library took, and where it went (empty when the library does not
    // say); null before the first.
    QImage savedPicture() const { return _savedPicture; }
    QString savedPlace() const { return _savedPlace; }

protected:
    void changeWidth() override;
    void changeHeight() override;
    virtual QDateTime now() const;

private:
    void announce(const QString &type);

    std::unique_ptr<PhotoLibrary> _photoLibrary;
    // Handed to the library, which may answer later.
    QImage _pendingPicture;
    QImage _savedPicture;
    QString _savedPlace;
};

} // namespace pitchnote::controls
