#pragma once

#include <QFont>
#include <QPainterPath>

class QPainter;

namespace pitchnote::fields {

// A row of yard numbers "10" to "50" and back to "10" with direction arrows, drawn along its
// own x axis from the origin, its top edge at y = 0.
class YardNumberRow
{
public:
    static constexpr int CELL_COUNT = 9;
    static constexpr double CELL_WIDTH = 100;
    static constexpr int FONT_SIZE = 30;
    static constexpr double TEXT_ALPHA = 0.5;
    static constexpr double ARROW_ALPHA = 0.3;
    // The "50" cell, the only one with arrows both ways.
    static constexpr int MIDDLE_CELL = 4;

    YardNumberRow();

    void paint(QPainter &painter) const;

    // The triangles of every arrow in row coordinates.
    const QPainterPath &arrows() const { return _arrows; }

private:
    void addArrow(double tipX, double baseX);
    void paintArrows(QPainter &painter) const;

    QFont _font;
    double _labelHeight = 0;
    QPainterPath _arrows;
};

} // namespace pitchnote::fields
