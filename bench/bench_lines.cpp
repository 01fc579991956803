// Redrawing a dotted or zigzag curve as the user sees it (the drawing rebuilt, then painted),
// against painting the same curve as one solid path. The argument is the number of device
// pixels per unit: 1, and 3 as on a zoomed phone board.
#include "BenchApp.h"

#include "pitchnote/figures/CurveFigure.h"
#include "pitchnote/figures/LineFigure.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <benchmark/benchmark.h>

#include <functional>

using pitchnote::figures::CurveFigure;
using pitchnote::figures::FigureBase;
using pitchnote::figures::LineBase;
using pitchnote::figures::LineFigure;

namespace {

// From (0, 0) to (600, 0) through the handle (300, 240): the control point is (300, 480) and
// the curve 800.2 units long.
const QPointF END(600, 0);
const QPointF HANDLE(300, 240);
const QPointF CONTROL(300, 480);
// A line of the same length, bent halfway: two pieces of 400 units.
const QPointF BEND(300, 264.575);
constexpr quint32 COLOR = 0xFFFFFF;

// A picture of the bounds at the zoom, painted afresh each time.
class Screen
{
public:
    Screen(const QRectF &bounds, double zoom)
        : _corner(bounds.toAlignedRect().topLeft())
        , _zoom(zoom)
        , _image(bounds.toAlignedRect().size() * zoom, QImage::Format_ARGB32_Premultiplied)
    {
    }

    void paint(const std::function<void(QPainter &)> &draw)
    {
        _image.fill(Qt::transparent);
        QPainter painter(&_image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(_zoom, _zoom);
        painter.translate(-_corner);
        draw(painter);
        painter.end();
        benchmark::DoNotOptimize(_image.constBits());
    }

private:
    QPoint _corner;
    double _zoom;
    QImage _image;
};

void dress(LineBase &figure, const QString &lineStyle)
{
    figure.setColor(COLOR);
    figure.setScale(1);
    figure.setWidth(END.x());
    figure.setHeight(END.y());
    figure.setLineStyle(lineStyle);
    figure.setArrowType(LineBase::NORMAL);
    figure.setArrowStyle(LineBase::END);
}

// A change of the figure (a handle dragged, a style picked): its redraw, then its paint.
void redrawAndPaint(benchmark::State &state, FigureBase &figure)
{
    figure.redrawNow();
    Screen screen(figure.boundingRect(), double(state.range(0)));
    for (auto _ : state) {
        figure.requestRedraw();
        figure.redrawNow();
        screen.paint([&figure](QPainter &painter) { figure.paint(&painter, nullptr, nullptr); });
    }
}

void redrawCurve(benchmark::State &state, const QString &lineStyle)
{
    CurveFigure curve;
    dress(curve, lineStyle);
    curve.setControl(HANDLE.x(), HANDLE.y());
    redrawAndPaint(state, curve);
}

void redrawLine(benchmark::State &state, const QString &lineStyle)
{
    LineFigure line;
    dress(line, lineStyle);
    line.setControlPoint(1);
    line.setControlPoint(0, BEND.x(), BEND.y());
    redrawAndPaint(state, line);
}

void BM_DottedCurveRedraw(benchmark::State &state)
{
    redrawCurve(state, LineBase::DOTTED);
}
BENCHMARK(BM_DottedCurveRedraw)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

void BM_JaggedCurveRedraw(benchmark::State &state)
{
    redrawCurve(state, LineBase::JAGGED);
}
BENCHMARK(BM_JaggedCurveRedraw)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

void BM_SolidCurveRedraw(benchmark::State &state)
{
    redrawCurve(state, LineBase::SOLID);
}
BENCHMARK(BM_SolidCurveRedraw)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

// The baseline: the same curve as one ready quadratic path with the body's pen, no figure.
void BM_SolidPathPaint(benchmark::State &state)
{
    QPainterPath path(QPointF(0, 0));
    path.quadTo(CONTROL, END);
    const double width = FigureBase::THICKNESS;
    const QPen pen(QColor::fromRgb(COLOR), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    Screen screen(path.controlPointRect().adjusted(-width, -width, width, width),
                  double(state.range(0)));
    for (auto _ : state) {
        screen.paint([&](QPainter &painter) {
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(path);
        });
    }
}
BENCHMARK(BM_SolidPathPaint)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

// The redraw alone, before any paint: the table evaluated, resampled and laid into dashes or
// teeth. Argument 0 is dotted, 1 jagged.
void BM_CurveRebuildOnly(benchmark::State &state)
{
    CurveFigure curve;
    dress(curve, state.range(0) == 0 ? LineBase::DOTTED : LineBase::JAGGED);
    curve.setControl(HANDLE.x(), HANDLE.y());
    curve.redrawNow();
    for (auto _ : state) {
        curve.requestRedraw();
        curve.redrawNow();
        benchmark::DoNotOptimize(curve.drawing().pieces().data());
    }
    state.counters["pieces"] = double(curve.drawing().pieces().size());
}
BENCHMARK(BM_CurveRebuildOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_DottedLineRedraw(benchmark::State &state)
{
    redrawLine(state, LineBase::DOTTED);
}
BENCHMARK(BM_DottedLineRedraw)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

void BM_JaggedLineRedraw(benchmark::State &state)
{
    redrawLine(state, LineBase::JAGGED);
}
BENCHMARK(BM_JaggedLineRedraw)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return pitchnote::bench::runBenchmarks(argc, argv);
}
