#pragma once

#include "pitchnote/ServiceDefaults.h"

#include <QByteArray>

namespace pitchnote::service {

// The service access code that every request carries. Compared through digests of equal length,
// byte by byte without an early exit, so the time of a refusal tells nothing about the code.
class AccessCode
{
public:
    // The app's own code, which it sends unless told otherwise.
    static constexpr const char *DEFAULT = ServiceDefaults::ACCESS_CODE;

    explicit AccessCode(const QByteArray &code);

    bool matches(const QByteArray &given) const;

private:
    static QByteArray digest(const QByteArray &text);

    QByteArray _digest;
};

} // namespace pitchnote::service
