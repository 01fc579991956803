/*
 * Checks the sizes, view windows, turns, label colours and balls of the playing fields against
 * worked numbers. Most checks are data driven: a data function fills a table, and Qt Test runs the
 * matching function once per row, which builds a field by name, sets its layout and size, and
 * reads the results back. The other checks compare two fields with each other or feed in names
 * that the fields don't know. Each function builds its own fields, so no field state passes from
 * one check to the next.
 */
#include "FieldFactory.h"

#include <QtTest>

#include <array>

using namespace pitchnote::fields;
using fieldtest::FIELD_NAMES;
using fieldtest::makeField;

namespace {

// The worked windows of each field: whole size, then halves and thirds in table order.
struct Windows
{
    // A plain C string, because the row helper in windows_data() passes it to a printf-style "%s".
    const char *field;
    double width;
    double height;
    // Half the field's length plus both vertical margins, not half of the whole height: football1
    // gives 1050 / 2 + 2 * 53 = 631, where 1156 / 2 would be 578.
    double halfHeight;
    // Tops of the first, middle and last half, as upward shifts and so zero or negative. The
    // middle one starts a quarter of the way down, and fractions are cut towards zero: 1050 / 4 =
    // 262.5 becomes -262.
    std::array<int, 3> halfOffsets;
    // A double because a third need not be whole: futsal has 1000 / 3 + 106, about 439.33. The
    // offsets beside it stay integers, so 666.67 is held as -666, not -667.
    double thirdHeight;
    std::array<int, 3> thirdOffsets;
};

// The last window of each cut ends at the bottom of the whole field: for football1, 525 + 631 and
// 700 + 456 both make 1156. Futsal's last third stops about 0.67 short, since its offset is
// truncated. Keep these sums in step when a dimension changes.
const Windows WINDOWS[] = {
    { "football1", 806, 1156, 631, { 0, -262, -525 }, 456, { 0, -350, -700 } },
    { "football2", 806, 1156, 631, { 0, -262, -525 }, 456, { 0, -350, -700 } },
    { "football3", 806, 1156, 631, { 0, -262, -525 }, 456, { 0, -350, -700 } },
    { "futsal", 606, 1106, 606, { 0, -250, -500 }, 1000.0 / 3 + 106, { 0, -333, -666 } },
    { "american1", 636, 1306, 706, { 0, -300, -600 }, 506, { 0, -400, -800 } },
    { "american2", 636, 1306, 706, { 0, -300, -600 }, 506, { 0, -400, -800 } },
    { "Volleyball", 656, 1006, 556, { 0, -225, -450 }, 406, { 0, -300, -600 } },
};

// The order is that of the offset arrays in Windows, top to bottom, because windows_data() pairs
// name and offset by index.
const char *const HALVES[] = { "half-top", "half-middle", "half-bottom" };
const char *const THIRDS[] = { "attacking-third", "middle-third", "defensive-third" };

} // namespace

// Qt Test finds the checks through the private slots and runs them in the order declared. A slot
// ending in _data isn't run as a check itself; it supplies the rows for the slot with the same
// name without that ending, so the two must be renamed together.
class FieldGeometryTest : public QObject
{
    Q_OBJECT

private slots:
    void dimensions_data();
    void dimensions();
    void windows_data();
    void windows();
    void halfIsHalfTop();
    void unknownSizeKeepsWindow();
    void rotation_data();
    void rotation();
    void unknownLayoutKeepsRotation();
    void displayLayout_data();
    void displayLayout();
    void layoutTable_data();
    void layoutTable();
    void labelColor_data();
    void labelColor();
    void balls_data();
    void balls();
};

// The whole size is the field plus a margin on both sides: football1 is 680 + 2 * 63 = 806 wide
// and 1050 + 2 * 53 = 1156 high. The scale takes no part in these sums. Values must be streamed in
// column order and with the column's type, hence 806.0 rather than 806 for the double columns.
void FieldGeometryTest::dimensions_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("fieldWidth");
    QTest::addColumn<int>("fieldHeight");
    QTest::addColumn<int>("fieldScale");
    QTest::addColumn<int>("marginX");
    QTest::addColumn<int>("marginY");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");

    QTest::newRow("football1") << "football1" << 680 << 1050 << 10 << 63 << 53 << 806.0 << 1156.0;
    QTest::newRow("football2") << "football2" << 680 << 1050 << 10 << 63 << 53 << 806.0 << 1156.0;
    QTest::newRow("football3") << "football3" << 680 << 1050 << 10 << 63 << 53 << 806.0 << 1156.0;
    QTest::newRow("futsal") << "futsal" << 500 << 1000 << 25 << 53 << 53 << 606.0 << 1106.0;
    QTest::newRow("american1") << "american1" << 530 << 1200 << 10 << 53 << 53 << 636.0 << 1306.0;
    QTest::newRow("american2") << "american2" << 530 << 1200 << 10 << 53 << 53 << 636.0 << 1306.0;
    // The side margin is far wider than the top one here, 450 + 2 * 103 = 656 against 900 + 2 * 53
    // = 1006, so a mix-up of the two margins shows clearly.
    QTest::newRow("Volleyball") << "Volleyball" << 450 << 900 << 50 << 103 << 53 << 656.0 << 1006.0;
}

