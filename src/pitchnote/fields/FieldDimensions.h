#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace pitchnote::fields {

// The measures of a sport's field: playing width and length, side and end margin (metres or
// yards) and field units per metre. The fields draw with them; documents and formations place
// with them, without a field object.
struct FieldDimensions
{
    int playingWidth;
    int playingLength;
    int sideMargin;
    int endMargin;
    int fieldScale;

    // The measures of the field of that name, none for a name that is no field.
    static std::optional<FieldDimensions> of(const QString &name);
    // Every field's name, in the order of the field panel.
    static const QStringList &names();
    // The sport played on the field of that name, one of the sport names below; empty for a
    // name that is no field.
    static QString sportOf(const QString &name);
    // Every sport, in the order of the field panel.
    static const QStringList &sports();
};

inline constexpr QLatin1String SOCCER_SPORT { "soccer" };
inline constexpr QLatin1String FUTSAL_SPORT { "futsal" };
inline constexpr QLatin1String AMERICAN_SPORT { "american-football" };
inline constexpr QLatin1String VOLLEYBALL_SPORT { "volleyball" };

inline constexpr FieldDimensions SOCCER_DIMENSIONS { 68, 105, 6, 5, 10 };
inline constexpr FieldDimensions FUTSAL_DIMENSIONS { 20, 40, 2, 2, 25 };
inline constexpr FieldDimensions AMERICAN_DIMENSIONS { 53, 120, 5, 5, 10 };
inline constexpr FieldDimensions VOLLEYBALL_DIMENSIONS { 9, 18, 2, 1, 50 };

} // namespace pitchnote::fields
