/*
 * Turns loosely typed values into the kind a property stores, and into element text. convert lets
 * values of the right kind through and sends the rest to a reader for each kind; the two
 * whole-number readers try integer text first and fall back on realOf. text converts before it
 * formats, so equal values give equal text whatever type they came in.
 */
#include "pitchnote/frames/PropertyValue.h"

#include "pitchnote/Decimal.h"

#include <cmath>
#include <limits>

namespace pitchnote::frames {

namespace {
constexpr quint32 RGB_BITS = 0xFFFFFF;
}

namespace {

// The real a value holds when it is no integer text ("1.5e3", a double), or 0.
double realOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString)
        return Decimal::read(QStringView(value.toString()));
    bool ok = false;
    const double real = value.toDouble(&ok);
    return ok && std::isfinite(real) ? real : 0;
}

} // namespace

QVariant PropertyValue::convert(PropertyType type, const QVariant &value)
{
    // A value already of the kind goes through as it is: items and documents pass thousands.
    const int held = value.typeId();
    if ((type == PropertyType::Integer && held == QMetaType::Int)
        || (type == PropertyType::Text && held == QMetaType::QString)
        || (type == PropertyType::Flag && held == QMetaType::Bool))
        return value;
    // Even a value of the right type is masked: 0xFF112233 becomes 0x112233.
    if (type == PropertyType::Unsigned && held == QMetaType::UInt)
        return quint32(value.toUInt() & RGB_BITS);
    // Infinities and NaN fail this test and end as 0 in realOf.
    if (type == PropertyType::Real && held == QMetaType::Double && std::isfinite(value.toDouble()))
        return value;
    switch (type) {
    case PropertyType::Unsigned:
        return toUnsigned(value);
    case PropertyType::Integer:
        return toInteger(value);
    case PropertyType::Real:
        return realOf(value);
    case PropertyType::Flag:
        return value.toBool();
    case PropertyType::Text:
        break;
    }
    return value.toString();
}

QString PropertyValue::text(PropertyType type, const QVariant &value)
{
    const QVariant converted = convert(type, value);
    switch (type) {
    case PropertyType::Unsigned:
        return QString::number(converted.toUInt());
    case PropertyType::Integer:
        return QString::number(converted.toInt());
    case PropertyType::Real:
        return Decimal::text(converted.toDouble());
    case PropertyType::Flag:
        return converted.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case PropertyType::Text:
        break;
    }
    return converted.toString();
}

quint32 PropertyValue::toUnsigned(const QVariant &value)
{
    bool ok = false;
    const qulonglong number = value.toString().trimmed().toULongLong(&ok);
    // Colours are 24 bits: what lies above them is dropped, as a reader of RGB values does.
    if (ok)
        return quint32(number & RGB_BITS);
    const double real = realOf(value);
    // The range is checked before the cast, which is undefined for a real that does not fit. 12.7
    // gives 12; negative or too large reals give 0 instead of being masked.
    return real > 0 && real <= std::numeric_limits<quint32>::max() ? quint32(real) & RGB_BITS : 0;
}

int PropertyValue::toInteger(const QVariant &value)
{
    bool ok = false;
    const int number = value.toString().trimmed().toInt(&ok);
    if (ok)
        return number;
    const double real = realOf(value);
    // Fractions are cut towards zero, so -2.9 gives -2, while 3e9 lies outside int and gives 0.
    return real >= std::numeric_limits<int>::min() && real <= std::numeric_limits<int>::max()
        ? int(real)
        : 0;
}

} // namespace pitchnote::frames
