/*
 * Drives the home screen's field panel by taps and checks that a chosen field, size, layout or
 * font face reaches the board, and that a loaded document is reflected in the panel's buttons.
 * Each test builds its own HomeFixture, opens a tab, picks choices by their value and then reads
 * back the board or the checked buttons. Where values cannot show the difference, the tests
 * compare pixels, grabbed from the window or painted from a graphics item. The interface language
 * in Config outlives a fixture, so it is saved and restored around each test.
 */
#include "pitchnote/Config.h"
#include "pitchnote/DocumentText.h"
#include "pitchnote/Util.h"
#include "pitchnote/boards/Board.h"
#include "pitchnote/boards/FrameLayer.h"
#include "pitchnote/boards/Layer.h"
#include "pitchnote/dsp/ChoiceButton.h"
#include "pitchnote/fields/IField.h"
#include "pitchnote/frames/FrameBase.h"
#include "pitchnote/frames/MarkerFrame.h"
#include "pitchnote/frames/TextFrame.h"
#include "pitchnote/graphics/FieldLabel.h"
#include "pitchnote/graphics/MarkerLabel.h"
#include "support/HomeFixture.h"

#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QStyleOptionGraphicsItem>
#include <QTest>

#include <pugixml.hpp>

using pitchnote::Config;
using pitchnote::Util;
using pitchnote::dsp::ChoiceButton;
using pitchnote::testing::HomeFixture;

namespace {

const QString FIELD_TYPE = QStringLiteral("fieldType");
const QString FIELD_SIZE = QStringLiteral("fieldSize");
const QString FIELD_LAYOUT = QStringLiteral("fieldLayout");
const QString FONT_FAMILY = QStringLiteral("fontFamily");

// A choice's object name begins with its group and a colon; the colon stops a group from matching
// another whose name merely starts the same way. With nothing checked the result is an invalid
// QVariant, whose string is empty, so a comparison with an expected value fails cleanly.
QVariant selected(HomeFixture &home, const QString &group)
{
    for (ChoiceButton *button : home.view().findChildren<ChoiceButton *>()) {
        if (button->objectName().startsWith(group + QLatin1Char(':')) && button->isChecked())
            return button->value();
    }
    return {};
}

// findChildren does not look at visibility, so a group on a tab that is not open is read as well.
// The values keep the order in which the buttons are found, and startValuesShown compares two
// groups in that order.
QStringList offered(HomeFixture &home, const QString &group)
{
    QStringList values;
    for (ChoiceButton *button : home.view().findChildren<ChoiceButton *>()) {
        if (button->objectName().startsWith(group + QLatin1Char(':')))
            values << button->value().toString();
    }
    return values;
}

// The field panel opened from the footer on one of its tabs.
[[nodiscard]] bool openTab(HomeFixture &home, const QString &group)
{
    // The footer is tapped only while the panel is hidden, so a test can go from one tab to
    // another without leaving the panel.
    if (!home.find(QStringLiteral("portraitField"))->isVisible()
        && !home.tapFooter(QStringLiteral("file")))
        return false;
    return home.click(group + QStringLiteral("Tab"));
}

// A tap on a choice, the page scrolled to it first as a coach would.
[[nodiscard]] bool pick(HomeFixture &home, const QString &group, const QString &value)
{
    // A missing choice gives false here, so the caller's QVERIFY fails before anything is scrolled
    // or clicked.
    ChoiceButton *button = home.choice(group, value);
    if (!button)
        return false;
    if (auto *page = home.find(QStringLiteral("portraitField"))->findChild<QScrollArea *>())
        page->ensureWidgetVisible(button);
    return home.clickChoice(group, value);
}

// The cast is unchecked: Frame must be the type the named layer holds, as MarkerFrame is for
// "marker" and TextFrame for "text".
template<typename Frame> QList<Frame *> itemsOf(HomeFixture &home, const QString &layer)
{
    QList<Frame *> items;
    for (pitchnote::frames::FrameBase *frame : home.board().layer()->frameLayer(layer)->frames())
        items << static_cast<Frame *>(frame);
    return items;
}

// An item's own drawing at twice its size, on transparent ground.
QImage drawn(QGraphicsItem *item)
{
    constexpr double SCALE = 2;
    const QRectF bounds = item->boundingRect();
    // toSize rounds to the nearest pixel, so the extra one covers a lost fraction: a width of 10.2
    // doubles to 20.4, rounds to 20 and becomes 21.
    QImage image((bounds.size() * SCALE).toSize() + QSize(1, 1),
                 QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory; without the fill two drawings of the same item
    // could differ.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.scale(SCALE, SCALE);
    // Bounds often start at negative coordinates. Following the scale, this shift is in item units
    // and brings their top left corner to pixel 0, 0.
    painter.translate(-bounds.topLeft());
    QStyleOptionGraphicsItem option;
    option.exposedRect = bounds;
    // Calling paint directly leaves out the item's position and its child items, so only its own
    // drawing is compared.
    item->paint(&painter, &option, nullptr);
    return image;
}

// The text is parsed before the board is touched, so a malformed document never reaches setData. A
// failing QVERIFY leaves only this function, not the test that called it.
void load(HomeFixture &home, const char *text)
{
    pugi::xml_document document;
    QVERIFY(pitchnote::DocumentText::read(QByteArray(text), document));
    home.board().setData(document);
    home.settle();
}

// Two markers and two texts, which make the four labels otherFaceReachesEveryText counts.
const char *const MARKERS_AND_TEXTS = R"(<data layout="vertical" size="full" field="football1">
  <object type="marker" x="300" y="400"><number>10</number><name>Hanako</name>
    <color>16711680</color><pieceType>piece</pieceType><position>0</position>
    <transparent>false</transparent><team>home</team><visible>true</visible></object>
  <object type="marker" x="500" y="600"><number>1</number><name>Keeper</name>
    <color>255</color><pieceType>piece</pieceType><position>3</position>
    <transparent>false</transparent><team>away</team><visible>true</visible></object>
  <object type="text" x="50" y="60"><text>Press high, win it back</text><color>0</color></object>
  <object type="text" x="200" y="900"><text>Switch play</text><color>0</color></object>
</data>)";

} // namespace

class FieldPanelTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void startValuesShown();
    void choicesFitANarrowScreen_data();
    void choicesFitANarrowScreen();
    void newFieldKeepsSizeAndLayout();
    void chosenChoiceRedrawsItsKeptGlyph();
    void sizeKeepsItemsAtTheirFieldPositions();
    void loadedBoardSelectsItsField();
    void otherFaceReachesEveryText();

private:
    QString _lang;
};

void FieldPanelTest::init()
{
    _lang = Config::lang();
}

// QTest calls this after a failed test too, so a row that stopped in Japanese does not pass its
// language on.
void FieldPanelTest::cleanup()
{
    Config::setLang(_lang);
}

// The board is asked before the panel opens and the buttons afterwards, so the two must agree
// without a choice having been made.
void FieldPanelTest::startValuesShown()
{
    HomeFixture home;
    home.settle();
    QCOMPARE(home.board().fieldName(), QStringLiteral("football1"));
    QCOMPARE(home.board().fieldSize(), QStringLiteral("full"));
    QCOMPARE(home.board().fieldLayout(), QStringLiteral("vertical"));
    QVERIFY(home.tapFooter(QStringLiteral("file")));
    QVERIFY(home.find(QStringLiteral("fieldGroup"))->isVisible());
    QCOMPARE(selected(home, FIELD_TYPE).toString(), QStringLiteral("football1"));
    QCOMPARE(selected(home, FIELD_SIZE).toString(), QStringLiteral("full"));
    QCOMPARE(selected(home, FIELD_LAYOUT).toString(), QStringLiteral("vertical"));
    QCOMPARE(selected(home, FONT_FAMILY).toString(), Util::gothicFamily());
    QCOMPARE(offered(home, FIELD_TYPE).size(), 7);
    // The older names stay readable from documents but are no choices of their own.
    QVERIFY(!offered(home, FIELD_SIZE).contains(QStringLiteral("half")));
    QCOMPARE(offered(home, FIELD_SIZE).size(), 7);
    QCOMPARE(offered(home, FIELD_LAYOUT), QStringList({ "vertical", "right", "left" }));
    QCOMPARE(offered(home, FONT_FAMILY), QStringList({ Util::gothicFamily(), Util::handFamily() }));
}

