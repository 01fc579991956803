/*
 * Drives the marker panel as a coach would, through taps on a HomeFixture, and checks the panel,
 * the markers on the board and the undo history against each other. A test usually opens the panel
 * with the marker tool, makes choices by control name, touches the field and then reads the new
 * marker's properties. The number of undo steps shows whether an action was recorded once, or not
 * at all. Every test row gets its own home in English, so no selection, history or panel state
 * passes from one row to the next.
 */
#include "pitchnote/Config.h"
#include "pitchnote/boards/Board.h"
#include "pitchnote/boards/Layer.h"
#include "pitchnote/controls/ControlBase.h"
#include "pitchnote/dsp/ChoiceButton.h"
#include "pitchnote/frames/IFrame.h"
#include "pitchnote/frames/MarkerFrame.h"
#include "pitchnote/graphics/MarkerLabel.h"
#include "pitchnote/portraits/Palette.h"
#include "support/HomeFixture.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include <memory>

using pitchnote::Config;
using pitchnote::boards::Board;
using pitchnote::controls::ControlBase;
using pitchnote::dsp::ChoiceButton;
using pitchnote::frames::IFrame;
using pitchnote::frames::MarkerFrame;
using pitchnote::portraits::Palette;
using pitchnote::testing::HomeFixture;

namespace {

// Colours are 0xRRGGBB with no alpha. The type is quint32 so that they compare directly with
// QVariant::toUInt() and with the masked pixel read from a drawn button.
constexpr quint32 RED = 0xFF0000;
constexpr quint32 BLUE = 0x0000FF;
constexpr quint32 YELLOW = 0xFFFF00;
constexpr quint32 BLACK = 0x000000;
constexpr quint32 GREEN = 0x008000;
// The panel's ink, in which colours too dark for the tile are drawn.
constexpr quint32 INK = 0xEEF2F6;

} // namespace

// Qt Test runs each private slot as a test, apart from init() and cleanup(), which it calls around
// every data row, and the slots ending in _data, which supply the rows of the test they are named
// after. Helpers therefore belong in the plain private section, where they are not run as tests.
class TestMarkerPanel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensOnFirstTabAndEachTabShowsItsGroup_data();
    void opensOnFirstTabAndEachTabShowsItsGroup();
    void choicesBeforeTouchGoIntoNextMarker_data();
    void choicesBeforeTouchGoIntoNextMarker();
    void colourOnPlacedMarkerIsOneStepAndCarriesOn();
    void unofferedColourLeavesColourChoice();
    void choiceOnSelectedMarkerIsOneStepUndoneInPanel_data();
    void choiceOnSelectedMarkerIsOneStepUndoneInPanel();
    void hidingTheSelectedMarkerLetsGoOfIt();
    void ballLeavesTeamAndHidesLabel();
    void numberAndNameOpenEditor_data();
    void numberAndNameOpenEditor();
    void labelsFollowOnlyWhatEditorSet();
    void namePlacesSitWhereNameLands_data();
    void namePlacesSitWhereNameLands();
    void shapesDrawnInReadableColour_data();
    void shapesDrawnInReadableColour();
    void everyChoiceHasItsOwnName_data();
    void everyChoiceHasItsOwnName();

