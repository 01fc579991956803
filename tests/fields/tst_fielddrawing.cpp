/*
 * Draws sports fields at several scales and checks the pixels that come out: grass tiles and
 * stripes, line markings, tinted areas, yard numbers and hairline widths. A test names a field;
 * field() builds it once, picture() keeps one FieldPicture for each name and scale, and the test
 * reads pixels back at points given in the field's own coordinates or in field units. Expected
 * colours are not stored as samples but computed with blend() from ground, line colour and alpha.
 * Fonts are installed before the first test, since cached pictures would keep text drawn without
 * them. The grass tile tests bypass the pictures and call FieldBase::drawPattern directly.
 */
#include "FieldFactory.h"
#include "FieldPicture.h"

#include "pitchnote/Util.h"

#include <QtTest>

#include <cmath>
#include <map>

using namespace pitchnote::fields;
using fieldtest::blend;
using fieldtest::channelDistance;
using fieldtest::FieldPicture;

namespace {

// These colours have a zero alpha byte and are compared directly with what FieldPicture returns,
// so its pixels must come without alpha too. Pixels read straight from a QImage are masked with
// 0xFFFFFF before such a comparison.
constexpr QRgb WHITE = 0xFFFFFF;
constexpr QRgb BLACK = 0x000000;
// Somewhere between the darkest and the lightest grass.
constexpr QRgb GRASS = 0x009C00;

// A marking is there when the nearest pixels went most of the way to its colour, and absent
// when they hardly moved from the ground.
constexpr double PRESENT = 0.4;
// A strength from 0.15 to 0.4 fails both kinds of check, so a half-visible marking passes neither
// as present nor as absent.
constexpr double ABSENT = 0.15;

// What a marking should look like on a plain patch of its field: blend(ground, line, alpha) gives
// the expected pixel. White ground with a black line at 0.5 gives a mid grey of about 128 in each
// channel.
struct Look
{
    QRgb ground;
    QRgb line;
    double alpha;
};

// Colours a soccer field is judged against. Any name other than the first two gets the last entry,
// so a new field name needs its own branch here or it is silently measured against the wrong
// ground.
Look soccerLook(const QString &field)
{
    if (field == "football1")
        return { GRASS, WHITE, 0.5 };
    if (field == "football2")
        return { WHITE, BLACK, 0.5 };
    return { 0x1E951D, WHITE, 0.5 };
}

struct Region
{
    QRect units;
    QRgb present;
    QRgb absent;
};

// How many pixels of the region (field units) have exactly this colour.
int countColour(const FieldPicture &picture, const QRect &units, QRgb colour)
{
    int count = 0;
    // QRect::bottom() and right() are inclusive, so these loops take exactly width times height
    // samples. The 0.5 offsets sample the middle of each unit square instead of its corner, where
    // rounding could pick a neighbour.
    for (int y = units.top(); y <= units.bottom(); ++y) {
        for (int x = units.left(); x <= units.right(); ++x) {
            if (picture.atUnits(QPointF(x + 0.5, y + 0.5)) == colour)
                ++count;
        }
    }
    return count;
}

// The strongest red in a region (field units), away from the rows listed.
int strongestRed(const FieldPicture &picture, const QRectF &units, const QList<double> &skipRows)
{
    const QPoint from = picture.pixelOfUnits(units.topLeft());
    const QPoint to = picture.pixelOfUnits(units.bottomRight());
    // Zero is also the result when every row is skipped, so a region checked for having no red
    // must keep some rows outside skipRows.
    int strongest = 0;
    for (int y = from.y(); y <= to.y(); ++y) {
        // Pixel rows are divided by the scale to compare them with skipRows, which are in field
        // units. A line at 253 excludes rows 252 to 254 at scale 1, and 503 to 509 at scale 2.
        const double row = y / picture.scale();
        const bool skipped = std::any_of(skipRows.begin(), skipRows.end(),
                                         [row](double line) { return std::abs(row - line) < 2; });
        if (skipped)
            continue;
        for (int x = from.x(); x <= to.x(); ++x)
            strongest = std::max(strongest, qRed(picture.pixel(QPoint(x, y))));
    }
    return strongest;
}

// Field rows of the yard lines, every 5 yards from goal line to goal line.
QList<double> yardLineRows(const FieldBase &field)
{
    // Rows are in field units, 10 to the yard: 25 of them, from marginY to marginY + 1200. Callers
    // leave these rows out because a translucent line crossing a number would change the colour
    // being measured.
    QList<double> rows;
    for (int i = 0; i <= 24; ++i)
        rows.append(field.marginY() + 50.0 * i);
    return rows;
}

} // namespace

