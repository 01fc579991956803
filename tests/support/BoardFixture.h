#pragma once

#include "pitchnote/boards/Board.h"
#include "support/BoardPointer.h"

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
// a point of the shown viewport, and a move or release only with a press held (BoardPointer's
// gestures under ViewportPointer's rules); each returns a [[nodiscard]] bool, false with a
// warning when it refused, so every call is checked: QVERIFY(fixture.press(point)).
class BoardFixture : public BoardPointer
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

    // Places a marker with the marker tool by a tap, back in "move" afterwards. The team and piece
    // type, when given, go in before it is created (as the marker panel's choices do), so the
    // history holds one step for it either way. Null when the tap was refused or made nothing.
    [[nodiscard]] frames::MarkerFrame *placeMarker(const QPointF &at);
    [[nodiscard]] frames::MarkerFrame *placeMarker(const QPointF &at, const QString &team,
                                                   const QString &pieceType
                                                   = QStringLiteral("piece"));

    // Records the board's announcements in order.
    QStringList &heard() { return _heard; }
    void listenToBoard(const QStringList &types);

private:
    std::unique_ptr<boards::Board> _board;
    QStringList _heard;
};

} // namespace pitchnote::testing
