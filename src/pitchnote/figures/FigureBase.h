#pragma once

#include "pitchnote/DeferredPass.h"
#include "pitchnote/events/EventDispatcher.h"
#include "pitchnote/graphics/DevicePicture.h"
#include "pitchnote/graphics/VectorDrawing.h"

#include <QGraphicsObject>

#include <optional>

namespace pitchnote::figures {

// What the shape items ask of their figures.
class IFigure
{
public:
    virtual ~IFigure() = default;
    virtual void setScale(double scale) = 0;
};

// The drawing of a shape item. Every change asks for one redraw before the next screen update;
// the redraw renders the shape afresh and announces it, so that the item that holds the figure
// traces its touch outline and moves its anchors to the points the drawing really used.
class FigureBase : public QGraphicsObject, public events::EventDispatcher, public IFigure
{
    Q_OBJECT

public:
    // The stroke width at frame scale 1.
    static constexpr double THICKNESS = 5;

    explicit FigureBase(QGraphicsItem *parent = nullptr);

    quint32 color() const { return _color; }
    void setColor(quint32 color);
    // Recomputed at every redraw from the frame scale.
    double thickness() const { return _thickness; }
    // The frame scale widens strokes and heads, never the shape itself (hides
    // QGraphicsItem::setScale on purpose).
    void setScale(double scale) override;

    // The far point relative to the item's position; either may be negative.
    double width() const { return _width; }
    double height() const { return _height; }
    void setWidth(double width);
    void setHeight(double height);

    void requestRedraw();
    // Runs a pending redraw at once.
    void redrawNow();
    const graphics::VectorDrawing &drawing() const { return _drawing; }

    // The picture a paint through sceneToDevice would draw first, to draw ahead of it; none when
    // the figure is hidden, waits for its redraw or has its picture.
    std::optional<graphics::DevicePicture::Job> pictureJob(const QTransform &sceneToDevice,
                                                           QPainter::RenderHints hints);

    QRectF boundingRect() const override;
    // The figure never takes the pointer itself: its item's invisible hit stroke does.
    QPainterPath shape() const override { return {}; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    events::EventDispatcher *eventParent() const override;

protected:
    // Draws the shape into graphics(); each figure class fills it in.
    virtual void render() { }
    graphics::VectorDrawing &graphics() { return _drawing; }

private:
    void redraw();

    quint32 _color = 0;
    double _thickness = THICKNESS;
    double _scale = 1;
    double _width = 0;
    double _height = 0;
    graphics::VectorDrawing _drawing;
    graphics::DevicePicture _picture;
    QRectF _bounds;
    DeferredPass _redraw;
};

} // namespace pitchnote::figures
