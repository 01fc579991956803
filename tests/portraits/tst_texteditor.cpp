#include "pitchnote/Config.h"
#include "pitchnote/boards/Board.h"
#include "pitchnote/boards/Layer.h"
#include "pitchnote/controls/ControlBase.h"
#include "pitchnote/events/ControlEvent.h"
#include "pitchnote/frames/IFrame.h"
#include "support/HomeFixture.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include <pugixml.hpp>

using pitchnote::Config;
using pitchnote::boards::Board;
using pitchnote::frames::IFrame;
using pitchnote::testing::HomeFixture;

namespace {

const QPointF MARKER_AT(300, 400);
const QPointF TEXT_AT(200, 600);
// Inside a text's box, which hangs right and down from its position.
const QPointF ON_TEXT = TEXT_AT + QPointF(15, 12);
const QPointF EMPTY_FIELD(550, 900);

// A player and a caption, as a saved board brings them.
const char *const PLAYER_AND_CAPTION = R"(
<data layout="vertical" size="full" field="football1">
  <object type="marker" x="300" y="400">
    <number>10</number><name>Kai</name><color>16711680</color><pieceType>piece</pieceType>
    <position>0</position><transparent>false</transparent><team>home</team>
    <visible>true</visible>
  </object>
  <object type="text" x="200" y="600"><text>Plan B</text><color>0</color></object>
</data>)";

int historySize(HomeFixture &home)
{
    return home.board().layer()->commandInvoker().undoCount();
}

void load(HomeFixture &home)
{
    pugi::xml_document document;
    QVERIFY(document.load_string(PLAYER_AND_CAPTION));
    home.board().setData(document);
    home.settle();
}

// The coach's ways to a tool: the footer's "home" for moving items, the tool panel for the rest.
void useTool(HomeFixture &home, const QString &action)
{
    if (action == Board::MOVE_ACTION)
        QVERIFY(home.tapFooter("home"));
    else
        QVERIFY(home.chooseTool(action));
}

QWidget *editor(HomeFixture &home)
{
    return home.find(QStringLiteral("portraitTextEdit"));
}

template<typename Control> Control *inEditor(HomeFixture &home, const QString &name)
{
    return editor(home)->findChild<Control *>(name);
}

QPlainTextEdit *box(HomeFixture &home, const QString &name)
{
    return inEditor<QPlainTextEdit>(home, name);
}

QString shownText(HomeFixture &home)
{
    return home.find(QStringLiteral("portraitText"))->findChild<QLabel *>("text")->text();
}

// Types as a coach does: into whatever has the keyboard.
void type(HomeFixture &home, const QString &text)
{
    QWidget *focused = home.view().focusWidget();
    QVERIFY(focused);
    QTest::keyClicks(focused, text);
}

void press(HomeFixture &home, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *focused = home.view().focusWidget();
    QVERIFY(focused);
    QTest::keyClick(focused, key, modifiers);
    home.settle();
}

// The marker panel's way of asking for the editor, as it sends it.
void askFromMarkerPanel(HomeFixture &home)
{
    auto *markerPanel = home.find<pitchnote::controls::ControlBase>("portraitMarker");
    pitchnote::events::ControlEvent edit(pitchnote::events::ControlEvent::TEXT_EDIT, true);
    markerPanel->dispatchEvent(edit);
    home.settle();
}

// Selects the caption in "move" and opens the editor from the text panel, the way named.
void openOnCaption(HomeFixture &home, const QString &way)
{
    useTool(home, "move");
    QVERIFY(home.tap(ON_TEXT));
    QVERIFY(home.board().selectedFrame());
    QVERIFY(home.tapFooter("edit"));
    QWidget *textPanel = home.find("portraitText");
    QVERIFY(textPanel->isVisible());
    if (way == "tap on the text") {
        QVERIFY(home.click(textPanel->findChild<QWidget *>("text")));
    } else if (way == "edit button") {
        QVERIFY(home.click(textPanel->findChild<QWidget *>("textEdit")));
    } else {
        auto *button = textPanel->findChild<QWidget *>("textEdit");
        button->setFocus(Qt::TabFocusReason);
        press(home, Qt::Key_Space);
    }
}

} // namespace