// Two languages by three tabs give six rows, named like "ja layoutGroup".
void FieldPanelTest::choicesFitANarrowScreen_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("group");
    for (const char *lang : { "en", "ja" }) {
        for (const char *tab : { "fieldGroup", "layoutGroup", "fontGroup" })
            QTest::addRow("%s %s", lang, tab) << lang << tab;
    }
}

// At 320 px every choice is as wide as its picture and caption need.
void FieldPanelTest::choicesFitANarrowScreen()
{
    QFETCH(QString, lang);
    QFETCH(QString, group);
    // Set before the fixture exists, so the whole screen is built in the row's language.
    Config::setLang(lang);
    HomeFixture home(QSize(320, 560));
    QVERIFY(openTab(home, group));
    const QList<ChoiceButton *> buttons = home.find(group)->findChildren<ChoiceButton *>();
    // Without this check an empty group would pass, since the loop below would have nothing to
    // test.
    QVERIFY(!buttons.isEmpty());
    for (ChoiceButton *button : buttons) {
        QVERIFY2(button->width() >= button->sizeHint().width(),
                 qPrintable(button->objectName() + " is cut"));
        QVERIFY(!button->accessibleName().isEmpty());
    }
}

// Futsal chosen after the third and the left turn: the court's attacking third, turned left.
void FieldPanelTest::newFieldKeepsSizeAndLayout()
{
    HomeFixture home;
    QVERIFY(openTab(home, QStringLiteral("layoutGroup")));
    // Size and layout share one tab, so the second pick needs no other tab opened.
    QVERIFY(pick(home, FIELD_SIZE, QStringLiteral("attacking-third")));
    QVERIFY(pick(home, FIELD_LAYOUT, QStringLiteral("left")));
    QVERIFY(openTab(home, QStringLiteral("fieldGroup")));
    QVERIFY(pick(home, FIELD_TYPE, QStringLiteral("futsal")));
    home.settle();
    pitchnote::boards::Board &board = home.board();
    QCOMPARE(board.fieldName(), QStringLiteral("futsal"));
    QCOMPARE(board.fieldSize(), QStringLiteral("attacking-third"));
    QCOMPARE(board.fieldLayout(), QStringLiteral("left"));
    // Futsal: 1000 units of play, 53 of end margin: a third is 1000 / 3 + 2 * 53 deep.
    QCOMPARE(board.field()->displayHeight(), 1000.0 / 3 + 106);
    // The attacking third begins at the top of the field, so nothing is skipped; compare the -525
    // of the bottom half below.
    QCOMPARE(board.field()->offsetTop(), 0);
    QCOMPARE(board.field()->boardRotation(), 270);
    QCOMPARE(board.displayLayout(), QStringLiteral("portrait"));
    QCOMPARE(selected(home, FIELD_TYPE).toString(), QStringLiteral("futsal"));
    QCOMPARE(selected(home, FIELD_SIZE).toString(), QStringLiteral("attacking-third"));
    QCOMPARE(selected(home, FIELD_LAYOUT).toString(), QStringLiteral("left"));
}

// What the window shows of a widget: its part of the window's backing store.
QImage onScreen(QWidget *widget)
{
    // The position is worked out at each call, so a widget that the page has scrolled in the
    // meantime is still grabbed where it now stands.
    QWidget *window = widget->window();
    const QPoint at = widget->mapTo(window, QPoint(0, 0));
    return window->screen()
        ->grabWindow(window->winId(), at.x(), at.y(), widget->width(), widget->height())
        .toImage();
}

// A choice's glyph is kept as a picture on the choice's fill: chosen, the choice shows it on the
// new fill exactly as a glyph drawn afresh.
void FieldPanelTest::chosenChoiceRedrawsItsKeptGlyph()
{
    HomeFixture home;
    QVERIFY(openTab(home, QStringLiteral("layoutGroup")));
    ChoiceButton *left = home.choice(FIELD_LAYOUT, QStringLiteral("left"));
    QVERIFY(left);
    const QImage before = onScreen(left);
    QVERIFY(pick(home, FIELD_LAYOUT, QStringLiteral("left")));
    const QImage chosen = onScreen(left);
    // Proves that the choice was repainted at all; otherwise the last comparison could pass on a
    // picture that never changed.
    QVERIFY(chosen != before);
    left->refreshGlyph();
    home.settle();
    QCOMPARE(onScreen(left), chosen);
}

