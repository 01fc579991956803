#include "pitchnote/frames/FreeFrame.h"

#include "pitchnote/balls/IBall.h"
#include "pitchnote/boards/BoardNames.h"
#include "pitchnote/frames/FrameHost.h"
#include "pitchnote/frames/PropertyValue.h"
#include "pitchnote/frames/StrokeCanvas.h"
#include "pitchnote/graphics/DevicePixels.h"
#include "pitchnote/models/FreeDrawing.h"

#include <QBrush>
#include <QColor>
#include <QPainter>
#include <QPen>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

namespace pitchnote::frames {

namespace {

const QString COLOR_KEY = QStringLiteral("color");
const QString THICKNESS_KEY = QStringLiteral("thickness");
// Scales closer than this, relative to the scale, show the same cursor picture.
constexpr double SCALE_TOLERANCE = 1e-3;
// Antialiasing reaches a little past the pen's edge.
constexpr double EDGE_MARGIN = 1;

QRectF boxAround(const QPointF &from, const QPointF &to)
{
    return QRectF(QPointF(std::min(from.x(), to.x()), std::min(from.y(), to.y())),
                  QPointF(std::max(from.x(), to.x()), std::max(from.y(), to.y())));
}

// The decodings of the drawings alive, by their text: the steps of a play hold copies of one
// drawing, which then share one decoding and one decoded picture instead of one each.
class Decodings
{
public:
    using Decoding = std::shared_future<QImage>;

    static std::shared_ptr<const Decoding> of(const QByteArray &text)
    {
        const std::lock_guard<std::mutex> lock(mutex());
        auto &all = entries();
        for (const auto &[kept, decoding] : all) {
            if (kept == text) {
                if (auto alive = decoding.lock())
                    return alive;
            }
        }
        std::erase_if(all, [](const auto &entry) { return entry.second.expired(); });
        auto made = std::make_shared<const Decoding>(start(text));
        all.emplace_back(text, made);
        return made;
    }

private:
    static Decoding start(const QByteArray &text)
    {
        try {
            return std::async(std::launch::async, models::FreeDrawing::decode, text).share();
        } catch (const std::system_error &) {
            // No thread to spare: decoded here.
            std::promise<QImage> done;
            done.set_value(models::FreeDrawing::decode(text));
            return done.get_future().share();
        }
    }
    static std::mutex &mutex()
    {
        static std::mutex kept;
        return kept;
    }
    static std::vector<std::pair<QByteArray, std::weak_ptr<const Decoding>>> &entries()
    {
        static std::vector<std::pair<QByteArray, std::weak_ptr<const Decoding>>> kept;
        return kept;
    }
};

} // namespace

// The pen cursor: a disc showing the eraser's reach, or nothing for a pen. Its picture is kept at
// device resolution and blitted: a translucent disc painted on every move would take Qt's span
// blending, which hands that many spans to its thread pool, at several times the cost.
class FreeFrame::PenCursor : public QGraphicsItem
{
public:
    explicit PenCursor(QGraphicsItem *parent)
        : QGraphicsItem(parent)
    {
        setAcceptedMouseButtons(Qt::NoButton);
    }

    void setRadius(double radius)
    {
        if (radius == _radius)
            return;
        prepareGeometryChange();
        _radius = radius;
        _picture = QImage();
    }

    QRectF boundingRect() const override
    {
        return QRectF(-_radius, -_radius, 2 * _radius, 2 * _radius);
    }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        const double scale = graphics::DevicePixels::scale(*painter);
        if (_radius <= 0 || scale <= 0)
            return;
        if (_picture.isNull() || std::abs(scale - _scale) > SCALE_TOLERANCE * scale)
            draw(scale);
        graphics::DevicePixels::drawImage(*painter, boundingRect(), _picture);
    }

private:
    void draw(double scale)
    {
        const int side = std::max(1, int(std::lround(2 * _radius * scale)));
        _picture = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
        _picture.fill(Qt::transparent);
        QPainter painter(&_picture);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor disc = QColor::fromRgb(ERASER_COLOR);
        disc.setAlphaF(float(ERASER_POINTER_ALPHA));
        painter.setPen(Qt::NoPen);
        painter.setBrush(disc);
        painter.drawEllipse(QRectF(0, 0, side, side));
        const double rim = graphics::DevicePixels::lineWidth(ERASER_RIM_WIDTH, scale,
                                                             graphics::DevicePixels::MIN_RIM_PIXELS)
            * scale;
        QColor edge = QColor::fromRgb(graphics::DevicePixels::EDGE_COLOR);
        edge.setAlphaF(float(ERASER_RIM_ALPHA));
        painter.setPen(QPen(edge, rim));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(
            QRectF(0, 0, side, side).adjusted(rim / 2, rim / 2, -rim / 2, -rim / 2));
        _scale = scale;
    }

