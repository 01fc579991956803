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

private:
    QString _lineStyle;
    QString _arrowType;
    QString _arrowStyle;
    std::vector<QPointF> _segmentPoints;
};

} // namespace pitchnote::figures
