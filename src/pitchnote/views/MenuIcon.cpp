/*
 * Paints the footer's line icons with QPainter. make() calls draw() once per colour and files the
 * pixmaps under the icon's states; draw() prepares the pixmap, the pen and the origin, then hands
 * the painter to one shape function. Those functions use coordinates from 0 to 24 and rely on
 * draw() for the round pen and the empty brush, which keeps the shapes outlines.
 */
#include "pitchnote/views/MenuIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace pitchnote::views {

namespace {

// Drawn at twice the size so that the icons stay sharp on dense screens.
constexpr int PIXEL_RATIO = 2;
constexpr double STROKE = 1.8;

} // namespace

QIcon MenuIcon::make(Shape shape, const QColor &normal, const QColor &selected)
{
    QIcon icon;
    icon.addPixmap(draw(shape, normal), QIcon::Normal, QIcon::Off);
    // One pixmap serves both checked states, so a checked entry keeps its selected colour under
    // the pointer.
    const QPixmap chosen = draw(shape, selected);
    icon.addPixmap(chosen, QIcon::Normal, QIcon::On);
    icon.addPixmap(chosen, QIcon::Active, QIcon::On);
    return icon;
}

QPixmap MenuIcon::draw(Shape shape, const QColor &color)
{
    QPixmap pixmap(SIZE * PIXEL_RATIO, SIZE * PIXEL_RATIO);
    // 52 by 52 pixels at ratio 2 give 26 by 26 drawing units; without this the shape would cover
    // just the upper left quarter.
    pixmap.setDevicePixelRatio(PIXEL_RATIO);
    // A new pixmap holds undefined pixels until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, STROKE, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    // The drawings below use a 24-unit grid centred in the icon.
    painter.translate((SIZE - 24) / 2.0, (SIZE - 24) / 2.0);
    // There is no default, so a new Shape needs its own case or its icon stays blank.
    switch (shape) {
    case Home:
        drawHome(painter);
        break;
    case Item:
        drawItem(painter);
        break;
    case Edit:
        drawEdit(painter);
        break;
    case Team:
        drawTeam(painter);
        break;
    case File:
        drawFile(painter);
        break;
    }
    return pixmap;
}

void MenuIcon::drawHome(QPainter &painter)
{
    QPainterPath roof;
    roof.moveTo(3, 11.5);
    roof.lineTo(12, 3.5);
    roof.lineTo(21, 11.5);
    painter.drawPath(roof);
    QPainterPath house;
    // Left open at the top, where the walls end just under the slope of the roof.
    house.moveTo(5.5, 9.5);
    house.lineTo(5.5, 20.5);
    house.lineTo(18.5, 20.5);
    house.lineTo(18.5, 9.5);
    painter.drawPath(house);
    painter.drawRoundedRect(QRectF(10, 14, 4, 6.5), 1, 1);
}

void MenuIcon::drawItem(QPainter &painter)
{
    // A player piece and an arrow: what the tools put on the board.
    painter.drawEllipse(QPointF(7, 7), 3.5, 3.5);
    QPainterPath run;
    run.moveTo(8, 13);
    run.quadTo(9, 20, 19, 18);
    painter.drawPath(run);
    QPainterPath head;
    head.moveTo(15.5, 14.5);
    head.lineTo(19.5, 18);
    head.lineTo(15.5, 21.5);
    painter.drawPath(head);
    painter.drawLine(QPointF(15, 4), QPointF(20, 9));
    painter.drawLine(QPointF(20, 4), QPointF(15, 9));
}

void MenuIcon::drawEdit(QPainter &painter)
{
    // Three sliders.
    const double rows[] = { 6, 12, 18 };
    const double knobs[] = { 15, 8, 13 };
    for (int i = 0; i < 3; ++i) {
        // The line stops at the knob's rim, as an unfilled circle would let it show through: the
        // first row runs from 3 to 12.5 and again from 17.5 to 21.
        painter.drawLine(QPointF(3, rows[i]), QPointF(knobs[i] - 2.5, rows[i]));
        painter.drawLine(QPointF(knobs[i] + 2.5, rows[i]), QPointF(21, rows[i]));
        painter.drawEllipse(QPointF(knobs[i], rows[i]), 2.5, 2.5);
    }
}

void MenuIcon::drawTeam(QPainter &painter)
{
    painter.drawEllipse(QPointF(9, 8), 3.5, 3.5);
    QPainterPath body;
    body.moveTo(2.5, 20.5);
    body.cubicTo(2.5, 13.5, 15.5, 13.5, 15.5, 20.5);
    painter.drawPath(body);
    // Angles are in sixteenths of a degree: the arc runs counterclockwise from -60 to 180 degrees
    // and stays open at the lower left, towards the first figure.
    painter.drawArc(QRectF(13, 4.5, 7, 7), -60 * 16, 240 * 16);
    QPainterPath second;
    second.moveTo(17, 14.2);
    second.cubicTo(19.5, 14.5, 21.5, 16.5, 21.5, 20.5);
    painter.drawPath(second);
}

void MenuIcon::drawFile(QPainter &painter)
{
    QPainterPath folder;
    folder.moveTo(3, 6.5);
    folder.quadTo(3, 5, 4.5, 5);
    folder.lineTo(9.5, 5);
    folder.lineTo(11.5, 7.5);
    folder.lineTo(19.5, 7.5);
    folder.quadTo(21, 7.5, 21, 9);
    folder.lineTo(21, 18.5);
    folder.quadTo(21, 20, 19.5, 20);
    folder.lineTo(4.5, 20);
    folder.quadTo(3, 20, 3, 18.5);
    // Draws the left side, from the last corner back up to the start.
    folder.closeSubpath();
    painter.drawPath(folder);
    painter.drawLine(QPointF(3, 10.5), QPointF(21, 10.5));
}

} // namespace pitchnote::views