// Qt Test runs the private slots in the order declared and pairs each test with the slot of the
// same name ending in _data, running the test once for each row added there. A column's name and
// type must match the QFETCH that reads it, or the test fails at run time instead of at compile
// time.
class FieldDrawingTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void grassTileSize_data();
    void grassTileSize();
    void grassTileColours();
    void grassTileBladeCount();
    void grassTileOfNoSize();

    void stripes_data();
    void stripes();

    void soccerMarkings_data();
    void soccerMarkings();
    void soccerGoalFills_data();
    void soccerGoalFills();

    void futsalMarkings_data();
    void futsalMarkings();
    void futsalMarksAndGoals();

    void volleyballCourt_data();
    void volleyballCourt();

    void americanLineAlphas_data();
    void americanLineAlphas();
    void americanMarks_data();
    void americanMarks();
    void americanEndZones();
    void yardNumbers();
    void yardNumbersUseTheEmbeddedFace();
    void yardNumberArrows_data();
    void yardNumberArrows();
    void noYardNumbersOnAmerican2();

    void hairline_data();
    void hairline();

private:
    FieldBase &field(const QString &name);
    const FieldPicture &picture(const QString &name, double scale);

    // Filled on demand by field() and picture() and kept for the whole run, so the many data rows
    // share a few drawings. Tests must therefore leave a field as they found it. Fields are
    // declared before pictures, so they are destroyed after them.
    std::map<QString, std::unique_ptr<FieldBase>> _fields;
    // The scale is part of the key and compared exactly. That works because the tests pass
    // literals such as 1 and 2.5; a computed scale with a rounding difference would be drawn
    // again.
    std::map<std::pair<QString, double>, std::unique_ptr<FieldPicture>> _pictures;
};

// Qt Test calls this slot once before any other. It has to stay ahead of the first picture(),
// because a cached drawing is not redone when a font is registered later.
void FieldDrawingTest::initTestCase()
{
    pitchnote::Util::installFonts();
}

FieldBase &FieldDrawingTest::field(const QString &name)
{
    // operator[] inserts an empty pointer for a new name, which the next test takes as the sign to
    // build the field. References handed out stay valid as more fields are added, since map nodes
    // do not move.
    auto &slot = _fields[name];
    if (!slot)
        slot = fieldtest::makeField(name);
    return *slot;
}

const FieldPicture &FieldDrawingTest::picture(const QString &name, double scale)
{
    auto &slot = _pictures[{ name, scale }];
    // field() may add an entry while the picture is being made, but to the other map, so slot
    // still refers to the right place.
    if (!slot)
        slot = std::make_unique<FieldPicture>(field(name), scale);
    return *slot;
}

void FieldDrawingTest::grassTileSize_data()
{
    // The sizes go down to 3 and 1 so that blocks with hardly any room for a blade still give a
    // full tile.
    QTest::addColumn<int>("block");
    QTest::newRow("football") << 105;
    QTest::newRow("american") << 100;
    QTest::newRow("tiny") << 3;
    QTest::newRow("one") << 1;
}

void FieldDrawingTest::grassTileSize()
{
    QFETCH(int, block);
    const QImage tile = FieldBase::drawPattern(block, QColor(0x009000), QColor(0x00B200),
                                               QColor(0x008800), QColor(0x00AA00));
    // A tile stacks two square blocks, A above B, so it is twice as high as it is wide. No pixel
    // may be left transparent, or whatever lies under the grass would show through.
    QCOMPARE(tile.size(), QSize(block, 2 * block));
    for (int y = 0; y < tile.height(); ++y) {
        for (int x = 0; x < tile.width(); ++x)
            QCOMPARE(tile.pixelColor(x, y).alpha(), 255);
    }
}

void FieldDrawingTest::grassTileColours()
{
    const int b = 105;
    const QImage tile = FieldBase::drawPattern(b, QColor(0x009000), QColor(0x00B200),
                                               QColor(0x008800), QColor(0x00AA00));
    int fillA = 0;
    int fillB = 0;
    for (int y = 0; y < 2 * b; ++y) {
        // Blades of block B reach up to two rows into block A.
        const int lowest = y < b - 2 ? 0x90 : 0x88;
        // The upper limit changes at the block boundary itself, while the lower one changes two
        // rows earlier. For b = 105, rows 103 and 104 may hold any green from 0x88 to 0xB2, the
        // rows above start at 0x90, and those below stop at 0xAA.
        const int highest = y < b ? 0xB2 : 0xAA;
        for (int x = 0; x < b; ++x) {
            const QRgb pixel = tile.pixel(x, y);
            QCOMPARE(qRed(pixel), 0);
            QCOMPARE(qBlue(pixel), 0);
            QVERIFY2(qGreen(pixel) >= lowest && qGreen(pixel) <= highest,
                     qPrintable(QString("green %1 at %2,%3").arg(qGreen(pixel)).arg(x).arg(y)));
            // The exact fill colour marks a pixel that no blade covered. Finding one on the wrong
            // side of the boundary means that the fill itself spilled over, which blades alone may
            // do.
            if ((pixel & 0xFFFFFF) == 0x009000) {
                QVERIFY2(y < b, "fill of block A below it");
                ++fillA;
            }
            if ((pixel & 0xFFFFFF) == 0x008800) {
                QVERIFY2(y >= b, "fill of block B above it");
                ++fillB;
            }
        }
    }
    // Roughly half of each block should stay bare, so a quarter, 2756 of 11025 pixels, is a loose
    // floor. The closer check is in grassTileBladeCount.
    QVERIFY(fillA > b * b / 4);
    QVERIFY(fillB > b * b / 4);
}

