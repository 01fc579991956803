#pragma once

#include <QString>
#include <QVariant>

#include <type_traits>

namespace pitchnote::frames {

// The kinds of value an item property holds.
enum class PropertyType { Text, Unsigned, Integer, Real, Flag };

// Turns any value into the kind a property holds, and into the text of its element. Values of
// the wrong kind never fail: what cannot be read becomes the empty text or 0.
class PropertyValue
{
public:
    PropertyValue() = delete;

    template<typename Value> static constexpr PropertyType typeOf()
    {
        if constexpr (std::is_same_v<Value, QString>)
            return PropertyType::Text;
        else if constexpr (std::is_same_v<Value, quint32>)
            return PropertyType::Unsigned;
        else if constexpr (std::is_same_v<Value, int>)
            return PropertyType::Integer;
        else if constexpr (std::is_same_v<Value, double>)
            return PropertyType::Real;
        else if constexpr (std::is_same_v<Value, bool>)
            return PropertyType::Flag;
        else
            static_assert(std::is_same_v<Value, QString>, "no property type for this value");
    }

    static QVariant convert(PropertyType type, const QVariant &value);
    // Element text: decimal for numbers, reals without exponents.
    static QString text(PropertyType type, const QVariant &value);

    // 24-bit colours; an unreadable text is 0, black.
    static quint32 toUnsigned(const QVariant &value);
    static int toInteger(const QVariant &value);
};

} // namespace pitchnote::frames
