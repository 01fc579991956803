#pragma once

#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPointF>
#include <QRegion>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace pitchnote::testing {

// What a walk across the edge of a mark on a picture finds: the grey level where it starts
// (inside the mark), where it ends (the ground beyond) and the darkest pixel on the way.
struct EdgeWalk
{
    int inside = 0;
    int ground = 0;
    int darkest = 255;

    // A dark edge shows when some pixel is much darker than both the mark and the ground: white
    // fields and grass alike then show where the mark ends.
    bool darkEdge(double share) const { return darkest <= share * std::min(inside, ground); }
};

// Walks from one pixel to another in steps of half a pixel.
inline EdgeWalk walkAcross(const QImage &image, const QPointF &from, const QPointF &to)
{
    const auto grey = [&image](const QPointF &at) {
        const QPoint pixel(int(std::floor(at.x())), int(std::floor(at.y())));
        if (!image.rect().contains(pixel))
            return 255;
        return qGray(image.pixel(pixel));
    };
    EdgeWalk walk;
    walk.inside = grey(from);
    walk.ground = grey(to);
    const int steps = std::max(1, int(std::ceil(2 * QLineF(from, to).length())));
    for (int step = 0; step <= steps; ++step)
        walk.darkest = std::min(walk.darkest, grey(from + (to - from) * (double(step) / steps)));
    return walk;
}

// What the viewport shows in a square around a point, painted as the screen paints it: only that
// part, so that a board shown three times larger costs no more to look at.
class ScreenPatch
{
public:
    ScreenPatch(QWidget *viewport, const QPointF &centre, int halfSide)
        : _corner(int(std::floor(centre.x())) - halfSide, int(std::floor(centre.y())) - halfSide)
        , _image(2 * halfSide + 1, 2 * halfSide + 1, QImage::Format_ARGB32_Premultiplied)
    {
        _image.fill(Qt::magenta);
        viewport->render(&_image, QPoint(), QRegion(QRect(_corner, _image.size())),
                         QWidget::DrawChildren);
    }

    // A walk between two points of the viewport.
    EdgeWalk walk(const QPointF &from, const QPointF &to) const
    {
        return walkAcross(_image, from - _corner, to - _corner);
    }
    const QImage &image() const { return _image; }

private:
    QPoint _corner;
    QImage _image;
};

// A walk between two points of the viewport, painting only the part around them.
inline EdgeWalk walkOnViewport(QWidget *viewport, const QPointF &from, const QPointF &to)
{
    const int halfSide = int(std::ceil(QLineF(from, to).length() / 2)) + 4;
    return ScreenPatch(viewport, (from + to) / 2, halfSide).walk(from, to);
}

// The grounds that marks must show on: every field upright at one and three screen pixels per
// field unit, the white and the green ones turned, and a white one turned on a small phone.
inline void addGroundRows()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<double>("scale");
    const auto add = [](const char *field, const char *layout, double scale) {
        QTest::addRow("%s %s at %g", field, layout, scale)
            << QString::fromLatin1(field) << QString::fromLatin1(layout) << scale;
    };
    for (const char *field : { "football1", "football2", "football3", "futsal", "american1",
                               "american2", "Volleyball" }) {
        add(field, "vertical", 1);
        add(field, "vertical", 3);
    }
    for (const char *field : { "football1", "football2", "american2" }) {
        add(field, "right", 1);
        add(field, "right", 3);
    }
    add("futsal", "left", 0.4);
}

} // namespace pitchnote::testing
