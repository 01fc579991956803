/*
 * Checks where MarkerLabel puts a marker's number and name around the item's origin, and with
 * which font, alignment and colours. Geometry is read from numberRect() and nameRect(), while the
 * tests of painted output turn the label into an ItemPicture and look for ink in areas given in
 * item coordinates. Setting a name or place does not move the name at once: that takes a layout
 * pass, run by the label's validateNow(), by DeferredPass::validateNow() or by the event loop, so
 * most tests call validateNow() between the setters and the reading.
 */
#include "graphics/ItemPicture.h"

#include "pitchnote/DeferredPass.h"
#include "pitchnote/Util.h"
#include "pitchnote/graphics/MarkerLabel.h"

#include <QFontMetricsF>
#include <QtTest>

using pitchnote::DeferredPass;
using pitchnote::Util;
using pitchnote::graphics::MarkerLabel;

namespace {

constexpr double RADIUS = 16;
constexpr double TOLERANCE = 1e-6;

// Places 1 to 9 fill a grid row by row from the top left: the row is (place - 1) / 3 and the
// column (place - 1) % 3. Place 6 gives 1 and 2, so Beside and Right.
enum class Row { Above, Beside, Below };
enum class Column { Left, Centre, Right };

// An absolute difference, because many expected coordinates are 0, where the relative comparison
// QCOMPARE uses for doubles would reject even a tiny rounding error.
bool near(double a, double b)
{
    return qAbs(a - b) < TOLERANCE;
}

} // namespace

// Lets the two enums travel through QVariant, as test data columns and QFETCH require.
Q_DECLARE_METATYPE(Row)
Q_DECLARE_METATYPE(Column)

class MarkerLabelTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void numberSitsOnTheCentre_data();
    void numberSitsOnTheCentre();
    void textsUseTheFontAtSize26();
    void namePlaces_data();
    void namePlaces();
    void placeOutsideOneToNineChangesNothing_data();
    void placeOutsideOneToNineChangesNothing();
    void placingWaitsForTheLayoutPass();
    void aNewNameIsPlacedAgain();
    void namesAboveAndBelowShowThere_data();
    void namesAboveAndBelowShowThere();
    void linesOfANameFollowTheAlignment();
    void textsTakeTheirColours();
    void takesNoMousePresses();
};

void MarkerLabelTest::initTestCase()
{
    Util::installFonts();
}

void MarkerLabelTest::numberSitsOnTheCentre_data()
{
    // Numbers from 10 upwards are centred on 0, everything else half a unit to the left. The value
    // decides, not the length: "GK" and "-12" have several characters and still expect -0.5.
    QTest::addColumn<QString>("number");
    QTest::addColumn<double>("centreX");
    QTest::newRow("7") << "7" << -0.5;
    QTest::newRow("9") << "9" << -0.5;
    QTest::newRow("10") << "10" << 0.0;
    QTest::newRow("99") << "99" << 0.0;
    QTest::newRow("123") << "123" << 0.0;
    QTest::newRow("empty") << "" << -0.5;
    QTest::newRow("not a number") << "GK" << -0.5;
    QTest::newRow("negative") << "-12" << -0.5;
}

void MarkerLabelTest::numberSitsOnTheCentre()
{
    QFETCH(QString, number);
    QFETCH(double, centreX);
    MarkerLabel label(RADIUS);
    label.setFontFamily(Util::gothicFamily());
    label.setNumber(number);
    QCOMPARE(label.number(), number);
    // Read without a validateNow(): unlike the name, the number is in place as soon as it is set.
    const QRectF box = label.numberRect();
    QVERIFY2(near(box.center().x(), centreX), qPrintable(QString::number(box.center().x())));
    QVERIFY(near(box.center().y(), 1.0));
    if (!number.isEmpty())
        QVERIFY(box.width() > 0);
}

