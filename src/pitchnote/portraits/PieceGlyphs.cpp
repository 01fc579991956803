/*
 * Builds paint functions that draw a piece, a ball or a name place in the middle of whatever box
 * they are given. Making a glyph draws nothing: the returned function keeps its inputs and works
 * at paint time, sizing from the box's shorter side and moving the painter's origin to the centre.
 * The painter is not restored afterwards. Piece colours first pass a luminance contrast test
 * against the tile.
 */
#include "pitchnote/portraits/PieceGlyphs.h"

#include "pitchnote/balls/SoccerBall.h"
#include "pitchnote/dsp/PanelColors.h"
#include "pitchnote/graphics/NamePlacement.h"
#include "pitchnote/graphics/Piece.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace pitchnote::portraits {

namespace {

const QString BALL = QStringLiteral("ball");

// The star reaches 1.1 radii and the strokes a sixth of a radius beyond their path, so a radius
// of the half side over this keeps every shape inside its box.
constexpr double SHAPE_REACH = 1.3;
// The name-place drawing, in parts of the box side: the piece's radius and the name bar.
constexpr double PLACE_PIECE_RADIUS = 0.15;
constexpr double PLACE_NAME_WIDTH = 0.34;
constexpr double PLACE_NAME_HEIGHT = 0.14;

double side(const QRectF &box)
{
    return std::min(box.width(), box.height());
}

double radiusFor(const QRectF &box)
{
    return side(box) / 2 / SHAPE_REACH;
}

// Undoes the sRGB curve, as luminance needs linear light: values 0 to 10 take the straight part,
// 11 and up the power.
double channel(int value)
{
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &color)
{
    return 0.2126 * channel(color.red()) + 0.7152 * channel(color.green())
        + 0.0722 * channel(color.blue());
}

// Symmetric in its arguments: 1 for equal luminance, 21 for black and white.
double contrast(const QColor &a, const QColor &b)
{
    const double x = luminance(a);
    const double y = luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

quint32 rgbOf(const QColor &color)
{
    return quint32(color.rgb()) & 0xFFFFFFu;
}

} // namespace

quint32 PieceGlyphs::readableColor(quint32 rgb)
{
    const QColor color = QColor::fromRgb(QRgb(0xFF000000u | (rgb & 0xFFFFFFu)));
    return contrast(color, dsp::PanelColors::choice()) >= MIN_CONTRAST
        ? rgb & 0xFFFFFFu
        : rgbOf(dsp::PanelColors::ink());
}

dsp::ChoiceButton::Glyph PieceGlyphs::piece(LookSource look, double opacity)
{
    return [look = std::move(look), opacity](QPainter &painter, const QRectF &box) {
        const Look current = look();
        if (current.pieceType == BALL) {
            ball()(painter, box);
            return;
        }
        graphics::Piece drawing;
        drawing.render(current.pieceType, readableColor(current.color), radiusFor(box));
        painter.translate(box.center());
        // Multiplied, not set, so a painter already faded to 0.5 draws an opacity of 0.4 at 0.2.
        painter.setOpacity(painter.opacity() * opacity);
        drawing.paintShape(painter);
    };
}

dsp::ChoiceButton::Glyph PieceGlyphs::ball()
{
    return [](QPainter &painter, const QRectF &box) {
        balls::SoccerBall drawing;
        drawing.render(radiusFor(box));
        painter.translate(box.center());
        drawing.paintBall(painter);
    };
}

dsp::ChoiceButton::Glyph PieceGlyphs::namePlace(int position)
{
    return [position](QPainter &painter, const QRectF &box) {
        const double s = side(box);
        const double radius = PLACE_PIECE_RADIUS * s;
        const QSizeF name(PLACE_NAME_WIDTH * s, PLACE_NAME_HEIGHT * s);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(box.center());
        painter.setPen(Qt::NoPen);
        painter.setBrush(dsp::PanelColors::mutedText());
        painter.drawEllipse(QPointF(0, 0), radius, radius);
        // On a side of 100 the radius is 15 and the bar 34 by 14. The result is used relative to
        // the piece's centre, now the origin; without one only the piece is drawn.
        const auto place = graphics::NamePlacement::place(position, name, radius);
        if (!place)
            return;
        painter.setBrush(dsp::PanelColors::accent());
        painter.drawRoundedRect(QRectF(place->topLeft, name), name.height() / 2, name.height() / 2);
    };
}

} // namespace pitchnote::portraits
