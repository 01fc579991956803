#pragma once

#include "pitchnote/fields/FieldDimensions.h"

#include "pitchnote/fields/FieldBase.h"
#include "pitchnote/fields/FieldSurface.h"
#include "pitchnote/fields/YardNumberRow.h"

#include <optional>

namespace pitchnote::fields {

// What tells the two American fields apart.
struct AmericanFieldStyle
{
    FieldSurface surface;
    QRgb lineColor;
    bool tintedEndZones;
    bool yardNumbers;
};

// The 53 x 120 yard field: end zones, yard lines and hash marks, optionally yard numbers.
class AmericanFieldBase : public FieldBase
{
    Q_OBJECT

public:
    static constexpr int PLAYING_WIDTH = AMERICAN_DIMENSIONS.playingWidth;
    static constexpr int PLAYING_LENGTH = AMERICAN_DIMENSIONS.playingLength;
    static constexpr int MARGIN = AMERICAN_DIMENSIONS.sideMargin;
    static constexpr int FIELD_SCALE = AMERICAN_DIMENSIONS.fieldScale;

    static constexpr double LINE_ALPHA = 0.5;
    // The 5-yard lines between the 10-yard lines.
    static constexpr double MINOR_LINE_ALPHA = 0.3;
    static constexpr double END_ZONE_ALPHA = 0.05;

    std::unique_ptr<balls::IBall> getBall() const override;

protected:
    explicit AmericanFieldBase(AmericanFieldStyle style, QGraphicsItem *parent = nullptr);

    void createChildren() override;
    void drawBase(QPainter &painter) const override;
    void drawMarkings(QPainter &painter) const override;
    void drawOverlay(QPainter &painter) const override;

private:
    AmericanFieldStyle _style;
    std::optional<YardNumberRow> _numbers;
};

} // namespace pitchnote::fields
