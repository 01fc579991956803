/*
 * Checks a marker together with the label it writes to and the piece and ball it holds as
 * children. Most tests set properties, run the draw pass with validateNow, then read getters back
 * or probe pixels of a rendered picture. Properties that reach the label or the children directly
 * are checked without a pass. Target, touch alpha and board scale are static settings shared by
 * the tests, so they are reset around each one.
 */
#include "graphics/ItemPicture.h"

#include "pitchnote/Config.h"
#include "pitchnote/DeferredPass.h"
#include "pitchnote/Util.h"
#include "pitchnote/balls/SoccerBall.h"
#include "pitchnote/figures/Marker.h"
#include "pitchnote/graphics/MarkerLabel.h"
#include "pitchnote/graphics/Piece.h"

#include <QPointer>
#include <QtTest>

#include <memory>

using pitchnote::Config;
using pitchnote::DeferredPass;
using pitchnote::Util;
using pitchnote::balls::IBall;
using pitchnote::balls::SoccerBall;
using pitchnote::figures::Marker;
using pitchnote::graphics::MarkerLabel;

namespace {

constexpr double RADIUS = 16;

// A soccer ball that counts its renders.
class CountingBall : public SoccerBall
{
public:
    void render(double radius) override
    {
        // Counts the call and then draws as usual, so tests that look at the ball's pixels or
        // radius still see a real ball.
        ++renders;
        SoccerBall::render(radius);
    }
    // Tests compare this with a value read earlier, not with zero, because setting up the fixture
    // may already have drawn the ball.
    int renders = 0;
};

// A marker with its label and a ball, as the marker item sets them up.
struct Fixture
{
    Fixture()
        : label(RADIUS)
        , marker(RADIUS, &label)
    {
        auto counting = std::make_unique<CountingBall>();
        // The plain pointer has to be taken before the move, which leaves the unique_ptr empty and
        // hands the ball to the marker.
        ball = counting.get();
        marker.setBall(std::move(counting));
        marker.setColor(0xFF0000);
        marker.setPieceType(QStringLiteral("piece"));
        // Runs what the setters above have queued, so that a test starts with no pass pending from
        // the setup.
        DeferredPass::validateNow();
    }

    // Declared before the marker, which keeps its address: members are built in this order and
    // destroyed in reverse, so the label outlives the marker.
    MarkerLabel label;
    Marker marker;
    // Owned by the marker. It dangles once setBall puts another ball in place.
    CountingBall *ball;
};

} // namespace

// QtTest runs each private slot as a test, apart from init and cleanup, which go around the tests,
// and the slots ending in _data, which supply the rows for the test of the same name.
class MarkerTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void numberColourFollowsThePieceColour_data();
    void numberColourFollowsThePieceColour();
    void numberOffACounterTakesTheFieldsColour_data();
    void numberOffACounterTakesTheFieldsColour();
    void drawPassShowsPieceOrBall_data();
    void drawPassShowsPieceOrBall();
    void displayOnAgainShowsMarkerAndLabel_data();
    void displayOnAgainShowsMarkerAndLabel();
    void drawPassRunsOnceForManyRequests();
    void transparentHalvesThePieceOnly();
    void transparentLeavesABallOpaque();
    void scaleReachesPieceBallAndLabelButNotTheMarker();
    void aNewBallReplacesTheOldOne();
    void textsAndPlaceGoToTheLabel();
    void teamAndIndexAreStored();
    void mobileTouchDiscIsWideAndUnscaled();
    void pointerTargetsTouchThePieceOnly();
    void childrenTakeNoMousePresses();
};

void MarkerTest::init()
{
    Config::setTarget(QStringLiteral("mobile"));
    Config::setTouchAlpha(0);
    Util::setBoardScale(1);
}

// Runs after a failed test too, so a test that stops halfway with the desktop target or another
// board scale does not pass that on.
void MarkerTest::cleanup()
{
    init();
}

void MarkerTest::numberColourFollowsThePieceColour_data()
{
    QTest::addColumn<quint32>("colour");
    QTest::addColumn<quint32>("number");
    QTest::newRow("red") << 0xFF0000u << 0xFFFFFFu;
    QTest::newRow("blue") << 0x0000FFu << 0xFFFFFFu;
    QTest::newRow("old purple") << 0x990099u << 0xFFFFFFu;
    QTest::newRow("purple") << 0x800080u << 0xFFFFFFu;
    QTest::newRow("black") << 0x000000u << 0xFFFFFFu;
    QTest::newRow("yellow") << 0xFFFF00u << 0x000000u;
    QTest::newRow("white") << 0xFFFFFFu << 0x000000u;
    QTest::newRow("green") << 0x00FF00u << 0x000000u;
    // One step away from red already gives a black number: the white number belongs to exact
    // colours, not to nearby or dark ones.
    QTest::newRow("almost red") << 0xFF0001u << 0x000000u;
    QTest::newRow("ball") << 1u << 0x000000u;
}

