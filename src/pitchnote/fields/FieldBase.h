#pragma once

#include "pitchnote/DeferredPass.h"
#include "pitchnote/fields/FieldCache.h"
#include "pitchnote/fields/FieldGeometry.h"
#include "pitchnote/fields/IField.h"

#include <QColor>
#include <QGraphicsObject>
#include <QImage>
#include <QTransform>

namespace pitchnote::fields {

// Base of the seven fields: geometry, size and layout, and a drawing made once and kept.
// A concrete field prepares its drawing in createChildren() and paints it in the three draw
// hooks; the base caches the result at device resolution, so a repaint is a blit.
class FieldBase : public QGraphicsObject, public IField
{
    Q_OBJECT

public:
    FieldBase(int playingWidth, int playingLength, int sideMargin, int endMargin, int fieldScale,
              QGraphicsItem *parent = nullptr);

    double width() const override { return _geometry.width(); }
    double height() const override { return _geometry.height(); }
    int marginX() const override { return _geometry.marginX(); }
    int marginY() const override { return _geometry.marginY(); }
    double displayWidth() const override { return _geometry.displayWidth(); }
    double displayHeight() const override { return _geometry.displayHeight(); }
    QString size() const override { return _geometry.size(); }
    void setSize(const QString &size) override { _geometry.setSize(size); }
    QString boardLayout() const override { return _geometry.boardLayout(); }
    void setBoardLayout(const QString &layout) override { _geometry.setBoardLayout(layout); }
    int offsetTop() const override { return _geometry.offsetTop(); }
    int offsetLeft() const override { return _geometry.offsetLeft(); }
    int boardRotation() const override { return _geometry.boardRotation(); }
    QString displayLayout() const override { return _geometry.displayLayout(); }
    QGraphicsItem *graphicsItem() override { return this; }

    int fieldWidth() const { return _geometry.fieldWidth(); }
    int fieldHeight() const { return _geometry.fieldHeight(); }
    int fieldScale() const { return _geometry.fieldScale(); }

    // Builds the drawing the first time the field is shown; later calls do nothing.
    void ensureCreated();

    // The grass tile: block A above block B, b wide and 2b high, 1800 blades per block.
    static QImage drawPattern(int block, QColor a0, QColor a1, QColor b0, QColor b1);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // Pictures kept of the drawing: while shown, the screen's; hidden, none.
    int keptPictureCount() const { return _cache.pictureCount(); }

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

    // Prepares what the draw hooks paint (tiles, paths, labels). Runs once.
    virtual void createChildren() { }
    // The surface over the whole component, in field units.
    virtual void drawBase(QPainter &painter) const = 0;
    // The markings, in metres from the top-left corner of the playing area.
    virtual void drawMarkings(QPainter &painter) const = 0;
    // Anything above the markings, in field units (yard numbers).
    virtual void drawOverlay(QPainter &painter) const { Q_UNUSED(painter) }

private:
    void drawField(QPainter &painter) const;

    FieldGeometry _geometry;
    FieldCache _cache;
    // A picture drawn for an export is needed only while the export runs, and one at the
    // screen's earlier scale not at all; an export ends before the deferred passes run.
    DeferredPass _dropOffScreen;
    bool _created = false;
    bool _prepareAsked = false;
};

} // namespace pitchnote::fields