void FieldDrawingTest::grassTileBladeCount()
{
    // Each of 1800 blades covers 4 of the b * b pixels of a block: away from the block's
    // edges a pixel stays bare with probability (1 - 4 / b^2)^1800, about 0.52 for b = 105.
    const int b = 105;
    const QImage tile = FieldBase::drawPattern(b, QColor(0x009000), QColor(0x00B200),
                                               QColor(0x008800), QColor(0x00AA00));
    // With b = 105 this is (1 - 4 / 11025)^1800, about exp(-0.653). Fewer or smaller blades raise
    // the bare fraction and more of them lower it; a change to the blade count or size has to be
    // made here too.
    const double expected = std::pow(1.0 - 4.0 / (b * b), 1800);
    for (const auto &[top, fill] : { std::pair { 0, 0x009000u }, std::pair { b, 0x008800u } }) {
        int bare = 0;
        int total = 0;
        // Four rows are dropped at the top and bottom of each block, where coverage differs
        // because blades can cross the boundary. That leaves 97 rows of 105 pixels, enough for
        // random placement to stay within 0.05 of the expected fraction.
        for (int y = top + 4; y < top + b - 4; ++y) {
            for (int x = 0; x < b; ++x) {
                ++total;
                if ((tile.pixel(x, y) & 0xFFFFFF) == fill)
                    ++bare;
            }
        }
        const double fraction = double(bare) / total;
        QVERIFY2(std::abs(fraction - expected) < 0.05, qPrintable(QString::number(fraction)));
    }
}

void FieldDrawingTest::grassTileOfNoSize()
{
    // A block size of zero or less must give a null image, not one with strange dimensions.
    QVERIFY(FieldBase::drawPattern(0, Qt::green, Qt::green, Qt::green, Qt::green).isNull());
    QVERIFY(FieldBase::drawPattern(-5, Qt::green, Qt::green, Qt::green, Qt::green).isNull());
}

void FieldDrawingTest::stripes_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QRect>("region");
    QTest::addColumn<bool>("blockA");

    // football1: stripes of 105 from the top goal line at 53, B first.
    QTest::newRow("football1 top margin") << "football1" << QRect(70, 3, 230, 45) << true;
    // Regions stay 5 units inside their stripe, clear of the boundary and any line on it: this one
    // covers rows 58 to 152 of the stripe from 53 to 158. Counting on in steps of 105, the tenth
    // stripe runs from 998 to 1103, is an A stripe, and leaves B for the bottom margin.
    QTest::newRow("football1 stripe at top goal line")
        << "football1" << QRect(70, 58, 120, 95) << false;
    QTest::newRow("football1 second stripe") << "football1" << QRect(70, 163, 120, 95) << true;
    QTest::newRow("football1 stripe at bottom goal line")
        << "football1" << QRect(70, 1003, 120, 95) << true;
    QTest::newRow("football1 bottom margin") << "football1" << QRect(70, 1108, 230, 45) << false;
    // american1: stripes of 100, boundaries on the goal lines.
    QTest::newRow("american1 top end zone") << "american1" << QRect(65, 58, 210, 90) << false;
    QTest::newRow("american1 first yards") << "american1" << QRect(65, 158, 210, 40) << true;
    QTest::newRow("american1 bottom end zone") << "american1" << QRect(65, 1158, 210, 90) << true;
}

void FieldDrawingTest::stripes()
{
    QFETCH(QString, field);
    QFETCH(QRect, region);
    QFETCH(bool, blockA);
    const QRgb fillA = 0x009000;
    const QRgb fillB = 0x008800;
    const FieldPicture &shown = picture(field, 1);
    const int area = region.width() * region.height();
    // The right fill must cover over a quarter of the region, for blades hide much of it: 2850 of
    // 11400 pixels for a region of 120 by 95. The other fill must not occur even once, which
    // catches a stripe pattern shifted by more than the 5 units of clearance.
    QVERIFY(countColour(shown, region, blockA ? fillA : fillB) > area / 4);
    QCOMPARE(countColour(shown, region, blockA ? fillB : fillA), 0);
}

