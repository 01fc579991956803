#include "pitchnote/Decimal.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace pitchnote {

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

} // namespace

QString Decimal::text(double value)
{
    const Chars chars(value);
    return QString::fromLatin1(chars.c_str(), qsizetype(chars.view().size()));
}

Decimal::Chars::Chars(double value)
{
    std::to_chars_result written { _buffer, std::errc() };
    if (std::isfinite(value) && value != 0)
        written
            = std::to_chars(_buffer, _buffer + sizeof _buffer - 1, value, std::chars_format::fixed);
    if (written.ec != std::errc() || written.ptr == _buffer) {
        _buffer[0] = '0';
        written.ptr = _buffer + 1;
    }
    *written.ptr = '\0';
    _size = size_t(written.ptr - _buffer);
}

namespace {

// The number a whole text holds, with white space around it and an optional plus sign.
std::from_chars_result parse(std::string_view &text, double &value)
{
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    // from_chars takes no plus sign; a sign after it would be a second one.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    return std::from_chars(text.data(), text.data() + text.size(), value);
}

} // namespace

double Decimal::read(std::string_view text)
{
    return readFinite(text).value_or(0);
}

std::optional<double> Decimal::readFinite(std::string_view text)
{
    double value = 0;
    const std::from_chars_result read = parse(text, value);
    if (read.ec != std::errc() || read.ptr != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool Decimal::isNonFinite(std::string_view text)
{
    double value = 0;
    const std::from_chars_result read = parse(text, value);
    if (read.ptr != text.data() + text.size())
        return false;
    if (read.ec == std::errc::result_out_of_range) {
        // Out of range either way: too large is not finite, too small is as good as 0.
        const std::string copy(text);
        return std::isinf(std::strtod(copy.c_str(), nullptr));
    }
    return read.ec == std::errc() && !std::isfinite(value);
}

double Decimal::read(QStringView text)
{
    const QByteArray utf8 = text.toUtf8();
    return read(std::string_view(utf8.constData(), size_t(utf8.size())));
}

} // namespace pitchnote
