#pragma once

#include <QByteArray>

#include <map>
#include <string>
#include <string_view>

namespace pitchnote::service {

// The fields of a form body (application/x-www-form-urlencoded): "+" stands for a space and %XX
// for one byte, so a value comes back as the exact bytes the client encoded.
class FormFields
{
public:
    // False for a body that does not decode: a "%" without two hex digits after it, or a field
    // given twice (which of the two would be meant is a guess we do not make).
    bool parse(std::string_view body);

    // The decoded value; nullptr when the field is missing.
    const QByteArray *value(std::string_view name) const;

private:
    static bool decode(std::string_view encoded, QByteArray &decoded);

    std::map<std::string, QByteArray, std::less<>> _values;
};

} // namespace pitchnote::service