void FieldDrawingTest::soccerMarkings_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<bool>("present");

    // Points are in metres on a pitch of 68 by 105, with negative y and y above 105 lying behind
    // the goal lines. This radius serves the centre circle and both penalty arcs, whose centres
    // are the marks at y = 11 and y = 94.
    const double r = 9.15;
    // Arc points come from Pythagoras. At y = 19, 8 m below the mark, the circle is sqrt(9.15^2 -
    // 64) = 4.44 m to the side and lies outside the area, so it must be drawn. At y = 15, only 4 m
    // below, it is 8.23 m to the side but still within the 16.5 m depth, so it must be missing.
    const struct
    {
        const char *name;
        QPointF point;
        bool present;
    } points[] = {
        { "left touch line", { 0, 30 }, true },
        { "right touch line", { 68, 70 }, true },
        { "top goal line", { 5, 0 }, true },
        { "bottom goal line", { 60, 105 }, true },
        { "halfway line", { 20, 52.5 }, true },
        { "open field", { 20, 45 }, false },
        { "top penalty area front", { 20, 16.5 }, true },
        { "top penalty area side", { 13.8, 8 }, true },
        { "bottom penalty area front", { 50, 88.5 }, true },
        { "bottom penalty area side", { 54.2, 100 }, true },
        { "top goal area front", { 30, 5.5 }, true },
        { "bottom goal area side", { 43.2, 102 }, true },
        { "inside top goal area", { 34, 3 }, false },
        { "centre circle", { 34, 52.5 - r }, true },
        { "inside centre circle", { 30, 48 }, false },
        { "top goal back", { 34, -2.4 }, true },
        { "top goal post", { 30.3, -1 }, true },
        { "bottom goal back", { 34, 107.4 }, true },
        { "bottom goal post", { 37.7, 106 }, true },
        { "margin beside goal", { 28, -1.2 }, false },
        { "top arc apex", { 34, 11 + r }, true },
        { "top arc flank", { 34 + std::sqrt(r * r - 64), 19 }, true },
        { "no arc at top mark level", { 34 - r, 11 }, false },
        { "no arc inside top area", { 34 + std::sqrt(r * r - 16), 15 }, false },
        { "no arc below top area", { 34, 11 - r }, false },
        { "bottom arc apex", { 34, 94 - r }, true },
        { "bottom arc flank", { 34 - std::sqrt(r * r - 64), 86 }, true },
        { "no arc at bottom mark level", { 34 + r, 94 }, false },
        { "no arc inside bottom area", { 34 - std::sqrt(r * r - 16), 90 }, false },
        { "top penalty mark", { 34, 11 }, true },
        { "bottom penalty mark", { 34, 94 }, true },
        { "beside penalty mark", { 34, 12.5 }, false },
    };
    // Every point is tried on three fields at two scales. The field and scale are part of the row
    // name because Qt Test reports a failure by that name, and the point names alone would repeat.
    for (const char *field : { "football1", "football2", "football3" }) {
        for (double scale : { 1.0, 2.0 }) {
            for (const auto &p : points) {
                QTest::addRow("%s x%g %s", field, scale, p.name)
                    << QString(field) << scale << p.point << p.present;
            }
        }
    }
}

void FieldDrawingTest::soccerMarkings()
{
    QFETCH(QString, field);
    QFETCH(double, scale);
    QFETCH(QPointF, point);
    QFETCH(bool, present);
    const Look look = soccerLook(field);
    // Strength runs from about 0 at the ground colour to about 1 at the full marking colour, so
    // the same two limits serve white lines on grass and black lines on white.
    const double strength
        = picture(field, scale)
              .strength(point, look.ground, blend(look.ground, look.line, look.alpha),
                        int(std::ceil(scale)));
    if (present)
        QVERIFY2(strength > PRESENT, qPrintable(QString::number(strength)));
    else
        QVERIFY2(strength < ABSENT, qPrintable(QString::number(strength)));
}

void FieldDrawingTest::soccerGoalFills_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QRgb>("fill");
    QTest::addColumn<double>("alpha");
    QTest::newRow("football1") << "football1" << WHITE << 0.3;
    QTest::newRow("football2") << "football2" << BLACK << 0.05;
    QTest::newRow("football3") << "football3" << WHITE << 0.3;
}

void FieldDrawingTest::soccerGoalFills()
{
    QFETCH(QString, field);
    QFETCH(QRgb, fill);
    QFETCH(double, alpha);
    const Look look = soccerLook(field);
    // The fill is far fainter than a line, so the test measures the step from ground to this
    // colour instead of to the line colour; 1 then means the right alpha, and a doubled fill would
    // overshoot 1.2.
    const QRgb filled = blend(look.ground, fill, alpha);
    const FieldPicture &shown = picture(field, 1);
    for (const QPointF inside : { QPointF(34, -1.2), QPointF(31, -0.5), QPointF(36, 106.5) }) {
        const double step = fieldtest::towards(shown.at(inside), look.ground, filled);
        QVERIFY2(step > 0.8 && step < 1.2, qPrintable(QString::number(step)));
    }
    // These lie beside the posts, at about x = 30.3 and 37.7, and behind the net, which ends 2.4 m
    // from the goal line. A fill that leaks past the goal's outline shows up here.
    for (const QPointF outside : { QPointF(29, -1.2), QPointF(39, 106), QPointF(34, -3.5) }) {
        const double step = fieldtest::towards(shown.at(outside), look.ground, filled);
        QVERIFY2(std::abs(step) < 0.2, qPrintable(QString::number(step)));
    }
}