void FieldGeometryTest::dimensions()
{
    // QFETCH declares a local variable with the column's name, and its type must be the one given
    // to addColumn.
    QFETCH(QString, field);
    const auto subject = makeField(field);
    QFETCH(int, fieldWidth);
    QFETCH(int, fieldHeight);
    QFETCH(int, fieldScale);
    QFETCH(int, marginX);
    QFETCH(int, marginY);
    QFETCH(double, width);
    QFETCH(double, height);
    QCOMPARE(subject->fieldWidth(), fieldWidth);
    QCOMPARE(subject->fieldHeight(), fieldHeight);
    QCOMPARE(subject->fieldScale(), fieldScale);
    QCOMPARE(subject->marginX(), marginX);
    QCOMPARE(subject->marginY(), marginY);
    QCOMPARE(subject->width(), width);
    QCOMPARE(subject->height(), height);
    // The rectangle starts at the origin and takes in the margins, so the playing area itself
    // begins at (marginX, marginY) inside it.
    QCOMPARE(subject->boundingRect(), QRectF(0, 0, width, height));
}

void FieldGeometryTest::windows_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("size");
    QTest::addColumn<double>("displayWidth");
    QTest::addColumn<double>("displayHeight");
    QTest::addColumn<int>("offsetTop");

    for (const Windows &w : WINDOWS) {
        // Names each row after field and size, such as "football1 half-top", so that a failure
        // points to one window. The width is the same in every row of a field, since a cut
        // shortens the height alone.
        const auto row = [&](const char *size, double height, int offset) {
            QTest::addRow("%s %s", w.field, size)
                << QString(w.field) << QString(size) << w.width << height << offset;
        };
        // The whole field is a window too: full height and no shift.
        row("full", w.height, 0);
        for (int i = 0; i < 3; ++i)
            row(HALVES[i], w.halfHeight, w.halfOffsets[i]);
        for (int i = 0; i < 3; ++i)
            row(THIRDS[i], w.thirdHeight, w.thirdOffsets[i]);
    }
}

void FieldGeometryTest::windows()
{
    QFETCH(QString, field);
    QFETCH(QString, size);
    const auto subject = makeField(field);
    // The table holds upright windows, so the layout is set explicitly rather than left to the
    // default.
    subject->setBoardLayout("vertical");
    subject->setSize(size);

    QFETCH(double, displayWidth);
    QFETCH(double, displayHeight);
    QFETCH(int, offsetTop);
    QCOMPARE(subject->size(), size);
    QCOMPARE(subject->displayWidth(), displayWidth);
    QCOMPARE(subject->displayHeight(), displayHeight);
    QCOMPARE(subject->offsetTop(), offsetTop);
    // An upright field is cut along its height alone, so there is never a sideways shift.
    QCOMPARE(subject->offsetLeft(), 0);
}

// Holds "half" to be another name for "half-top" by giving two fields the same layout and
// comparing their windows. One upright and one turned layout are tried. size() isn't compared, so
// this check doesn't settle which of the two names is reported back.
void FieldGeometryTest::halfIsHalfTop()
{
    for (const QString &name : FIELD_NAMES) {
        for (const char *layout : { "vertical", "right" }) {
            const auto half = makeField(name);
            const auto top = makeField(name);
            half->setBoardLayout(layout);
            top->setBoardLayout(layout);
            half->setSize("half");
            top->setSize("half-top");
            QCOMPARE(half->displayWidth(), top->displayWidth());
            QCOMPARE(half->displayHeight(), top->displayHeight());
            QCOMPARE(half->offsetTop(), top->offsetTop());
            QCOMPARE(half->offsetLeft(), top->offsetLeft());
            QCOMPARE(half->displayLayout(), top->displayLayout());
        }
    }
}

