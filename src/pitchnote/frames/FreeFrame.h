#pragma once

#include <future>

#include "pitchnote/frames/FrameBase.h"

#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>

#include <memory>

class QPainter;
class QTransform;

namespace pitchnote::frames {

class StrokeCanvas;

// One free-hand stroke, or an eraser stroke, in the free layer; or the free drawing read from a
// document as one picture. It keeps only its points: the layer that holds it draws every stroke
// into one picture of its own, so the item paints nothing itself.
class FreeFrame : public FrameBase
{
    Q_OBJECT

public:
    // The colour that selects the eraser.
    static constexpr quint32 ERASER = 1;
    // The eraser's white shows only in its cursor: where it draws, it clears.
    static constexpr quint32 ERASER_COLOR = 0xFFFFFF;
    static constexpr double ERASER_WIDTH = 30;
    // The eraser's cursor shows its reach.
    static constexpr double ERASER_POINTER_RADIUS = 15;
    static constexpr double ERASER_POINTER_ALPHA = 0.3;
    // A dark rim inside the disc's edge shows the reach on white fields too.
    static constexpr double ERASER_RIM_WIDTH = 1.5;
    static constexpr double ERASER_RIM_ALPHA = 0.8;
    // A stroke ending closer than this to its start on both axes is dropped.
    static constexpr double MIN_EXTENT = 10;
    // Until the panel says otherwise.
    static constexpr quint32 DEFAULT_COLOR = 0x000000;
    static constexpr double DEFAULT_THICKNESS = 5;
    // Widths beyond this are no brush a finger draws with; they are held to it.
    static constexpr double MAX_THICKNESS = 200;

    explicit FreeFrame(QGraphicsItem *pointerLayer, QGraphicsItem *parent = nullptr);
    ~FreeFrame() override;

    void setFieldValue(quint32 labelColor, std::unique_ptr<balls::IBall> ball) override;
    void setFrameValue(double scale, const QString &layout) override;
    QVariant getProperty(const QString &key) const override;
    void setProperty(const QString &key, const QVariant &value) override;
    void addGUI() override;
    QString frameType() const override;
    QString layer() const override;
    // A loaded picture: the whole free layer at the layer's origin. Its pixels are decoded when
    // first drawn; one that does not decode shows nothing but is kept as it was read.
    models::ItemValue value() const override;
    bool setValue(const models::ItemValue &value) override;
    // The Base64 text of the loaded picture, empty for a stroke.
    const QByteArray &pictureText() const { return _pictureText; }
    QSize pictureSize() const { return _pictureSize; }

    // What the layer draws, in the item's coordinates from its position.
    const QList<QPointF> &points() const { return _points; }
    bool isEraser() const { return _color == ERASER; }
    // Whether there is anything to draw: a piece of stroke or a picture.
    bool hasDrawing() const;
    // Where the drawing, and its last piece, lie in the layer's coordinates.
    QRectF drawingRect() const;
    QRectF lastPieceRect() const;
    // Waits for a stored picture's decoding, so the stroke then draws from any thread.
    void finishDecoding() const { picture(); }
    // Draws the stroke, or its last piece only, with its blending; layerToDevice maps the
    // layer's coordinates onto the painter's device.
    void drawStroke(QPainter &painter, const QTransform &layerToDevice) const;
    void drawLastPiece(QPainter &painter, const QTransform &layerToDevice) const;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    void onAdded() override;
    void onRemoved() override;
    void ownGestureMove() override;
    void ownGestureEnd() override;

private:
    class PenCursor;

    double penWidth() const;
    // The pen and the blending of the stroke, placed at the item's position.
    void prepare(QPainter &painter, const QTransform &layerToDevice) const;
    QRectF pieceRect(const QPointF &from, const QPointF &to) const;
    // The pen cursor shows the eraser's reach; a pen's cursor stays empty.
    void shapePointer();
    void dropPointer();

    QGraphicsItem *_pointerLayer;
    std::unique_ptr<PenCursor> _pointer;
    // The layer that draws the stroke while the stroke lies in it.
    StrokeCanvas *_canvas = nullptr;
    quint32 _color = DEFAULT_COLOR;
    double _thickness = DEFAULT_THICKNESS;
    QList<QPointF> _points;
    // The points' box in the item's coordinates, the pen not included.
    QRectF _pointBox;
    // The stored picture, waiting for its decoding if it still runs.
    const QImage &picture() const;

    // A stored picture: its text and its size, read from its header, at once; its pixels decoded
    // on a worker thread while the board goes on loading, so its first paint waits only for the
    // rest.
    QByteArray _pictureText;
    QSize _pictureSize;
    mutable QImage _picture;
    // Shared by the copies of the same drawing that the steps of a play hold.
    mutable std::shared_ptr<const std::shared_future<QImage>> _decoding;
};

} // namespace pitchnote::frames
