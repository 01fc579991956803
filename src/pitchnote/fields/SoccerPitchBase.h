#pragma once

#include "pitchnote/fields/FieldDimensions.h"

#include "pitchnote/fields/FieldBase.h"
#include "pitchnote/fields/FieldSurface.h"

namespace pitchnote::fields {

// Colours of a soccer pitch; the three pitches differ in nothing else.
struct SoccerPitchStyle
{
    FieldSurface surface;
    QRgb lineColor;
    double lineAlpha;
    QRgb goalFillColor;
    double goalFillAlpha;
};

// The 68 x 105 m pitch with its markings, drawn in the colours of a style.
class SoccerPitchBase : public FieldBase
{
    Q_OBJECT

public:
    static constexpr int PLAYING_WIDTH = SOCCER_DIMENSIONS.playingWidth;
    static constexpr int PLAYING_LENGTH = SOCCER_DIMENSIONS.playingLength;
    static constexpr int SIDE_MARGIN = SOCCER_DIMENSIONS.sideMargin;
    static constexpr int END_MARGIN = SOCCER_DIMENSIONS.endMargin;
    static constexpr int FIELD_SCALE = SOCCER_DIMENSIONS.fieldScale;

    std::unique_ptr<balls::IBall> getBall() const override;

protected:
    explicit SoccerPitchBase(SoccerPitchStyle style, QGraphicsItem *parent = nullptr);

    void createChildren() override;
    void drawBase(QPainter &painter) const override;
    void drawMarkings(QPainter &painter) const override;

private:
    SoccerPitchStyle _style;
};

} // namespace pitchnote::fields
