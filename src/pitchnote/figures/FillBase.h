#pragma once

#include "pitchnote/figures/FigureBase.h"

namespace pitchnote::figures {

// Areas: filled translucent in their colour, with no outline, so that overlaps show darker.
class FillBase : public FigureBase
{
    Q_OBJECT

public:
    static constexpr bool BORDER = false;
    static constexpr bool FILL = true;
    static constexpr double FILL_ALPHA = 0.3;

    using FigureBase::FigureBase;

    bool border() const { return BORDER; }
    bool fill() const { return FILL; }
    double fillAlpha() const { return FILL_ALPHA; }

    // The box from the item's position to (width, height), whichever way it was pulled.
    QRectF box() const { return QRectF(0, 0, width(), height()).normalized(); }

protected:
    void beginArea() { graphics().beginFill(color(), FILL_ALPHA); }
};

} // namespace pitchnote::figures
