/*
 * Declares the volleyball court as a FieldBase subclass, with measurements from
 * VOLLEYBALL_DIMENSIONS, separate colours for court and surround, and overrides that supply the
 * base drawing, the markings and the ball.
 */
#pragma once

#include "pitchnote/fields/FieldDimensions.h"

#include "pitchnote/fields/FieldBase.h"

namespace pitchnote::fields {

// "Volleyball": a sand-coloured 9 x 18 m court on a blue surround, white lines.
class VolleyballField : public FieldBase
{
    Q_OBJECT

public:
    static constexpr int PLAYING_WIDTH = VOLLEYBALL_DIMENSIONS.playingWidth;
    static constexpr int PLAYING_LENGTH = VOLLEYBALL_DIMENSIONS.playingLength;
    static constexpr int SIDE_MARGIN = VOLLEYBALL_DIMENSIONS.sideMargin;
    // Kept apart from the side margin, so the surround can differ in depth behind the ends and
    // along the sides.
    static constexpr int END_MARGIN = VOLLEYBALL_DIMENSIONS.endMargin;
    static constexpr int FIELD_SCALE = VOLLEYBALL_DIMENSIONS.fieldScale;

    static constexpr QRgb SURROUND_COLOR = 0x569FB0;
    static constexpr QRgb COURT_COLOR = 0xE7B75A;
    static constexpr QRgb LINE_COLOR = 0xFFFFFF;
    // At full opacity, lines that cross or overlap show no darker or lighter spots.
    static constexpr double LINE_ALPHA = 1.0;
    static constexpr QRgb LABEL_COLOR = 0xFFFFFF;

    explicit VolleyballField(QGraphicsItem *parent = nullptr);

    quint32 labelColor() const override { return LABEL_COLOR; }
    std::unique_ptr<balls::IBall> getBall() const override;

protected:
    void drawBase(QPainter &painter) const override;
    void drawMarkings(QPainter &painter) const override;
};

} // namespace pitchnote::fields
