#pragma once

#include "pitchnote/fields/SoccerPitchBase.h"

namespace pitchnote::fields {

// "football1": striped grass with white lines.
class FootballField1 : public SoccerPitchBase
{
    Q_OBJECT

public:
    static constexpr QRgb LINE_COLOR = 0xFFFFFF;
    static constexpr double LINE_ALPHA = 0.5;
    static constexpr QRgb GOAL_FILL_COLOR = 0xFFFFFF;
    static constexpr double GOAL_FILL_ALPHA = 0.3;
    static constexpr QRgb LABEL_COLOR = 0xFFFFFF;
    // Ten stripes along the playing length.
    static constexpr int GRASS_BLOCK = PLAYING_LENGTH * FIELD_SCALE / 10;

    explicit FootballField1(QGraphicsItem *parent = nullptr);

    quint32 labelColor() const override { return LABEL_COLOR; }
};

} // namespace pitchnote::fields
