/*
 * Appends pairs to one byte array: "a b" with "c&d" becomes "a%20b=c%26d", and an "&" goes only
 * between pairs.
 */
#include "pitchnote/controls/FormBody.h"

namespace pitchnote::controls {

void FormBody::add(const QString &name, const QString &value)
{
    add(name, value.toUtf8());
}

void FormBody::add(const QString &name, const QByteArray &utf8Value)
{
    if (!_bytes.isEmpty())
        _bytes += '&';
    _bytes += name.toUtf8().toPercentEncoding() + '=' + utf8Value.toPercentEncoding();
}

} // namespace pitchnote::controls
