#pragma once

#include "pitchnote/boards/FrameLayer.h"
#include "pitchnote/frames/StrokeCanvas.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QTransform>

namespace pitchnote::boards {

// The free-drawing layer: its strokes are blended as one group, so eraser strokes clear only
// free drawing. The group is kept as one picture at device resolution; a growing stroke draws
// only its new piece into it and repaints only that piece's area, so drawing costs the same
// however many strokes lie on the board. A stroke back on top is drawn over the picture; any
// other change draws the area it touched again, once, at the next paint; a new scale or layout
// draws the whole picture again.
class FreeLayer : public FrameLayer, public frames::StrokeCanvas
{
    Q_OBJECT

public:
    // Larger pictures than this are not kept; the strokes are drawn for each paint.
    static constexpr qint64 MAX_PIXELS = qint64(4096) * 4096;
    // Drawing the whole picture again is shared out in bands of rows, at most this many.
    static constexpr int ROWS_PER_BAND = 128;
    static constexpr int MAX_BANDS = 4;

    explicit FreeLayer(QString name, QGraphicsItem *parent = nullptr);

    // The free drawing at scale 1 from the layer's origin, transparent where nothing is drawn.
    QImage flatten(const QSize &size) const;
    // The same of strokes off the layer (a step not shown).
    static QImage flatten(const QList<frames::FrameBase *> &strokes, const QSize &size);

    // How many times the picture, or a stale part of it, has been drawn again so far.
    int redrawCount() const { return _redrawCount; }
    // Counts every change to the drawing, so its stored picture is encoded once per change.
    quint64 revision() const { return _revision; }

    void strokeAdded(frames::FreeFrame &stroke) override;
    void strokeRemoved(frames::FreeFrame &stroke) override;
    void strokeGrew(frames::FreeFrame &stroke) override;
    void strokeChanged(frames::FreeFrame &stroke) override;
    void boardLaidOut() override;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    // The group in device pixels: key maps the layer onto them, short of whole pixels; covered
    // is the part drawn, relative to that shift.
    struct Picture
    {
        QTransform key;
        QRect covered;
        QImage image;
    };

    // Every stroke, or those reaching into the area (layer coordinates) when one is given.
    void drawStrokes(QPainter &painter, const QTransform &layerToDevice,
                     const QRectF &area = QRectF()) const;
    void redraw(const QTransform &key, const QRect &cover);
    // Draws the stale part of the kept picture again.
    void redrawStale();
    void markStale(const QRectF &area);
    // For devices that take no kept picture: the group drawn afresh for the exposed area.
    void paintDirect(QPainter &painter, const QRectF &exposed) const;
    QTransform layerToPicture() const;
    // Whether the stroke can go straight onto the kept picture: on top of all the others.
    bool drawsOnTop(const frames::FreeFrame &stroke) const;
    bool anyDrawing() const;
    void forget();
    // The layer reaches over all the board shows while it holds any drawing.
    void setReach(bool drawing);

    Picture _picture;
    // Where the kept picture no longer shows the strokes (layer coordinates).
    QRectF _stale;
    QRectF _reach;
    int _redrawCount = 0;
    quint64 _revision = 0;
};

} // namespace pitchnote::boards
