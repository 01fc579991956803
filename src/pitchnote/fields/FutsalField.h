/*
 * Declares the futsal court as a FieldBase subclass: its measurements come from FUTSAL_DIMENSIONS,
 * its colours are fixed here, and the overrides supply the base drawing, the markings and the
 * ball.
 */
#pragma once

#include "pitchnote/fields/FieldDimensions.h"

#include "pitchnote/fields/FieldBase.h"

namespace pitchnote::fields {

// "futsal": a 20 x 40 m court, white with black lines.
class FutsalField : public FieldBase
{
    Q_OBJECT

public:
    static constexpr int PLAYING_WIDTH = FUTSAL_DIMENSIONS.playingWidth;
    static constexpr int PLAYING_LENGTH = FUTSAL_DIMENSIONS.playingLength;
    static constexpr int MARGIN = FUTSAL_DIMENSIONS.sideMargin;
    static constexpr int FIELD_SCALE = FUTSAL_DIMENSIONS.fieldScale;

    static constexpr QRgb SURFACE_COLOR = 0xFFFFFF;
    // The colour values have a zero top byte, which a QRgb reads as transparent, so opacity has to
    // come from the separate alpha constants.
    static constexpr QRgb LINE_COLOR = 0x000000;
    static constexpr double LINE_ALPHA = 0.5;
    static constexpr QRgb MARK_COLOR = 0x000000;
    static constexpr double MARK_ALPHA = 0.5;
    static constexpr QRgb GOAL_FILL_COLOR = 0x000000;
    // Black at 0.05 over the white surface gives about 242 of 255 per channel.
    static constexpr double GOAL_FILL_ALPHA = 0.05;
    static constexpr QRgb LABEL_COLOR = 0x000000;

    explicit FutsalField(QGraphicsItem *parent = nullptr);

    quint32 labelColor() const override { return LABEL_COLOR; }
    std::unique_ptr<balls::IBall> getBall() const override;

protected:
    void drawBase(QPainter &painter) const override;
    void drawMarkings(QPainter &painter) const override;
};

} // namespace pitchnote::fields