    double _radius = 0;
    double _scale = 0;
    QImage _picture;
};

FreeFrame::FreeFrame(QGraphicsItem *pointerLayer, QGraphicsItem *parent)
    : FrameBase(false, parent)
    , _pointerLayer(pointerLayer)
{
    // The layer draws every stroke into its one picture.
    setFlag(ItemHasNoContents);
}

FreeFrame::~FreeFrame() = default;

void FreeFrame::setFieldValue(quint32, std::unique_ptr<balls::IBall>)
{
}

void FreeFrame::setFrameValue(double scale, const QString &layout)
{
    // The stroke keeps its width in field units: the frame scale does not reach it.
    FrameBase::setFrameValue(scale, layout);
    if (_canvas)
        _canvas->boardLaidOut();
}

QVariant FreeFrame::getProperty(const QString &) const
{
    // The free panel keeps showing its own choice.
    return {};
}

void FreeFrame::setProperty(const QString &key, const QVariant &value)
{
    // The values are for the stroke about to be drawn; once drawn, a stroke keeps its look.
    if (hasDrawing())
        return;
    if (key == COLOR_KEY) {
        _color = PropertyValue::toUnsigned(value);
    } else if (key == THICKNESS_KEY) {
        const double thickness = PropertyValue::convert(PropertyType::Real, value).toDouble();
        _thickness = std::clamp(thickness, 0.0, MAX_THICKNESS);
    } else {
        return;
    }
    shapePointer();
}

void FreeFrame::addGUI()
{
    _points = { QPointF(0, 0) };
    _pointBox = QRectF(0, 0, 0, 0);
    if (_pointerLayer) {
        _pointer = std::make_unique<PenCursor>(_pointerLayer);
        _pointer->setPos(parentItem() ? _pointerLayer->mapFromItem(parentItem(), pos()) : pos());
        shapePointer();
    }
    beginOwnGesture();
}

void FreeFrame::shapePointer()
{
    if (_pointer)
        _pointer->setRadius(isEraser() ? ERASER_POINTER_RADIUS : 0);
}

void FreeFrame::dropPointer()
{
    _pointer.reset();
}

void FreeFrame::ownGestureMove()
{
    const QPointF inLayer = pointerInLayer();
    if (_pointer)
        _pointer->setPos(parentItem() ? _pointerLayer->mapFromItem(parentItem(), inLayer)
                                      : inLayer);
    const QPointF inItem = inLayer - pos();
    if (_points.isEmpty() || inItem == _points.last())
        return;
    _points.append(inItem);
    _pointBox.setLeft(std::min(_pointBox.left(), inItem.x()));
    _pointBox.setRight(std::max(_pointBox.right(), inItem.x()));
    _pointBox.setTop(std::min(_pointBox.top(), inItem.y()));
    _pointBox.setBottom(std::max(_pointBox.bottom(), inItem.y()));
    if (_canvas)
        _canvas->strokeGrew(*this);
}

void FreeFrame::ownGestureEnd()
{
    dropPointer();
    const QPointF reach = pointerInLayer() - pos();
    if (std::abs(reach.x()) < MIN_EXTENT && std::abs(reach.y()) < MIN_EXTENT) {
        if (FrameHost *board = host())
            board->removeFrame(this);
        return;
    }
    // The history keeps the stroke for good: no spare room in its points.
    _points.squeeze();
    frameCreated();
}

