// The team panel as a coach feels it: a tap on a team colour and a marker placed while the
// panel is open, each through to the repaint, beside the same work with the panel closed and a
// bare repaint of the panel; and its "Remove team" tap on a hostile board of thousands of players.
#include "BenchApp.h"
#include "PhoneBoard.h"
#include "pitchnote/Config.h"
#include "pitchnote/DocumentText.h"
#include "pitchnote/Util.h"
#include "pitchnote/boards/Board.h"
#include "pitchnote/frames/MarkerFrame.h"
#include "pitchnote/portraits/MarkerList.h"
#include "pitchnote/portraits/Palette.h"
#include "pitchnote/views/HomeView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <memory>

using namespace pitchnote;
using bench::fingerOn;
using bench::PaintCounter;
using bench::sent;
using boards::Board;
using portraits::Palette;

namespace {

constexpr int PLAYERS_PER_TEAM = 22;
const QPointF NEW_MARKER_AT(330, 520);

// The home screen at a phone's size with 22 players a team, named and numbered.
struct Screen
{
    Screen()
    {
        view = std::make_unique<views::HomeView>();
        view->resize(390, 844);
        view->show();
        QApplication::processEvents();
        board = view->findChild<Board *>(QStringLiteral("board"));
        testing::BoardPointer finger = fingerOn(*board);
        for (int index = 0; index < 2 * PLAYERS_PER_TEAM; ++index) {
            // Choosing the tool again lets go of the last marker, so the press places one.
            board->changeAction(Board::MARKER_ACTION);
            const QPointF at(60 + (index % 8) * 70, 100 + (index / 8) * 140);
            sent(finger.press(at));
            frames::IFrame *marker = board->selectedFrame();
            marker->setProperty(QStringLiteral("team"), index % 2 ? "away" : "home");
            marker->setProperty(QStringLiteral("number"), QString::number(index / 2 + 1));
            marker->setProperty(QStringLiteral("playerName"), QStringLiteral("Player"));
            sent(finger.release(at));
        }
        board->changeAction(Board::MOVE_ACTION);
        board->validateNow();
        QApplication::processEvents();
    }

    void openTeamPanel() { button(QStringLiteral("teamEntry"))->click(); }
    void closePanels() { button(QStringLiteral("homeEntry"))->click(); }
    QAbstractButton *button(const QString &name) const
    {
        return view->findChild<QAbstractButton *>(name);
    }
    QWidget *panel() const { return view->findChild<QWidget *>(QStringLiteral("portraitTeam")); }

    // What the event loop does after the tap: the passes, then the paints of the window.
    void settle(const PaintCounter &counter) const
    {
        board->validateNow();
        bench::settle(counter);
    }

    std::unique_ptr<views::HomeView> view;
    Board *board = nullptr;
};

Screen &screen()
{
    return bench::shared<Screen>([] { return std::make_unique<Screen>(); });
}

void BM_PanelRepaintBaseline(benchmark::State &state)
{
    Screen &home = screen();
    home.openTeamPanel();
    QApplication::processEvents();
    for (auto _ : state)
        home.panel()->repaint();
    home.closePanels();
}
BENCHMARK(BM_PanelRepaintBaseline)->Unit(benchmark::kMicrosecond);

// Alternates two colours so that every tap recolours the whole team and records a step.
void BM_TeamColourTap(benchmark::State &state)
{
    Screen &home = screen();
    home.openTeamPanel();
    home.button(QStringLiteral("colorGroupTab"))->click();
    QApplication::processEvents();
    const PaintCounter counter(home.board->viewport());
    QAbstractButton *colours[] = {
        home.button(QStringLiteral("teamColor:%1").arg(Palette::BLUE)),
        home.button(QStringLiteral("teamColor:%1").arg(Palette::RED)),
    };
    int tap = 0;
    for (auto _ : state) {
        colours[tap++ % 2]->click();
        home.settle(counter);
    }
    home.button(QStringLiteral("homeGroupTab"))->click();
    home.closePanels();
}
BENCHMARK(BM_TeamColourTap)->Unit(benchmark::kMicrosecond);

// A marker placed with the marker tool and taken back with undo, through to the repaint; with
// the panel open both lists follow each, with it closed (phone target) they do nothing.
void placeAndUndo(benchmark::State &state, bool panelOpen)
{
    Screen &home = screen();
    if (panelOpen)
        home.openTeamPanel();
    QApplication::processEvents();
    const PaintCounter counter(home.board->viewport());
    testing::BoardPointer finger = fingerOn(*home.board);
    for (auto _ : state) {
        home.board->changeAction(Board::MARKER_ACTION);
        sent(finger.press(NEW_MARKER_AT));
        sent(finger.release(NEW_MARKER_AT));
        home.board->changeAction(Board::MOVE_ACTION);
        home.settle(counter);
        home.board->undo();
        home.settle(counter);
    }
    state.counters["homeRows"] = double(
        home.view->findChild<portraits::MarkerList *>(QStringLiteral("homeList"))->count());
    home.closePanels();
}

void BM_MarkerPlacedPanelClosed(benchmark::State &state)
{
    placeAndUndo(state, false);
}
BENCHMARK(BM_MarkerPlacedPanelClosed)->Unit(benchmark::kMicrosecond);

void BM_MarkerPlacedPanelOpen(benchmark::State &state)
{
    placeAndUndo(state, true);
}
BENCHMARK(BM_MarkerPlacedPanelOpen)->Unit(benchmark::kMicrosecond);

// `players` markers, every tenth of the away team and the rest of the home team, read from a
// document.
void loadTeam(Board &board, int players)
{
    QByteArray text = "<data layout=\"vertical\" size=\"full\" field=\"football1\">";
    for (int index = 0; index < players; ++index) {
        const QByteArray team = index % 10 == 9 ? "away" : "home";
        text += "<object type=\"marker\" x=\"" + QByteArray::number(60 + index % 680) + "\" y=\""
            + QByteArray::number(60 + index / 680 % 1030)
            + "\"><number>1</number><name>Player</name><color>255</color>"
              "<pieceType>piece</pieceType><position>8</position><transparent>false"
              "</transparent><team>"
            + team + "</team><visible>true</visible></object>";
    }
    text += "</data>";
    pugi::xml_document document;
    DocumentText::read(text, document);
    board.setData(document);
    board.validateNow();
}

// The tap through to the repaint, with the panel open: every player taken out is announced, and
// the lists follow once for all of them. The undo between rounds is not timed.
void BM_RemoveTeamTap(benchmark::State &state)
{
    auto view = std::make_unique<views::HomeView>();
    view->resize(390, 844);
    view->show();
    auto *board = view->findChild<Board *>(QStringLiteral("board"));
    loadTeam(*board, int(state.range(0)));
    view->findChild<QAbstractButton *>(QStringLiteral("teamEntry"))->click();
    QApplication::processEvents();
    auto *remove = view->findChild<QAbstractButton *>(QStringLiteral("homeRemoveButton"));
    for (auto _ : state) {
        remove->click();
        board->validateNow();
        QApplication::processEvents();
        state.PauseTiming();
        board->undo();
        board->validateNow();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RemoveTeamTap)
    ->ArgName("players")
    ->Arg(1000)
    ->Arg(4000)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The team file tab makes its storage folder under the home folder: not the user's.
    const QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    return pitchnote::bench::runBenchmarks(argc, argv, [] {
        Util::installFonts();
        Config::setTarget(QStringLiteral("mobile"));
    });
}
