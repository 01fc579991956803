#pragma once

#include "pitchnote/figures/FillBase.h"

namespace pitchnote::figures {

// The ellipse inscribed in the box.
class CircleFigure : public FillBase
{
    Q_OBJECT

public:
    using FillBase::FillBase;

protected:
    void render() override
    {
        beginArea();
        graphics().drawEllipse(box());
        graphics().endFill();
    }
};

} // namespace pitchnote::figures
