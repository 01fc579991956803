#pragma once

#include "pitchnote/boards/Board.h"
#include "support/ViewportPointer.h"

#include <QPointF>
#include <QString>
#include <QStringList>

#include <memory>

namespace pitchnote::frames {
class MarkerFrame;
}

namespace pitchnote::testing {

// A shown board with gesture helpers at field coordinates that travel the real event path:
// viewport mouse events, the view, the scene and the items. A press or hover goes down only on
// a point of the shown viewport, and a move or release only with a press held (ViewportPointer's
// rules); each helper returns a [[nodiscard]] bool, false with a warning when it refused, so
// every call is checked: QVERIFY(fixture.press(point)).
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

    [[nodiscard]] bool press(const QPointF &fieldPoint);
    // The second press of a quick double tap, as the platform reports it.
    [[nodiscard]] bool doublePress(const QPointF &fieldPoint);
    [[nodiscard]] bool move(const QPointF &fieldPoint);
    [[nodiscard]] bool release(const QPointF &fieldPoint);
    // A pointer move with no button held.
    [[nodiscard]] bool hover(const QPointF &fieldPoint);
    // Press, optional moves, release.
    [[nodiscard]] bool drag(const QPointF &from, const QList<QPointF> &steps);
    [[nodiscard]] bool tap(const QPointF &fieldPoint);

    // Places a marker with the marker tool by a tap, back in "move" afterwards. The team and piece
    // type, when given, go in before it is created (as the marker panel's choices do), so the
    // history holds one step for it either way. Null when the tap was refused or made nothing.
    [[nodiscard]] frames::MarkerFrame *placeMarker(const QPointF &at);
    [[nodiscard]] frames::MarkerFrame *placeMarker(const QPointF &at, const QString &team,
                                                   const QString &pieceType
                                                   = QStringLiteral("piece"));

    // Where a field point lands on the board's viewport.
    QPointF toViewport(const QPointF &fieldPoint) const;
    // Records the board's announcements in order.
    QStringList &heard() { return _heard; }
    void listenToBoard(const QStringList &types);

private:
    std::unique_ptr<boards::Board> _board;
    std::unique_ptr<ViewportPointer> _pointer;
    QStringList _heard;
};

} // namespace pitchnote::testing
