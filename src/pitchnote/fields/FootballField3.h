/*
 * Gives the shared soccer pitch white markings on one flat green, with white labels.
 */
#pragma once

#include "pitchnote/fields/SoccerPitchBase.h"

namespace pitchnote::fields {

// "football3": plain green with white lines.
class FootballField3 : public SoccerPitchBase
{
    Q_OBJECT

public:
    // The top byte is zero and does not mean transparent: opacity is passed separately, here as
    // LINE_ALPHA.
    static constexpr QRgb LINE_COLOR = 0xFFFFFF;
    static constexpr double LINE_ALPHA = 0.5;
    static constexpr QRgb GOAL_FILL_COLOR = 0xFFFFFF;
    static constexpr double GOAL_FILL_ALPHA = 0.3;
    static constexpr QRgb LABEL_COLOR = 0xFFFFFF;
    static constexpr QRgb SURFACE_COLOR = 0x1E951D;

    explicit FootballField3(QGraphicsItem *parent = nullptr);

    quint32 labelColor() const override { return LABEL_COLOR; }
};

} // namespace pitchnote::fields