void FieldPanelTest::sizeKeepsItemsAtTheirFieldPositions()
{
    HomeFixture home;
    // A point in field units that both sizes show: the bottom half begins at 525, so 900 lies 375
    // below its upper edge.
    const QPointF spot(400, 900);
    QVERIFY(home.chooseTool(QStringLiteral("marker")));
    QVERIFY(home.tap(spot));
    home.settle();
    // The pointer is used again after the size changes, so the board has to keep the same frame
    // object and not build a new one.
    pitchnote::frames::IFrame *marker = home.board().selectedFrame();
    QVERIFY(marker);
    QCOMPARE(marker->point(), spot);

    QVERIFY(openTab(home, QStringLiteral("layoutGroup")));
    QVERIFY(pick(home, FIELD_SIZE, QStringLiteral("half-bottom")));
    home.settle();
    QCOMPARE(home.board().fieldName(), QStringLiteral("football1"));
    QCOMPARE(home.board().fieldSize(), QStringLiteral("half-bottom"));
    // The bottom half starts 525 units down the pitch.
    QCOMPARE(home.board().field()->offsetTop(), -525);
    QCOMPARE(marker->point(), spot);
    // A press on the same field point finds the marker where the coach sees it.
    QVERIFY(home.tapFooter(QStringLiteral("home")));
    // With a selection left over, the last check would pass even if the tap missed the marker.
    QVERIFY(!home.board().selectedFrame());
    QVERIFY(home.tap(spot));
    home.settle();
    QCOMPARE(home.board().selectedFrame(), marker);
}

void FieldPanelTest::loadedBoardSelectsItsField()
{
    HomeFixture home;
    home.settle();
    // Opened before the load, so the buttons have to follow the document while they are on show.
    QVERIFY(openTab(home, QStringLiteral("fieldGroup")));
    load(home, R"(<data layout="right" size="half-middle" field="Volleyball"></data>)");
    QCOMPARE(home.board().fieldName(), QStringLiteral("Volleyball"));
    QCOMPARE(selected(home, FIELD_TYPE).toString(), QStringLiteral("Volleyball"));
    QCOMPARE(selected(home, FIELD_SIZE).toString(), QStringLiteral("half-middle"));
    QCOMPARE(selected(home, FIELD_LAYOUT).toString(), QStringLiteral("right"));
    // Mirroring is no choice of the coach's: the board keeps what the document said.
    QCOMPARE(home.board().fieldLayout(), QStringLiteral("right"));
}

// The labels are drawn and compared: the Latin letters of both faces are equally wide, so only
// the drawing tells them apart.
void FieldPanelTest::otherFaceReachesEveryText()
{
    using pitchnote::frames::MarkerFrame;
    using pitchnote::frames::TextFrame;
    HomeFixture home;
    load(home, MARKERS_AND_TEXTS);
    // The labels are collected once and drawn three times, so a new face has to reach these
    // existing items.
    QList<QGraphicsItem *> labels;
    for (MarkerFrame *marker : itemsOf<MarkerFrame>(home, QStringLiteral("marker")))
        labels << marker->label();
    for (TextFrame *text : itemsOf<TextFrame>(home, QStringLiteral("text")))
        labels << text->label();
    // An empty layer would leave the loops below with nothing to compare.
    QCOMPARE(labels.size(), 4);
    QList<QImage> gothic;
    for (QGraphicsItem *label : labels)
        gothic << drawn(label);

    QVERIFY(openTab(home, QStringLiteral("fontGroup")));
    QVERIFY(pick(home, FONT_FAMILY, Util::handFamily()));
    home.settle();
    for (int index = 0; index < labels.size(); ++index)
        QVERIFY2(drawn(labels[index]) != gothic[index], qPrintable(QString::number(index)));
    for (MarkerFrame *marker : itemsOf<MarkerFrame>(home, QStringLiteral("marker")))
        QCOMPARE(marker->label()->fontFamily(), Util::handFamily());

    // Going back must give the first pictures pixel for pixel, which shows that the change of face
    // left nothing else altered in the drawing.
    QVERIFY(pick(home, FONT_FAMILY, Util::gothicFamily()));
    home.settle();
    for (int index = 0; index < labels.size(); ++index)
        QCOMPARE(drawn(labels[index]), gothic[index]);
}

// The class is declared in a .cpp file, so its moc output has to be included after it.
QTEST_MAIN(FieldPanelTest)
#include "tst_fieldpanel.moc"