void FreeFrame::onAdded()
{
    _canvas = dynamic_cast<StrokeCanvas *>(parentItem());
    if (_canvas)
        _canvas->strokeAdded(*this);
}

void FreeFrame::onRemoved()
{
    dropPointer();
    if (StrokeCanvas *canvas = std::exchange(_canvas, nullptr))
        canvas->strokeRemoved(*this);
}

QString FreeFrame::frameType() const
{
    return boards::BoardNames::FREE_ACTION;
}

QString FreeFrame::layer() const
{
    return boards::BoardNames::FREE_LAYER;
}

models::ItemValue FreeFrame::value() const
{
    models::ItemValue made = FrameBase::value();
    made.place = QPointF();
    made.picture = _pictureText;
    return made;
}

bool FreeFrame::setValue(const models::ItemValue &value)
{
    // The item stays not created: the layer writes the drawing, never the item.
    const QSize size = models::FreeDrawing::sizeOf(value.picture);
    if (value.kind != kind() || size.isEmpty())
        return false;
    _points.clear();
    _pictureText = value.picture;
    _pictureSize = size;
    _picture = QImage();
    _decoding = Decodings::of(_pictureText);
    if (_canvas)
        _canvas->strokeChanged(*this);
    return true;
}

const QImage &FreeFrame::picture() const
{
    if (_decoding) {
        // A shallow copy: every copy of the drawing shows the same pixels.
        _picture = _decoding->get();
        _decoding.reset();
    }
    return _picture;
}

bool FreeFrame::hasDrawing() const
{
    return _points.size() > 1 || !_pictureText.isEmpty();
}

double FreeFrame::penWidth() const
{
    return isEraser() ? ERASER_WIDTH : _thickness;
}

QRectF FreeFrame::pieceRect(const QPointF &from, const QPointF &to) const
{
    const double margin = std::max(penWidth(), 1.0) / 2 + EDGE_MARGIN;
    return boxAround(from, to).adjusted(-margin, -margin, margin, margin).translated(pos());
}

QRectF FreeFrame::drawingRect() const
{
    if (!_pictureText.isEmpty())
        return QRectF(pos(), QSizeF(_pictureSize));
    if (!hasDrawing())
        return {};
    return pieceRect(_pointBox.topLeft(), _pointBox.bottomRight());
}

QRectF FreeFrame::lastPieceRect() const
{
    if (_points.size() < 2)
        return {};
    return pieceRect(_points[_points.size() - 2], _points.last());
}

void FreeFrame::prepare(QPainter &painter, const QTransform &layerToDevice) const
{
    painter.setTransform(QTransform::fromTranslate(pos().x(), pos().y()) * layerToDevice);
    if (isEraser()) {
        // Erasing keeps of the drawing beneath only what the pen leaves uncovered. Writing
        // transparency in place gives exactly the pixels of a destination-out blend of the white
        // pen, on Qt's solid-fill path instead of its generic one, at a fifth of the cost.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.setPen(
            QPen(Qt::transparent, ERASER_WIDTH, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    } else {
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setPen(
            QPen(QColor::fromRgb(_color), _thickness, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    painter.setBrush(Qt::NoBrush);
}

void FreeFrame::drawStroke(QPainter &painter, const QTransform &layerToDevice) const
{
    if (!hasDrawing())
        return;
    prepare(painter, layerToDevice);
    if (!_pictureText.isEmpty())
        painter.drawImage(QPointF(0, 0), picture());
    else
        painter.drawPolyline(_points.constData(), int(_points.size()));
}

void FreeFrame::drawLastPiece(QPainter &painter, const QTransform &layerToDevice) const
{
    if (_points.size() < 2)
        return;
    prepare(painter, layerToDevice);
    painter.drawLine(_points[_points.size() - 2], _points.last());
}

QRectF FreeFrame::boundingRect() const
{
    // Nothing of its own to paint: the layer's picture shows the stroke.
    return {};
}

void FreeFrame::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *)
{
}

} // namespace pitchnote::frames
