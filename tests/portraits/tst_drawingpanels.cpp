/*
 * Works the drawing tools as a user does, through a whole home screen: pick a tool, open its panel
 * from the edit footer, choose a look, close the panel, then drag or tap on the field. Results are
 * read from the item's properties, the values chosen on the panel, the number of undo steps and
 * the pixels of the board picture. A choice made with nothing selected goes to the next line
 * drawn, while one made with a line selected changes that line. Each test builds its own
 * HomeFixture, so items and history start afresh.
 */
#include "pitchnote/Config.h"
#include "pitchnote/boards/Board.h"
#include "pitchnote/boards/Layer.h"
#include "pitchnote/dsp/ChoiceButton.h"
#include "pitchnote/dsp/ChoiceGroup.h"
#include "pitchnote/frames/IFrame.h"
#include "support/HomeFixture.h"

#include <QTest>

#include <pugixml.hpp>

using pitchnote::Config;
using pitchnote::boards::Board;
using pitchnote::frames::IFrame;
using pitchnote::testing::HomeFixture;

namespace {

constexpr quint32 RED = 0xFF0000;
constexpr quint32 BLUE = 0x0000FF;
constexpr quint32 GREEN = 0x008000;
constexpr quint32 YELLOW = 0xFFFF00;

const QPointF FIRST_START(150, 300);
const QPointF FIRST_END(450, 300);
const QPointF SECOND_START(150, 600);
const QPointF SECOND_END(450, 600);
const QPointF EMPTY_FIELD(550, 900);

int historySize(HomeFixture &home)
{
    return home.board().layer()->commandInvoker().undoCount();
}

// The coach's ways to a tool: the footer's "home" for moving items, the tool panel for the rest.
void useTool(HomeFixture &home, const QString &action)
{
    // A failing QVERIFY marks the test as failed but returns only from this helper, so the caller
    // carries on with its next line.
    if (action == Board::MOVE_ACTION)
        QVERIFY(home.tapFooter("home"));
    else
        QVERIFY(home.chooseTool(action));
}

// A drawn line or curve from one point to another, selected afterwards as the tool leaves it;
// null when the drag was refused.
[[nodiscard]] IFrame *draw(HomeFixture &home, const QPointF &from, const QPointF &to)
{
    if (!home.drag(from, { (from + to) / 2, to }))
        return nullptr;
    return home.board().selectedFrame();
}

QWidget *panel(HomeFixture &home, const QString &name)
{
    return home.find(name);
}

// A tab of one panel: several panels name their tabs alike.
[[nodiscard]] bool openTab(HomeFixture &home, const QString &panelName, const QString &group)
{
    // The search stays inside the named panel, because portraitLine and portraitText both have a
    // colorGroup tab, and portraitLine and portraitFree both have a styleGroup tab.
    QWidget *owner = panel(home, panelName);
    return owner && home.click(owner->findChild<QWidget *>(group + QStringLiteral("Tab")));
}

QVariant selected(HomeFixture &home, const QString &group)
{
    // A group that is not found gives an invalid QVariant, which reads as 0 or as an empty string.
    auto *choices = home.find<pitchnote::dsp::ChoiceGroup>(group);
    return choices ? choices->selectedValue() : QVariant();
}

// The properties that make up a line's look, held together so that one QCOMPARE covers them. Tests
// fill it by position, so the order of the fields must stay.
struct LineLook
{
    quint32 color;
    QString lineStyle;
    QString arrowType;
    QString arrowStyle;
};

// Chooses a whole look on the line panel, which the edit footer has opened.
void chooseLook(HomeFixture &home, const LineLook &look)
{
    // Each tab is opened before its choices are clicked. Arrow type and arrow style share the last
    // tab, which is left open.
    QVERIFY(openTab(home, "portraitLine", "colorGroup"));
    QVERIFY(home.clickChoice("lineColor", look.color));
    QVERIFY(openTab(home, "portraitLine", "styleGroup"));
    QVERIFY(home.clickChoice("lineStyle", look.lineStyle));
    QVERIFY(openTab(home, "portraitLine", "arrowGroup"));
    QVERIFY(home.clickChoice("arrowType", look.arrowType));
    QVERIFY(home.clickChoice("arrowStyle", look.arrowStyle));
}

LineLook lookOf(const IFrame *item)
{
    return { item->getProperty("color").toUInt(), item->getProperty("lineStyle").toString(),
             item->getProperty("arrowType").toString(),
             item->getProperty("arrowStyle").toString() };
}

LineLook panelLook(HomeFixture &home)
{
    // Gives the panel's choices in the type that lookOf() fills from an item, so either can be
    // compared with a look chosen earlier.
    return { selected(home, "lineColor").toUInt(), selected(home, "lineStyle").toString(),
             selected(home, "arrowType").toString(), selected(home, "arrowStyle").toString() };
}

// QCOMPARE finds this operator and toString() through the namespace of LineLook, so all three have
// to stay in the same one.
bool operator==(const LineLook &a, const LineLook &b)
{
    return a.color == b.color && a.lineStyle == b.lineStyle && a.arrowType == b.arrowType
        && a.arrowStyle == b.arrowStyle;
}

char *toString(const LineLook &look)
{
    // QCOMPARE prints this text on a failure, with the colour as six hex digits: 255 becomes
    // 0000ff. QTest::toString() allocates the array, which QCOMPARE frees.
    return QTest::toString(QStringLiteral("%1 %2 %3 %4")
                               .arg(look.color, 6, 16, QLatin1Char('0'))
                               .arg(look.lineStyle, look.arrowType, look.arrowStyle));
}

void load(HomeFixture &home, const char *objects)
{
    const QByteArray text = QByteArrayLiteral("<data layout=\"vertical\" size=\"full\" "
                                              "field=\"football1\">")
        + objects + QByteArrayLiteral("</data>");
    pugi::xml_document document;
    QVERIFY(document.load_string(text.constData()));
    home.board().setData(document);
    home.settle();
}

// The colour of the stored board picture at a field point.
QColor inPicture(Board &board, const QPointF &fieldPoint)
{
    const QImage shot = board.getBitmapData(board.imageWidth(), board.imageHeight(), 1, QString());
    // The picture begins BLEED in from the scene's origin on both axes, so that margin comes off
    // after mapping: scene point BLEED,BLEED is pixel 0,0.
    const QPointF onBoard = board.layer()->mapToScene(fieldPoint);
    return shot.pixelColor((onBoard - QPointF(Board::BLEED, Board::BLEED)).toPoint());
}

// The pen's red, whatever the grass beneath shows through the edges.
bool isRed(const QColor &seen)
{
    return seen.red() > 200 && seen.green() < 60 && seen.blue() < 60;
}

} // namespace

