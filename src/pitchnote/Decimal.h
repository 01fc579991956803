#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <string_view>

namespace pitchnote {

// Reals in documents: plain decimal text, never an exponent, in the shortest form that reads back
// to the same 64-bit value ("40", "12.5", "-80", "0.0001", "100000").
class Decimal
{
public:
    Decimal() = delete;

    // Negative zero is "0"; a value that is not finite is written as "0" too, so that no
    // document ever carries "nan" or "inf".
    static QString text(double value);

    // The same text, held in place: documents take it as UTF-8 without a QString in between.
    class Chars
    {
    public:
        explicit Chars(double value);
        const char *c_str() const { return _buffer; }
        std::string_view view() const { return { _buffer, _size }; }

    private:
        // Room for the longest fixed form and its terminator: a sign, "0.", 323 zeros and a
        // digit for the smallest subnormal (327 characters); the largest finite value needs a
        // sign and 309 digits.
        static constexpr int LONGEST = 400;
        char _buffer[LONGEST];
        size_t _size = 0;
    };
    // Reads any decimal or exponent text with white space around it; what is not a finite number
    // (empty, garbage, "nan", "inf", out of range) reads as 0.
    static double read(std::string_view text);
    static double read(QStringView text);
    // The same reading, with nothing where the text holds no finite number.
    static std::optional<double> readFinite(std::string_view text);
    // A number that is not finite: "nan", "inf" or one beyond the range of a 64-bit real. Items
    // with such a coordinate are left out of a board rather than moved to 0.
    static bool isNonFinite(std::string_view text);
};

} // namespace pitchnote
