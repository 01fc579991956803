#pragma once

#include "pitchnote/boards/Container.h"

class QGraphicsSimpleTextItem;

namespace pitchnote::boards {

// The board number at the top-left and the credit line at the bottom-right of a picture.
class LabelLayer : public Container
{
    Q_OBJECT

public:
    static constexpr int NUMBER_FONT_SIZE = 16;
    static constexpr int CREDIT_FONT_SIZE = 12;
    static constexpr int INSET = 3;

    explicit LabelLayer(int bleed, QGraphicsItem *parent = nullptr);

    void setColor(quint32 color);
    void setBoardId(const QString &boardId);
    void setScale(double scale);
    void setBox(double width, double height);

    QString creditText() const;
    QRectF numberRect() const;

private:
    void place();

    int _bleed;
    double _scale = 1;
    QGraphicsSimpleTextItem *_boardId;
    QGraphicsSimpleTextItem *_poweredby;
};

} // namespace pitchnote::boards