void FieldGeometryTest::unknownSizeKeepsWindow()
{
    FootballField1 field;
    field.setBoardLayout("vertical");
    // This window differs from the whole field in height, offset and display layout, so a fallback
    // to "full" on an unknown name would fail several checks below.
    field.setSize("defensive-third");
    QCOMPARE(field.displayLayout(), QString("landscape"));

    // "Full" and "half-Top" differ from known names by case alone, which pins the match as
    // case-sensitive. The field isn't reset between rounds, so repeated refusals must not wear the
    // state away either.
    for (const char *unknown : { "quarter", "Full", "half-Top", "" }) {
        field.setSize(unknown);
        QCOMPARE(field.size(), QString("defensive-third"));
        QCOMPARE(field.displayWidth(), 806.0);
        QCOMPARE(field.displayHeight(), 456.0);
        QCOMPARE(field.offsetTop(), -700);
        QCOMPARE(field.offsetLeft(), 0);
        QCOMPARE(field.displayLayout(), QString("landscape"));
    }
    // A known name must still take effect after the refusals.
    field.setSize("full");
    QCOMPARE(field.displayHeight(), 1156.0);
    QCOMPARE(field.displayLayout(), QString("portrait"));

    // A field that never had a size shows itself whole.
    FutsalField fresh;
    fresh.setSize("quarter");
    QCOMPARE(fresh.size(), QString("full"));
    QCOMPARE(fresh.displayHeight(), 1106.0);
}

void FieldGeometryTest::rotation_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("rotation");
    QTest::newRow("vertical") << "vertical" << 0;
    QTest::newRow("right") << "right" << 90;
    QTest::newRow("horizontal") << "horizontal" << 90;
    QTest::newRow("left") << "left" << 270;
}

// The layout name must come back as it was set: "right" and "horizontal" share 90 degrees but stay
// distinct names. A failed comparison leaves the function at once, so the fields after the failing
// one go unchecked for that row.
void FieldGeometryTest::rotation()
{
    QFETCH(QString, layout);
    QFETCH(int, rotation);
    for (const QString &name : FIELD_NAMES) {
        const auto field = makeField(name);
        field->setBoardLayout(layout);
        QCOMPARE(field->boardLayout(), layout);
        QCOMPARE(field->boardRotation(), rotation);
    }
}

void FieldGeometryTest::unknownLayoutKeepsRotation()
{
    VolleyballField field;
    // With "left" a whole field is landscape; a silent fall back to upright would give 0 degrees
    // and portrait, and so be noticed.
    field.setBoardLayout("left");
    field.setSize("full");
    for (const char *unknown : { "upside-down", "Vertical", "sideways", "" }) {
        field.setBoardLayout(unknown);
        QCOMPARE(field.boardLayout(), QString("left"));
        QCOMPARE(field.boardRotation(), 270);
        QCOMPARE(field.displayLayout(), QString("landscape"));
    }

    // A field that never had a layout stands upright: a whole field is then portrait.
    FootballField2 fresh;
    fresh.setSize("full");
    fresh.setBoardLayout("sideways");
    QCOMPARE(fresh.boardLayout(), QString("vertical"));
    QCOMPARE(fresh.boardRotation(), 0);
    QCOMPARE(fresh.displayLayout(), QString("portrait"));
}

// Upright, a whole field is portrait and a half or third is landscape; a turn of 90 or 270 degrees
// swaps the two. The answer goes by the size name, not by measuring: an upright half of american1
// is 636 wide and 706 high, yet "half" is expected to be landscape.
void FieldGeometryTest::displayLayout_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("expected");
    QTest::newRow("full vertical") << "full"
                                   << "vertical"
                                   << "portrait";
    QTest::newRow("full right") << "full"
                                << "right"
                                << "landscape";
    QTest::newRow("full horizontal") << "full"
                                     << "horizontal"
                                     << "landscape";
    QTest::newRow("full left") << "full"
                               << "left"
                               << "landscape";
    QTest::newRow("half vertical") << "half"
                                   << "vertical"
                                   << "landscape";
    QTest::newRow("half-top vertical") << "half-top"
                                       << "vertical"
                                       << "landscape";
    QTest::newRow("half-middle left") << "half-middle"
                                      << "left"
                                      << "portrait";
    QTest::newRow("half-bottom right") << "half-bottom"
                                       << "right"
                                       << "portrait";
    QTest::newRow("attacking-third vertical") << "attacking-third"
                                              << "vertical"
                                              << "landscape";
    QTest::newRow("middle-third horizontal") << "middle-third"
                                             << "horizontal"
                                             << "portrait";
    QTest::newRow("defensive-third left") << "defensive-third"
                                          << "left"
                                          << "portrait";
}

void FieldGeometryTest::displayLayout()
{
    QFETCH(QString, size);
    QFETCH(QString, layout);
    QFETCH(QString, expected);
    for (const QString &name : FIELD_NAMES) {
        const auto field = makeField(name);
        field->setBoardLayout(layout);
        field->setSize(size);
        QCOMPARE(field->displayLayout(), expected);
        // The order in which the board writes them makes no difference.
        const auto other = makeField(name);
        // With the size set first, the layout arrives last, so displayLayout() must reflect both
        // values whichever setter ran last.
        other->setSize(size);
        other->setBoardLayout(layout);
        QCOMPARE(other->displayLayout(), expected);
    }
}