private:
    // Looked up anew on each call, because everyChoiceHasItsOwnName() replaces the home and a kept
    // pointer would dangle.
    QWidget *panel() const { return home->find(QStringLiteral("portraitMarker")); }
    // The panel's own control: the editor uses some of the same names.
    template<typename Control> Control *panelMember(const QString &name) const
    {
        return panel()->findChild<Control *>(name);
    }
    ChoiceButton *panelChoice(const QString &group, const QVariant &value) const
    {
        // A choice's object name is its group, a colon and its value as text. Colours come out in
        // decimal: BLUE in "markerColor" is looked up as "markerColor:255".
        return panelMember<ChoiceButton>(group + QLatin1Char(':') + value.toString());
    }
    // The value of the checked button in the group, or an invalid QVariant when none is checked.
    QVariant shownValue(const QString &group) const;
    // Opens the marker panel's tab that holds the group and taps the choice.
    [[nodiscard]] bool choose(const QString &group, const QVariant &value) const;
    void useMarkerTool() const;
    // The marker tool, then a touch on the board; the new marker stays selected.
    // Null when the tap was refused.
    [[nodiscard]] MarkerFrame *placeMarker(const QPointF &at) const;
    // In "move", a touch on the marker and the edit footer.
    void selectInMove(const QPointF &at) const;
    // Undoable steps on the board's current layer. Undo lowers the count, so tests compare it
    // before and after an action.
    int steps() const { return home->board().layer()->commandInvoker().undoCount(); }
    QPointF fieldPoint(double x, double y) const
    {
        // Takes fractions of the field, so that a test does not depend on its size: on an extent
        // of 800 x 1150, (0.5, 0.3) becomes (400, 345).
        const QSizeF extent = home->board().fieldExtent();
        return { extent.width() * x, extent.height() * y };
    }

    std::unique_ptr<HomeFixture> home;
    QString savedLang;
};

void TestMarkerPanel::init()
{
    // The language is set before the home is built, so that the widgets are created with English
    // texts. The old value is kept for cleanup().
    savedLang = Config::lang();
    Config::setLang(QStringLiteral("en"));
    home = std::make_unique<HomeFixture>();
}

void TestMarkerPanel::cleanup()
{
    // The home goes first, so that no widgets are alive when the language changes back. This also
    // undoes the language set by everyChoiceHasItsOwnName().
    home.reset();
    Config::setLang(savedLang);
}

QVariant TestMarkerPanel::shownValue(const QString &group) const
{
    // The anchor and the colon keep the match to one group: "team" finds "team:home" but not a
    // name that merely starts with or contains the same letters.
    const QList<ChoiceButton *> all
        = panel()->findChildren<ChoiceButton *>(QRegularExpression('^' + group + ':'));
    for (const ChoiceButton *button : all) {
        if (button->isChecked())
            return button->value();
    }
    return {};
}

bool TestMarkerPanel::choose(const QString &group, const QVariant &value) const
{
    // Which tab holds which group. A group passed to choose() needs an entry here, as a missing
    // one gives an empty tab name.
    static const QHash<QString, QString> tabs {
        { "markerColor", "colorGroupTab" }, { "pieceType", "typeGroupTab" },
        { "transparent", "typeGroupTab" },  { "namePosition", "textGroupTab" },
        { "display", "teamGroupTab" },      { "team", "teamGroupTab" },
    };
    // The tab is tapped first, to bring the group to the front. If that tap fails the choice is
    // not tried, and the caller's QVERIFY reports the false result at its own line.
    return home->click(panelMember<QWidget>(tabs.value(group)))
        && home->click(panelChoice(group, value));
}

void TestMarkerPanel::useMarkerTool() const
{
    // The footer's "edit" opens the panel for the tool just chosen, so the order matters. A failed
    // QVERIFY leaves only this helper; the calling test runs on with the failure recorded.
    QVERIFY(home->chooseTool(Board::MARKER_ACTION));
    QVERIFY(home->tapFooter(QStringLiteral("edit")));
}

MarkerFrame *TestMarkerPanel::placeMarker(const QPointF &at) const
{
    // A second marker in the same test skips this, so the tool is not chosen again and the panel
    // keeps the choices made so far.
    if (home->board().currentAction() != Board::MARKER_ACTION)
        useMarkerTool();
    // The open panel covers the board: the coach closes it, taps, and opens it again.
    if (!home->closePanel() || !home->tap(at) || !home->tapFooter(QStringLiteral("edit")))
        return nullptr;
    // Relies on the board selecting a marker as it is added. The result is also null when nothing
    // is selected or the selected frame is of another kind.
    return dynamic_cast<MarkerFrame *>(home->board().selectedFrame());
}

