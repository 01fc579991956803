// With the pointer, a piece dims while the pointer rests on it, and only then: never after the
// piece left and came back, never at a place the pointer has left, never in a picture or a
// document.
#include "support/HomeFixture.h"

#include "pitchnote/Config.h"
#include "pitchnote/DocumentText.h"
#include "pitchnote/boards/FrameLayer.h"
#include "pitchnote/boards/Layer.h"
#include "pitchnote/frames/FrameBase.h"

#include <QLineF>
#include <QTest>

using pitchnote::Config;
using pitchnote::DocumentText;
using pitchnote::boards::Board;
using pitchnote::frames::FrameBase;
using pitchnote::testing::HomeFixture;

namespace {

const QPointF PIECE(300, 400);
const QPointF ELSEWHERE(550, 900);
const QPointF DRAGGED_TO(450, 600);

// What the screen shows at a field point.
QColor onScreen(HomeFixture &home, const QPointF &fieldPoint)
{
    home.settle();
    const QImage shown = home.board().viewport()->grab().toImage();
    return shown.pixelColor(home.toViewport(fieldPoint).toPoint());
}

// What a picture of the board shows at a field point.
QColor inPicture(Board &board, const QPointF &fieldPoint)
{
    const QImage picture
        = board.getBitmapData(board.imageWidth(), board.imageHeight(), 1, QString());
    const QPointF onBoard = board.layer()->mapToScene(fieldPoint);
    return picture.pixelColor((onBoard - QPointF(Board::BLEED, Board::BLEED)).toPoint());
}

FrameBase *onlyMarker(Board &board)
{
    const QList<FrameBase *> &markers = board.layer()->frameLayer(Board::MARKER_LAYER)->frames();
    return markers.size() == 1 ? markers.first() : nullptr;
}

} // namespace

class TestHoverDimming : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void dimEndsWhenThePointerIsGone_data();
    void dimEndsWhenThePointerIsGone();
    void picturesAndDocumentsNeverShowIt();

private:
    // The desktop home screen, focused for its keys, with one player placed at PIECE and the
    // board back in "move"; the player's opaque look on screen and in a picture.
    void placePlayer();

    std::unique_ptr<HomeFixture> _home;
    QPointF _placedAt;
    QColor _opaqueOnScreen;
    QColor _opaqueInPicture;
};

void TestHoverDimming::init()
{
    Config::setTarget(QStringLiteral("desktop"));
    placePlayer();
}

void TestHoverDimming::cleanup()
{
    _home.reset();
    Config::setTarget(QStringLiteral("mobile"));
}

void TestHoverDimming::placePlayer()
{
    _home = std::make_unique<HomeFixture>();
    _home->view().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&_home->view()));
    QVERIFY(_home->chooseTool(Board::MARKER_ACTION));
    QVERIFY(_home->tap(PIECE));
    QVERIFY(_home->tapFooter(QStringLiteral("home")));
    QVERIFY(onlyMarker(_home->board()));
    _placedAt = onlyMarker(_home->board())->point();
    _opaqueOnScreen = onScreen(*_home, PIECE);
    _opaqueInPicture = inPicture(_home->board(), PIECE);
    // The test can tell: resting on the piece dims it on screen.
    QVERIFY(_home->hover(PIECE));
    QVERIFY(onScreen(*_home, PIECE) != _opaqueOnScreen);
    QVERIFY(_home->hover(ELSEWHERE));
    QCOMPARE(onScreen(*_home, PIECE), _opaqueOnScreen);
}

void TestHoverDimming::dimEndsWhenThePointerIsGone_data()
{
    QTest::addColumn<bool>("deleted");
    // Hovered, clicked, deleted, the pointer moved away, the deletion undone.
    QTest::newRow("deleted and brought back") << true;
    // Dragged by the pointer, which rests on it, then moved back by undo: the pointer stays.
    QTest::newRow("moved back from under the pointer") << false;
}

void TestHoverDimming::dimEndsWhenThePointerIsGone()
{
    QFETCH(bool, deleted);
    HomeFixture &home = *_home;
    Board &board = home.board();
    QVERIFY(home.hover(PIECE));
    if (deleted) {
        QVERIFY(home.tap(PIECE));
        QTest::keyClick(&home.view(), Qt::Key_Delete);
        QVERIFY(!onlyMarker(board));
        QVERIFY(home.hover(ELSEWHERE));
    } else {
        QVERIFY(home.drag(PIECE, { (PIECE + DRAGGED_TO) / 2, DRAGGED_TO }));
        // Within the rounding of field points to whole screen pixels.
        QVERIFY(QLineF(onlyMarker(board)->point(), DRAGGED_TO).length() < 2);
    }
    QTest::keyClick(&home.view(), Qt::Key_Z, Qt::ControlModifier);
    FrameBase *piece = onlyMarker(board);
    QVERIFY(piece);
    QCOMPARE(piece->point(), _placedAt);
    QCOMPARE(piece->opacity(), 1.0);
    QCOMPARE(onScreen(home, PIECE), _opaqueOnScreen);
    QCOMPARE(inPicture(board, PIECE), _opaqueInPicture);

    // The pointer passing over it again dims it again, and only while it rests there.
    QVERIFY(home.hover(ELSEWHERE));
    QVERIFY(home.hover(PIECE));
    QVERIFY(onScreen(home, PIECE) != _opaqueOnScreen);
    QVERIFY(home.hover(ELSEWHERE));
    QCOMPARE(onScreen(home, PIECE), _opaqueOnScreen);
}

void TestHoverDimming::picturesAndDocumentsNeverShowIt()
{
    HomeFixture &home = *_home;
    Board &board = home.board();
    const QByteArray document = DocumentText::write(*board.getData());
    QVERIFY(home.hover(PIECE));
    QVERIFY(onScreen(home, PIECE) != _opaqueOnScreen);

    // A picture taken while the pointer rests on the piece (a share takes the same one).
    QCOMPARE(inPicture(board, PIECE), _opaqueInPicture);
    QCOMPARE(DocumentText::write(*board.getData()), document);
    // The screen still shows the dim: the pointer has not moved.
    QVERIFY(onScreen(home, PIECE) != _opaqueOnScreen);
}

QTEST_MAIN(TestHoverDimming)
#include "tst_hoverdimming.moc"
