#include "service/FormFields.h"

namespace pitchnote::service {

namespace {

int hexValue(char digit)
{
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'a' && digit <= 'f')
        return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    return -1;
}

} // namespace

bool FormFields::parse(std::string_view body)
{
    _values.clear();
    while (!body.empty()) {
        const size_t end = body.find('&');
        const std::string_view pair = body.substr(0, end);
        body = end == std::string_view::npos ? std::string_view() : body.substr(end + 1);
        if (pair.empty())
            continue;
        const size_t equals = pair.find('=');
        QByteArray name;
        QByteArray value;
        if (!decode(pair.substr(0, equals), name))
            return false;
        if (equals != std::string_view::npos && !decode(pair.substr(equals + 1), value))
            return false;
        if (!_values.emplace(name.toStdString(), std::move(value)).second)
            return false;
    }
    return true;
}

const QByteArray *FormFields::value(std::string_view name) const
{
    const auto found = _values.find(name);
    return found == _values.end() ? nullptr : &found->second;
}

bool FormFields::decode(std::string_view encoded, QByteArray &decoded)
{
    decoded.clear();
    decoded.reserve(qsizetype(encoded.size()));
    for (size_t index = 0; index < encoded.size(); ++index) {
        const char character = encoded[index];
        if (character == '+') {
            decoded.append(' ');
        } else if (character == '%') {
            if (encoded.size() - index < 3)
                return false;
            const int high = hexValue(encoded[index + 1]);
            const int low = hexValue(encoded[index + 2]);
            if (high < 0 || low < 0)
                return false;
            decoded.append(char(high * 16 + low));
            index += 2;
        } else {
            decoded.append(character);
        }
    }
    return true;
}

} // namespace pitchnote::service
