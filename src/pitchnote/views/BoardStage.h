#pragma once

#include <QList>
#include <QPointer>
#include <QRegion>
#include <QWidget>

namespace pitchnote::boards {
class Board;
}

namespace pitchnote::views {

// The space between header and footer: the board centred at its own proportions, the wall over
// it, and the panels over both.
class BoardStage : public QWidget
{
    Q_OBJECT

public:
    // Share of the stage's height that a footer panel takes at least.
    static constexpr double SHEET_SHARE = 0.5;
    // The strip of the wall that a tall panel leaves above it, where its close hint stands.
    static constexpr int WALL_REACH = 56;

    explicit BoardStage(QWidget *parent = nullptr);

    // Each of these makes the widget a child of the stage, stacked above the ones before.
    void setBoard(boards::Board *board);
    // A bar along the stage's bottom edge, under the board: the board keeps clear of its strip
    // of reserved height, and what the bar shows beyond the strip lies over the board.
    void setStepBar(QWidget *bar, int reserved);
    void setWall(QWidget *wall);
    // A panel over the board: full width, along the bottom edge, so that the wall above it stays
    // in reach.
    void addSheet(QWidget *panel);
    // A panel over the whole stage, above the sheets.
    void addCover(QWidget *panel);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void adopt(QWidget *child);
    void placeChildren();
    void placeSheet(QWidget *panel);
    void centreBoard();
    // The height left to the board above the bar's strip.
    int boardRoom() const;
    // What an open sheet covers whole is left out of the board and the wall, so opening one
    // paints neither under it.
    void coverUnderSheets();

    QPointer<boards::Board> _board;
    QPointer<QWidget> _wall;
    QPointer<QWidget> _stepBar;
    int _reserved = 0;
    QList<QPointer<QWidget>> _sheets;
    QList<QPointer<QWidget>> _covers;
    // What the open sheets cover whole, in the stage's coordinates.
    QRegion _covered;
};

} // namespace pitchnote::views