void FieldDrawingTest::futsalMarkings_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<bool>("present");

    // Offset of the point halfway round a quarter circle of radius 6: 6 / sqrt(2) = 4.24 m in both
    // directions. The quarters are centred on the posts at x = 8.5 and 11.5, so the top right one
    // passes through (15.74, 4.24). Subtracting d from x instead gives the part between or beyond
    // the posts that must not be drawn.
    const double d = 6 / std::sqrt(2.0);
    QTest::newRow("left touch line") << QPointF(0, 30) << true;
    QTest::newRow("right touch line") << QPointF(20, 12) << true;
    QTest::newRow("top goal line") << QPointF(4, 0) << true;
    QTest::newRow("halfway line") << QPointF(5, 20) << true;
    QTest::newRow("centre circle") << QPointF(10, 17) << true;
    QTest::newRow("inside centre circle") << QPointF(11, 18.5) << false;
    QTest::newRow("top right quarter") << QPointF(11.5 + d, d) << true;
    QTest::newRow("top left quarter") << QPointF(8.5 - d, d) << true;
    QTest::newRow("top right quarter start") << QPointF(17.5, 0.4) << true;
    QTest::newRow("top front line") << QPointF(9, 6) << true;
    QTest::newRow("no inner part of right circle") << QPointF(11.5 - d, d) << false;
    QTest::newRow("no inner part of left circle") << QPointF(8.5 + d, d) << false;
    QTest::newRow("bottom right quarter") << QPointF(11.5 + d, 40 - d) << true;
    QTest::newRow("bottom left quarter") << QPointF(8.5 - d, 40 - d) << true;
    QTest::newRow("bottom front line") << QPointF(11, 34) << true;
    QTest::newRow("no inner part of bottom circle") << QPointF(11.5 - d, 40 - d) << false;
    QTest::newRow("top goal post") << QPointF(8.5, -0.5) << true;
    QTest::newRow("top goal back") << QPointF(10, -1) << true;
    QTest::newRow("bottom goal post") << QPointF(11.5, 40.5) << true;
    // Substitution marks cross the left touch line, so they are probed 0.2 m to either side of it,
    // away from the line itself. The same distance outside the right touch line must be empty.
    QTest::newRow("substitution mark 10") << QPointF(-0.2, 10) << true;
    QTest::newRow("substitution mark 15") << QPointF(0.2, 15) << true;
    QTest::newRow("substitution mark 25") << QPointF(-0.2, 25) << true;
    QTest::newRow("substitution mark 30") << QPointF(0.2, 30) << true;
    QTest::newRow("no mark at halfway outside") << QPointF(-0.2, 20) << false;
    QTest::newRow("no mark between") << QPointF(-0.2, 12) << false;
    QTest::newRow("no marks on right touch line") << QPointF(20.2, 10) << false;
    QTest::newRow("no marks on right touch line 25") << QPointF(20.2, 25) << false;
}

void FieldDrawingTest::futsalMarkings()
{
    QFETCH(QPointF, point);
    QFETCH(bool, present);
    const QRgb line = blend(WHITE, BLACK, 0.5);
    for (double scale : { 1.0, 2.0 }) {
        const double strength = picture("futsal", scale).strength(point, WHITE, line, int(scale));
        if (present)
            QVERIFY2(strength > PRESENT, qPrintable(QString::number(strength)));
        else
            QVERIFY2(strength < ABSENT, qPrintable(QString::number(strength)));
    }
}

void FieldDrawingTest::futsalMarksAndGoals()
{
    const FieldPicture &shown = picture("futsal", 2);
    const QRgb mark = blend(WHITE, BLACK, 0.5);
    for (const QPointF centre :
         { QPointF(10, 20), QPointF(10, 6), QPointF(10, 34), QPointF(10, 10), QPointF(10, 30) }) {
        // A filled disc 0.1 m wide: points well inside it are fully dark, just off the
        // middle so as to miss the halfway line under the centre mark.
        for (const QPointF inside : { QPointF(0.04, 0.04), QPointF(-0.04, 0.04) })
            QVERIFY(channelDistance(shown.at(centre + inside), mark) <= 3);
        // An exact match with white 0.25 m away shows that the disc is small and that its edge
        // does not smear outwards.
        QCOMPARE(shown.at(centre + QPointF(0.25, 0.15)), WHITE);
    }
    // The goal fill is only 5 per cent black, about 242 instead of 255, so it needs the tight
    // tolerance of 2: a looser one, such as 15, would accept plain white as well.
    const QRgb goal = blend(WHITE, BLACK, 0.05);
    QVERIFY(channelDistance(shown.at(QPointF(10, -0.5)), goal) <= 2);
    QVERIFY(channelDistance(shown.at(QPointF(9.5, 40.5)), goal) <= 2);
    QCOMPARE(shown.at(QPointF(7, -0.5)), WHITE);
    QCOMPARE(shown.at(QPointF(10, -1.5)), WHITE);
    QCOMPARE(shown.at(QPointF(10, 41.5)), WHITE);
}

