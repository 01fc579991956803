#include "BenchApp.h"
#include "BlitWidget.h"
#include "PhoneBoard.h"

#include "pitchnote/Util.h"
#include "pitchnote/balls/IBall.h"
#include "pitchnote/boards/Board.h"
#include "pitchnote/boards/FieldLayer.h"
#include "pitchnote/fields/AmericanField1.h"
#include "pitchnote/fields/AmericanField2.h"
#include "pitchnote/fields/FieldSurface.h"
#include "pitchnote/fields/FootballField1.h"
#include "pitchnote/fields/FootballField2.h"
#include "pitchnote/fields/FootballField3.h"
#include "pitchnote/fields/FutsalField.h"
#include "pitchnote/fields/VolleyballField.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QWidget>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>

using namespace pitchnote::fields;
using pitchnote::bench::heapInUse;
using pitchnote::boards::Board;
using pitchnote::boards::FieldLayer;

namespace {

// An upright phone 1170 pixels wide shows the 806-unit soccer pitch at about 1.45 pixels per
// unit; the second scale is the same screen in logical pixels.
constexpr int DEVICE_SCALE_PERCENT = 145;
constexpr int LOGICAL_SCALE_PERCENT = 48;

// The board's area on that phone, in device pixels at any density: the whole pitch fits at
// about 1.45.
constexpr int PHONE_BOARD_WIDTH = 1170;
constexpr int PHONE_BOARD_HEIGHT = 2000;
constexpr double MEGABYTE = 1024.0 * 1024.0;

void paintOnce(FieldBase &field, QImage &image, double scale)
{
    QPainter painter(&image);
    painter.scale(scale, scale);
    QStyleOptionGraphicsItem option;
    option.exposedRect = field.boundingRect();
    field.paint(&painter, &option, nullptr);
}

QImage imageFor(const FieldBase &field, double scale)
{
    return QImage(int(std::ceil(field.width() * scale)), int(std::ceil(field.height() * scale)),
                  QImage::Format_ARGB32_Premultiplied);
}

// Construct, create and paint for the first time: what showing a field costs.
template<class Field> void BM_FirstDraw(benchmark::State &state)
{
    const double scale = state.range(0) / 100.0;
    QImage image = imageFor(Field(), scale);
    for (auto _ : state) {
        Field field;
        field.ensureCreated();
        paintOnce(field, image, scale);
        benchmark::DoNotOptimize(image.constBits());
    }
}

// A repaint at an unchanged transform: a copy of the kept picture.
template<class Field> void BM_Repaint(benchmark::State &state)
{
    const double scale = state.range(0) / 100.0;
    Field field;
    QImage image = imageFor(field, scale);
    paintOnce(field, image, scale);
    for (auto _ : state) {
        paintOnce(field, image, scale);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_GrassTile(benchmark::State &state)
{
    const int block = int(state.range(0));
    for (auto _ : state) {
        QImage tile = FieldBase::drawPattern(
            block, QColor(FieldSurface::GRASS_A_TOP), QColor(FieldSurface::GRASS_A_BOTTOM),
            QColor(FieldSurface::GRASS_B_TOP), QColor(FieldSurface::GRASS_B_BOTTOM));
        benchmark::DoNotOptimize(tile.constBits());
    }
}

// A window has been painted once it is exposed; until then a repaint draws nothing.
void waitUntilExposed(QWidget &widget)
{
    widget.show();
    for (int round = 0;
         round < 100 && !(widget.windowHandle() && widget.windowHandle()->isExposed()); ++round) {
        QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
}

// The real board, laid out for the phone and shown with a field, as the user sees it.
std::unique_ptr<Board> phoneBoard(const QString &field)
{
    auto board = std::make_unique<Board>();
    const double ratio = pitchnote::bench::screenRatio();
    board->setDisplayMaxWidth(int(PHONE_BOARD_WIDTH / ratio));
    board->setDisplayMaxHeight(int(PHONE_BOARD_HEIGHT / ratio));
    board->changeField(field, QStringLiteral("vertical"), QStringLiteral("full"));
    board->validateNow();
    waitUntilExposed(*board);
    return board;
}

// A repaint of a board that shows nothing but its field, through the board's own painter and
// render hints: the floor under every drag on the board. Time is wall time, CPU is the whole
// process's, Qt's painting threads included.
void BM_BoardFieldRepaint(benchmark::State &state)
{
    const auto board = phoneBoard(FieldLayer::FOOTBALL1);
    QWidget *viewport = board->viewport();
    viewport->repaint();
    for (auto _ : state)
        viewport->repaint();
    state.counters["pixels"] = double(viewport->width()) * viewport->height()
        * std::pow(pitchnote::bench::screenRatio(), 2);
}

void BM_BareBlitRepaint(benchmark::State &state)
{
    const QSize size = phoneBoard(FieldLayer::FOOTBALL1)->viewport()->size();
    pitchnote::bench::BlitWidget widget(size, pitchnote::bench::screenRatio(), QColor(0x1E951D));
    waitUntilExposed(widget);
    widget.repaint();
    for (auto _ : state)
        widget.repaint();
    state.counters["pixels"]
        = double(size.width()) * size.height() * std::pow(pitchnote::bench::screenRatio(), 2);
}

// The two above by turns in one loop, so that a busy machine weighs on both alike: the field's
// repaint against the blit of as many pixels, by their fastest and their mean repaints.
void BM_FieldRepaintBesideBlit(benchmark::State &state)
{
    const auto board = phoneBoard(FieldLayer::FOOTBALL1);
    QWidget *viewport = board->viewport();
    pitchnote::bench::BlitWidget widget(viewport->size(), pitchnote::bench::screenRatio(),
                                        QColor(0x1E951D));
    waitUntilExposed(widget);
    viewport->repaint();
    widget.repaint();
    std::array<double, 2> total {};
    std::array<double, 2> fastest { 1e30, 1e30 };
    QElapsedTimer clock;
    const auto timed = [&](size_t which, QWidget &target) {
        clock.start();
        target.repaint();
        const double took = double(clock.nsecsElapsed()) / 1000.0;
        total[which] += took;
        fastest[which] = std::min(fastest[which], took);
    };
    for (auto _ : state) {
        timed(0, *viewport);
        timed(1, widget);
    }
    state.counters["field_us"] = total[0] / double(state.iterations());
    state.counters["blit_us"] = total[1] / double(state.iterations());
    state.counters["mean_ratio"] = total[0] / total[1];
    state.counters["fastest_ratio"] = fastest[0] / fastest[1];
}

void showAndPaint(Board &board, const QString &field)
{
    board.changeField(field, QStringLiteral("vertical"), QStringLiteral("full"));
    board.validateNow();
    board.viewport()->repaint();
    // Let every pass the paint left pending run, as the event loop would.
    QCoreApplication::processEvents();
}

// A switch to another field and back, each shown: the price of keeping no pictures of fields
// off the screen.
void BM_SwitchFieldAndBack(benchmark::State &state)
{
    const auto board = phoneBoard(FieldLayer::FOOTBALL1);
    showAndPaint(*board, FieldLayer::FUTSAL);
    showAndPaint(*board, FieldLayer::FOOTBALL1);
    for (auto _ : state) {
        showAndPaint(*board, FieldLayer::FUTSAL);
        showAndPaint(*board, FieldLayer::FOOTBALL1);
    }
}

// What stays on the heap once the user has looked at every field, against one field shown
// (the start) and against the size of one screen picture.
void BM_HeapAfterAllFields(benchmark::State &state)
{
    for (auto _ : state) {
        const double empty = heapInUse();
        const auto board = phoneBoard(FieldLayer::FOOTBALL1);
        showAndPaint(*board, FieldLayer::FOOTBALL1);
        const double oneField = heapInUse() - empty;
        for (const QString &field : FieldLayer::names())
            showAndPaint(*board, field);
        const double allFields = heapInUse() - empty;
        const QSize shown = board->viewport()->size();
        state.counters["one_field_MB"] = oneField / MEGABYTE;
        state.counters["all_fields_MB"] = allFields / MEGABYTE;
        state.counters["picture_MB"] = 4.0 * shown.width() * shown.height() / MEGABYTE;
    }
}

} // namespace

template<class Field> void registerField(const char *name)
{
    benchmark::RegisterBenchmark((std::string("BM_FirstDraw/") + name).c_str(), BM_FirstDraw<Field>)
        ->Arg(LOGICAL_SCALE_PERCENT)
        ->Arg(DEVICE_SCALE_PERCENT)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("BM_Repaint/") + name).c_str(), BM_Repaint<Field>)
        ->Arg(DEVICE_SCALE_PERCENT)
        ->Unit(benchmark::kMicrosecond);
}

int main(int argc, char **argv)
{
    return pitchnote::bench::runBenchmarks(argc, argv, [] {
        pitchnote::Util::installFonts();
        registerField<FootballField1>("football1");
        registerField<FootballField2>("football2");
        registerField<FootballField3>("football3");
        registerField<FutsalField>("futsal");
        registerField<AmericanField1>("american1");
        registerField<AmericanField2>("american2");
        registerField<VolleyballField>("Volleyball");
        benchmark::RegisterBenchmark("BM_GrassTile", BM_GrassTile)
            ->Arg(FootballField1::GRASS_BLOCK)
            ->Unit(benchmark::kMicrosecond);
        for (const auto &[name, function] :
             { std::pair { "BM_BoardFieldRepaint", &BM_BoardFieldRepaint },
               std::pair { "BM_BareBlitRepaint", &BM_BareBlitRepaint },
               std::pair { "BM_FieldRepaintBesideBlit", &BM_FieldRepaintBesideBlit } }) {
            benchmark::RegisterBenchmark(name, function)
                ->UseRealTime()
                ->MeasureProcessCPUTime()
                ->Unit(benchmark::kMicrosecond);
        }
        benchmark::RegisterBenchmark("BM_SwitchFieldAndBack", BM_SwitchFieldAndBack)
            ->UseRealTime()
            ->MeasureProcessCPUTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_HeapAfterAllFields", BM_HeapAfterAllFields)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    });
}
