/*
 * Turns changes of colour, scale or size into a deferred redraw: the setters store a value and
 * file a request, and redraw() then rebuilds the drawing through the subclass's render(). Painting
 * goes through a device picture that replays the drawing, and pictureJob() lets a caller prepare
 * that picture beforehand.
 */
#include "pitchnote/figures/FigureBase.h"

#include "pitchnote/events/FigureEvent.h"

#include <QPainter>

namespace pitchnote::figures {

FigureBase::FigureBase(QGraphicsItem *parent)
    : QGraphicsObject(parent)
    , _redraw(DeferredPass::Draw, [this] { redraw(); })
{
    setAcceptedMouseButtons(Qt::NoButton);
}

void FigureBase::setColor(quint32 color)
{
    // Drops the top byte, so 0xFF112233 is stored as 0x112233.
    _color = color & 0xFFFFFF;
    requestRedraw();
}

void FigureBase::setScale(double scale)
{
    _scale = scale;
    requestRedraw();
}

void FigureBase::setWidth(double width)
{
    _width = width;
    requestRedraw();
}

void FigureBase::setHeight(double height)
{
    _height = height;
    requestRedraw();
}

void FigureBase::requestRedraw()
{
    _redraw.request();
}

void FigureBase::redrawNow()
{
    _redraw.runNow();
}

void FigureBase::redraw()
{
    // Set before render(), which sizes strokes and heads by it; a scale of 2 gives 10.
    _thickness = THICKNESS * _scale;
    _drawing.clear();
    render();
    _picture.drop();
    const QRectF bounds = _drawing.bounds();
    if (bounds != _bounds) {
        // The scene must hear of the change while boundingRect() still returns the old area.
        prepareGeometryChange();
        _bounds = bounds;
    }
    update();
    // Sent last, so listeners find the new drawing and bounds in place.
    events::FigureEvent event(events::FigureEvent::GRAPHICS_UPDATE, true);
    dispatchEvent(event);
}

QRectF FigureBase::boundingRect() const
{
    return _bounds;
}

std::optional<graphics::DevicePicture::Job> FigureBase::pictureJob(const QTransform &sceneToDevice,
                                                                   QPainter::RenderHints hints)
{
    if (!isVisible() || effectiveOpacity() <= 0 || _redraw.pending() || _bounds.isEmpty())
        return std::nullopt;
    const QTransform device = sceneTransform() * sceneToDevice;
    if (_picture.isReady(device))
        return std::nullopt;
    // The job points into this figure, which must outlive it.
    return graphics::DevicePicture::Job { &_picture, device, hints, _bounds,
                                          [this](QPainter &onPicture) {
                                              _drawing.paint(onPicture);
                                          } };
}

void FigureBase::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    _picture.paint(*painter, _bounds, [this](QPainter &onPicture) { _drawing.paint(onPicture); });
}

events::EventDispatcher *FigureBase::eventParent() const
{
    return dispatcherAbove(this);
}

} // namespace pitchnote::figures