class TestDrawingPanels : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void newLinesTakeThePanelsLook_data();
    void newLinesTakeThePanelsLook();
    void selectingALineShowsItsLook();
    void choiceBeforeDrawingChangesNoItem();
    void colourNoButtonOffersKeepsTheChoice();
    void undoShowsTheRestoredColour();
    void bendPointsOnlyForLines();
    void bendCountOfASelectedLineIsOneStep();
    void selectedPolygonShowsItsColour();
    void newTextsTakeThePanelsTextAndColour();
    void eraserErasesAndStaysChosen();
    void clearDrawingIsOneStep();
};

void TestDrawingPanels::cleanup()
{
    // Language and target live in Config and outlast a test's HomeFixture, so they are put back
    // here.
    Config::setLang(QStringLiteral("en"));
    Config::setTarget(QStringLiteral("mobile"));
}

void TestDrawingPanels::newLinesTakeThePanelsLook_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<bool>("choose");
    // The bend count to click, where 0 clicks nothing. The curve rows stay at 0 because the panel
    // offers bend points for lines only.
    QTest::addColumn<int>("bends");
    // Untouched, the panel gives the look coaches draw most: a red arrow.
    QTest::newRow("line, starting choices") << "line" << false << 0;
    QTest::newRow("curve, starting choices") << "curve" << false << 0;
    QTest::newRow("line, chosen look") << "line" << true << 2;
    QTest::newRow("curve, chosen look") << "curve" << true << 0;
}

void TestDrawingPanels::newLinesTakeThePanelsLook()
{
    QFETCH(QString, tool);
    QFETCH(bool, choose);
    QFETCH(int, bends);
    HomeFixture home;
    useTool(home, tool);
    const LineLook chosen { BLUE, "dotted", "bar", "both" };
    if (choose) {
        QVERIFY(home.tapFooter("edit"));
        chooseLook(home, chosen);
        if (bends) {
            // chooseLook() leaves the arrow tab open, so the style tab has to be opened again for
            // the bend count.
            QVERIFY(openTab(home, "portraitLine", "styleGroup"));
            QVERIFY(home.clickChoice("controlPoint", bends));
        }
        QVERIFY(home.closePanel());
    }
    const LineLook expected = choose ? chosen : LineLook { RED, "solid", "normal", "end" };

    // Every item the tool draws gets the look, not only the first.
    for (const auto &[from, to] :
         { std::pair { FIRST_START, FIRST_END }, std::pair { SECOND_START, SECOND_END } }) {
        IFrame *item = draw(home, from, to);
        QVERIFY(item);
        // The tool's name is also the type name of the item it draws.
        QCOMPARE(item->frameType(), tool);
        QCOMPARE(lookOf(item), expected);
        if (tool == "line")
            QCOMPARE(item->getProperty("controlPoint").toInt(), bends);
    }
    // Two items make two steps: the panel's choices were made with nothing selected and add none.
    QCOMPARE(historySize(home), 2);
}

