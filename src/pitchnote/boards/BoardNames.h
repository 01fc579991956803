#pragma once

#include <QString>

namespace pitchnote::boards {

// The names of the actions and of the item layers: an item's "type" is the action that makes it,
// its "layer" one of the five layer names. Items read them from here without the board itself.
class BoardNames
{
public:
    inline static const QString MOVE_ACTION = QStringLiteral("move");
    inline static const QString MARKER_ACTION = QStringLiteral("marker");
    inline static const QString LINE_ACTION = QStringLiteral("line");
    inline static const QString CURVE_ACTION = QStringLiteral("curve");
    inline static const QString CIRCLE_ACTION = QStringLiteral("circle");
    inline static const QString RECT_ACTION = QStringLiteral("rect");
    inline static const QString POLYGON_ACTION = QStringLiteral("polygon");
    inline static const QString TEXT_ACTION = QStringLiteral("text");
    inline static const QString FREE_ACTION = QStringLiteral("free");
    inline static const QString MARKER_LAYER = QStringLiteral("marker");
    inline static const QString LINE_LAYER = QStringLiteral("line");
    inline static const QString FILL_LAYER = QStringLiteral("fill");
    inline static const QString TEXT_LAYER = QStringLiteral("text");
    inline static const QString FREE_LAYER = QStringLiteral("free");
    // The two teams a player is on, and the piece type of a ball.
    inline static const QString HOME_TEAM = QStringLiteral("home");
    inline static const QString AWAY_TEAM = QStringLiteral("away");
    inline static const QString BALL_PIECE = QStringLiteral("ball");
};

} // namespace pitchnote::boards