// No draw pass is run, so setColor itself must bring the number's colour to the label. For red,
// the label starts at 0x000000 and has to end at 0xFFFFFF.
void MarkerTest::numberColourFollowsThePieceColour()
{
    QFETCH(quint32, colour);
    QFETCH(quint32, number);
    MarkerLabel label(RADIUS);
    Marker marker(RADIUS, &label);
    // Start from the opposite number colour so that the write must change it.
    label.setNumberColor(number ^ 0xFFFFFFu);
    marker.setColor(colour);
    QCOMPARE(marker.color(), colour);
    QCOMPARE(label.numberColor(), number);
    QCOMPARE(Marker::numberColorFor(colour), number);
}

// In all rows but the last, the field's label colour is the opposite of what the piece's colour
// alone would give, so the expected number shows which rule was used. Black bars would get white
// from either rule; there onField tells them apart.
void MarkerTest::numberOffACounterTakesTheFieldsColour_data()
{
    QTest::addColumn<QString>("pieceType");
    QTest::addColumn<quint32>("colour");
    // The colour for texts on the field, not that of the field itself: black on a white field,
    // white on a green one.
    QTest::addColumn<quint32>("fieldColour");
    QTest::addColumn<quint32>("number");
    QTest::addColumn<bool>("onField");
    QTest::newRow("red counter, white field")
        << "piece" << 0xFF0000u << 0x000000u << 0xFFFFFFu << false;
    QTest::newRow("yellow counter, green field")
        << "piece" << 0xFFFF00u << 0xFFFFFFu << 0x000000u << false;
    QTest::newRow("unlisted shape is a counter")
        << "hexagon" << 0x0000FFu << 0x000000u << 0xFFFFFFu << false;
    QTest::newRow("red ring, white field")
        << "circle" << 0xFF0000u << 0x000000u << 0x000000u << true;
    QTest::newRow("yellow triangle, green field")
        << "triangle1" << 0xFFFF00u << 0xFFFFFFu << 0xFFFFFFu << true;
    QTest::newRow("blue dot, white field") << "dot" << 0x0000FFu << 0x000000u << 0x000000u << true;
    QTest::newRow("black bars, green field")
        << "bar2" << 0x000000u << 0xFFFFFFu << 0xFFFFFFu << true;
}

void MarkerTest::numberOffACounterTakesTheFieldsColour()
{
    QFETCH(QString, pieceType);
    QFETCH(quint32, colour);
    QFETCH(quint32, fieldColour);
    QFETCH(quint32, number);
    QFETCH(bool, onField);
    // Whatever comes first: the panel's shape and colour, or the field's label colour.
    MarkerLabel first(RADIUS);
    Marker shapeFirst(RADIUS, &first);
    shapeFirst.setPieceType(pieceType);
    shapeFirst.setColor(colour);
    shapeFirst.setNameColor(fieldColour);
    MarkerLabel second(RADIUS);
    Marker fieldFirst(RADIUS, &second);
    fieldFirst.setNameColor(fieldColour);
    fieldFirst.setColor(colour);
    fieldFirst.setPieceType(pieceType);
    for (const MarkerLabel *label : { &first, &second }) {
        QCOMPARE(label->numberColor(), number);
        QCOMPARE(label->numberOnField(), onField);
        // The name takes the field's colour even when the number does not: a red counter on a
        // white field has a white number and a black name.
        QCOMPARE(label->nameColor(), fieldColour);
    }
    QCOMPARE(shapeFirst.numberColor(), number);
}

// Either the type "ball" or the colour 1 makes a ball, whatever the other says. Only the display
// "on" shows the marker; an empty text hides it just as "off" does.
void MarkerTest::drawPassShowsPieceOrBall_data()
{
    QTest::addColumn<QString>("pieceType");
    QTest::addColumn<quint32>("colour");
    QTest::addColumn<QString>("display");
    QTest::addColumn<bool>("ballShown");
    QTest::addColumn<bool>("labelShown");
    QTest::addColumn<bool>("markerShown");
    QTest::newRow("player") << "piece" << 0xFF0000u << "on" << false << true << true;
    QTest::newRow("star player") << "star" << 0x0000FFu << "on" << false << true << true;
    QTest::newRow("ball piece") << "ball" << 0xFFFFFFu << "on" << true << false << true;
    QTest::newRow("colour 1") << "piece" << 1u << "on" << true << false << true;
    QTest::newRow("colour 1 any shape") << "cross" << 1u << "on" << true << false << true;
    QTest::newRow("hidden player") << "piece" << 0xFF0000u << "off" << false << false << false;
    QTest::newRow("hidden ball") << "ball" << 0xFFFFFFu << "off" << true << false << false;
    QTest::newRow("no display") << "piece" << 0xFF0000u << "" << false << false << false;
}

