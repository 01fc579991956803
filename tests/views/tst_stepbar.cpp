// The step bar on the home screen as the app builds it: the bar shows once a board has a second
// step, its named controls do the step operations (each taken back whole by the header's undo),
// it speaks both languages to the eye and to assistive tools, Tab reaches it, and the play runs
// on the board itself: pausing, a press on the board and a scrub's release all land on a step
// with the board exactly as that step is.

#include "support/HomeFixture.h"

#include "pitchnote/Config.h"
#include "pitchnote/DocumentText.h"
#include "pitchnote/boards/Board.h"
#include "pitchnote/boards/BoardPlayback.h"
#include "pitchnote/boards/FrameLayer.h"
#include "pitchnote/boards/FreeLayer.h"
#include "pitchnote/boards/Layer.h"
#include "pitchnote/commands/CommandInvoker.h"
#include "pitchnote/frames/FrameBase.h"
#include "pitchnote/views/StepBar.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QSlider>
#include <QTest>
#include <QWindow>

#include <pugixml.hpp>

#include <functional>
#include <memory>

using namespace pitchnote;
using boards::Board;
using boards::BoardPlayback;
using testing::HomeFixture;

namespace {

const QPointF PLAYER { 200, 300 };
const QPointF PLAYER_RUN { 320, 560 };
const QPointF OTHER { 500, 700 };
// Far from both players: a press there reaches the board itself.
const QPointF EMPTY { 600, 150 };

const char *TWO_PLAYERS = R"(<data field="football1" layout="vertical" size="full">
  <object type="marker" x="200" y="300"><number>7</number><team>home</team></object>
  <object type="marker" x="500" y="700"><number>4</number><team>away</team></object>
</data>)";

QByteArray textOf(Board &board)
{
    return DocumentText::write(*board.getData());
}

boards::FrameLayer &markers(Board &board)
{
    return *board.layer()->frameLayer(Board::MARKER_LAYER);
}

frames::FrameBase *playerAt(Board &board, const QPointF &at)
{
    boards::FrameLayer &layer = markers(board);
    for (int index = 0; index < layer.count(); ++index) {
        if (QLineF(layer.frameAt(index)->point(), at).length() < 1)
            return layer.frameAt(index);
    }
    return nullptr;
}

QString accessibleName(QWidget *widget)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

bool isShown(HomeFixture &home, const QString &name)
{
    QWidget *widget = home.find(name);
    return widget && widget->isVisible();
}

// A board of two players in two steps, made as a coach does: the players read from a slot,
// "Add step" on the bar, the home player run down the field on the board.
bool makeRun(HomeFixture &home)
{
    pugi::xml_document document;
    document.load_string(TWO_PLAYERS);
    home.board().setData(document);
    home.settle();
    return home.click(QStringLiteral("stepAdd"))
        && home.drag(PLAYER, { PLAYER + QPointF(20, 40), PLAYER_RUN });
}

bool openMore(HomeFixture &home)
{
    return isShown(home, QStringLiteral("stepMore"))
        || home.click(QStringLiteral("stepMoreButton"));
}

// A drag along the play's track, from one share of its width to another.
void scrub(QSlider *track, double from, double to, bool release)
{
    QWindow *window = track->window()->windowHandle();
    const auto at = [track](double share) {
        return track->mapTo(track->window(),
                            QPoint(int(track->width() * share), track->height() / 2));
    };
    QTest::mousePress(window, Qt::LeftButton, {}, at(from));
    QTest::mouseMove(window, at((from + to) / 2));
    QTest::mouseMove(window, at(to));
    if (release)
        QTest::mouseRelease(window, Qt::LeftButton, {}, at(to));
}

} // namespace

class TestStepBar : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void barShowsOnceThereAreTwoSteps();
    void namedControlsDoStepOperationsAndUndoWhole_data();
    void namedControlsDoStepOperationsAndUndoWhole();
    void speaksBothLanguages_data();
    void speaksBothLanguages();
    void tabReachesEveryControl();
    void playMovesThePlayerAndPauseLandsOnAStep_data();
    void playMovesThePlayerAndPauseLandsOnAStep();
    void pressOnBoardPausesAndDoesNothingElse();
    void documentReadMidPlayIsTheBoardAsItsStepsAre();
    void undoMidPlayTakesBackTheCoachsLastStep();
    void scrubShowsTheMomentAndReleaseLands();
    void playToTheEndStopsOnTheLastStep();
    void loopingPlayStartsOverAndKeepsItsPlaceThroughASpeedChange();
    void aDrawingTheStepsShareIsNeverDrawnAgain();
    void screenClosesMidPlay();
};