void TestMarkerPanel::selectInMove(const QPointF &at) const
{
    QVERIFY(home->tapFooter(QStringLiteral("home")));
    // Checked before the tap, because with the marker tool a touch on the board adds a marker
    // instead of picking one.
    QCOMPARE(home->board().currentAction(), Board::MOVE_ACTION);
    QVERIFY(home->tap(at));
    QVERIFY(home->tapFooter(QStringLiteral("edit")));
    QVERIFY(panel()->isVisible());
}

void TestMarkerPanel::opensOnFirstTabAndEachTabShowsItsGroup_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("control");
    // An empty tab name means that nothing is tapped: the row checks the panel just as it opens.
    QTest::newRow("opening") << QString() << "colorGroup"
                             << "markerColor";
    QTest::newRow("number and name") << "textGroupTab"
                                     << "textGroup"
                                     << "numberText";
    QTest::newRow("shape") << "typeGroupTab"
                           << "typeGroup"
                           << "pieceType";
    QTest::newRow("team") << "teamGroupTab"
                          << "teamGroup"
                          << "team";
    // Colour is also the opening tab, so this row has a meaning only because the test moves to the
    // team tab first.
    QTest::newRow("back to colour") << "colorGroupTab"
                                    << "colorGroup"
                                    << "markerColor";
}

void TestMarkerPanel::opensOnFirstTabAndEachTabShowsItsGroup()
{
    QFETCH(QString, tab);
    QFETCH(QString, shown);
    QFETCH(QString, control);
    useMarkerTool();
    QVERIFY(panel()->isVisible());
    // Leave the panel on another tab first, so that the row proves the tap's effect.
    if (!tab.isEmpty()) {
        // The detour goes to the team tab, except for the team row, which starts from the shape
        // tab. The starting tab thus always differs from the one under test.
        QVERIFY(home->click(panelMember<QWidget>(tab == "teamGroupTab"
                                                     ? QStringLiteral("typeGroupTab")
                                                     : QStringLiteral("teamGroupTab"))));
        QVERIFY(home->click(panelMember<QWidget>(tab)));
    }
    // Compares all four groups, so a group left showing beside the right one fails as well as a
    // missing one.
    for (const QString group : { "colorGroup", "textGroup", "typeGroup", "teamGroup" })
        QCOMPARE(panelMember<QWidget>(group)->isVisible(), group == shown);
    QVERIFY(panelMember<QWidget>(control)->isVisible());
}

void TestMarkerPanel::choicesBeforeTouchGoIntoNextMarker_data()
{
    QTest::addColumn<QVariant>("color");
    QTest::addColumn<QString>("pieceType");
    // No choice made: the panel's starting look.
    QTest::newRow("start") << QVariant() << QString();
    // The column is a QVariant so that an invalid value can stand for "no colour chosen"; black is
    // 0 and could not be told apart from an unset number.
    QTest::newRow("blue star") << QVariant(BLUE) << "star";
    QTest::newRow("yellow upside-down triangle") << QVariant(YELLOW) << "triangle2";
}

void TestMarkerPanel::choicesBeforeTouchGoIntoNextMarker()
{
    QFETCH(QVariant, color);
    QFETCH(QString, pieceType);
    useMarkerTool();
    if (color.isValid())
        QVERIFY(choose("markerColor", color));
    if (!pieceType.isEmpty())
        QVERIFY(choose("pieceType", pieceType));
    // With no marker selected, a choice only sets up the next marker and must not enter the undo
    // history.
    QCOMPARE(steps(), 0);

    const QPointF at = fieldPoint(0.5, 0.3);
    MarkerFrame *marker = placeMarker(at);
    QVERIFY(marker);
    // Where the row made no choice, the expected value is the panel's start: RED here, "piece" for
    // the shape below.
    QCOMPARE(marker->getProperty("color").toUInt(), color.isValid() ? color.toUInt() : RED);
    QCOMPARE(marker->getProperty("pieceType").toString(),
             pieceType.isEmpty() ? QStringLiteral("piece") : pieceType);
    QCOMPARE(marker->getProperty("transparent").toString(), QStringLiteral("off"));
    QCOMPARE(marker->getProperty("display").toString(), QStringLiteral("on"));
    QCOMPARE(marker->getProperty("team").toString(), QStringLiteral("home"));
    // Place 8 is the one below the marker, as in the rows of namePlacesSitWhereNameLands_data().
    QCOMPARE(marker->getProperty("position").toInt(), 8);

    // The touch is one addition: undoing it takes the marker away, nothing else is left.
    QCOMPARE(steps(), 1);
    home->board().undo();
    home->settle();
    QVERIFY(home->board().getMarkerList("home").isEmpty());
    QCOMPARE(steps(), 0);
}