void MarkerTest::drawPassShowsPieceOrBall()
{
    QFETCH(QString, pieceType);
    QFETCH(quint32, colour);
    QFETCH(QString, display);
    QFETCH(bool, ballShown);
    QFETCH(bool, labelShown);
    QFETCH(bool, markerShown);
    Fixture fixture;
    Marker &marker = fixture.marker;
    marker.setPieceType(pieceType);
    marker.setColor(colour);
    marker.setDisplay(display);
    // Runs the pass now; otherwise it would wait for the event loop and the checks below would see
    // the state before it.
    marker.validateNow();

    QCOMPARE(marker.isBall(), ballShown);
    // Visibility is asked relative to the marker, since a child of a hidden item is itself hidden
    // in Qt. That is how a marker with display "off" can still report that its ball, not its
    // piece, is the chosen child.
    QCOMPARE(fixture.ball->isVisibleTo(&marker), ballShown);
    QCOMPARE(marker.piece()->isVisibleTo(&marker), !ballShown);
    QCOMPARE(fixture.label.isVisible(), labelShown);
    QCOMPARE(marker.isVisible(), markerShown);
    if (ballShown) {
        QCOMPARE(fixture.ball->radius(), RADIUS);
    } else {
        QCOMPARE(marker.piece()->radius(), RADIUS);
        QCOMPARE(marker.piece()->color(), colour);
        QCOMPARE(marker.piece()->shapeName(), pieceType);
    }

    const ItemPicture picture(&marker, 30, 2);
    // The area reaches 14 units past the radius on every side, so a hidden marker must leave no
    // ink on or around its place.
    QCOMPARE(picture.inkIn(QRectF(-30, -30, 60, 60)), markerShown);
}

void MarkerTest::displayOnAgainShowsMarkerAndLabel_data()
{
    QTest::addColumn<QString>("pieceType");
    QTest::addColumn<bool>("labelShown");
    QTest::newRow("player") << "piece" << true;
    QTest::newRow("ball") << "ball" << false;
}

// The label is not a child of the marker, so Qt does not hide or show it along with the marker;
// the pass has to do both. For a ball it must stay hidden even when the display returns to "on".
void MarkerTest::displayOnAgainShowsMarkerAndLabel()
{
    QFETCH(QString, pieceType);
    QFETCH(bool, labelShown);
    Fixture fixture;
    fixture.marker.setPieceType(pieceType);
    fixture.marker.setDisplay(QStringLiteral("off"));
    fixture.marker.validateNow();
    QVERIFY(!fixture.marker.isVisible());
    QVERIFY(!fixture.label.isVisible());
    fixture.marker.setDisplay(QStringLiteral("on"));
    fixture.marker.validateNow();
    QVERIFY(fixture.marker.isVisible());
    QCOMPARE(fixture.label.isVisible(), labelShown);
    QCOMPARE(fixture.marker.display(), QStringLiteral("on"));
}

void MarkerTest::drawPassRunsOnceForManyRequests()
{
    Fixture fixture;
    Marker &marker = fixture.marker;
    marker.setPieceType(QStringLiteral("ball"));
    // Clears any pending pass before the count is read, so that the one extra render below can
    // only come from the four setters that follow.
    marker.validateNow();
    const int before = fixture.ball->renders;
    marker.setScale(2);
    marker.setColor(0x00FF00);
    marker.setDisplay(QStringLiteral("on"));
    marker.setPieceType(QStringLiteral("ball"));
    // The setters only ask for a pass; none of them draws on the spot.
    QCOMPARE(fixture.ball->renders, before);
    // Queued: the pass runs by itself before the next screen update, once.
    QTRY_COMPARE(fixture.ball->renders, before + 1);
    // Gives a second queued pass, if there were one, the chance to run before the count is checked
    // again.
    QCoreApplication::processEvents();
    QCOMPARE(fixture.ball->renders, before + 1);
}

