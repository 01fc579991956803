#pragma once

#include "pitchnote/figures/FigureBase.h"

#include <QString>

#include <vector>

namespace pitchnote::figures {

// What lines and curves share: the body's style (solid, dotted, jagged) and the arrow heads.
class LineBase : public FigureBase
{
    Q_OBJECT

public:
    inline static const QString SOLID = QStringLiteral("solid");
    inline static const QString DOTTED = QStringLiteral("dotted");
    inline static const QString JAGGED = QStringLiteral("jagged");
    inline static const QString NORMAL = QStringLiteral("normal");
    inline static const QString BAR = QStringLiteral("bar");
    inline static const QString NONE = QStringLiteral("none");
    inline static const QString START = QStringLiteral("start");
    inline static const QString END = QStringLiteral("end");
    inline static const QString BOTH = QStringLiteral("both");

    // Stroke widths and lengths in multiples of the thickness t.
    static constexpr double DOTTED_WIDTH = 1.2;
    static constexpr double DASH_PERIOD = 3;
    static constexpr double DASH_LENGTH = 1;
    static constexpr double ZIGZAG_STEP = 2;
    // How far the zigzag stops short of an end that carries a head.
    static constexpr double ZIGZAG_CUT = 2.5;
    static constexpr double NORMAL_HEAD = 3.5;
    static constexpr double SOLID_HEAD = 2.5;
    // Half the cross bar.
    static constexpr double BAR_HEAD = 3;

    explicit LineBase(QGraphicsItem *parent = nullptr);

    QString lineStyle() const { return _lineStyle; }
    void setLineStyle(const QString &style);
    QString arrowType() const { return _arrowType; }
    void setArrowType(const QString &type);
    QString arrowStyle() const { return _arrowStyle; }
    void setArrowStyle(const QString &style);

protected:
    // The body's pen: the colour at 1.2 t for dotted and t otherwise, rounded caps and joints.
    void beginStroke();
    // One straight piece of the body from p to q in the line style.
    void drawSegment(const QPointF &p, const QPointF &q);
    void drawDotted(const std::vector<QPointF> &points);
    void drawJagged(const std::vector<QPointF> &points);
    // Heads at (0, 0) with the start angle and at (width, height) with the end angle.
    void drawArrow(double startAngle, double endAngle);

    // A value that is not a number (or infinite) counts as 0, so bad input draws nothing odd.
    static QPointF finitePoint(double x, double y);
    // (width, height), made finite.
    QPointF endPoint() const { return finitePoint(width(), height()); }

private:
    void drawHead(const QPointF &end, double angle);
    // A length in multiples of t, truncated to whole units and kept within the sampling bound.
    int wholeUnits(double multiple) const;

    QString _lineStyle;
    QString _arrowType;
    QString _arrowStyle;
    std::vector<QPointF> _segmentPoints;
};

} // namespace pitchnote::figures
