/*
 * Keeps only the SHA-256 digest of the code and checks a given code by comparing digests.
 */
#include "service/AccessCode.h"

#include <QCryptographicHash>

namespace pitchnote::service {

AccessCode::AccessCode(const QByteArray &code)
    : _digest(digest(code))
{
}

bool AccessCode::matches(const QByteArray &given) const
{
    const QByteArray candidate = digest(given);
    unsigned char difference = 0;
    // Both digests are 32 bytes, so one index serves both; a single differing bit leaves
    // difference non-zero.
    for (qsizetype index = 0; index < _digest.size(); ++index)
        difference |= static_cast<unsigned char>(_digest[index] ^ candidate[index]);
    return difference == 0;
}

QByteArray AccessCode::digest(const QByteArray &text)
{
    return QCryptographicHash::hash(text, QCryptographicHash::Sha256);
}

} // namespace pitchnote::service