class TestTextEditor : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void opensOverTheEditPanel_data();
    void opensOverTheEditPanel();
    void cancelChangesNothing_data();
    void cancelChangesNothing();
    void okWritesTheTextAndTheNextTextTakesIt_data();
    void okWritesTheTextAndTheNextTextTakesIt();
    void markerNumberAndNameAreOnePendingEdit();
    void opensOnTheSelectedItemsKind();
};

void TestTextEditor::cleanup()
{
    Config::setLang(QStringLiteral("en"));
    Config::setTarget(QStringLiteral("mobile"));
}

void TestTextEditor::opensOverTheEditPanel_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("tap on the text") << "tap on the text";
    QTest::newRow("edit button") << "edit button";
    QTest::newRow("keyboard") << "keyboard";
}

void TestTextEditor::opensOverTheEditPanel()
{
    QFETCH(QString, way);
    HomeFixture home;
    load(home);
    openOnCaption(home, way);

    QVERIFY(editor(home)->isVisible());
    QVERIFY(home.find("portraitEdit")->isVisible());
    QVERIFY(inEditor<QWidget>(home, "textGroup")->isVisible());
    QVERIFY(!inEditor<QWidget>(home, "markerGroup")->isVisible());
    QCOMPARE(box(home, "text")->toPlainText(), "Plan B");
    QCOMPARE(home.view().focusWidget(), box(home, "text"));
    // On top: the editor's OK takes the click, not the panel beneath.
    QVERIFY(home.click(inEditor<QWidget>(home, "textOk")));
}

void TestTextEditor::cancelChangesNothing_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("how");
    QTest::newRow("cancel button") << "mobile"
                                   << "button";
    QTest::newRow("Escape") << "mobile"
                            << "Escape";
    QTest::newRow("Escape on the desktop") << "desktop"
                                           << "Escape";
}

void TestTextEditor::cancelChangesNothing()
{
    QFETCH(QString, target);
    QFETCH(QString, how);
    Config::setTarget(target);
    HomeFixture home;
    load(home);
    openOnCaption(home, "tap on the text");
    IFrame *caption = home.board().selectedFrame();
    const int before = historySize(home);
    type(home, "Press high");
    QCOMPARE(box(home, "text")->toPlainText(), "Press high");

    if (how == "button")
        QVERIFY(home.click(inEditor<QWidget>(home, "textCancel")));
    else
        press(home, Qt::Key_Escape);
    QVERIFY(!editor(home)->isVisible());
    QCOMPARE(caption->getProperty("text").toString(), "Plan B");
    QCOMPARE(shownText(home), "Plan B");
    QVERIFY(home.closePanel());
    QVERIFY(home.tap(EMPTY_FIELD));
    QCOMPARE(historySize(home), before);
    QCOMPARE(caption->getProperty("text").toString(), "Plan B");
}

void TestTextEditor::okWritesTheTextAndTheNextTextTakesIt_data()
{
    QTest::addColumn<bool>("byKeyboard");
    QTest::newRow("OK button") << false;
    QTest::newRow("Ctrl+Return") << true;
}

void TestTextEditor::okWritesTheTextAndTheNextTextTakesIt()
{
    QFETCH(bool, byKeyboard);
    HomeFixture home;
    load(home);
    openOnCaption(home, "tap on the text");
    IFrame *caption = home.board().selectedFrame();
    const int before = historySize(home);
    // Two lines: a caption may break.
    type(home, "Press");
    QTest::keyClick(box(home, "text"), Qt::Key_Return);
    type(home, "high");

    if (byKeyboard)
        press(home, Qt::Key_Return, Qt::ControlModifier);
    else
        QVERIFY(home.click(inEditor<QWidget>(home, "textOk")));
    QVERIFY(!editor(home)->isVisible());
    QCOMPARE(caption->getProperty("text").toString(), "Press\nhigh");
    QCOMPARE(shownText(home), "Press\nhigh");
    // The edit waits for the caption to lose the selection, then is one step.
    QCOMPARE(historySize(home), before);
    QVERIFY(home.closePanel());
    QVERIFY(home.tap(EMPTY_FIELD));
    QCOMPARE(historySize(home), before + 1);

    useTool(home, "text");
    QVERIFY(home.tap(QPointF(150, 250)));
    IFrame *next = home.board().selectedFrame();
    QVERIFY(next && next != caption);
    QCOMPARE(next->getProperty("text").toString(), "Press\nhigh");
}

