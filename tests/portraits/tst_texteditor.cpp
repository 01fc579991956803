/*
 * Drives the portrait text editor through a home view with simulated taps, clicks and keys, and
 * checks what reaches the board. A test builds its own HomeFixture, fills the board with a player
 * and a caption, opens the editor from a panel and closes it with OK or Cancel, by button or key.
 * Results are read from the frame's properties, the panel's label and the undo count. An edit
 * enters that count only when its item loses the selection, so a count meant to include it follows
 * a tap on the empty field. Config is shared by the tests, and cleanup() resets it.
 */
#include "pitchnote/Config.h"
#include "pitchnote/boards/Board.h"
#include "pitchnote/boards/Layer.h"
#include "pitchnote/controls/ControlBase.h"
#include "pitchnote/events/ControlEvent.h"
#include "pitchnote/frames/IFrame.h"
#include "support/HomeFixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include <pugixml.hpp>

using pitchnote::Config;
using pitchnote::boards::Board;
using pitchnote::frames::IFrame;
using pitchnote::testing::HomeFixture;

namespace {

// The same point as the marker's x and y in the document below. The two have to change together,
// or taps meant for the player land beside it.
const QPointF MARKER_AT(300, 400);
// Tied to the caption's x and y in the same way.
const QPointF TEXT_AT(200, 600);
// Inside a text's box, which hangs right and down from its position.
const QPointF ON_TEXT = TEXT_AT + QPointF(15, 12);
// Away from both items, so a tap here in "move" drops the selection. That is what turns a pending
// edit into an undo step.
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

// Tests take this number first and compare with it later, so they don't depend on what loading the
// document leaves in the history.
int historySize(HomeFixture &home)
{
    return home.board().layer()->commandInvoker().undoCount();
}

// Puts the player and the caption on the board. QVERIFY returns from the function it stands in, so
// helpers that use it return void, and a failed check ends the helper, not the test that called
// it.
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

// The editor exists even while closed: tests look it up after OK or Cancel and ask isVisible(), so
// closed means hidden and not null.
QWidget *editor(HomeFixture &home)
{
    return home.find(QStringLiteral("portraitTextEdit"));
}

// Looks only below the editor, because names repeat elsewhere: "text" is also a label in the text
// panel, and "nameText" one in the marker panel. A name or type that doesn't match gives null.
template<typename Control> Control *inEditor(HomeFixture &home, const QString &name)
{
    return editor(home)->findChild<Control *>(name);
}

QPlainTextEdit *box(HomeFixture &home, const QString &name)
{
    return inEditor<QPlainTextEdit>(home, name);
}

// The caption as the edit panel shows it. Tests compare it as well as the frame's property, so a
// panel left with old text is noticed.
QString shownText(HomeFixture &home)
{
    return home.find(QStringLiteral("portraitText"))->findChild<QLabel *>("text")->text();
}

// Types as a coach does: into whatever has the keyboard.
void type(HomeFixture &home, const QString &text)
{
    // A window remembers its focusWidget() even while it isn't the active window, so typing
    // doesn't hang on the window system.
    QWidget *focused = home.view().focusWidget();
    QVERIFY(focused);
    QTest::keyClicks(focused, text);
}

// The target is looked up at each call, so after a Tab the next key goes to the field that took
// the focus. Unlike type(), this settles the view before the caller checks it.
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
    // The event goes out from the panel without its button being clicked, so this also serves when
    // the edit panel wasn't opened first, or when a caption or nothing is selected.
    auto *markerPanel = home.find<pitchnote::controls::ControlBase>("portraitMarker");
    pitchnote::events::ControlEvent edit(pitchnote::events::ControlEvent::TEXT_EDIT, true);
    markerPanel->dispatchEvent(edit);
    home.settle();
}

// Selects the player in "move" and opens the editor as a coach does: the marker panel's button for
// the number and name.
void openOnPlayer(HomeFixture &home)
{
    // The tap selects in "move"; with a tool such as "marker" or "text" it would put a new item on
    // the board.
    useTool(home, "move");
    QVERIFY(home.tap(MARKER_AT));
    QCOMPARE(home.board().selectedFrame()->frameType(), "marker");
    QVERIFY(home.tapFooter("edit"));
    QWidget *markerPanel = home.find("portraitMarker");
    QVERIFY(home.click(markerPanel->findChild<QWidget *>("textGroupTab")));
    QVERIFY(home.click(markerPanel->findChild<QWidget *>("textEditButton")));
    QVERIFY(editor(home)->isVisible());
    QVERIFY(inEditor<QWidget>(home, "markerGroup")->isVisible());
}

// Once the editor is gone the keyboard is back on the board, not on whatever came next.
bool focusIsOnTheBoard(HomeFixture &home)
{
    // Compares the widgets themselves, so focus on a child of the board doesn't count.
    return home.view().focusWidget() == &home.board();
}

