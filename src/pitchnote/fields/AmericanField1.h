#pragma once

#include "pitchnote/fields/AmericanFieldBase.h"

namespace pitchnote::fields {

// "american1": striped grass, white lines and yard numbers.
class AmericanField1 : public AmericanFieldBase
{
    Q_OBJECT

public:
    static constexpr QRgb LINE_COLOR = 0xFFFFFF;
    static constexpr QRgb LABEL_COLOR = 0xFFFFFF;
    // One stripe per 10 yards, boundaries on the goal lines.
    static constexpr int GRASS_BLOCK = PLAYING_LENGTH * FIELD_SCALE / 12;

    explicit AmericanField1(QGraphicsItem *parent = nullptr);

    quint32 labelColor() const override { return LABEL_COLOR; }
};

} // namespace pitchnote::fields