void FieldGeometryTest::layoutTable_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<double>("itemTurn");
    QTest::addColumn<QPointF>("down");
    // The item turn undoes the board's; "down" is (0, 80) on the screen once the board turns.
    QTest::newRow("vertical") << "vertical" << 0 << 0.0 << QPointF(0, 80);
    QTest::newRow("right") << "right" << 90 << -90.0 << QPointF(80, 0);
    QTest::newRow("horizontal") << "horizontal" << 90 << -90.0 << QPointF(80, 0);
    // The turn back is the short way round: 270 + 90 makes a full 360, so 90 is expected and not
    // -270. Turning (-80, 0) by 270 degrees with y pointing down gives (0, 80).
    QTest::newRow("left") << "left" << 270 << 90.0 << QPointF(-80, 0);
}

void FieldGeometryTest::layoutTable()
{
    QFETCH(QString, layout);
    QFETCH(int, rotation);
    QFETCH(double, itemTurn);
    QFETCH(QPointF, down);
    // The expected value is wrapped in an optional because rotationOf() returns an empty one for a
    // name it doesn't know.
    QCOMPARE(FieldGeometry::rotationOf(layout), std::optional<int>(rotation));
    QCOMPARE(FieldGeometry::uprightTurn(rotation), itemTurn);
    QCOMPARE(FieldGeometry::screenDown(rotation, 80), down);
    // Layout names are case-sensitive: "Left" has no rotation although "left" does.
    QVERIFY(!FieldGeometry::rotationOf("Left"));
}

// The u suffix makes the literals unsigned to match the uint column; a plain 0xFFFFFF would be an
// int.
void FieldGeometryTest::labelColor_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<uint>("color");
    QTest::newRow("football1") << "football1" << 0xFFFFFFu;
    QTest::newRow("football2") << "football2" << 0x000000u;
    QTest::newRow("football3") << "football3" << 0xFFFFFFu;
    QTest::newRow("futsal") << "futsal" << 0x000000u;
    QTest::newRow("american1") << "american1" << 0xFFFFFFu;
    QTest::newRow("american2") << "american2" << 0x000000u;
    QTest::newRow("Volleyball") << "Volleyball" << 0xFFFFFFu;
}

void FieldGeometryTest::labelColor()
{
    QFETCH(QString, field);
    QFETCH(uint, color);
    QCOMPARE(makeField(field)->labelColor(), color);
}

void FieldGeometryTest::balls_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("ballClass");
    QTest::newRow("football1") << "football1"
                               << "pitchnote::balls::SoccerBall";
    QTest::newRow("football2") << "football2"
                               << "pitchnote::balls::SoccerBall";
    QTest::newRow("football3") << "football3"
                               << "pitchnote::balls::SoccerBall";
    QTest::newRow("futsal") << "futsal"
                            << "pitchnote::balls::SoccerBall";
    QTest::newRow("american1") << "american1"
                               << "pitchnote::balls::AmericanBall";
    QTest::newRow("american2") << "american2"
                               << "pitchnote::balls::AmericanBall";
    QTest::newRow("Volleyball") << "Volleyball"
                                << "pitchnote::balls::TennisBall";
}

// Each getBall() call must hand out a new ball with its own graphics item. Both balls are kept
// alive while they are compared, as a freed address could be reused and make the comparison
// meaningless.
void FieldGeometryTest::balls()
{
    QFETCH(QString, field);
    QFETCH(QString, ballClass);
    const auto subject = makeField(field);
    const auto first = subject->getBall();
    const auto second = subject->getBall();
    // Checked first because the lines below dereference both pointers.
    QVERIFY(first && second);
    QVERIFY(first.get() != second.get());
    QVERIFY(first->graphicsItem() != second->graphicsItem());
    // The list holds borrowed raw pointers; first and second keep ownership until the function
    // ends.
    for (const auto &ball : { first.get(), second.get() }) {
        const QGraphicsObject *item = ball->graphicsItem()->toGraphicsObject();
        // toGraphicsObject() gives null for an item that isn't a QGraphicsObject, and the class
        // name can't be read without one.
        QVERIFY(item);
        // className() includes the namespace, so the table spells names out in full. A ball class
        // without its own Q_OBJECT would report its base class here.
        QCOMPARE(QString(item->metaObject()->className()), ballClass);
    }
}

// Supplies main(), which creates the application object and runs the slots. The .moc file is
// included after it because a Q_OBJECT class defined in a .cpp file needs its generated code in
// the same source file.
QTEST_MAIN(FieldGeometryTest)
#include "tst_fieldgeometry.moc"