void TestMarkerPanel::colourOnPlacedMarkerIsOneStepAndCarriesOn()
{
    MarkerFrame *first = placeMarker(fieldPoint(0.3, 0.3));
    QVERIFY(first);
    QCOMPARE(steps(), 1);
    // The marker just placed is still selected, so this choice both recolours it and becomes the
    // colour of the next marker.
    QVERIFY(choose("markerColor", BLUE));
    QCOMPARE(first->getProperty("color").toUInt(), BLUE);
    QCOMPARE(steps(), 2);

    MarkerFrame *second = placeMarker(fieldPoint(0.7, 0.3));
    QVERIFY(second && second != first);
    QCOMPARE(second->getProperty("color").toUInt(), BLUE);
    // The history now holds first marker, blue, second marker. The second marker brings its colour
    // with it, so it counts as one step and not two.
    QCOMPARE(steps(), 3);

    // The first undo removes the second marker, the next one reverts the colour choice. That
    // leaves the first marker in its starting red.
    home->board().undo();
    home->board().undo();
    home->settle();
    QCOMPARE(first->getProperty("color").toUInt(), RED);
}

void TestMarkerPanel::unofferedColourLeavesColourChoice()
{
    const QPointF at = fieldPoint(0.5, 0.3);
    MarkerFrame *marker = placeMarker(at);
    QVERIFY(marker);
    // Written straight to the marker, since the panel cannot be used to choose a colour it does
    // not offer.
    marker->setProperty("color", 0x123456u);
    marker->setProperty("pieceType", "star");
    // Green differs from the starting red, so the check at the end can tell a colour that was kept
    // from one that fell back to the start.
    QVERIFY(choose("markerColor", GREEN));
    QCOMPARE(marker->getProperty("color").toUInt(), GREEN);
    marker->setProperty("color", 0x123456u);

    selectInMove(at);
    // QCOMPARE wants both sides to have the same type, hence the cast to the base class.
    QCOMPARE(home->board().selectedFrame(), static_cast<IFrame *>(marker));
    // The star proves that the panel did read the selected marker. Without it, a panel that never
    // refreshed would also still show green.
    QCOMPARE(shownValue("pieceType").toString(), QStringLiteral("star"));
    QCOMPARE(shownValue("markerColor").toUInt(), GREEN);
    // Showing the marker in the panel must not write the panel's green back into it.
    QCOMPARE(marker->getProperty("color").toUInt(), 0x123456u);
}

void TestMarkerPanel::choiceOnSelectedMarkerIsOneStepUndoneInPanel_data()
{
    QTest::addColumn<QString>("group");
    // The marker's property behind the group. The names differ for colour ("markerColor" and
    // "color") and for the name's place ("namePosition" and "position").
    QTest::addColumn<QString>("key");
    // Must be the value a newly placed marker has, because the test first chooses it again and
    // expects no step.
    QTest::addColumn<QVariant>("start");
    QTest::addColumn<QVariant>("chosen");
    QTest::newRow("colour") << "markerColor"
                            << "color" << QVariant(RED) << QVariant(YELLOW);
    QTest::newRow("shape") << "pieceType"
                           << "pieceType" << QVariant("piece") << QVariant("lozenge");
    QTest::newRow("see-through") << "transparent"
                                 << "transparent" << QVariant("off") << QVariant("on");
    QTest::newRow("name place") << "namePosition"
                                << "position" << QVariant(8) << QVariant(3);
    QTest::newRow("team") << "team"
                          << "team" << QVariant("home") << QVariant("away");
}

