#include "support/BoardFixture.h"

#include "pitchnote/Util.h"
#include "pitchnote/events/Event.h"
#include "pitchnote/frames/MarkerFrame.h"

#include <QTest>

namespace pitchnote::testing {

BoardFixture::BoardFixture(const QString &field, const QString &layout, const QString &size,
                           int maxWidth, int maxHeight)
    : _board(std::make_unique<boards::Board>())
{
    Util::installFonts();
    _board->setDisplayMaxWidth(maxWidth);
    _board->setDisplayMaxHeight(maxHeight);
    _board->changeField(field, layout, size);
    _board->setFontFamily(Util::gothicFamily());
    _board->validateNow();
    _board->show();
    if (!QTest::qWaitForWindowExposed(_board.get()))
        qWarning("board window was not exposed");
    aim(*_board);
}

BoardFixture::~BoardFixture() = default;

frames::MarkerFrame *BoardFixture::placeMarker(const QPointF &at)
{
    return placeMarker(at, QString(), QString());
}

frames::MarkerFrame *BoardFixture::placeMarker(const QPointF &at, const QString &team,
                                               const QString &pieceType)
{
    _board->changeAction(boards::Board::MARKER_ACTION);
    if (!press(at))
        return nullptr;
    auto *marker = dynamic_cast<frames::MarkerFrame *>(_board->selectedFrame());
    if (marker && !team.isEmpty())
        marker->setProperty(QStringLiteral("team"), team);
    if (marker && !pieceType.isEmpty())
        marker->setProperty(QStringLiteral("pieceType"), pieceType);
    const bool released = release(at);
    _board->changeAction(boards::Board::MOVE_ACTION);
    return released ? marker : nullptr;
}

void BoardFixture::listenToBoard(const QStringList &types)
{
    for (const QString &type : types)
        _board->addEventListener(type, [this](events::Event &event) { _heard << event.type(); });
}

} // namespace pitchnote::testing