void MarkerTest::transparentHalvesThePieceOnly()
{
    for (const QString &shape : { QStringLiteral("circle"), QStringLiteral("star") }) {
        Fixture fixture;
        fixture.marker.setPieceType(shape);
        fixture.marker.setTransparent(QStringLiteral("on"));
        fixture.marker.validateNow();
        QCOMPARE(fixture.marker.transparent(), QStringLiteral("on"));
        QCOMPARE(fixture.marker.piece()->opacity(), 0.5);
        // The ring at 0.9r and the top point of the star both lie on (0, -14.4) and beyond.
        const QColor half = ItemPicture(&fixture.marker, 30, 4).at(0, -14.4);
        // Half of 255 is 127.5, so the alpha should be about 128; the margin of 3 takes up
        // rounding and smoothing.
        QVERIFY2(qAbs(half.alpha() - 128) <= 3, qPrintable(QString::number(half.alpha())));
        fixture.marker.setTransparent(QStringLiteral("off"));
        // The test runs no pass between the setter and the picture, so opacity has to follow the
        // setter by itself.
        QCOMPARE(ItemPicture(&fixture.marker, 30, 4).at(0, -14.4).alpha(), 255);
    }
    // A counter shows the field through it, whatever lies under its colour.
    Fixture counter;
    counter.marker.setTransparent(QStringLiteral("on"));
    counter.marker.validateNow();
    // The bound leaves room for layers: two at half opacity cover 1 - 0.5 * 0.5 = 0.75, an alpha
    // of about 191. The point is about 11.3 from the centre, well within the radius of 16.
    QVERIFY(ItemPicture(&counter.marker, 30, 4).at(-8, -8).alpha() < 200);
    QCOMPARE(counter.label.opacity(), 1.0);
}

void MarkerTest::transparentLeavesABallOpaque()
{
    Fixture fixture;
    fixture.marker.setPieceType(QStringLiteral("ball"));
    fixture.marker.setTransparent(QStringLiteral("on"));
    fixture.marker.validateNow();
    QCOMPARE(fixture.ball->opacity(), 1.0);
    QCOMPARE(ItemPicture(&fixture.marker, 30, 4).at(-8, -8).alpha(), 255);
}

void MarkerTest::scaleReachesPieceBallAndLabelButNotTheMarker()
{
    Fixture fixture;
    fixture.marker.setScale(2.5);
    QCOMPARE(fixture.marker.pieceScale(), 2.5);
    QCOMPARE(fixture.marker.piece()->scale(), 2.5);
    // The ball carries its scale in its transform, while the piece and the label use the item's
    // scale property.
    QCOMPARE(fixture.ball->transform(), QTransform::fromScale(2.5, 2.5));
    QCOMPARE(fixture.label.scale(), 2.5);
    // A parent's scale multiplies into its children. If the marker were scaled as well, the piece
    // would show at 2.5 * 2.5 = 6.25 times its size.
    QCOMPARE(fixture.marker.QGraphicsItem::scale(), 1.0);
    QCOMPARE(fixture.marker.transform(), QTransform());
    fixture.marker.validateNow();
    // Drawn at radius 16 and shown 2.5 times larger.
    const ItemPicture picture(&fixture.marker, 50, 2);
    // The edge lies at 16 * 2.5 = 40, so 38 is inside it and 42 outside.
    QCOMPARE(picture.at(38, 0).alpha(), 255);
    QCOMPARE(picture.at(-38, 0).alpha(), 255);
    QVERIFY(picture.at(-42, 0).alpha() < 8);
}

void MarkerTest::aNewBallReplacesTheOldOne()
{
    Fixture fixture;
    fixture.marker.setScale(2);
    // A QPointer turns null when its object is destroyed, which proves the old ball was deleted
    // and not merely detached. From the next setBall on, fixture.ball must not be used.
    QPointer<SoccerBall> old(fixture.ball);
    auto next = std::make_unique<SoccerBall>();
    SoccerBall *nextBall = next.get();
    fixture.marker.setBall(std::move(next));
    QVERIFY(old.isNull());
    QCOMPARE(fixture.marker.ball(), static_cast<IBall *>(nextBall));
    QCOMPARE(nextBall->parentItem(), &fixture.marker);
    // One piece and one ball: the old ball is no longer among the children.
    QCOMPARE(fixture.marker.childItems().size(), 2);
    // The new ball takes the marker's scale and is drawn at the next pass.
    QCOMPARE(nextBall->transform(), QTransform::fromScale(2, 2));
    fixture.marker.setPieceType(QStringLiteral("ball"));
    fixture.marker.validateNow();
    QVERIFY(nextBall->isVisible());
    QCOMPARE(nextBall->radius(), RADIUS);
}