void TestStepBar::init()
{
    Config::setLang(QStringLiteral("en"));
    Config::setTarget(QStringLiteral("desktop"));
}

void TestStepBar::cleanup()
{
    Config::setLang(QStringLiteral("en"));
    Config::setTarget(QStringLiteral("mobile"));
}

void TestStepBar::barShowsOnceThereAreTwoSteps()
{
    HomeFixture home;
    QVERIFY(isShown(home, QStringLiteral("stepAdd")));
    QVERIFY(!isShown(home, QStringLiteral("stepControls")));
    QVERIFY(!isShown(home, QStringLiteral("stepTrack")));

    QVERIFY(home.click(QStringLiteral("stepAdd")));
    QVERIFY(isShown(home, QStringLiteral("stepControls")));
    QCOMPARE(home.find<QLabel>(QStringLiteral("stepLabel"))->text(), QStringLiteral("Step 2 / 2"));
    QCOMPARE(home.find<QLabel>(QStringLiteral("stepTimes"))->text(),
             QStringLiteral("Hold 1s · Move 2s"));
    QVERIFY(!home.find(QStringLiteral("stepNext"))->isEnabled());

    QVERIFY(home.click(QStringLiteral("stepPrevious")));
    QCOMPARE(home.find<QLabel>(QStringLiteral("stepLabel"))->text(), QStringLiteral("Step 1 / 2"));

    // Undo takes back the go-to, then the step itself: one step again, the bar gone.
    QVERIFY(home.click(QStringLiteral("undoCaption")));
    QVERIFY(home.click(QStringLiteral("undoCaption")));
    QCOMPARE(home.board().stepCount(), 1);
    QVERIFY(!isShown(home, QStringLiteral("stepControls")));
    QVERIFY(isShown(home, QStringLiteral("stepAdd")));
}

void TestStepBar::namedControlsDoStepOperationsAndUndoWhole_data()
{
    using Check = std::function<bool(Board &)>;
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("inMore");
    QTest::addColumn<Check>("done");

    // The bar starts on step 2 of 3.
    QTest::newRow("previous") << "stepPrevious" << false
                              << Check([](Board &board) { return board.currentStep() == 0; });
    QTest::newRow("next") << "stepNext" << false
                          << Check([](Board &board) { return board.currentStep() == 2; });
    QTest::newRow("add") << "stepAdd" << false << Check([](Board &board) {
        return board.stepCount() == 4 && board.currentStep() == 2;
    });
    QTest::newRow("earlier") << "stepEarlier" << true << Check([](Board &board) {
        return board.currentStep() == 0 && playerAt(board, PLAYER_RUN);
    });
    QTest::newRow("later") << "stepLater" << true << Check([](Board &board) {
        return board.currentStep() == 2 && playerAt(board, PLAYER_RUN);
    });
    QTest::newRow("remove") << "stepRemove" << true << Check([](Board &board) {
        return board.stepCount() == 2 && board.currentStep() == 1 && playerAt(board, PLAYER);
    });
    QTest::newRow("longer hold") << "stepHoldLonger" << true << Check([](Board &board) {
        return board.stepTiming().hold(1) == 1.5 && board.stepTiming().move(1) == 2;
    });
    QTest::newRow("shorter move") << "stepMoveShorter" << true << Check([](Board &board) {
        return board.stepTiming().hold(1) == 1 && board.stepTiming().move(1) == 1.5;
    });
    QTest::newRow("speed") << "stepSpeed:2" << true
                           << Check([](Board &board) { return board.stepTiming().speed() == 2; });
    QTest::newRow("loop") << "stepLoop" << true
                          << Check([](Board &board) { return board.stepTiming().loops(); });
}

