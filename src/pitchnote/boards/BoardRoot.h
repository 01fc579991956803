#pragma once

#include "pitchnote/boards/Container.h"

namespace pitchnote::boards {

// The board's box: everything outside (0, 0)–(width, height) is cut off.
class BoardRoot : public Container
{
    Q_OBJECT

public:
    explicit BoardRoot(QGraphicsItem *parent = nullptr);

    QPainterPath shape() const override;
};

} // namespace pitchnote::boards
