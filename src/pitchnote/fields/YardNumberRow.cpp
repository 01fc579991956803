#include "pitchnote/fields/YardNumberRow.h"

#include "pitchnote/Util.h"
#include "pitchnote/fields/MarkingPainter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPathStroker>

namespace pitchnote::fields {

namespace {

constexpr const char *NUMBERS[YardNumberRow::CELL_COUNT]
    = { "10", "20", "30", "40", "50", "40", "30", "20", "10" };
constexpr QRgb WHITE = 0xFFFFFF;

// An arrow lies across y = 8 near one end of its cell, its tip 10 units beyond its base.
constexpr double ARROW_AXIS = 8;
constexpr double ARROW_HALF_BASE = 2;
constexpr double ARROW_TIP_INSET = 15;
constexpr double ARROW_BASE_INSET = 25;

} // namespace

YardNumberRow::YardNumberRow()
    : _font(Util::gothicFamily())
{
    _font.setPixelSize(FONT_SIZE);
    _font.setWeight(QFont::Normal);
    _labelHeight = QFontMetricsF(_font).height();
    for (int i = 0; i < CELL_COUNT; ++i) {
        const double cell = CELL_WIDTH * i;
        if (i <= MIDDLE_CELL)
            addArrow(cell + ARROW_TIP_INSET, cell + ARROW_BASE_INSET);
        if (i >= MIDDLE_CELL)
            addArrow(cell + CELL_WIDTH - ARROW_TIP_INSET, cell + CELL_WIDTH - ARROW_BASE_INSET);
    }
}

void YardNumberRow::addArrow(double tipX, double baseX)
{
    _arrows.addPolygon(
        QPolygonF({ QPointF(tipX, ARROW_AXIS), QPointF(baseX, ARROW_AXIS - ARROW_HALF_BASE),
                    QPointF(baseX, ARROW_AXIS + ARROW_HALF_BASE) }));
    _arrows.closeSubpath();
}

void YardNumberRow::paint(QPainter &painter) const
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(_font);
    painter.setPen(MarkingPainter::colour(WHITE, TEXT_ALPHA));
    for (int i = 0; i < CELL_COUNT; ++i) {
        painter.drawText(QRectF(CELL_WIDTH * i, 0, CELL_WIDTH, _labelHeight),
                         Qt::AlignHCenter | Qt::AlignTop, QString::fromLatin1(NUMBERS[i]));
    }
    paintArrows(painter);
}

// The arrows are one drawing at one alpha: fill and hairline outline are merged into a single
// device-space area so that no pixel is blended twice.
void YardNumberRow::paintArrows(QPainter &painter) const
{
    const QPainterPath filled = painter.worldTransform().map(_arrows);
    QPainterPathStroker outline;
    outline.setWidth(1);
    const QPainterPath covered = filled.united(outline.createStroke(filled));

    painter.save();
    painter.resetTransform();
    painter.setPen(Qt::NoPen);
    painter.setBrush(MarkingPainter::colour(WHITE, ARROW_ALPHA));
    painter.drawPath(covered);
    painter.restore();
}

} // namespace pitchnote::fields
