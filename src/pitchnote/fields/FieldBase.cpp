#include "pitchnote/fields/FieldBase.h"

#include <QPainter>
#include <QRandomGenerator>
#include <QStyleOptionGraphicsItem>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cmath>

namespace pitchnote::fields {

namespace {

constexpr int BLADES_PER_BLOCK = 1800;
constexpr int BLADE_LENGTH = 4;
// A blade starts this far above the point drawn for it.
constexpr int BLADE_RISE = 2;

using BladeColours = std::array<QRgb, BLADE_LENGTH>;

int mix(int from, int to, double t)
{
    return int(std::lround(from + (to - from) * t));
}

// A blade is one pixel wide, so its vertical gradient is its four pixel colours, each sampled
// at the pixel's centre as a painted gradient would be.
BladeColours bladeColours(const QColor &top, const QColor &bottom)
{
    BladeColours colours {};
    for (int i = 0; i < BLADE_LENGTH; ++i) {
        const double t = (i + 0.5) / BLADE_LENGTH;
        colours[i] = qRgb(mix(top.red(), bottom.red(), t), mix(top.green(), bottom.green(), t),
                          mix(top.blue(), bottom.blue(), t));
    }
    return colours;
}

// Fills the block starting at row `top` with c0 and scatters the blades over it; blades are cut
// at the edges of the tile, not of the block.
void drawBlock(QImage &tile, int top, int block, const QColor &c0, const QColor &c1)
{
    for (int row = top; row < top + block; ++row) {
        auto *line = reinterpret_cast<QRgb *>(tile.scanLine(row));
        std::fill(line, line + block, c0.rgb());
    }
    const BladeColours colours = bladeColours(c0, c1);
    QRandomGenerator *random = QRandomGenerator::global();
    for (int blade = 0; blade < BLADES_PER_BLOCK; ++blade) {
        const int x = int(std::floor(random->generateDouble() * block));
        const int y = top + int(std::floor(random->generateDouble() * block)) - BLADE_RISE;
        for (int i = 0; i < BLADE_LENGTH; ++i) {
            const int row = y + i;
            if (row < 0 || row >= tile.height())
                continue;
            reinterpret_cast<QRgb *>(tile.scanLine(row))[x] = colours[i];
        }
    }
}

} // namespace

FieldBase::FieldBase(int playingWidth, int playingLength, int sideMargin, int endMargin,
                     int fieldScale, QGraphicsItem *parent)
    : QGraphicsObject(parent)
    , _geometry(playingWidth, playingLength, sideMargin, endMargin, fieldScale)
    , _dropOffScreen(DeferredPass::Draw, [this] { _cache.dropOffScreen(); })
{
}

void FieldBase::ensureCreated()
{
    if (_created)
        return;
    _created = true;
    createChildren();
}

QImage FieldBase::drawPattern(int block, QColor a0, QColor a1, QColor b0, QColor b1)
{
    if (block <= 0)
        return {};
    QImage tile(block, 2 * block, QImage::Format_RGB32);
    drawBlock(tile, 0, block, a0, a1);
    drawBlock(tile, block, block, b0, b1);
    return tile;
}

QRectF FieldBase::boundingRect() const
{
    return QRectF(0, 0, width(), height());
}

void FieldBase::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    ensureCreated();
    const QRectF exposed = option ? option->exposedRect : QRectF();
    _cache.paint(*painter, boundingRect(), exposed,
                 [this](QPainter &target) { drawField(target); });
    if (_cache.hasOffScreen())
        _dropOffScreen.request();
    if (_cache.hasPending() && !_prepareAsked) {
        _prepareAsked = true;
        // A timer: the frame being painted reaches the screen first.
        QTimer::singleShot(0, this, [this] {
            _prepareAsked = false;
            if (isVisible())
                _cache.prepare([this](QPainter &target) { drawField(target); });
        });
    }
}

QVariant FieldBase::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // A hidden field shows no picture: each is a screenful of memory. Its drawing (the grass
    // tile included) stays, so the same field comes back when it is shown again.
    if (change == ItemVisibleHasChanged && !value.toBool())
        _cache.dropAll();
    return QGraphicsObject::itemChange(change, value);
}

void FieldBase::drawField(QPainter &painter) const
{
    painter.save();
    drawBase(painter);
    painter.restore();

    painter.save();
    painter.translate(marginX(), marginY());
    painter.scale(fieldScale(), fieldScale());
    drawMarkings(painter);
    painter.restore();

    painter.save();
    drawOverlay(painter);
    painter.restore();
}

} // namespace pitchnote::fields