void TestMarkerPanel::choiceOnSelectedMarkerIsOneStepUndoneInPanel()
{
    QFETCH(QString, group);
    QFETCH(QString, key);
    QFETCH(QVariant, start);
    QFETCH(QVariant, chosen);
    const QPointF at = fieldPoint(0.5, 0.3);
    MarkerFrame *marker = placeMarker(at);
    QVERIFY(marker);
    selectInMove(at);
    // Counted after the marker is placed and selected, so that only the choices below make a
    // difference.
    const int before = steps();

    // The value the marker already has records nothing.
    QVERIFY(choose(group, start));
    QCOMPARE(steps(), before);

    QVERIFY(choose(group, chosen));
    QVERIFY(ControlBase::valuesEqual(marker->getProperty(key), chosen));
    QCOMPARE(steps(), before + 1);

    home->board().undo();
    home->settle();
    QVERIFY(ControlBase::valuesEqual(marker->getProperty(key), start));
    // The panel stays open through undo and redo, so its checked button has to follow the marker
    // without being opened again.
    QVERIFY(ControlBase::valuesEqual(shownValue(group), start));
    home->board().redo();
    home->settle();
    QVERIFY(ControlBase::valuesEqual(shownValue(group), chosen));
}

// Its pointer must not stay behind on empty grass; undo brings the player back, not selected.
void TestMarkerPanel::hidingTheSelectedMarkerLetsGoOfIt()
{
    const QPointF at = fieldPoint(0.5, 0.3);
    MarkerFrame *marker = placeMarker(at);
    QVERIFY(marker);
    selectInMove(at);
    const int before = steps();

    QVERIFY(choose("display", "off"));
    QCOMPARE(marker->getProperty("display").toString(), QStringLiteral("off"));
    // Hiding ends the selection too, but both belong to the single step counted below.
    QCOMPARE(home->board().selectedFrame(), nullptr);
    QVERIFY(!marker->companions().first()->isVisible());
    QCOMPARE(steps(), before + 1);

    home->board().undo();
    home->settle();
    QCOMPARE(marker->getProperty("display").toString(), QStringLiteral("on"));
    QCOMPARE(home->board().selectedFrame(), nullptr);
    home->board().redo();
    QCOMPARE(marker->getProperty("display").toString(), QStringLiteral("off"));
}

void TestMarkerPanel::ballLeavesTeamAndHidesLabel()
{
    MarkerFrame *marker = placeMarker(fieldPoint(0.5, 0.3));
    QVERIFY(marker);
    QVERIFY(home->board().getMarkerList("home").contains(marker));
    QVERIFY(marker->label()->isVisible());

    QVERIFY(choose("pieceType", "ball"));
    home->settle();
    QCOMPARE(marker->getProperty("pieceType").toString(), QStringLiteral("ball"));
    QVERIFY(!home->board().getMarkerList("home").contains(marker));
    QVERIFY(!home->board().getMarkerList("away").contains(marker));
    QVERIFY(!marker->label()->isVisible());
    // One step for the placing and one for the ball. Leaving the team list and hiding the label
    // are part of the choice and add no steps of their own.
    QCOMPARE(steps(), 2);
}

void TestMarkerPanel::numberAndNameOpenEditor_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("keyboard");
    QTest::newRow("tap on the number") << "numberText" << false;
    QTest::newRow("tap on the name") << "nameText" << false;
    QTest::newRow("tap on the button") << "textEditButton" << false;
    QTest::newRow("space on the button") << "textEditButton" << true;
}

void TestMarkerPanel::numberAndNameOpenEditor()
{
    QFETCH(QString, control);
    QFETCH(bool, keyboard);
    QVERIFY(placeMarker(fieldPoint(0.5, 0.3)));
    QVERIFY(home->click(panelMember<QWidget>("textGroupTab")));
    // Searched from the home and not with panelMember(), because the editor is not looked for
    // among the panel's own controls. It exists from the start and is only hidden.
    QWidget *editor = home->find("portraitTextEdit");
    QVERIFY(editor && !editor->isVisible());
    QWidget *target = panelMember<QWidget>(control);
    QVERIFY(target);
    if (keyboard) {
        // The key goes to the button itself, so this row covers opening the editor without a
        // pointer.
        target->setFocus(Qt::TabFocusReason);
        QTest::keyClick(target, Qt::Key_Space);
        home->settle();
    } else {
        QVERIFY(home->click(target));
    }
    QVERIFY(editor->isVisible());
}