void TestDrawingPanels::selectingALineShowsItsLook()
{
    HomeFixture home;
    useTool(home, "line");
    QVERIFY(home.tapFooter("edit"));
    const LineLook drawn { BLUE, "jagged", "solid", "start" };
    chooseLook(home, drawn);
    QVERIFY(home.closePanel());
    QVERIFY(draw(home, FIRST_START, FIRST_END));
    // The panel moves on to another look for a second line.
    useTool(home, "line");
    QVERIFY(home.tapFooter("edit"));
    const LineLook other { GREEN, "dotted", "bar", "both" };
    chooseLook(home, other);
    QVERIFY(home.closePanel());
    QVERIFY(draw(home, SECOND_START, SECOND_END));

    useTool(home, "move");
    QVERIFY(home.tap((FIRST_START + FIRST_END) / 2));
    QVERIFY(home.tapFooter("edit"));
    QVERIFY(panel(home, "portraitLine")->isVisible());
    // The panel was last set to the green look, so the blue one can only come from the line just
    // tapped.
    QCOMPARE(panelLook(home), drawn);

    QVERIFY(home.closePanel());
    QVERIFY(home.tap((SECOND_START + SECOND_END) / 2));
    QVERIFY(home.tapFooter("edit"));
    QCOMPARE(panelLook(home), other);

    QVERIFY(home.closePanel());
    QVERIFY(home.tap(EMPTY_FIELD));
    QVERIFY(!home.board().selectedFrame());
    // The panel was closed just before, and clearing the selection must not bring it back.
    QVERIFY(panel(home, "portraitLine")->isHidden());
}

void TestDrawingPanels::choiceBeforeDrawingChangesNoItem()
{
    HomeFixture home;
    useTool(home, "line");
    IFrame *first = draw(home, FIRST_START, FIRST_END);
    QVERIFY(first);
    // Picking the tool again drops the selection: the next choice is for the next line.
    useTool(home, "line");
    QVERIFY(!home.board().selectedFrame());
    QVERIFY(home.tapFooter("edit"));
    QVERIFY(home.clickChoice("lineColor", BLUE));

    // The blue chosen with nothing selected must neither recolour the first line nor add a step.
    QCOMPARE(first->getProperty("color").toUInt(), RED);
    QCOMPARE(historySize(home), 1);
    QVERIFY(home.closePanel());
    IFrame *second = draw(home, SECOND_START, SECOND_END);
    QVERIFY(second);
    QCOMPARE(second->getProperty("color").toUInt(), BLUE);
    QCOMPARE(first->getProperty("color").toUInt(), RED);
    QCOMPARE(historySize(home), 2);
}

void TestDrawingPanels::colourNoButtonOffersKeepsTheChoice()
{
    HomeFixture home;
    useTool(home, "line");
    QVERIFY(home.tapFooter("edit"));
    // Gives the panel a known choice to fall back on when the loaded line's colour has no swatch.
    QVERIFY(home.clickChoice("lineColor", YELLOW));
    // A colour of an older palette that no swatch offers, on a dotted line.
    load(home, R"(<object type="line" x="150" y="300" width="300" height="0">
        <color>1193046</color><lineStyle>dotted</lineStyle><arrowType>bar</arrowType>
        <startArrow>false</startArrow><endArrow>false</endArrow><endBar>true</endBar>
        <controlPoints /></object>)");

    useTool(home, "move");
    QVERIFY(home.tap((FIRST_START + FIRST_END) / 2));
    IFrame *line = home.board().selectedFrame();
    QVERIFY(line);
    // The document writes this colour in decimal: 1193046 is 0x123456.
    QCOMPARE(line->getProperty("color").toUInt(), 0x123456u);
    QVERIFY(home.tapFooter("edit"));
    // The colour stays at the earlier choice while line style and arrow type follow the item, so
    // one value without a button does not hold back the others.
    QCOMPARE(selected(home, "lineColor").toUInt(), YELLOW);
    QCOMPARE(selected(home, "lineStyle").toString(), "dotted");
    QCOMPARE(selected(home, "arrowType").toString(), "bar");
}