void MarkerLabelTest::textsUseTheFontAtSize26()
{
    MarkerLabel label(RADIUS);
    label.setFontFamily(Util::gothicFamily());
    label.setNumber(QStringLiteral("8"));
    label.setPlayerName(QStringLiteral("Keeper"));
    QFont font(Util::gothicFamily());
    // The size is in pixels, not points, so the reference metrics do not depend on the screen's
    // resolution.
    font.setPixelSize(26);
    const QFontMetricsF metrics(font);
    QCOMPARE(label.fontFamily(), Util::gothicFamily());
    // Line heights come out on whole pixels.
    QVERIFY(qAbs(label.numberRect().height() - metrics.height()) < 0.5);
    // No place is set and no layout pass is run here: the size of the name's box is known before
    // its position is.
    QVERIFY(qAbs(label.nameRect().width() - metrics.horizontalAdvance(QStringLiteral("Keeper")))
            < 0.01);
}

void MarkerLabelTest::namePlaces_data()
{
    QTest::addColumn<int>("place");
    QTest::addColumn<Row>("row");
    QTest::addColumn<Column>("column");
    QTest::addColumn<int>("alignment");
    // The alignment turns the lines towards the piece: a name on the left is right-aligned, so
    // that its lines end next to the marker, and a name on the right is left-aligned.
    QTest::newRow("1") << 1 << Row::Above << Column::Left << int(Qt::AlignRight);
    QTest::newRow("2") << 2 << Row::Above << Column::Centre << int(Qt::AlignHCenter);
    QTest::newRow("3") << 3 << Row::Above << Column::Right << int(Qt::AlignLeft);
    QTest::newRow("4") << 4 << Row::Beside << Column::Left << int(Qt::AlignRight);
    QTest::newRow("5") << 5 << Row::Beside << Column::Centre << int(Qt::AlignHCenter);
    QTest::newRow("6") << 6 << Row::Beside << Column::Right << int(Qt::AlignLeft);
    QTest::newRow("7") << 7 << Row::Below << Column::Left << int(Qt::AlignRight);
    QTest::newRow("8") << 8 << Row::Below << Column::Centre << int(Qt::AlignHCenter);
    QTest::newRow("9") << 9 << Row::Below << Column::Right << int(Qt::AlignLeft);
}

void MarkerLabelTest::namePlaces()
{
    QFETCH(int, place);
    QFETCH(Row, row);
    QFETCH(Column, column);
    QFETCH(int, alignment);
    MarkerLabel label(RADIUS);
    label.setFontFamily(Util::gothicFamily());
    // Two lines, so the row checks apply to the box of the whole text and not to a single line.
    label.setPlayerName(QStringLiteral("Two\nLines"));
    label.setPosition(place);
    label.validateNow();
    const QRectF box = label.nameRect();
    QVERIFY(box.width() > 0 && box.height() > 0);

    // With r = 16: rows above and below keep 17.6 units from the centre, a name beside 19.2.
    switch (row) {
    case Row::Above:
        QVERIFY(near(box.bottom(), -17.6));
        break;
    case Row::Beside:
        QVERIFY(near(box.center().y(), 0));
        break;
    case Row::Below:
        QVERIFY(near(box.top(), 17.6));
        break;
    }
    // Only the middle row has to clear the piece sideways. Above and below, a left or right name
    // starts at the vertical centre line: place 1 has its right edge at 0, place 4 at -19.2.
    const double gap = row == Row::Beside ? 19.2 : 0.0;
    switch (column) {
    case Column::Left:
        QVERIFY(near(box.right(), -gap));
        break;
    case Column::Centre:
        QVERIFY(near(box.center().x(), 0));
        break;
    case Column::Right:
        QVERIFY(near(box.left(), gap));
        break;
    }
    QCOMPARE(int(label.nameAlignment()), alignment);
    QCOMPARE(label.position(), place);
}

void MarkerLabelTest::placeOutsideOneToNineChangesNothing_data()
{
    QTest::addColumn<int>("outside");
    QTest::newRow("0") << 0;
    QTest::newRow("10") << 10;
    QTest::newRow("-1") << -1;
}