void FieldDrawingTest::volleyballCourt_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QRgb>("colour");

    const QRgb court = 0xE7B75A;
    const QRgb surround = 0x569FB0;
    QTest::newRow("court") << QPointF(4.5, 3) << court;
    QTest::newRow("court near the net") << QPointF(2, 8.5) << court;
    QTest::newRow("surround beside") << QPointF(-1, 3) << surround;
    QTest::newRow("surround behind") << QPointF(4.5, -0.5) << surround;
    QTest::newRow("surround far corner") << QPointF(10.5, 18.5) << surround;
    QTest::newRow("left sideline") << QPointF(0, 3) << WHITE;
    QTest::newRow("right sideline") << QPointF(9, 15) << WHITE;
    QTest::newRow("top end line") << QPointF(4.5, 0) << WHITE;
    QTest::newRow("bottom end line") << QPointF(4.5, 18) << WHITE;
    QTest::newRow("centre line") << QPointF(4.5, 9) << WHITE;
    // The centre line is the one line that runs on past the sidelines, 1 m each way. Points at
    // -0.95 and -1.2 pin its end from both sides, while the attack lines must already have stopped
    // at -0.5.
    QTest::newRow("centre line left of court") << QPointF(-0.5, 9) << WHITE;
    QTest::newRow("centre line left end") << QPointF(-0.95, 9) << WHITE;
    QTest::newRow("centre line right of court") << QPointF(9.5, 9) << WHITE;
    QTest::newRow("centre line right end") << QPointF(9.95, 9) << WHITE;
    QTest::newRow("beyond left end") << QPointF(-1.2, 9) << surround;
    QTest::newRow("beyond right end") << QPointF(10.2, 9) << surround;
    QTest::newRow("top attack line") << QPointF(4.5, 6) << WHITE;
    QTest::newRow("bottom attack line") << QPointF(1, 12) << WHITE;
    QTest::newRow("top attack line stops") << QPointF(-0.5, 6) << surround;
    QTest::newRow("bottom attack line stops") << QPointF(9.5, 12) << surround;
}

void FieldDrawingTest::volleyballCourt()
{
    QFETCH(QPointF, point);
    QFETCH(QRgb, colour);
    for (double scale : { 1.0, 2.0 }) {
        const FieldPicture &shown = picture("Volleyball", scale);
        // Areas are flat colour without texture, so the whole 3 by 3 block round the point must
        // match exactly, which also rules out a stray line next to it.
        if (colour != WHITE) {
            const QPoint centre = shown.pixelOfUnits(shown.units(point));
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx)
                    QCOMPARE(shown.pixel(centre + QPoint(dx, dy)), colour);
            }
            continue;
        }
        // Lines are opaque white: one of the pixels at the point is exactly white.
        const QRgb ground = point.x() < 0 || point.x() > 9 ? 0x569FB0 : 0xE7B75A;
        QVERIFY(shown.strength(point, ground, WHITE, 1) > 0.95);
    }
}

void FieldDrawingTest::americanLineAlphas_data()
{
    // y is in yards from the top end line, with the goal lines at 10 and 110. Lines at multiples
    // of 10 are drawn at 0.5 and those halfway between at 0.3.
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("alpha");
    QTest::newRow("top goal line") << 10.0 << 0.5;
    QTest::newRow("top 5-yard line") << 15.0 << 0.3;
    QTest::newRow("10-yard line") << 20.0 << 0.5;
    QTest::newRow("25-yard line") << 35.0 << 0.3;
    QTest::newRow("middle line") << 60.0 << 0.5;
    QTest::newRow("bottom 5-yard line") << 105.0 << 0.3;
    QTest::newRow("bottom goal line") << 110.0 << 0.5;
    QTest::newRow("top end line") << 0.0 << 0.5;
    QTest::newRow("bottom end line") << 120.0 << 0.5;
}

void FieldDrawingTest::americanLineAlphas()
{
    QFETCH(double, y);
    QFETCH(double, alpha);
    // The end lines lie on the tinted end zones or outside them; the yard lines outside.
    for (double scale : { 1.0, 3.0 }) {
        const FieldPicture &shown = picture("american2", scale);
        // x = 35 is clear of the hash rows, the goal post marks and the conversion marks, so only
        // the line itself darkens the column.
        const QPoint centre = shown.pixelOfUnits(shown.units(QPointF(35, y)));
        int darkest = 255;
        // The darkest of five pixels finds the line even if rounding puts it a pixel or two away
        // from the computed row. Red is enough, as everything on this field is grey.
        for (int dy = -2; dy <= 2; ++dy)
            darkest = std::min(darkest, qRed(shown.pixel(centre + QPoint(0, dy))));
        const int expected = qRed(blend(WHITE, BLACK, alpha));
        // A line under the end zone tint comes out slightly darker: at alpha 0.5 about 121 instead
        // of 128. Either value is accepted within 2, which still keeps 0.5 well apart from 0.3, at
        // about 179.
        const int tinted = qRed(blend(blend(WHITE, BLACK, alpha), BLACK, 0.05));
        QVERIFY2(std::abs(darkest - expected) <= 2 || std::abs(darkest - tinted) <= 2,
                 qPrintable(QString("%1 for %2").arg(darkest).arg(expected)));
    }
}