// Covers Unicode's line and paragraph separators too, since a text document can hold a break in
// those forms as well as "\n" or "\r".
bool hasLineBreak(const QString &text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))
        || text.contains(QChar::LineSeparator) || text.contains(QChar::ParagraphSeparator);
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
    // Ways are matched by their words, and what matches neither takes the keyboard branch, so a
    // new row in the data function needs a branch here.
    if (way == "tap on the text") {
        QVERIFY(home.click(textPanel->findChild<QWidget *>("text")));
    } else if (way == "edit button") {
        QVERIFY(home.click(textPanel->findChild<QWidget *>("textEdit")));
    } else {
        auto *button = textPanel->findChild<QWidget *>("textEdit");
        // Focus is put on the button first, since press() sends Space to whatever holds it, and
        // Space clicks a Qt button.
        button->setFocus(Qt::TabFocusReason);
        press(home, Qt::Key_Space);
    }
}

} // namespace

// Qt Test runs the private slots as tests and calls a test once for each row of the slot with the
// same name and _data. The class holds no state: fixtures are local, so a row starts with a fresh
// view.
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
    void keysInANumberOrNameFieldPressTheButtons_data();
    void keysInANumberOrNameFieldPressTheButtons();
    void pastedLineBreaksNeverReachTheName();
    void opensOnTheSelectedItemsKind();
};

// Runs after every test and every data row, also after a failed check. Without it a "desktop" row
// would set the target for the tests that follow.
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
    // The box has the keyboard without a click, which type() relies on in the other tests.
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
    // Set ahead of the fixture, so the view is built under this target from the start.
    Config::setTarget(target);
    HomeFixture home;
    load(home);
    openOnCaption(home, "tap on the text");
    // Kept now because the tap on the empty field below clears the selection, while the caption is
    // still to be checked.
    IFrame *caption = home.board().selectedFrame();
    const int before = historySize(home);
    type(home, "Press high");
    // Only the new words are there: typing replaced "Plan B" as a whole rather than adding to it.
    QCOMPARE(box(home, "text")->toPlainText(), "Press high");

    if (how == "button")
        QVERIFY(home.click(inEditor<QWidget>(home, "textCancel")));
    else
        press(home, Qt::Key_Escape);
    QVERIFY(!editor(home)->isVisible());
    QVERIFY(focusIsOnTheBoard(home));
    QCOMPARE(caption->getProperty("text").toString(), "Plan B");
    QCOMPARE(shownText(home), "Plan B");
    // An edit still pending on the caption wouldn't show in the count. Dropping the selection
    // brings it out, so an unchanged count afterwards proves that Cancel left nothing behind.
    QVERIFY(home.closePanel());
    QVERIFY(home.tap(EMPTY_FIELD));
    QCOMPARE(historySize(home), before);
    QCOMPARE(caption->getProperty("text").toString(), "Plan B");
}

void TestTextEditor::okWritesTheTextAndTheNextTextTakesIt_data()
{
    QTest::addColumn<bool>("byKeyboard");
    QTest::newRow("OK button") << false;
    // Return alone breaks the line in a caption, so OK from the keyboard takes Ctrl as well.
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
    QVERIFY(focusIsOnTheBoard(home));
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
    // Makes sure a new caption was placed and selected; otherwise the words could simply be read
    // from the old one again.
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
    // This has to replace the "10"; typed beside it, it would give "107" or "710" and fail below.
    type(home, "7");
    // Tab goes on to the name, not into the number.
    press(home, Qt::Key_Tab);
    QCOMPARE(home.view().focusWidget(), box(home, "nameText"));
    // Selected outright, so "Ren" replaces "Kai" whatever the Tab left selected.
    box(home, "nameText")->selectAll();
    type(home, "Ren");
    QVERIFY(home.click(inEditor<QWidget>(home, "markerOk")));

    QVERIFY(!editor(home)->isVisible());
    QCOMPARE(player->getProperty("number").toString(), "7");
    QCOMPARE(player->getProperty("playerName").toString(), "Ren");
    // Number and name are written, yet the count stands still: both wait in one pending edit.
    // Losing the selection then adds a single step, so one undo brings back "10" and "Kai"
    // together.
    QCOMPARE(historySize(home), before);
    QVERIFY(home.closePanel());
    QVERIFY(home.tap(EMPTY_FIELD));
    QCOMPARE(historySize(home), before + 1);
    QVERIFY(home.click("undoCaption"));
    QCOMPARE(player->getProperty("number").toString(), "10");
    QCOMPARE(player->getProperty("playerName").toString(), "Kai");
}

void TestTextEditor::keysInANumberOrNameFieldPressTheButtons_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("field");
    // An int because a row's value must have exactly the type of its column, hence the cast where
    // rows are filled and the cast back in the test.
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("ok");
    const struct
    {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        // True where the key acts as OK, false where it acts as Cancel.
        bool ok;
    } keys[] = {
        { "Return", Qt::Key_Return, Qt::NoModifier, true },
        { "keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, true },
        // A text box would break the line here; a one-line field has no second line.
        { "Shift+Return", Qt::Key_Return, Qt::ShiftModifier, true },
        { "Escape", Qt::Key_Escape, Qt::NoModifier, false },
    };
    // Two targets, two fields and four keys give 16 rows, with names like "desktop, nameText,
    // Escape".
    for (const char *target : { "mobile", "desktop" }) {
        for (const char *field : { "numberText", "nameText" }) {
            for (const auto &key : keys) {
                QTest::addRow("%s, %s, %s", target, field, key.name)
                    << QString::fromLatin1(target) << QString::fromLatin1(field) << int(key.key)
                    << key.modifiers << key.ok;
            }
        }
    }
}