void MarkerLabelTest::placeOutsideOneToNineChangesNothing()
{
    QFETCH(int, outside);
    MarkerLabel fresh(RADIUS);
    fresh.setPlayerName(QStringLiteral("New"));
    fresh.setPosition(outside);
    fresh.validateNow();
    // A label that never had a valid place keeps its name at the origin, left-aligned.
    QCOMPARE(fresh.nameRect().topLeft(), QPointF(0, 0));
    QCOMPARE(fresh.nameAlignment(), Qt::AlignLeft);

    // Here a valid place came first. The later invalid one must leave box and alignment as they
    // were, even after another layout pass.
    MarkerLabel placed(RADIUS);
    placed.setPlayerName(QStringLiteral("Placed"));
    placed.setPosition(4);
    placed.validateNow();
    const QRectF before = placed.nameRect();
    placed.setPosition(outside);
    placed.validateNow();
    QCOMPARE(placed.nameRect(), before);
    QCOMPARE(placed.nameAlignment(), Qt::AlignRight);
}

void MarkerLabelTest::placingWaitsForTheLayoutPass()
{
    MarkerLabel label(RADIUS);
    label.setPlayerName(QStringLiteral("Later"));
    label.setPosition(8);
    // The setters have run but no pass has, so the name is still at the origin.
    QCOMPARE(label.nameRect().topLeft(), QPointF(0, 0));
    DeferredPass::validateNow();
    QVERIFY(near(label.nameRect().top(), 17.6));

    // The pass also runs on its own before the next screen update.
    label.setPosition(2);
    // Nothing asks for a pass here; QTRY_VERIFY keeps the event loop running until the name has
    // moved or the wait times out.
    QTRY_VERIFY(near(label.nameRect().bottom(), -17.6));
}

void MarkerLabelTest::aNewNameIsPlacedAgain()
{
    MarkerLabel label(RADIUS);
    label.setPlayerName(QStringLiteral("Al"));
    label.setPosition(4);
    label.validateNow();
    const double shortWidth = label.nameRect().width();
    label.setPlayerName(QStringLiteral("Alexander"));
    label.validateNow();
    QVERIFY(label.nameRect().width() > shortWidth);
    // At place 4 the right edge is the fixed one, so a longer name has to grow to the left.
    // Keeping the old top left corner would push the wider text towards the piece.
    QVERIFY(near(label.nameRect().right(), -19.2));
}

void MarkerLabelTest::namesAboveAndBelowShowThere_data()
{
    // Some ink must lie in `inside` and none at all in `outside`. The blank areas come close to
    // the edge: for place 2 it starts at y = -17, just 0.6 below the name's bottom at -17.6.
    QTest::addColumn<int>("place");
    QTest::addColumn<QRectF>("inside");
    QTest::addColumn<QRectF>("outside");
    // Place 2 centred above; place 9 below to the right, starting on the vertical centre line.
    QTest::newRow("2") << 2 << QRectF(-20, -40, 40, 22) << QRectF(-60, -17, 120, 80);
    QTest::newRow("9") << 9 << QRectF(0, 18, 60, 25) << QRectF(-60, -60, 59.5, 120);
    QTest::newRow("5") << 5 << QRectF(-10, -5, 20, 10) << QRectF(-60, -60, 120, 40);
}

void MarkerLabelTest::namesAboveAndBelowShowThere()
{
    QFETCH(int, place);
    QFETCH(QRectF, inside);
    QFETCH(QRectF, outside);
    MarkerLabel label(RADIUS);
    label.setFontFamily(Util::gothicFamily());
    // No number is set, since one would put ink around the centre, which the blank areas of places
    // 2 and 9 cover.
    label.setPlayerName(QStringLiteral("Name"));
    label.setPosition(place);
    label.validateNow();
    const ItemPicture picture(&label, 60, 4);
    QVERIFY(picture.inkIn(inside));
    QVERIFY(!picture.inkIn(outside));
}