void TestDrawingPanels::undoShowsTheRestoredColour()
{
    HomeFixture home;
    useTool(home, "line");
    QVERIFY(draw(home, FIRST_START, FIRST_END));
    useTool(home, "move");
    QVERIFY(home.tap((FIRST_START + FIRST_END) / 2));
    IFrame *line = home.board().selectedFrame();
    QVERIFY(line);
    QVERIFY(home.tapFooter("edit"));
    QVERIFY(home.clickChoice("lineColor", GREEN));
    QCOMPARE(line->getProperty("color").toUInt(), GREEN);
    // Drawing was the first step and recolouring the second, so one undo goes back to a red line
    // and not to an empty field.
    QCOMPARE(historySize(home), 2);

    QVERIFY(home.click("undoCaption"));
    QCOMPARE(line->getProperty("color").toUInt(), RED);
    // The panel is still open, so its chosen colour has to follow the item through undo and redo.
    QCOMPARE(selected(home, "lineColor").toUInt(), RED);
    QVERIFY(home.click("redoCaption"));
    QCOMPARE(selected(home, "lineColor").toUInt(), GREEN);
}

void TestDrawingPanels::bendPointsOnlyForLines()
{
    HomeFixture home;
    // Lines and curves share portraitLine, so the bend group is shown and hidden on one panel. The
    // second line checks that it comes back after the curve hid it.
    for (const QString tool : { "line", "curve", "line" }) {
        useTool(home, tool);
        QVERIFY(home.tapFooter("edit"));
        QVERIFY(openTab(home, "portraitLine", "styleGroup"));
        QWidget *points = panel(home, "pointGroup");
        QCOMPARE(points->isVisible(), tool == "line");
    }
    // In "move", the selected item's kind decides.
    useTool(home, "curve");
    QVERIFY(draw(home, FIRST_START, FIRST_END));
    useTool(home, "move");
    QVERIFY(home.tap((FIRST_START + FIRST_END) / 2));
    QVERIFY(home.tapFooter("edit"));
    QVERIFY(openTab(home, "portraitLine", "styleGroup"));
    QVERIFY(!panel(home, "pointGroup")->isVisible());
}

void TestDrawingPanels::bendCountOfASelectedLineIsOneStep()
{
    HomeFixture home;
    useTool(home, "line");
    QVERIFY(draw(home, FIRST_START, FIRST_END));
    useTool(home, "move");
    QVERIFY(home.tap((FIRST_START + FIRST_END) / 2));
    IFrame *line = home.board().selectedFrame();
    QVERIFY(home.tapFooter("edit"));
    QVERIFY(openTab(home, "portraitLine", "styleGroup"));
    QVERIFY(home.clickChoice("controlPoint", 2));
    QCOMPARE(line->getProperty("controlPoint").toInt(), 2);
    // Two bend points are added, yet the change is one command: the history goes from 1 to 2, and
    // a single undo returns the count to 0.
    QCOMPARE(historySize(home), 2);

    QVERIFY(home.click("undoCaption"));
    QCOMPARE(line->getProperty("controlPoint").toInt(), 0);
    // The panel, still open, shows the count the line has again.
    QVERIFY(home.choice("controlPoint", 0)->isChecked());
    QVERIFY(home.click("redoCaption"));
    QCOMPARE(line->getProperty("controlPoint").toInt(), 2);
    QVERIFY(home.choice("controlPoint", 2)->isChecked());
}

void TestDrawingPanels::selectedPolygonShowsItsColour()
{
    HomeFixture home;
    useTool(home, "polygon");
    QVERIFY(home.tapFooter("edit"));
    QVERIFY(home.clickChoice("fillColor", GREEN));
    QVERIFY(home.closePanel());
    QVERIFY(home.drag(QPointF(150, 250), { QPointF(250, 300), QPointF(350, 400) }));
    // Rectangles and polygons share the fillColor choices. Leaving them on blue means that the
    // green read at the end must come from the selected polygon.
    useTool(home, "rect");
    QVERIFY(home.tapFooter("edit"));
    QVERIFY(home.clickChoice("fillColor", BLUE));
    QVERIFY(home.closePanel());
    QVERIFY(home.drag(QPointF(150, 600), { QPointF(250, 650), QPointF(350, 700) }));

    useTool(home, "move");
    // The middle of the box the polygon's drag spans, 150 to 350 across and 250 to 400 down.
    QVERIFY(home.tap(QPointF(250, 325)));
    QVERIFY(home.board().selectedFrame());
    QCOMPARE(home.board().selectedFrame()->frameType(), "polygon");
    QVERIFY(home.tapFooter("edit"));
    QVERIFY(panel(home, "portraitFill")->isVisible());
    QVERIFY(panel(home, "portraitLine")->isHidden());
    QCOMPARE(selected(home, "fillColor").toUInt(), GREEN);
}