void TestStepBar::namedControlsDoStepOperationsAndUndoWhole()
{
    using Check = std::function<bool(Board &)>;
    QFETCH(QString, control);
    QFETCH(bool, inMore);
    QFETCH(Check, done);
    HomeFixture home;
    QVERIFY(makeRun(home));
    // A third step with the player back home, then step 2 shown.
    QVERIFY(home.click(QStringLiteral("stepAdd")));
    QVERIFY(home.drag(PLAYER_RUN, { PLAYER_RUN - QPointF(20, 40), PLAYER }));
    QVERIFY(home.click(QStringLiteral("stepPrevious")));
    QCOMPARE(home.board().currentStep(), 1);
    if (inMore)
        QVERIFY(openMore(home));

    Board &board = home.board();
    const QByteArray before = textOf(board);
    const int undoable = board.layer()->commandInvoker().undoCount();
    QVERIFY(home.click(control));
    QVERIFY(done(board));
    QCOMPARE(board.layer()->commandInvoker().undoCount(), undoable + 1);
    QCOMPARE(home.find<QLabel>(QStringLiteral("stepLabel"))->text(),
             views::StepBar::stepText(board.currentStep(), board.stepCount()));

    QVERIFY(home.click(QStringLiteral("undoCaption")));
    QCOMPARE(textOf(board), before);
    QCOMPARE(board.currentStep(), 1);
    QCOMPARE(home.find<QLabel>(QStringLiteral("stepLabel"))->text(), QStringLiteral("Step 2 / 3"));
}

void TestStepBar::speaksBothLanguages_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("play");
    QTest::addColumn<QString>("add");
    QTest::addColumn<QString>("track");
    QTest::addColumn<QString>("loop");
    QTest::newRow("en") << "en"
                        << "Step 2 / 2"
                        << "Play"
                        << "Add step"
                        << "Play position"
                        << "Loop";
    QTest::newRow("ja") << "ja"
                        << "ステップ 2 / 2"
                        << "再生"
                        << "ステップを追加"
                        << "再生位置"
                        << "繰り返し";
}

void TestStepBar::speaksBothLanguages()
{
    QFETCH(QString, lang);
    QFETCH(QString, label);
    QFETCH(QString, play);
    QFETCH(QString, add);
    QFETCH(QString, track);
    QFETCH(QString, loop);
    Config::setLang(lang);
    HomeFixture home;
    QCOMPARE(accessibleName(home.find(QStringLiteral("stepAdd"))), add);
    QVERIFY(home.click(QStringLiteral("stepAdd")));
    QVERIFY(openMore(home));
    QCOMPARE(home.find<QLabel>(QStringLiteral("stepLabel"))->text(), label);
    QCOMPARE(accessibleName(home.find(QStringLiteral("stepPlay"))), play);
    QCOMPARE(accessibleName(home.find(QStringLiteral("stepTrack"))), track);
    QCOMPARE(accessibleName(home.find(QStringLiteral("stepLoop"))), loop);
    // Every control of the bar has a name of its own in the language, none an English one in
    // Japanese.
    const QStringList english {
        "Previous step",     "Next step",       "Play",        "Pause",        "Add step",
        "More step options", "Shorter hold",    "Longer hold", "Shorter move", "Longer move",
        "Move step earlier", "Move step later", "Remove step", "Loop",         "Play position"
    };
    QWidget *bar = home.find(QStringLiteral("stepBar"));
    QStringList names;
    for (QWidget *control : bar->findChildren<QWidget *>()) {
        if (!control->isVisible() || control->focusPolicy() == Qt::NoFocus)
            continue;
        const QString name = accessibleName(control);
        QVERIFY2(!name.isEmpty(), qPrintable(control->objectName()));
        QVERIFY2(!names.contains(name), qPrintable(name));
        names.append(name);
        if (lang == QStringLiteral("ja"))
            QVERIFY2(!english.contains(name), qPrintable(name));
    }
    QCOMPARE(names.size(), 17);
}