// No pass is run, so the setters must hand their values to the label directly, and the marker's
// getters must agree with it.
void MarkerTest::textsAndPlaceGoToTheLabel()
{
    Fixture fixture;
    fixture.marker.setNumber(QStringLiteral("10"));
    fixture.marker.setPlayerName(QStringLiteral("Keeper"));
    fixture.marker.setPosition(8);
    fixture.marker.setNameColor(0x123456);
    QCOMPARE(fixture.label.number(), QStringLiteral("10"));
    QCOMPARE(fixture.label.playerName(), QStringLiteral("Keeper"));
    QCOMPARE(fixture.label.position(), 8);
    QCOMPARE(fixture.label.nameColor(), 0x123456u);
    QCOMPARE(fixture.marker.number(), QStringLiteral("10"));
    QCOMPARE(fixture.marker.playerName(), QStringLiteral("Keeper"));
    QCOMPARE(fixture.marker.position(), 8);
    // The label lies elsewhere: the marker never adopts it.
    QVERIFY(fixture.label.parentItem() == nullptr);
}

void MarkerTest::teamAndIndexAreStored()
{
    Fixture fixture;
    const int renders = fixture.ball->renders;
    fixture.marker.setTeam(QStringLiteral("away"));
    fixture.marker.setIndex(3);
    QCOMPARE(fixture.marker.team(), QStringLiteral("away"));
    QCOMPARE(fixture.marker.index(), 3);
    QCOMPARE(fixture.marker.pieceType(), QStringLiteral("piece"));
    DeferredPass::validateNow();
    QCOMPARE(fixture.ball->renders, renders);
}

void MarkerTest::mobileTouchDiscIsWideAndUnscaled()
{
    // Scale and alpha are set before the fixture is built, so they already hold for its first
    // pass.
    Util::setBoardScale(2);
    Config::setTouchAlpha(0.3);
    Fixture fixture;
    fixture.marker.setScale(0.5);
    fixture.marker.validateNow();
    // 40 screen units at board scale 2 are 20 field units, whatever the piece's scale.
    QCOMPARE(fixture.marker.touchRadius(), 20.0);
    QVERIFY(fixture.marker.shape().contains(QPointF(19, 0)));
    QVERIFY(!fixture.marker.shape().contains(QPointF(21, 0)));
    const ItemPicture picture(&fixture.marker, 30, 4, Qt::white);
    // The point at 18 lies outside the piece, whose radius is 16 * 0.5 = 8, but inside the disc of
    // 20. Black at alpha 0.3 over white gives 255 * 0.7, about 179.
    const QColor shade = picture.at(0, 18);
    QVERIFY(qAbs(shade.red() - 179) <= 3);
    QCOMPARE(picture.at(0, 22), QColor(Qt::white));

    // Invisible at alpha 0, yet still the touch area.
    Config::setTouchAlpha(0);
    // Setting the display requests a new pass, which redraws the disc with the changed alpha.
    fixture.marker.setDisplay(QStringLiteral("on"));
    fixture.marker.validateNow();
    QCOMPARE(ItemPicture(&fixture.marker, 30, 4, Qt::white).at(0, 18), QColor(Qt::white));
    QVERIFY(fixture.marker.shape().contains(QPointF(19, 0)));
}

void MarkerTest::pointerTargetsTouchThePieceOnly()
{
    Config::setTarget(QStringLiteral("desktop"));
    // A visible alpha is set on purpose: a disc drawn by mistake would then show in the picture.
    Config::setTouchAlpha(0.3);
    Fixture fixture;
    fixture.marker.setScale(1.5);
    fixture.marker.validateNow();
    // Here the radius follows the piece: 16 * 1.5 = 24, not the fixed 40 screen units of the
    // mobile target.
    QCOMPARE(fixture.marker.touchRadius(), 24.0);
    QCOMPARE(fixture.marker.touchRect(), QRectF(-24, -24, 48, 48));
    QVERIFY(fixture.marker.shape().isEmpty());
    // No shade of the marker's own around the piece.
    QCOMPARE(ItemPicture(&fixture.marker, 40, 2, Qt::white).at(0, -32), QColor(Qt::white));
}

// Qt offers a press to the next item below when the top one does not accept the button, so these
// three never take it themselves.
void MarkerTest::childrenTakeNoMousePresses()
{
    Fixture fixture;
    QCOMPARE(fixture.marker.piece()->acceptedMouseButtons(), Qt::NoButton);
    QCOMPARE(fixture.ball->acceptedMouseButtons(), Qt::NoButton);
    QCOMPARE(fixture.label.acceptedMouseButtons(), Qt::NoButton);
}

// The Q_OBJECT class is defined in a .cpp, so its moc output must be included after it or the
// program does not link.
QTEST_MAIN(MarkerTest)
#include "tst_marker.moc"
