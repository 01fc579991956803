#include "BenchApp.h"

#include "pitchnote/Util.h"
#include "pitchnote/balls/IBall.h"
#include "pitchnote/fields/AmericanField1.h"
#include "pitchnote/fields/AmericanField2.h"
#include "pitchnote/fields/FieldSurface.h"
#include "pitchnote/fields/FootballField1.h"
#include "pitchnote/fields/FootballField2.h"
#include "pitchnote/fields/FootballField3.h"
#include "pitchnote/fields/FutsalField.h"
#include "pitchnote/fields/VolleyballField.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

using namespace pitchnote::fields;

namespace {

// An upright phone 1170 pixels wide shows the 806-unit soccer pitch at about 1.45 pixels per
// unit; the second scale is the same screen in logical pixels.
constexpr int DEVICE_SCALE_PERCENT = 145;
constexpr int LOGICAL_SCALE_PERCENT = 48;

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
    });
}
