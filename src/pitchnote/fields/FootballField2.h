/*
 * Gives the shared soccer pitch its black on white colours and reports black as the label colour.
 */
#pragma once

#include "pitchnote/fields/SoccerPitchBase.h"

namespace pitchnote::fields {

// "football2": white with black lines.
class FootballField2 : public SoccerPitchBase
{
    Q_OBJECT

public:
    static constexpr QRgb LINE_COLOR = 0x000000;
    static constexpr double LINE_ALPHA = 0.5;
    static constexpr QRgb GOAL_FILL_COLOR = 0x000000;
    // A tenth of the line opacity, so the goal fill stays far fainter than the lines.
    static constexpr double GOAL_FILL_ALPHA = 0.05;
    static constexpr QRgb LABEL_COLOR = 0x000000;
    static constexpr QRgb SURFACE_COLOR = 0xFFFFFF;

    explicit FootballField2(QGraphicsItem *parent = nullptr);

    quint32 labelColor() const override { return LABEL_COLOR; }
};

} // namespace pitchnote::fields
