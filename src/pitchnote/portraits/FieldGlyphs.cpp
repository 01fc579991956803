/*
 * Draws the small pictures on the field panel's choice buttons. Each factory captures just its
 * string and returns a function that does the work at paint time, inside the box it is given.
 * Field pictures are rendered once by the fields themselves and then reused, while sizes and
 * layouts are drawn as lines from one soccer pitch geometry. The drawing functions set pens,
 * brushes and, for layouts, a transform on the caller's painter and do not restore them.
 */
#include "pitchnote/portraits/FieldGlyphs.h"

#include "pitchnote/Util.h"
#include "pitchnote/boards/FieldLayer.h"
#include "pitchnote/dsp/PanelColors.h"
#include "pitchnote/fields/FieldGeometry.h"
#include "pitchnote/fields/IField.h"

#include <QGraphicsItem>
#include <QHash>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <cmath>

namespace pitchnote::portraits {

namespace {

// A soccer pitch, for the size and layout drawings: playing area and margins in metres.
constexpr int PITCH_WIDTH = 68;
constexpr int PITCH_LENGTH = 105;
constexpr int PITCH_SIDE_MARGIN = 6;
constexpr int PITCH_END_MARGIN = 5;
constexpr int PITCH_SCALE = 1;
// A radius, as drawEllipse() takes it.
constexpr double CENTRE_CIRCLE = 9.15;
constexpr double BOX_WIDTH = 40.3;
constexpr double BOX_DEPTH = 16.5;
// In the painter's own units, not metres, so lines keep their thickness whatever size the pitch is
// drawn at.
constexpr double LINE_WIDTH = 1.2;
// Out of 255, so a little under a quarter opaque.
constexpr int DIM_ALPHA = 60;
// A share of the pitch length: 0.12 of 105 m is 12.6 m, so the bar ends inside the 16.5 m deep
// box.
constexpr double END_BAR = 0.12;

fields::FieldGeometry pitchGeometry()
{
    return fields::FieldGeometry(PITCH_WIDTH, PITCH_LENGTH, PITCH_SIDE_MARGIN, PITCH_END_MARGIN,
                                 PITCH_SCALE);
}

// The largest rectangle of the given proportions centred in the box.
QRectF fitted(const QRectF &box, double width, double height)
{
    // The smaller ratio wins so that neither side overflows. A 100 by 60 picture in a 50 by 50 box
    // gets min(0.5, 0.83) = 0.5, becomes 50 by 30 and starts 10 below the top. Width and height
    // must be above zero.
    const double scale = std::min(box.width() / width, box.height() / height);
    const QSizeF size(width * scale, height * scale);
    return QRectF(box.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

// Lines of an upright pitch filling `area`; the top end is marked in the accent colour so that
// a turn reads which way it goes.
void drawPitchLines(QPainter &painter, const QRectF &area, bool markTop)
{
    // One scale, taken from the height, serves both directions and keeps the circle round, so the
    // area must have the pitch's proportions. An area 210 high gives 2 units a metre and a circle
    // of radius 18.3.
    const double unit = area.height() / PITCH_LENGTH;
    QPen pen(dsp::PanelColors::ink(), LINE_WIDTH);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area);
    painter.drawLine(QPointF(area.left(), area.center().y()),
                     QPointF(area.right(), area.center().y()));
    painter.drawEllipse(area.center(), CENTRE_CIRCLE * unit, CENTRE_CIRCLE * unit);
    const double boxWidth = BOX_WIDTH * unit;
    const double boxDepth = BOX_DEPTH * unit;
    const double boxLeft = area.center().x() - boxWidth / 2;
    painter.drawRect(QRectF(boxLeft, area.top(), boxWidth, boxDepth));
    painter.drawRect(QRectF(boxLeft, area.bottom() - boxDepth, boxWidth, boxDepth));
    if (!markTop)
        return;
    // Painted last, over the lines already drawn at that end.
    painter.setPen(Qt::NoPen);
    painter.setBrush(dsp::PanelColors::accent());
    painter.drawRect(QRectF(area.left(), area.top(), area.width(), area.height() * END_BAR));
}

// Calls the item's paint() directly, with no scene or view. The item is drawn from its own origin,
// with scaling but no shift.
QImage renderThumbnail(fields::IField &field)
{
    QGraphicsItem *item = field.graphicsItem();
    const double scale = FieldGlyphs::THUMBNAIL_HEIGHT / field.height();
    // The width is rounded up so that a fractional last column is not cut off.
    QImage image(int(std::ceil(field.width() * scale)), FieldGlyphs::THUMBNAIL_HEIGHT,
                 QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels until it is filled.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(scale, scale);
    QStyleOptionGraphicsItem option;
    // No scene fills in the option here, so the whole item is declared exposed for a paint() that
    // draws only that part.
    option.exposedRect = item->boundingRect();
    item->paint(&painter, &option, nullptr);
    return image;
}

} // namespace

QImage FieldGlyphs::thumbnail(const QString &fieldName)
{
    // Drawn once for all seven: each field's grass is a few thousand blades.
    static QHash<QString, QImage> thumbnails;
    // The first request for any name pays for all the pictures. The registry shows one field at a
    // time and can go afterwards, since the images stand on their own. A name that yields no field
    // is not stored, so value() returns a null image for it.
    if (thumbnails.isEmpty()) {
        boards::FieldLayer registry;
        for (const QString &name : boards::FieldLayer::names()) {
            registry.changeField(name);
            if (fields::IField *shown = registry.currentField())
                thumbnails.insert(name, renderThumbnail(*shown));
        }
    }
    return thumbnails.value(fieldName);
}

dsp::ChoiceButton::Glyph FieldGlyphs::field(const QString &fieldName)
{
    return [fieldName](QPainter &painter, const QRectF &box) {
        const QImage picture = thumbnail(fieldName);
        // Draws nothing for an unknown name, and keeps a zero width and height out of fitted().
        if (picture.isNull())
            return;
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(fitted(box, picture.width(), picture.height()), picture);
    };
}

dsp::ChoiceButton::Glyph FieldGlyphs::size(const QString &size)
{
    return [size](QPainter &painter, const QRectF &box) {
        fields::FieldGeometry geometry = pitchGeometry();
        geometry.setSize(size);
        const QRectF whole = fitted(box, geometry.width(), geometry.height());
        const double unit = whole.height() / geometry.height();
        // The window spans the full width and only part of the height. The offset is subtracted,
        // so a negative one moves the window down: -30 at 2 units each puts it 60 below the top.
        const QRectF window(whole.left(), whole.top() - geometry.offsetTop() * unit, whole.width(),
                            geometry.displayHeight() * unit);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor dim = dsp::PanelColors::ink();
        dim.setAlpha(DIM_ALPHA);
        painter.setPen(Qt::NoPen);
        painter.setBrush(dim);
        painter.drawRect(whole);
        // The order matters: the accent window covers the dim ground, and the lines go over both
        // so they stay visible throughout.
        painter.setBrush(dsp::PanelColors::accent());
        painter.drawRect(window);
        const QRectF area = whole.adjusted(geometry.marginX() * unit, geometry.marginY() * unit,
                                           -geometry.marginX() * unit, -geometry.marginY() * unit);
        drawPitchLines(painter, area, false);
    };
}

dsp::ChoiceButton::Glyph FieldGlyphs::layout(const QString &layout)
{
    return [layout](QPainter &painter, const QRectF &box) {
        const fields::FieldGeometry geometry = pitchGeometry();
        // A layout that rotationOf() does not know is drawn upright.
        const int rotation = fields::FieldGeometry::rotationOf(layout).value_or(0);
        // True for any quarter turn, including -90 and 270. The outline then swaps width and
        // height so that the turned pitch, not the upright one, is fitted to the box.
        const bool turned = rotation % 180 != 0;
        const double width = turned ? geometry.height() : geometry.width();
        const double height = turned ? geometry.width() : geometry.height();
        const QRectF shown = fitted(box, width, height);
        painter.setRenderHint(QPainter::Antialiasing);
        // Moving the origin to the centre before rotating makes the pitch turn about the middle of
        // the box. From here on coordinates are relative to that centre.
        painter.translate(shown.center());
        painter.rotate(rotation);
        // The turned and upright pitch share this scale. An 80 by 120 pitch turned in a 100 by 100
        // box is shown as 100 by 66.7, so the scale is 66.7 / 80 = 0.83 and the upright rectangle
        // is 66.7 by 100 before the rotation.
        const double scale = shown.height() / height;
        const QSizeF upright(geometry.width() * scale, geometry.height() * scale);
        const QRectF whole(QPointF(-upright.width() / 2, -upright.height() / 2), upright);
        const QRectF area
            = whole.adjusted(geometry.marginX() * scale, geometry.marginY() * scale,
                             -geometry.marginX() * scale, -geometry.marginY() * scale);
        drawPitchLines(painter, area, true);
    };
}

dsp::ChoiceButton::Glyph FieldGlyphs::face(const QString &family)
{
    return [family](QPainter &painter, const QRectF &box) {
        QFont font(Util::fontFamily(family));
        // In pixels, cut to a whole number: a box 40 high gives 24.
        font.setPixelSize(int(box.height() * 0.6));
        painter.setFont(font);
        painter.setPen(dsp::PanelColors::ink());
        painter.drawText(box, Qt::AlignCenter, QStringLiteral("Aa"));
    };
}

} // namespace pitchnote::portraits
