#pragma once

#include "pitchnote/events/EventDispatcher.h"

#include <QGraphicsObject>
#include <QList>
#include <QPointF>

namespace pitchnote::graphics {

class FigureAnchor;

// The handles in use, in index order, in the shape item's own coordinates.
using AnchorList = QList<QPointF>;

// The handles of a shape item, kept in the anchor sublayer at the item's position and shown while
// the item is selected. It remembers where the set and its handles were when an anchor gesture
// began, which is what the history needs to take the gesture back.
class AnchorPoints : public QGraphicsObject, public events::EventDispatcher
{
    Q_OBJECT

public:
    explicit AnchorPoints(int maxLength, QGraphicsItem *parent = nullptr);

    AnchorList points() const;

    void setPoint(int index, double x, double y);
    QPointF pointAt(int index) const;

    int length() const { return _length; }
    int maxLength() const { return _maxLength; }
    // Snapshots first, then uses the first n handles.
    void setLength(int length);

    int selectedIndex() const;
    void setSelectedIndex(int index);
    // Whether the held handle or the set itself moved since the gesture began.
    bool isMove() const;
    QPointF previousPoint() const { return _previousPoint; }
    QPointF point() const { return pos(); }
    AnchorList previousPoints() const { return _previousPoints; }

    // Hides QGraphicsItem::setScale on purpose: the handles' discs scale, not their places.
    void setScale(double scale);

    FigureAnchor *anchorAt(int index) const { return _list.value(index); }
    // A handle took a pointer-down.
    void handlePressed(FigureAnchor *anchor);

    QRectF boundingRect() const override { return {}; }
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override { }

private:
    void takeSnapshot();

    QList<FigureAnchor *> _list;
    int _maxLength;
    int _length;
    QPointF _previousPoint;
    AnchorList _previousPoints;
    FigureAnchor *_selectedAnchor = nullptr;
};

} // namespace pitchnote::graphics