void TestTextEditor::markerNumberAndNameAreOnePendingEdit()
{
    HomeFixture home;
    load(home);
    const int before = historySize(home);
    useTool(home, "move");
    QVERIFY(home.tap(MARKER_AT));
    IFrame *player = home.board().selectedFrame();
    QVERIFY(player);
    QCOMPARE(player->frameType(), "marker");
    askFromMarkerPanel(home);

    QVERIFY(editor(home)->isVisible());
    QVERIFY(inEditor<QWidget>(home, "markerGroup")->isVisible());
    QVERIFY(!inEditor<QWidget>(home, "textGroup")->isVisible());
    QCOMPARE(box(home, "numberText")->toPlainText(), "10");
    QCOMPARE(box(home, "nameText")->toPlainText(), "Kai");
    QCOMPARE(home.view().focusWidget(), box(home, "numberText"));
    type(home, "7");
    // Tab goes on to the name, not into the number.
    press(home, Qt::Key_Tab);
    QCOMPARE(home.view().focusWidget(), box(home, "nameText"));
    box(home, "nameText")->selectAll();
    type(home, "Ren");
    QVERIFY(home.click(inEditor<QWidget>(home, "markerOk")));

    QVERIFY(!editor(home)->isVisible());
    QCOMPARE(player->getProperty("number").toString(), "7");
    QCOMPARE(player->getProperty("playerName").toString(), "Ren");
    QCOMPARE(historySize(home), before);
    QVERIFY(home.closePanel());
    QVERIFY(home.tap(EMPTY_FIELD));
    QCOMPARE(historySize(home), before + 1);
    QVERIFY(home.click("undoCaption"));
    QCOMPARE(player->getProperty("number").toString(), "10");
    QCOMPARE(player->getProperty("playerName").toString(), "Kai");
}

void TestTextEditor::opensOnTheSelectedItemsKind()
{
    HomeFixture home;
    load(home);
    useTool(home, "move");
    QVERIFY(home.tap(MARKER_AT));
    askFromMarkerPanel(home);
    QVERIFY(inEditor<QWidget>(home, "markerGroup")->isVisible());
    QVERIFY(home.click(inEditor<QWidget>(home, "markerCancel")));

    QVERIFY(home.tap(ON_TEXT));
    askFromMarkerPanel(home);
    QVERIFY(!inEditor<QWidget>(home, "markerGroup")->isVisible());
    QVERIFY(inEditor<QWidget>(home, "textGroup")->isVisible());
    QCOMPARE(box(home, "text")->toPlainText(), "Plan B");
    QVERIFY(home.click(inEditor<QWidget>(home, "textCancel")));

    // With nothing selected it opens as it was left, and OK only closes it.
    QVERIFY(home.tap(EMPTY_FIELD));
    const int before = historySize(home);
    askFromMarkerPanel(home);
    QVERIFY(inEditor<QWidget>(home, "textGroup")->isVisible());
    type(home, "Lost");
    QVERIFY(home.click(inEditor<QWidget>(home, "textOk")));
    QVERIFY(!editor(home)->isVisible());
    QCOMPARE(historySize(home), before);
    QVERIFY(home.tap(ON_TEXT));
    QCOMPARE(home.board().selectedFrame()->getProperty("text").toString(), "Plan B");
}

QTEST_MAIN(TestTextEditor)
#include "tst_texteditor.moc"