void FieldDrawingTest::americanMarks_data()
{
    // Points are in yards across a field 53 wide and 120 long. Each present mark is paired with
    // near misses just past its end, between rows or in an end zone, so that marks drawn too long
    // or too often fail as well.
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<bool>("present");
    QTest::newRow("left hash") << QPointF(0.4, 16) << true;
    QTest::newRow("right hash") << QPointF(52.6, 58) << true;
    QTest::newRow("inner left hash") << QPointF(23.5, 11) << true;
    QTest::newRow("inner right hash") << QPointF(29.5, 109) << true;
    QTest::newRow("no hash in open field") << QPointF(26.5, 16) << false;
    QTest::newRow("no hash beyond tick") << QPointF(1.5, 16) << false;
    QTest::newRow("no hash in top end zone") << QPointF(23.5, 9) << false;
    QTest::newRow("no hash in bottom end zone") << QPointF(0.4, 111) << false;
    QTest::newRow("no hash between rows") << QPointF(23.5, 12.5) << false;
    QTest::newRow("goal post mark") << QPointF(23.5, -0.4) << true;
    QTest::newRow("goal post mark inside") << QPointF(29.5, 0.4) << true;
    QTest::newRow("bottom goal post mark") << QPointF(29.5, 120.4) << true;
    QTest::newRow("no mark between posts") << QPointF(26.5, -0.4) << false;
    QTest::newRow("no mark beyond post") << QPointF(23.5, -0.9) << false;
    QTest::newRow("top conversion mark") << QPointF(26.5, 12.5) << true;
    QTest::newRow("bottom conversion mark") << QPointF(26, 107.5) << true;
    QTest::newRow("conversion mark ends") << QPointF(28, 12.5) << false;
}

void FieldDrawingTest::americanMarks()
{
    QFETCH(QPointF, point);
    QFETCH(bool, present);
    for (const char *name : { "american1", "american2" }) {
        // The names are wrapped so that their text is compared; == on two char pointers would
        // compare addresses.
        const bool grass = QLatin1String(name) == QLatin1String("american1");
        const QRgb ground = grass ? GRASS : WHITE;
        const QRgb line = blend(ground, grass ? WHITE : BLACK, 0.5);
        for (double scale : { 1.0, 2.0 }) {
            const FieldPicture &shown = picture(name, scale);
            // The tint of the end zones is far too faint to count as a marking.
            const double strength = shown.strength(point, ground, line, 1);
            if (present)
                QVERIFY2(strength > PRESENT, qPrintable(QString::number(strength)));
            else
                QVERIFY2(strength < ABSENT, qPrintable(QString::number(strength)));
        }
    }
}

void FieldDrawingTest::americanEndZones()
{
    const FieldPicture &shown = picture("american2", 1);
    const QRgb tint = blend(WHITE, BLACK, 0.05);
    for (const QPointF zone :
         { QPointF(10, 5), QPointF(40, 2), QPointF(10, 115), QPointF(50, 118) })
        QVERIFY(channelDistance(shown.at(zone), tint) <= 1);
    // One point lies in open play and two in the margins beyond the end lines, so the tint must
    // stop at both edges of a zone.
    for (const QPointF open : { QPointF(10, 32), QPointF(10, -2), QPointF(10, 122) })
        QCOMPARE(shown.at(open), WHITE);

    // Hash rows stop short of the 5-yard lines: there each line is as dark as it is elsewhere.
    for (double y : { 15.0, 20.0, 105.0 }) {
        for (double x : { 0.4, 23.5, 29.5, 52.6 }) {
            const QPoint tick = shown.pixelOfUnits(shown.units(QPointF(x, y)));
            const QPoint plain = shown.pixelOfUnits(shown.units(QPointF(40, y)));
            for (int dy = -1; dy <= 1; ++dy) {
                // Both are translucent, so a hash drawn over a line at 0.5 would darken it from
                // about 128 to about 64. Comparing three rows with the same rows at x = 40 catches
                // that without fixing the line's own colour.
                QCOMPARE(shown.pixel(tick + QPoint(0, dy)), shown.pixel(plain + QPoint(0, dy)));
            }
        }
    }
}

void FieldDrawingTest::yardNumbers()
{
    const FieldBase &american = field("american1");
    const QList<double> lines = yardLineRows(american);
    for (double scale : { 1.0, 2.0 }) {
        const FieldPicture &shown = picture("american1", scale);
        for (int i = 0; i < 9; ++i) {
            // Row one runs down the left side from y = 203, its top edge at x = 128 and the
            // numbers towards the sideline; row two mirrors it from (508, 1103) upwards.
            const double firstTop = 203 + 100 * i;
            const QRectF first(99, firstTop + 30, 28, 40);
            const QRectF beyondFirst(130, firstTop + 30, 28, 40);
            const double secondBottom = 1103 - 100 * i;
            const QRectF second(509, secondBottom - 70, 28, 40);
            const QRectF beyondSecond(478, secondBottom - 70, 28, 40);

            // Numbers are white at alpha 0.5 on grass that has no red at all.
            const int text = qRed(blend(0, WHITE, 0.5));
            QVERIFY2(std::abs(strongestRed(shown, first, lines) - text) <= 6,
                     qPrintable(QString("row 1 cell %1").arg(i)));
            QVERIFY2(std::abs(strongestRed(shown, second, lines) - text) <= 6,
                     qPrintable(QString("row 2 cell %1").arg(i)));
            QCOMPARE(strongestRed(shown, beyondFirst, lines), 0);
            QCOMPARE(strongestRed(shown, beyondSecond, lines), 0);
        }
    }
}

