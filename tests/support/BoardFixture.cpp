#include "support/BoardFixture.h"

#include "pitchnote/Util.h"
#include "pitchnote/boards/Layer.h"
#include "pitchnote/events/Event.h"
#include "pitchnote/frames/MarkerFrame.h"

#include <QApplication>
#include <QMouseEvent>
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
}

BoardFixture::~BoardFixture() = default;

namespace {

void send(QWidget *viewport, QEvent::Type type, const QPointF &at, Qt::MouseButton button,
          Qt::MouseButtons held)
{
    QMouseEvent event(type, at, viewport->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

} // namespace

QPointF BoardFixture::toViewport(const QPointF &fieldPoint) const
{
    const QPointF scenePoint = _board->layer()->mapToScene(fieldPoint);
    return _board->viewportTransform().map(scenePoint);
}

void BoardFixture::press(const QPointF &fieldPoint)
{
    send(_board->viewport(), QEvent::MouseButtonPress, toViewport(fieldPoint), Qt::LeftButton,
         Qt::LeftButton);
}

void BoardFixture::doublePress(const QPointF &fieldPoint)
{
    send(_board->viewport(), QEvent::MouseButtonDblClick, toViewport(fieldPoint), Qt::LeftButton,
         Qt::LeftButton);
}

void BoardFixture::move(const QPointF &fieldPoint)
{
    send(_board->viewport(), QEvent::MouseMove, toViewport(fieldPoint), Qt::NoButton,
         Qt::LeftButton);
}

void BoardFixture::hover(const QPointF &fieldPoint)
{
    send(_board->viewport(), QEvent::MouseMove, toViewport(fieldPoint), Qt::NoButton, Qt::NoButton);
}

void BoardFixture::release(const QPointF &fieldPoint)
{
    send(_board->viewport(), QEvent::MouseButtonRelease, toViewport(fieldPoint), Qt::LeftButton,
         Qt::NoButton);
}

void BoardFixture::drag(const QPointF &from, const QList<QPointF> &steps)
{
    press(from);
    for (const QPointF &step : steps)
        move(step);
    release(steps.isEmpty() ? from : steps.last());
}

void BoardFixture::tap(const QPointF &fieldPoint)
{
    press(fieldPoint);
    release(fieldPoint);
}

frames::MarkerFrame *BoardFixture::placeMarker(const QPointF &at)
{
    return placeMarker(at, QString(), QString());
}

frames::MarkerFrame *BoardFixture::placeMarker(const QPointF &at, const QString &team,
                                               const QString &pieceType)
{
    _board->changeAction(boards::Board::MARKER_ACTION);
    press(at);
    auto *marker = dynamic_cast<frames::MarkerFrame *>(_board->selectedFrame());
    if (marker && !team.isEmpty())
        marker->setProperty(QStringLiteral("team"), team);
    if (marker && !pieceType.isEmpty())
        marker->setProperty(QStringLiteral("pieceType"), pieceType);
    release(at);
    _board->changeAction(boards::Board::MOVE_ACTION);
    return marker;
}

void BoardFixture::listenToBoard(const QStringList &types)
{
    for (const QString &type : types)
        _board->addEventListener(type, [this](events::Event &event) { _heard << event.type(); });
}

} // namespace pitchnote::testing
