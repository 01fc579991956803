#pragma once

#include "pitchnote/fields/AmericanFieldBase.h"

namespace pitchnote::fields {

// "american2": white with black lines and tinted end zones.
class AmericanField2 : public AmericanFieldBase
{
    Q_OBJECT

public:
    static constexpr QRgb SURFACE_COLOR = 0xFFFFFF;
    static constexpr QRgb LINE_COLOR = 0x000000;
    static constexpr QRgb LABEL_COLOR = 0x000000;

    explicit AmericanField2(QGraphicsItem *parent = nullptr);

    quint32 labelColor() const override { return LABEL_COLOR; }
};

} // namespace pitchnote::fields