// The board family resolves to the face registered from the program's resources, whose own
// family name is IPAGothic; unregistered, it would fall back to the default face.
void FieldDrawingTest::yardNumbersUseTheEmbeddedFace()
{
    // QFontInfo reports the face actually matched, whereas QFont would only repeat the family
    // asked for. The result depends on initTestCase having registered the fonts.
    const QFontInfo face(QFont(pitchnote::Util::gothicFamily()));
    QCOMPARE(face.family(), QStringLiteral("IPAGothic"));
}

void FieldDrawingTest::yardNumberArrows_data()
{
    QTest::addColumn<int>("cell");
    QTest::addColumn<bool>("towardsStart");
    QTest::addColumn<bool>("towardsEnd");
    for (int cell = 0; cell < 9; ++cell) {
        // Cells 0 to 3 have an arrow only at their start and cells 5 to 8 only at their end. Cell
        // 4, the middle one of nine, meets both conditions and has two.
        QTest::addRow("cell %d", cell) << cell << (cell <= 4) << (cell >= 4);
    }
}

void FieldDrawingTest::yardNumberArrows()
{
    QFETCH(int, cell);
    QFETCH(bool, towardsStart);
    QFETCH(bool, towardsEnd);
    const FieldPicture &shown = picture("american1", 2);
    // Inside an arrow, 8 units from the row's top edge, about 21 units from its cell's end.
    const auto firstRow = [](double along) { return QPointF(128 - 8, 203 + along); };
    // Row two is the first turned by half a circle, so both directions flip. For cell 0 the start
    // arrow is probed at (120, 224) in row one and at (516, 1082) in row two.
    const auto secondRow = [](double along) { return QPointF(508 + 8, 1103 - along); };
    const double start = 100 * cell + 21;
    const double end = 100 * cell + 79;
    const int arrow = qRed(blend(0, WHITE, 0.3));
    // The lambda returns a bool for QVERIFY to test outside, because that macro leaves the
    // enclosing function with a plain return on failure. An absent arrow must leave exactly zero
    // red, and a present one about 77, from alpha 0.3.
    const auto check = [&](QPointF units, bool expected) {
        const int red = qRed(shown.atUnits(units));
        if (expected)
            return std::abs(red - arrow) <= 6;
        return red == 0;
    };
    QVERIFY(check(firstRow(start), towardsStart));
    QVERIFY(check(firstRow(end), towardsEnd));
    QVERIFY(check(secondRow(start), towardsStart));
    QVERIFY(check(secondRow(end), towardsEnd));
}

void FieldDrawingTest::noYardNumbersOnAmerican2()
{
    const FieldBase &american = field("american2");
    const QList<double> lines = yardLineRows(american);
    const FieldPicture &shown = picture("american2", 1);
    // These strips cover the places where yardNumbers finds its digits on american1. The ground
    // here is plain white, so every pixel away from the yard lines can be required to match
    // exactly.
    for (const QRect &side : { QRect(95, 203, 35, 900), QRect(506, 203, 35, 900) }) {
        for (int y = side.top(); y <= side.bottom(); ++y) {
            if (std::any_of(lines.begin(), lines.end(),
                            [y](double line) { return std::abs(y - line) < 2; }))
                continue;
            for (int x = side.left(); x <= side.right(); ++x)
                QCOMPARE(shown.atUnits(QPointF(x + 0.5, y + 0.5)), WHITE);
        }
    }
}

void FieldDrawingTest::hairline_data()
{
    // The scales include one below 1 and one that is not whole, where a line whose width followed
    // the scale would vanish, blur or cover several pixels.
    QTest::addColumn<double>("scale");
    QTest::newRow("x0.7") << 0.7;
    QTest::newRow("x1") << 1.0;
    QTest::newRow("x2.5") << 2.5;
    QTest::newRow("x3") << 3.0;
}

void FieldDrawingTest::hairline()
{
    QFETCH(double, scale);
    const FieldPicture &shown = picture("football2", scale);
    const QRgb line = blend(WHITE, BLACK, 0.5);

    // Across the halfway line, then across the left touch line.
    const QPoint halfway = shown.pixelOfUnits(shown.units(QPointF(20, 52.5)));
    const QPoint touch = shown.pixelOfUnits(shown.units(QPointF(0, 30)));
    // The step runs at right angles to the line: down across the horizontal halfway line, sideways
    // across the vertical touch line.
    for (const auto &[centre, step] :
         { std::pair { halfway, QPoint(0, 1) }, std::pair { touch, QPoint(1, 0) } }) {
        int marked = 0;
        for (int i = -4; i <= 4; ++i) {
            const QRgb pixel = shown.pixel(centre + step * i);
            if (pixel == WHITE)
                continue;
            ++marked;
            // A pixel that is not white must have the full line colour. A line smoothed over two
            // pixels would leave paler ones and fail here, before the count is reached.
            QVERIFY2(channelDistance(pixel, line) <= 2, qPrintable(QString::number(pixel, 16)));
        }
        // Exactly one marked pixel among the nine means that the line is one pixel wide at every
        // scale and has not disappeared.
        QCOMPARE(marked, 1);
    }
}

// Supplies main() with the application object that Qt needs before fonts are registered or text is
// drawn. The moc output is included below because the Q_OBJECT class is defined in this source
// file and not in a header.
QTEST_MAIN(FieldDrawingTest)
#include "tst_fielddrawing.moc"