void TestStepBar::tabReachesEveryControl()
{
    HomeFixture home;
    // Step 2 of 3: nothing on the bar is out of reach.
    QVERIFY(home.click(QStringLiteral("stepAdd")));
    QVERIFY(home.click(QStringLiteral("stepAdd")));
    QVERIFY(home.click(QStringLiteral("stepPrevious")));
    QVERIFY(openMore(home));
    QWidget &view = home.view();
    view.activateWindow();
    view.setFocus();
    QSet<QString> reached;
    for (int press = 0; press < 120; ++press) {
        QTest::keyClick(view.windowHandle(), Qt::Key_Tab);
        if (QWidget *focus = QApplication::focusWidget())
            reached.insert(focus->objectName());
    }
    for (const char *name :
         { "stepPrevious", "stepNext", "stepPlay", "stepAdd", "stepMoreButton", "stepTrack",
           "stepHoldShorter", "stepHoldLonger", "stepMoveShorter", "stepMoveLonger", "stepEarlier",
           "stepLater", "stepRemove", "stepSpeed:0.5", "stepSpeed:1", "stepSpeed:2", "stepLoop" })
        QVERIFY2(reached.contains(QString::fromLatin1(name)), name);

    // The keyboard works the control it reached: Space on "Add step" adds one.
    QWidget *add = home.find(QStringLiteral("stepAdd"));
    add->setFocus(Qt::TabFocusReason);
    QTest::keyClick(view.windowHandle(), Qt::Key_Space);
    home.settle();
    QCOMPARE(home.board().stepCount(), 4);
}

void TestStepBar::playMovesThePlayerAndPauseLandsOnAStep_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("pointer") << "desktop";
    QTest::newRow("touch") << "mobile";
}

void TestStepBar::playMovesThePlayerAndPauseLandsOnAStep()
{
    QFETCH(QString, target);
    HomeFixture home;
    QVERIFY(makeRun(home));
    Config::setTarget(target);
    Board &board = home.board();
    QVERIFY(home.click(QStringLiteral("stepPrevious")));
    const QByteArray steps = textOf(board);
    frames::FrameBase *player = playerAt(board, PLAYER);
    QVERIFY(player);

    QVERIFY(home.click(QStringLiteral("stepPlay")));
    QVERIFY(board.playback().playing());
    QCOMPARE(accessibleName(home.find(QStringLiteral("stepPlay"))), QStringLiteral("Pause"));
    // The hold of step 1 lasts a second, the move two: halfway through the move the player is
    // on his way.
    QTRY_VERIFY_WITH_TIMEOUT(board.playback().time() > 1.6, 5000);
    QVERIFY(board.playback().time() < 2.8);
    const QPointF shown = markers(board).frameAt(0)->point();
    QVERIFY(QLineF(shown, PLAYER).length() > 5);
    QVERIFY(QLineF(shown, PLAYER_RUN).length() > 5);

    QVERIFY(home.click(QStringLiteral("stepPlay")));
    QCOMPARE(board.playback().state(), BoardPlayback::State::Still);
    const int landed = board.currentStep();
    QVERIFY(landed == 0 || landed == 1);
    // The board is that step, exactly: its two players at their places, fully shown.
    QCOMPARE(markers(board).count(), 2);
    QVERIFY(playerAt(board, landed == 0 ? PLAYER : PLAYER_RUN));
    QVERIFY(playerAt(board, OTHER));
    for (int index = 0; index < 2; ++index)
        QCOMPARE(markers(board).frameAt(index)->opacity(), 1.0);
    QCOMPARE(home.find<QLabel>(QStringLiteral("stepLabel"))->text(),
             views::StepBar::stepText(landed, 2));
    // The play wrote nothing of its own: the steps are as they were.
    QCOMPARE(textOf(board), steps);
}

void TestStepBar::pressOnBoardPausesAndDoesNothingElse()
{
    HomeFixture home;
    QVERIFY(makeRun(home));
    Board &board = home.board();
    QVERIFY(home.click(QStringLiteral("stepPrevious")));
    const int undoable = board.layer()->commandInvoker().undoCount();
    QVERIFY(home.click(QStringLiteral("stepPlay")));
    QTRY_VERIFY_WITH_TIMEOUT(board.playback().time() > 0.3, 5000);
    // In the hold of step 1: a press on the other player stops the play there.
    QVERIFY(home.press(OTHER));
    QCOMPARE(board.playback().state(), BoardPlayback::State::Still);
    QVERIFY(home.move(OTHER + QPointF(60, 60)));
    QVERIFY(home.release(OTHER + QPointF(60, 60)));
    QCOMPARE(board.currentStep(), 0);
    QVERIFY(playerAt(board, OTHER));
    QVERIFY(playerAt(board, PLAYER));
    QVERIFY(!board.selectedFrame());
    QCOMPARE(board.layer()->commandInvoker().undoCount(), undoable);
}