void TestTextEditor::keysInANumberOrNameFieldPressTheButtons()
{
    QFETCH(QString, target);
    QFETCH(QString, field);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, ok);
    Config::setTarget(target);
    HomeFixture home;
    load(home);
    openOnPlayer(home);
    IFrame *player = home.board().selectedFrame();
    // Both fields are changed before the key under test, so a row shows that it writes or drops
    // the two together, whichever field it was pressed in.
    type(home, "7");
    press(home, Qt::Key_Tab);
    QCOMPARE(home.view().focusWidget(), box(home, "nameText"));
    type(home, "Ana");
    // Typing ends in the name, so the rows for the number go back with Shift+Tab.
    if (field == "numberText")
        press(home, Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(home.view().focusWidget(), box(home, field));

    press(home, Qt::Key(key), modifiers);
    QVERIFY(!editor(home)->isVisible());
    QVERIFY(focusIsOnTheBoard(home));
    const QString name = player->getProperty("playerName").toString();
    // Checked ahead of the comparison, so a Return that got into the name is reported as a line
    // break and not as a plain mismatch.
    QVERIFY2(!hasLineBreak(name), qPrintable(name));
    QCOMPARE(player->getProperty("number").toString(), ok ? "7" : "10");
    QCOMPARE(name, ok ? "Ana" : "Kai");
    QCOMPARE(home.find("portraitMarker")->findChild<QLabel *>("nameText")->text(), name);

    // Opened again, the editor shows what the player holds, and the key typed nothing into it.
    QVERIFY(home.click(home.find("portraitMarker")->findChild<QWidget *>("textEditButton")));
    QCOMPARE(box(home, "numberText")->toPlainText(), ok ? "7" : "10");
    QCOMPARE(box(home, "nameText")->toPlainText(), ok ? "Ana" : "Kai");
}

void TestTextEditor::pastedLineBreaksNeverReachTheName()
{
    HomeFixture home;
    // A document may bring a name with a break: the board keeps it as it came.
    pugi::xml_document document;
    // In XML "&#10;" stands for a line feed, so the parsed name is "Kai\nRen".
    const QByteArray broken
        = QByteArray(PLAYER_AND_CAPTION).replace("<name>Kai</name>", "<name>Kai&#10;Ren</name>");
    QVERIFY(document.load_string(broken.constData()));
    home.board().setData(document);
    home.settle();
    openOnPlayer(home);
    IFrame *player = home.board().selectedFrame();
    // The one-line field shows the break as a space. Cancel must not write that back, so the
    // player keeps its break.
    QCOMPARE(box(home, "nameText")->toPlainText(), "Kai Ren");
    QVERIFY(home.click(inEditor<QWidget>(home, "markerCancel")));
    QCOMPARE(player->getProperty("playerName").toString(), "Kai\nRen");

    QVERIFY(home.click(home.find("portraitMarker")->findChild<QWidget *>("textEditButton")));
    press(home, Qt::Key_Tab);
    QCOMPARE(home.view().focusWidget(), box(home, "nameText"));
    // Copied from a team sheet: one name a line, the last line ended too.
    QGuiApplication::clipboard()->setText(QStringLiteral("Ana\r\nLi\n"));
    press(home, Qt::Key_V, Qt::ControlModifier);
    // "\r\n" counts as one break and gives one space, and the break at the end gives nothing. The
    // paste also replaced the old "Kai Ren".
    QCOMPARE(box(home, "nameText")->toPlainText(), "Ana Li");
    QVERIFY(home.click(inEditor<QWidget>(home, "markerOk")));
    QCOMPARE(player->getProperty("playerName").toString(), "Ana Li");
}

// The marker panel asks in all three rounds, so it is the selected item, and not the panel, that
// decides which group opens.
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
    // Nothing is selected, so no edit can be waiting and the count is compared straight after OK.
    const int before = historySize(home);
    askFromMarkerPanel(home);
    QVERIFY(inEditor<QWidget>(home, "textGroup")->isVisible());
    type(home, "Lost");
    QVERIFY(home.click(inEditor<QWidget>(home, "textOk")));
    QVERIFY(!editor(home)->isVisible());
    QCOMPARE(historySize(home), before);
    // The caption was the last item edited; this makes sure "Lost" didn't reach it.
    QVERIFY(home.tap(ON_TEXT));
    QCOMPARE(home.board().selectedFrame()->getProperty("text").toString(), "Plan B");
}

// Supplies a main() that creates the application and runs the slots. The moc output is included
// below because a Q_OBJECT class defined in a .cpp needs it in the same unit.
QTEST_MAIN(TestTextEditor)
#include "tst_texteditor.moc"
