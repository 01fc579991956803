#pragma once

#include <QColor>
#include <QString>

namespace pitchnote::views {

// The look of the home screen: a dark phone frame around the board with one highlight colour.
class HomeStyle
{
public:
    HomeStyle() = delete;

    static constexpr QRgb ACCENT = 0x35b2f0;
    static constexpr QRgb MUTED = 0x8d99a6;
    // Behind the board, where its proportions leave the stage bare.
    static constexpr QRgb BACKDROP = 0x0e1217;
    // The rounding of a footer panel's top corners, where the board shows past it.
    static constexpr int SHEET_RADIUS = 16;

    static QColor accent() { return QColor::fromRgb(ACCENT); }
    static QColor muted() { return QColor::fromRgb(MUTED); }
    static QColor backdrop() { return QColor::fromRgb(BACKDROP); }

    static QString styleSheet();
};

} // namespace pitchnote::views