void TestMarkerPanel::labelsFollowOnlyWhatEditorSet()
{
    MarkerFrame *marker = placeMarker(fieldPoint(0.3, 0.3));
    QVERIFY(marker);
    QVERIFY(home->click(panelMember<QWidget>("textGroupTab")));
    QVERIFY(home->click(panelMember<QWidget>("textCard")));
    QWidget *editor = home->find("portraitTextEdit");
    QVERIFY(editor->isVisible());
    // The editor has inputs called "numberText" and "nameText" too. These are the panel's labels,
    // and the inputs are fetched from the editor further down.
    auto *number = panelMember<QLabel>("numberText");
    auto *name = panelMember<QLabel>("nameText");
    QCOMPARE(number->text(), QString());
    QCOMPARE(name->text(), QString());

    // Typing changes nothing in the panel; the editor's OK does.
    auto *typedNumber = editor->findChild<QPlainTextEdit *>("numberText");
    auto *typedName = editor->findChild<QPlainTextEdit *>("nameText");
    QVERIFY(typedNumber && typedName);
    QTest::keyClicks(typedNumber, "10");
    // The tag in the name is deliberate: a label that guesses its format could take such text for
    // markup.
    QTest::keyClicks(typedName, "Ken <b>");
    home->settle();
    QCOMPARE(number->text(), QString());
    QCOMPARE(name->text(), QString());
    QVERIFY(home->click(editor->findChild<QWidget *>("markerOk")));
    QVERIFY(!editor->isVisible());
    QCOMPARE(number->text(), QStringLiteral("10"));
    QCOMPARE(name->text(), QStringLiteral("Ken <b>"));
    // text() returns the string as it was set, however it is drawn, so the format has to be
    // checked separately.
    QCOMPARE(name->textFormat(), Qt::PlainText);

    // The next marker copies the shown number and name.
    MarkerFrame *next = placeMarker(fieldPoint(0.7, 0.3));
    QVERIFY(next && next != marker);
    QCOMPARE(next->getProperty("number").toString(), QStringLiteral("10"));
    QCOMPARE(next->getProperty("playerName").toString(), QStringLiteral("Ken <b>"));
}

void TestMarkerPanel::namePlacesSitWhereNameLands_data()
{
    QTest::addColumn<int>("place");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    // Places count along the rows of a 3 x 3 grid: place = (row + 1) * 3 + (column + 1) + 1. For
    // column 1 and row 0 that is 3 + 2 + 1 = 6. Place 5 is the centre the others are measured
    // from, so it has no row.
    QTest::newRow("1 above left") << 1 << -1 << -1;
    QTest::newRow("2 above") << 2 << 0 << -1;
    QTest::newRow("3 above right") << 3 << 1 << -1;
    QTest::newRow("4 left") << 4 << -1 << 0;
    QTest::newRow("6 right") << 6 << 1 << 0;
    QTest::newRow("7 below left") << 7 << -1 << 1;
    QTest::newRow("8 below") << 8 << 0 << 1;
    QTest::newRow("9 below right") << 9 << 1 << 1;
}

