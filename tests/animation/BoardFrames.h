#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QRgb>

#include <algorithm>
#include <cmath>

namespace pitchnote::testing {

// Frames like a play's: a striped pitch with its lines, and players of two teams drawn as discs
// that move a little from frame to frame.
struct BoardFrames
{
    static constexpr QRgb LIGHT_GRASS = 0x3f9b3a;
    static constexpr QRgb DARK_GRASS = 0x348a31;
    static constexpr QRgb LINE = 0xffffff;
    static constexpr QRgb HOME = 0xd62828;
    static constexpr QRgb AWAY = 0x1d4ed8;
    static constexpr int STRIPES = 10;

    QSize size;
    int players = 22;

    // The colours the field and the teams are drawn in, which the palette keeps exact.
    static QList<QRgb> colours() { return { LIGHT_GRASS, DARK_GRASS, LINE, HOME, AWAY }; }

    double radius() const { return std::min(size.width(), size.height()) / 24.0; }

    // Where a player stands in a frame: each walks its own small circle.
    QPointF player(int index, int frame) const
    {
        const int columns = 4;
        const QPointF home((index % columns + 0.5) * size.width() / columns,
                           (index / columns + 0.5) * size.height()
                               / ((players + columns - 1) / columns));
        const double angle = 0.15 * frame + index;
        return home + QPointF(std::cos(angle), std::sin(angle)) * 2.5 * radius();
    }

    QImage frame(int number) const
    {
        QImage picture(size, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&picture);
        const double stripe = double(size.height()) / STRIPES;
        for (int i = 0; i < STRIPES; ++i)
            painter.fillRect(QRectF(0, i * stripe, size.width(), stripe + 1),
                             QColor(i % 2 ? DARK_GRASS : LIGHT_GRASS));
        const double margin = size.width() / 20.0;
        painter.setPen(QPen(QColor(LINE), 3));
        painter.drawRect(
            QRectF(margin, margin, size.width() - 2 * margin, size.height() - 2 * margin));
        painter.drawLine(QPointF(margin, size.height() / 2.0),
                         QPointF(size.width() - margin, size.height() / 2.0));
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        for (int index = 0; index < players; ++index) {
            painter.setBrush(QColor(index % 2 ? AWAY : HOME));
            painter.drawEllipse(player(index, number), radius(), radius());
        }
        return picture;
    }
};

} // namespace pitchnote::testing
