#pragma once

#include "pitchnote/boards/Board.h"

#include <QPointF>
#include <QString>
#include <QStringList>

#include <memory>

namespace pitchnote::frames {
class MarkerFrame;
}

namespace pitchnote::testing {

// A shown board with gesture helpers at field coordinates that travel the real event path:
// viewport mouse events, the view, the scene and the items.
class BoardFixture
{
public:
    // Limits equal to the field's size keep one screen pixel per field unit on a full, upright
    // field, so gestures land exactly where a test puts them.
    explicit BoardFixture(const QString &field = QStringLiteral("football1"),
                          const QString &layout = QStringLiteral("vertical"),
                          const QString &size = QStringLiteral("full"), int maxWidth = 806,
                          int maxHeight = 1156);
    ~BoardFixture();

    boards::Board &board() { return *_board; }

    void press(const QPointF &fieldPoint);
    // The second press of a quick double tap, as the platform reports it.
    void doublePress(const QPointF &fieldPoint);
    void move(const QPointF &fieldPoint);
    void release(const QPointF &fieldPoint);
    // A pointer move with no button held.
    void hover(const QPointF &fieldPoint);
    // Press, optional moves, release.
    void drag(const QPointF &from, const QList<QPointF> &steps);
    void tap(const QPointF &fieldPoint);

    // Places a marker with the marker tool by a tap, back in "move" afterwards. The team and piece
    // type, when given, go in before it is created (as the marker panel's choices do), so the
    // history holds one step for it either way.
    frames::MarkerFrame *placeMarker(const QPointF &at);
    frames::MarkerFrame *placeMarker(const QPointF &at, const QString &team,
                                     const QString &pieceType = QStringLiteral("piece"));

    // Where a field point lands on the board's viewport.
    QPointF toViewport(const QPointF &fieldPoint) const;
    // Records the board's announcements in order.
    QStringList &heard() { return _heard; }
    void listenToBoard(const QStringList &types);

private:
    std::unique_ptr<boards::Board> _board;
    QStringList _heard;
};

} // namespace pitchnote::testing