void MarkerLabelTest::linesOfANameFollowTheAlignment()
{
    MarkerLabel label(RADIUS);
    label.setFontFamily(Util::gothicFamily());
    label.setPlayerName(QStringLiteral("I\nWWWWWW"));
    label.setPosition(4);
    label.validateNow();
    const QRectF box = label.nameRect();
    const ItemPicture picture(&label, 120, 2);
    // The name has two lines of the same font, so half the box is one line.
    const double lineHeight = box.height() / 2;
    // Right-aligned: the short first line sits at the right end of the box.
    const QRectF firstLine(box.left(), box.top(), box.width(), lineHeight);
    // Left half of the first line. The wide second line sets the width of the box, so a
    // right-aligned "I" leaves this half empty.
    const QRectF leftPart = firstLine.adjusted(0, 0, -box.width() / 2, 0);
    const QRectF rightPart = firstLine.adjusted(box.width() / 2, 0, 0, 0);
    QVERIFY(picture.inkIn(rightPart));
    QVERIFY(!picture.inkIn(leftPart));

    // The same label moves to the other side, where the halves swap: the "I" now stands in the
    // left one.
    label.setPosition(6);
    label.validateNow();
    const QRectF moved = label.nameRect();
    const ItemPicture leftAligned(&label, 120, 2);
    QVERIFY(leftAligned.inkIn(QRectF(moved.left(), moved.top(), moved.width() / 2, lineHeight)));
    QVERIFY(
        !leftAligned.inkIn(QRectF(moved.center().x(), moved.top(), moved.width() / 2, lineHeight)));
}

void MarkerLabelTest::textsTakeTheirColours()
{
    MarkerLabel label(RADIUS);
    label.setFontFamily(Util::gothicFamily());
    label.setNumber(QStringLiteral("8"));
    label.setPlayerName(QStringLiteral("Name"));
    label.setNumberColor(0xFF0000);
    label.setNameColor(0x0000FF);
    label.setPosition(8);
    label.validateNow();
    QCOMPARE(label.numberColor(), 0xFF0000u);
    QCOMPARE(label.nameColor(), 0x0000FFu);
    const ItemPicture picture(&label, 60, 4);
    auto inkOf = [&](const QRectF &area, QRgb wanted) {
        for (double y = area.top(); y < area.bottom(); y += 0.25) {
            for (double x = area.left(); x < area.right(); x += 0.25) {
                const QColor colour = picture.at(x, y);
                // Nearly opaque pixels only, because antialiased edges are faint. QColor::rgb()
                // sets the top byte to 0xFF, so it is masked off before comparing: 0xFFFF0000
                // becomes 0xFF0000.
                if (colour.alpha() > 200 && (colour.rgb() & 0xFFFFFFu) == wanted)
                    return true;
            }
        }
        return false;
    };
    // Each box is checked for its own colour and for the absence of the other, so swapped colours
    // would fail as well as missing ones.
    QVERIFY(inkOf(label.numberRect(), 0xFF0000));
    QVERIFY(!inkOf(label.numberRect(), 0x0000FF));
    QVERIFY(inkOf(label.nameRect(), 0x0000FF));
    QVERIFY(!inkOf(label.nameRect(), 0xFF0000));
}

void MarkerLabelTest::takesNoMousePresses()
{
    MarkerLabel label(RADIUS);
    label.setNumber(QStringLiteral("8"));
    label.setPlayerName(QStringLiteral("Name"));
    // With no accepted buttons, the scene passes a press on the text to whatever item lies beneath
    // the label.
    QCOMPARE(label.acceptedMouseButtons(), Qt::NoButton);
    // Number and name are painted by the label itself, as one picture: no items that could
    // catch a touch.
    QVERIFY(label.childItems().isEmpty());
}

QTEST_MAIN(MarkerLabelTest)
#include "tst_markerlabel.moc"
