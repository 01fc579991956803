/*
 * Draws the figure's box as a rectangle, between the start and end of a filled area.
 */
#pragma once

#include "pitchnote/figures/FillBase.h"

namespace pitchnote::figures {

class RectFigure : public FillBase
{
    Q_OBJECT

public:
    using FillBase::FillBase;

protected:
    void render() override
    {
        beginArea();
        graphics().drawRect(box());
        graphics().endFill();
    }
};

} // namespace pitchnote::figures
