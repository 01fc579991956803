#pragma once

#include <QByteArray>
#include <QString>

namespace pitchnote::controls {

// A form body (application/x-www-form-urlencoded) built field by field: every byte of a name or
// a UTF-8 value other than letters, digits and "-._~" is percent-encoded, so "+", "&", "=", "%",
// line breaks and any script travel unchanged.
class FormBody
{
public:
    void add(const QString &name, const QString &value);
    // A value that is UTF-8 text already, such as a written document.
    void add(const QString &name, const QByteArray &utf8Value);

    QByteArray bytes() const { return _bytes; }

private:
    QByteArray _bytes;
};

} // namespace pitchnote::controls