void TestMarkerPanel::namePlacesSitWhereNameLands()
{
    QFETCH(int, place);
    QFETCH(int, column);
    QFETCH(int, row);
    useMarkerTool();
    QVERIFY(home->click(panelMember<QWidget>("textGroupTab")));
    auto *buttons = panelMember<QWidget>("positionButtons");
    QVERIFY(buttons && buttons->isVisible());
    ChoiceButton *centre = panelChoice("namePosition", 5);
    ChoiceButton *button = panelChoice("namePosition", place);
    // Also a precondition of mapTo() below, which needs the target to be an ancestor of the
    // button.
    QVERIFY(buttons->isAncestorOf(button));
    const QPoint offset = button->mapTo(buttons, button->rect().center())
        - centre->mapTo(buttons, centre->rect().center());
    // Reduces a distance to its direction: 40 gives 1, -12 gives -1, 0 gives 0. An offset of (0,
    // -48) becomes column 0, row -1. A 0 needs the centres to line up to the pixel.
    const auto sign = [](int value) { return (value > 0) - (value < 0); };
    QCOMPARE(sign(offset.x()), column);
    QCOMPARE(sign(offset.y()), row);
}

void TestMarkerPanel::shapesDrawnInReadableColour_data()
{
    QTest::addColumn<quint32>("color");
    QTest::addColumn<quint32>("drawn");
    QTest::newRow("red reads on the tile") << RED << RED;
    QTest::newRow("yellow reads on the tile") << YELLOW << YELLOW;
    QTest::newRow("blue is too dark") << BLUE << INK;
    QTest::newRow("black is too dark") << BLACK << INK;
}

void TestMarkerPanel::shapesDrawnInReadableColour()
{
    QFETCH(quint32, color);
    QFETCH(quint32, drawn);
    useMarkerTool();
    // The colour is chosen on one tab and the shapes are on another, so the choice has to reach
    // buttons that are not showing.
    QVERIFY(choose("markerColor", color));
    QVERIFY(home->click(panelMember<QWidget>("typeGroupTab")));
    ChoiceButton *dot = panelChoice("pieceType", "dot");
    QVERIFY(dot && dot->isVisible());
    // The dot is a disc of the colour at the middle of its button.
    const QImage picture = dot->grab().toImage();
    // Uses the picture's own size, not the button's, since a grab on a high-density screen has
    // more pixels than the widget has units.
    const QColor middle = picture.pixelColor(picture.width() / 2, picture.height() / 2);
    // rgb() carries an opaque alpha in its top byte. The mask drops it: 0xFFFF0000 becomes
    // 0xFF0000, which equals RED.
    QCOMPARE(middle.rgb() & 0xFFFFFFu, drawn);
}

void TestMarkerPanel::everyChoiceHasItsOwnName_data()
{
    QTest::addColumn<QString>("lang");
    QTest::newRow("English") << "en";
    QTest::newRow("Japanese") << "ja";
}

void TestMarkerPanel::everyChoiceHasItsOwnName()
{
    QFETCH(QString, lang);
    // init() has already built an English home. It is replaced so that the panel is created anew
    // in the row's language.
    home.reset();
    Config::setLang(lang);
    home = std::make_unique<HomeFixture>();
    const QList<ChoiceButton *> all = panel()->findChildren<ChoiceButton *>();
    // The palette, 11 distinct shapes and the ball, 2 looks, 9 places, 2 displays, 2 teams.
    QCOMPARE(all.size(), int(Palette::colours().size()) + 12 + 2 + 9 + 2 + 2);
    QSet<QString> names;
    for (const ChoiceButton *button : all) {
        const QString name = button->accessibleName();
        QVERIFY2(!name.isEmpty(), qPrintable(button->objectName()));
        // Names must be unique across the whole panel and not only within a group, since someone
        // who hears just the name has no tab or heading to go by.
        QVERIFY2(!names.contains(name), qPrintable(name));
        names.insert(name);
        // True when the whole name is printable ASCII, from space to tilde. An English name must
        // match, and a Japanese one must hold at least one other character, so a text left
        // untranslated fails in that row.
        const bool english = name.contains(QRegularExpression("^[ -~]+$"));
        QVERIFY2(english == (lang == "en"), qPrintable(name));
    }
    QVERIFY(names.contains(lang == "en" ? "Shape star" : "形 星"));
    QVERIFY(names.contains(lang == "en" ? "Name below" : "名前 下"));
}

// The class with Q_OBJECT is declared in this source file, so its generated moc file has to be
// included here, after the declaration.
QTEST_MAIN(TestMarkerPanel)
#include "tst_markerpanel.moc"