void TestStepBar::documentReadMidPlayIsTheBoardAsItsStepsAre()
{
    HomeFixture home;
    QVERIFY(makeRun(home));
    Board &board = home.board();
    QVERIFY(home.click(QStringLiteral("stepPrevious")));
    const QByteArray steps = textOf(board);
    QVERIFY(home.click(QStringLiteral("stepPlay")));
    QTRY_VERIFY_WITH_TIMEOUT(board.playback().time() > 1.5, 5000);
    // The working board's write, or a share, in the middle of the move.
    QCOMPARE(textOf(board), steps);
    QVERIFY(board.playback().playing());
    const double before = board.playback().time();
    QTRY_VERIFY_WITH_TIMEOUT(board.playback().time() > before + 0.1, 5000);
    QVERIFY(!playerAt(board, PLAYER));
    board.playback().pause();
}

void TestStepBar::undoMidPlayTakesBackTheCoachsLastStep()
{
    HomeFixture home;
    QVERIFY(makeRun(home));
    Board &board = home.board();
    QVERIFY(home.click(QStringLiteral("stepPrevious")));
    const int undoable = board.layer()->commandInvoker().undoCount();
    QVERIFY(home.click(QStringLiteral("stepPlay")));
    // In the hold of step 2: a pause would land there, one step of its own.
    QTRY_VERIFY_WITH_TIMEOUT(board.playback().time() > 3.2, 8000);
    QVERIFY(home.click(QStringLiteral("undoCaption")));
    QCOMPARE(board.playback().state(), BoardPlayback::State::Still);
    // Undone is the coach's "previous", not a landing: step 2 again, and one step fewer.
    QCOMPARE(board.currentStep(), 1);
    QVERIFY(playerAt(board, PLAYER_RUN));
    QCOMPARE(board.layer()->commandInvoker().undoCount(), undoable - 1);
}

void TestStepBar::scrubShowsTheMomentAndReleaseLands()
{
    HomeFixture home;
    QVERIFY(makeRun(home));
    Board &board = home.board();
    QVERIFY(home.click(QStringLiteral("stepPrevious")));
    auto *track = home.find<QSlider>(QStringLiteral("stepTrack"));
    QVERIFY(track && track->isVisible());
    // Hold, move, hold: four seconds.
    QCOMPARE(track->maximum(), 4000);

    // Held halfway along the track: a moment of the move, the player between his places. The
    // play runs when the finger comes down; the scrub holds it.
    QVERIFY(home.click(QStringLiteral("stepPlay")));
    QVERIFY(board.playback().playing());
    scrub(track, 0.05, 0.6, false);
    QCOMPARE(board.playback().state(), BoardPlayback::State::Held);
    const double time = board.playback().time();
    QVERIFY2(time > 1.2 && time < 2.9, qPrintable(QString::number(time)));
    QTest::qWait(100);
    QCOMPARE(board.playback().time(), time);
    QVERIFY(!playerAt(board, PLAYER) && !playerAt(board, PLAYER_RUN));

    // Further on and let go past the move's middle: the next step, exactly.
    const QPoint end = track->mapTo(track->window(), QPoint(track->width() * 9 / 10, 5));
    QTest::mouseMove(track->window()->windowHandle(), end);
    QTest::mouseRelease(track->window()->windowHandle(), Qt::LeftButton, {}, end);
    home.settle();
    QCOMPARE(board.playback().state(), BoardPlayback::State::Still);
    QCOMPARE(board.currentStep(), 1);
    QVERIFY(playerAt(board, PLAYER_RUN));
    QCOMPARE(markers(board).count(), 2);
    QCOMPARE(home.find<QLabel>(QStringLiteral("stepLabel"))->text(), QStringLiteral("Step 2 / 2"));
    // The landing on another step is one step back.
    QVERIFY(home.click(QStringLiteral("undoCaption")));
    QCOMPARE(board.currentStep(), 0);
    QVERIFY(playerAt(board, PLAYER));
}

void TestStepBar::playToTheEndStopsOnTheLastStep()
{
    HomeFixture home;
    QVERIFY(makeRun(home));
    Board &board = home.board();
    QVERIFY(home.click(QStringLiteral("stepPrevious")));
    QVERIFY(openMore(home));
    QVERIFY(home.click(QStringLiteral("stepSpeed:2")));
    QVERIFY(home.click(QStringLiteral("stepPlay")));
    // Four seconds of play at twice the speed.
    QTRY_COMPARE_WITH_TIMEOUT(board.playback().state(), BoardPlayback::State::Still, 8000);
    QCOMPARE(board.currentStep(), 1);
    QVERIFY(playerAt(board, PLAYER_RUN));
    QCOMPARE(accessibleName(home.find(QStringLiteral("stepPlay"))), QStringLiteral("Play"));

    // Played again from the last step of a play that does not loop, it starts over.
    QVERIFY(home.click(QStringLiteral("stepPlay")));
    QVERIFY(board.playback().time() < 0.5);
    QCOMPARE(board.playback().position().step, 0);
    QVERIFY(playerAt(board, PLAYER));
    board.playback().pause();
}