void TestDrawingPanels::newTextsTakeThePanelsTextAndColour()
{
    HomeFixture home;
    useTool(home, "text");
    QVERIFY(home.tap(QPointF(200, 300)));
    IFrame *first = home.board().selectedFrame();
    QVERIFY(first);
    // Black, which reads on every field, until the coach picks another colour.
    QCOMPARE(first->getProperty("text").toString(), "Text");
    QCOMPARE(first->getProperty("color").toUInt(), 0u);

    QVERIFY(home.tapFooter("edit"));
    QVERIFY(openTab(home, "portraitText", "colorGroup"));
    QVERIFY(home.clickChoice("textColor", BLUE));
    QVERIFY(home.closePanel());
    QVERIFY(home.tap(QPointF(200, 600)));
    IFrame *second = home.board().selectedFrame();
    // A tap that merely selected the first text again would also leave a selection, so the item
    // has to be a different one.
    QVERIFY(second && second != first);
    QCOMPARE(second->getProperty("text").toString(), "Text");
    QCOMPARE(second->getProperty("color").toUInt(), BLUE);
    // Each placed text is one step once the next press commits it.
    QCOMPARE(historySize(home), 1);
}

void TestDrawingPanels::eraserErasesAndStaysChosen()
{
    HomeFixture home;
    useTool(home, "free");
    const QList<QPointF> stroke { QPointF(200, 400), QPointF(300, 400), QPointF(400, 400) };
    QVERIFY(home.drag(QPointF(100, 400), stroke));
    const QPointF onStroke(250, 400);
    // Red must be seen here first, or its absence after erasing would prove nothing.
    QVERIFY(isRed(inPicture(home.board(), onStroke)));

    QVERIFY(home.tapFooter("edit"));
    // Value 1 of this choice turns the free tool into the eraser, so the next drag removes colour
    // instead of adding it.
    QVERIFY(home.clickChoice("color", 1));
    QVERIFY(home.closePanel());
    // Crosses the level stroke at 250,400. The point checked for red afterwards, 380,400, lies 130
    // further along.
    QVERIFY(home.drag(QPointF(250, 300), { QPointF(250, 400), QPointF(250, 500) }));
    QVERIFY(!isRed(inPicture(home.board(), onStroke)));
    // Further along the stroke, beyond the eraser's reach, the red is left.
    QVERIFY(isRed(inPicture(home.board(), QPointF(380, 400))));
    QVERIFY(home.tapFooter("edit"));
    QCOMPARE(selected(home, "color").toUInt(), 1u);
    // The erasing drag is a step of its own after the pen stroke, and choosing the eraser adds
    // none.
    QCOMPARE(historySize(home), 2);
}

void TestDrawingPanels::clearDrawingIsOneStep()
{
    HomeFixture home;
    useTool(home, "free");
    QVERIFY(home.drag(QPointF(100, 400), { QPointF(200, 400), QPointF(300, 400) }));
    QVERIFY(home.drag(QPointF(100, 600), { QPointF(200, 600), QPointF(300, 600) }));
    QCOMPARE(historySize(home), 2);

    QVERIFY(home.tapFooter("edit"));
    QVERIFY(openTab(home, "portraitFree", "styleGroup"));
    QVERIFY(home.click("clearDrawing"));
    QVERIFY(!isRed(inPicture(home.board(), QPointF(200, 400))));
    QVERIFY(!isRed(inPicture(home.board(), QPointF(200, 600))));
    // Clearing two strokes is one command. A step for each stroke would bring the count to 4, and
    // the single undo below would restore only one of them.
    QCOMPARE(historySize(home), 3);
    QVERIFY(home.click("undoCaption"));
    QVERIFY(isRed(inPicture(home.board(), QPointF(200, 400))));
    QVERIFY(isRed(inPicture(home.board(), QPointF(200, 600))));
}

// Creates the application object that must exist before any widget of the home screen is built.
QTEST_MAIN(TestDrawingPanels)
#include "tst_drawingpanels.moc"
