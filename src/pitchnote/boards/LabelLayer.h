#pragma once

#include "pitchnote/boards/Container.h"

#include <QColor>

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

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    // The texts are made when first shown: laying them out loads the Gothic face.
    void ensureLabels() const;
    void place() const;

    int _bleed;
    double _scale = 1;
    QColor _color = Qt::black;
    QString _number;
    mutable QGraphicsSimpleTextItem *_boardId = nullptr;
    mutable QGraphicsSimpleTextItem *_poweredby = nullptr;
};

} // namespace pitchnote::boards