void TestStepBar::loopingPlayStartsOverAndKeepsItsPlaceThroughASpeedChange()
{
    HomeFixture home;
    QVERIFY(makeRun(home));
    Board &board = home.board();
    QVERIFY(openMore(home));
    QVERIFY(home.click(QStringLiteral("stepLoop")));
    QVERIFY(home.click(QStringLiteral("stepSpeed:2")));
    // On the last step, a looping play starts from there and goes round to the first.
    QVERIFY(home.click(QStringLiteral("stepPlay")));
    QCOMPARE(board.playback().position().step, 1);
    QTRY_VERIFY_WITH_TIMEOUT(board.playback().position().step == 0
                                 && board.playback().position().phase
                                     == motion::PlayPosition::Phase::Moving,
                             8000);
    QVERIFY(board.playback().playing());
    // Half the speed in the middle of the move: the play goes on from the same moment of it.
    const motion::PlayPosition before = board.playback().position();
    QVERIFY(home.click(QStringLiteral("stepSpeed:1")));
    QVERIFY(board.playback().playing());
    QCOMPARE(board.stepTiming().speed(), 1.0);
    const motion::PlayPosition after = board.playback().position();
    QCOMPARE(after.step, before.step);
    QCOMPARE(after.phase, before.phase);
    QVERIFY(qAbs(after.fraction - before.fraction) < 0.2);
    home.board().playback().pause();
    QCOMPARE(board.playback().state(), BoardPlayback::State::Still);
}

void TestStepBar::aDrawingTheStepsShareIsNeverDrawnAgain()
{
    HomeFixture home;
    QVERIFY(makeRun(home));
    Board &board = home.board();
    // A stroke on step 2, then two copies of it: the first copy holds the strokes, the others
    // the drawing as one picture.
    QVERIFY(home.chooseTool(Board::FREE_ACTION));
    QVERIFY(home.drag({ 100, 500 }, { { 150, 540 }, { 220, 600 } }));
    QVERIFY(home.tapFooter(views::HomeView::HOME));
    QVERIFY(home.click(QStringLiteral("stepAdd")));
    QVERIFY(home.click(QStringLiteral("stepAdd")));
    QVERIFY(home.click(QStringLiteral("stepPrevious")));
    QVERIFY(home.click(QStringLiteral("stepPrevious")));
    QVERIFY(home.click(QStringLiteral("stepPrevious")));
    QCOMPARE(board.currentStep(), 0);
    auto *free = static_cast<boards::FreeLayer *>(board.layer()->frameLayer(Board::FREE_LAYER));
    const auto *track = home.find<QSlider>(QStringLiteral("stepTrack"));

    // Along the whole play: step 1 has no drawing, steps 2 to 4 the same one.
    board.playback().seek(board.stepTiming().startOf(1));
    home.settle();
    const int drawn = free->redrawCount();
    for (int at = track->maximum() * 3 / 10; at <= track->maximum(); at += 100) {
        board.playback().seek(at / 1000.0);
        home.settle();
    }
    QCOMPARE(free->redrawCount(), drawn);
    QVERIFY(!free->frames().isEmpty());
    board.playback().pause();
    QCOMPARE(board.currentStep(), 3);
}

void TestStepBar::screenClosesMidPlay()
{
    auto home = std::make_unique<HomeFixture>();
    QVERIFY(makeRun(*home));
    QVERIFY(home->click(QStringLiteral("stepPrevious")));
    QVERIFY(home->click(QStringLiteral("stepPlay")));
    QTRY_VERIFY_WITH_TIMEOUT(home->board().playback().time() > 1.5, 5000);
    // The board goes with the play's items on its layers, the bar still listening.
    home.reset();
    QCoreApplication::processEvents();
}

QTEST_MAIN(TestStepBar)
#include "tst_stepbar.moc"
