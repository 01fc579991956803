/*
 * Lays out the board and what lies around and over it by hand, without a layout object. The set
 * and add calls hand a child to adopt, which stacks it above the earlier ones, and placeChildren
 * gives the children their geometry again after a resize or a changed size hint. The event filter
 * covers the rest: it centres a board that has resized and places a sheet as it shows. Open sheets
 * are recorded in _covered, which paintEvent and the masks of board and wall leave out.
 */
#include "pitchnote/views/BoardStage.h"

#include "pitchnote/boards/Board.h"
#include "pitchnote/views/HomeStyle.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QResizeEvent>

#include <algorithm>

namespace pitchnote::views {

BoardStage::BoardStage(QWidget *parent)
    : QWidget(parent)
{
    // The stage paints all of itself but what a sheet covers: nothing is painted beneath it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void BoardStage::setBoard(boards::Board *board)
{
    _board = board;
    adopt(board);
    placeChildren();
}

void BoardStage::setStepBar(QWidget *bar, int reserved)
{
    _stepBar = bar;
    _reserved = reserved;
    adopt(bar);
    placeChildren();
}

void BoardStage::setWall(QWidget *wall)
{
    _wall = wall;
    adopt(wall);
    placeChildren();
}

void BoardStage::addSheet(QWidget *panel)
{
    _sheets.append(panel);
    adopt(panel);
    // A hidden sheet takes its place as it shows: measuring it now would lay out all of it.
    if (panel && !panel->isHidden())
        placeSheet(panel);
}

void BoardStage::addCover(QWidget *panel)
{
    _covers.append(panel);
    adopt(panel);
    placeChildren();
}

bool BoardStage::event(QEvent *event)
{
    // A child without a parent layout asks its parent for room this way when its hint changes.
    if (event->type() == QEvent::LayoutRequest)
        placeChildren();
    return QWidget::event(event);
}

bool BoardStage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _board && event->type() == QEvent::Resize) {
        centreBoard();
    } else if (_sheets.contains(qobject_cast<QWidget *>(watched))) {
        if (event->type() == QEvent::Show)
            placeSheet(static_cast<QWidget *>(watched));
        else if (event->type() == QEvent::Hide)
            coverUnderSheets();
    }
    return QWidget::eventFilter(watched, event);
}

void BoardStage::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    for (const QRect &part : event->region() - _covered)
        painter.fillRect(part, HomeStyle::backdrop());
}

void BoardStage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeChildren();
}

// The raise makes call order the stacking order: a wall set before the sheets stays under them.
// The filter is how eventFilter hears of the child's resize, show and hide.
void BoardStage::adopt(QWidget *child)
{
    if (!child)
        return;
    child->setParent(this);
    child->raise();
    child->installEventFilter(this);
}

void BoardStage::placeChildren()
{
    if (_board) {
        _board->setDisplayMaxWidth(width());
        _board->setDisplayMaxHeight(boardRoom());
        centreBoard();
    }
    if (_stepBar) {
        // With 60 reserved and a hint of 90 the bar is 90 high: its upper 30 lie over the board's
        // area, as boardRoom takes off only the 60.
        const int barHeight = std::max(_reserved, _stepBar->sizeHint().height());
        _stepBar->setGeometry(0, height() - barHeight, width(), barHeight);
    }
    if (_wall)
        _wall->setGeometry(rect());
    for (const QPointer<QWidget> &panel : std::as_const(_sheets)) {
        if (panel && !panel->isHidden())
            placeSheet(panel);
    }
    for (const QPointer<QWidget> &panel : std::as_const(_covers)) {
        if (panel)
            panel->setGeometry(rect());
    }
}

void BoardStage::placeSheet(QWidget *panel)
{
    // The floor is half the height, the ceiling leaves WALL_REACH free. At a height of 800 a hint
    // of 300 gives 400 and a hint of 900 gives 744; at 100 the floor of 50 wins over 44.
    const int least = int(height() * SHEET_SHARE);
    const int wanted = std::max(panel->sizeHint().height(), least);
    const int sheetHeight = std::min(wanted, std::max(least, height() - WALL_REACH));
    panel->setGeometry(0, height() - sheetHeight, width(), sheetHeight);
    coverUnderSheets();
}

void BoardStage::coverUnderSheets()
{
    QRegion covered;
    for (const QPointer<QWidget> &panel : std::as_const(_sheets)) {
        // The top SHEET_RADIUS rows stay uncovered, since the board shows past the rounded corners
        // there.
        if (panel && panel->isVisible())
            covered += panel->geometry().adjusted(0, HomeStyle::SHEET_RADIUS, 0, 0);
    }
    _covered = covered;
    const QRegion shown = QRegion(rect()) - covered;
    for (QWidget *under : { static_cast<QWidget *>(_board.data()), _wall.data() }) {
        if (!under)
            continue;
        // A mask is in the child's own coordinates, so the stage's region is shifted back by the
        // child's position. A moved board needs a new mask, hence the call from centreBoard.
        if (covered.isEmpty())
            under->clearMask();
        else
            under->setMask(shown.translated(-under->pos()));
    }
}

int BoardStage::boardRoom() const
{
    return _stepBar ? std::max(0, height() - _reserved) : height();
}

void BoardStage::centreBoard()
{
    const QSize size = _board->size();
    _board->move((width() - size.width()) / 2, (boardRoom() - size.height()) / 2);
    coverUnderSheets();
}

} // namespace pitchnote::views
