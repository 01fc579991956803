/*
 * Checks that boards survive the trip through their XML text form. Text is parsed by
 * DocumentText::read, handed to Board::setData or setTeamData, taken back with getData or
 * getTeamData and written by DocumentText::write, so the tests mostly compare whole texts rather
 * than single values. The helpers below wrap the two directions and read off item counts, markers
 * and undo steps. The tests cover full documents, team documents, the working form, text rules and
 * input that cannot be used. Each test builds its own BoardFixture, so no board state passes from
 * one to the next.
 */
#include "support/BoardFixture.h"

#include "pitchnote/DocumentText.h"
#include "pitchnote/boards/FrameLayer.h"
#include "pitchnote/boards/Layer.h"
#include "pitchnote/commands/CommandInvoker.h"
#include "pitchnote/frames/FigureFrameBase.h"
#include "pitchnote/frames/FrameBase.h"
#include "pitchnote/frames/MarkerFrame.h"
#include "pitchnote/graphics/AnchorPoints.h"

#include <QFile>
#include <QTest>

#include <pugixml.hpp>

using pitchnote::DocumentText;
using pitchnote::boards::Board;
using pitchnote::boards::Layer;
using pitchnote::testing::BoardFixture;

namespace {

// A board document in the stored form with every item kind and non-default properties, written
// by hand the way the board writes one, so reading it and writing it back must give it again.
QByteArray busyText()
{
    // QFINDTESTDATA gives an empty path when the file cannot be found. Opening then fails and the
    // result is empty, which storedDocumentsComeBackAsTheyWere checks before it uses the text.
    QFile file(QFINDTESTDATA("documents/busy.xml"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The outcome of the parse is not reported here: for malformed text the caller gets whatever the
// parser left in the document. An xml_document cannot be copied, only moved, so it is handed out
// by value as the local itself.
pugi::xml_document documentOf(const QByteArray &text)
{
    pugi::xml_document document;
    DocumentText::read(text, document);
    return document;
}

// Takes the board's state at the moment of the call, so a text kept from before an action can be
// compared with one taken after it.
QByteArray textOf(Board &board)
{
    return DocumentText::write(*board.getData());
}

QByteArray teamTextOf(Board &board, const QString &team)
{
    return DocumentText::write(*board.getTeamData(team));
}

// Swaps the opening root tag and leaves the items as they are. Everything up to the first '>' is
// replaced, so the text must begin with the root tag itself: with an XML declaration in front, the
// declaration would be cut out and the old root would stay. The text comes by value, so the
// caller's copy is unchanged.
QByteArray withRoot(QByteArray text, const QByteArray &root)
{
    const qsizetype end = text.indexOf('>');
    return text.replace(0, end + 1, root);
}

// The layer is used without a null check, so pass only names the board has a layer for.
int countIn(Board &board, const QString &layer)
{
    return board.layer()->frameLayer(layer)->count();
}

// Setting a document empties the history, so after setData this counts only the steps made since.
int undoSteps(Board &board)
{
    return board.layer()->commandInvoker().undoCount();
}

// Markers of the layer as "team number x,y", bottom to top.
QStringList markersOf(Board &board)
{
    QStringList list;
    pitchnote::boards::FrameLayer *layer = board.layer()->frameLayer(Board::MARKER_LAYER);
    for (int index = 0; index < layer->count(); ++index) {
        pitchnote::frames::FrameBase *marker = layer->frameAt(index);
        // The two-argument arg fills %1 and %2 in one pass, then each later arg fills the lowest
        // place left, x before y. A marker without a number leaves two spaces in a row, as in
        // "home  403,578", and the expected lists must keep them.
        list.append(QStringLiteral("%1 %2 %3,%4")
                        .arg(marker->getProperty(QStringLiteral("team")).toString(),
                             marker->getProperty(QStringLiteral("number")).toString())
                        .arg(marker->point().x())
                        .arg(marker->point().y()));
    }
    return list;
}

} // namespace

// Qt Test runs each private slot as a test and pairs it by name with the slot ending in _data,
// whose rows it then runs one at a time. Renaming one of a pair without the other breaks the link.
class DocumentsTest : public QObject
{
    Q_OBJECT

private slots:
    void storedDocumentsComeBackAsTheyWere_data();
    void storedDocumentsComeBackAsTheyWere();
    void drawnBoardRoundTripsThroughText();
    void barsComeBackAtTheirEnds();
    void loadingEmptiesTheHistoryAndKeepsTheTool();
    void workingFormIsReadToo();
    void unreadableHandlesFallBack();
    void teamDocumentsHoldThePlayersOnly();
    void teamLoadsIntoTheOtherTeamAsOneStep();
    void textRules_data();
    void textRules();
    void hostileDocumentsTakeASaneForm();
    void documentsThatAreNoBoardChangeNothing_data();
    void documentsThatAreNoBoardChangeNothing();
};

// Each row holds the root tag to read, the root tag expected in the written text and the size the
// board should report.
void DocumentsTest::storedDocumentsComeBackAsTheyWere_data()
{
    QTest::addColumn<QByteArray>("root");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QString>("shownSize");
    const auto row = [](const char *name, const QByteArray &root, const QByteArray &written,
                        const QString &size) { QTest::newRow(name) << root << written << size; };
    // For roots that must come back letter for letter, the same bytes serve as input and
    // expectation. The attributes therefore have to stand in the order the board writes them:
    // layout, size, field.
    const auto same
        = [&row](const char *name, const char *layout, const char *size, const char *field) {
              const QByteArray root = QByteArray("<data layout=\"") + layout + "\" size=\"" + size
                  + "\" field=\"" + field + "\">";
              row(name, root, root, QString::fromLatin1(size));
          };
    same("football1 whole upright", "vertical", "full", "football1");
    same("football2 attacking third turned right", "right", "attacking-third", "football2");
    same("football3 half-bottom turned left", "left", "half-bottom", "football3");
    same("futsal half-middle", "vertical", "half-middle", "futsal");
    same("american1 middle third left", "left", "middle-third", "american1");
    same("american2 defensive third right", "right", "defensive-third", "american2");
    same("Volleyball half-top", "vertical", "half-top", "Volleyball");
    same("football1 horizontal", "horizontal", "full", "football1");
    // The size "half" is still read but is not written again: it turns into "half-top", both in
    // the board and in the text.
    row("older half", "<data layout=\"vertical\" size=\"half\" field=\"futsal\">",
        "<data layout=\"vertical\" size=\"half-top\" field=\"futsal\">", "half-top");
    // Missing attributes are filled in on writing: the layout becomes vertical and the size full.
    row("no size or layout", "<data field=\"american1\">",
        "<data layout=\"vertical\" size=\"full\" field=\"american1\">", "full");
    // Without a field attribute the board stays on the field it had, which is football1 for a
    // fixture made without arguments.
    row("no field keeps the board's", "<data layout=\"right\" size=\"full\">",
        "<data layout=\"right\" size=\"full\" field=\"football1\">", "full");
}

void DocumentsTest::storedDocumentsComeBackAsTheyWere()
{
    QFETCH(QByteArray, root);
    QFETCH(QByteArray, written);
    QFETCH(QString, shownSize);
    const QByteArray busy = busyText();
    QVERIFY(!busy.isEmpty());
    BoardFixture fixture;
    Board &board = fixture.board();
    board.setData(documentOf(withRoot(busy, root)));
    QCOMPARE(board.fieldSize(), shownSize);
    // Only the root differs between input and expectation, so the items must come back with the
    // same coordinates whatever the layout or the visible part of the field is.
    QCOMPARE(QString::fromUtf8(textOf(board)), QString::fromUtf8(withRoot(busy, written)));
    // The text alone does not tell which layer holds an item. These counts do: 3 + 4 + 5 + 2 makes
    // 14 items over four layers.
    QCOMPARE(countIn(board, Board::FILL_LAYER), 3);
    QCOMPARE(countIn(board, Board::MARKER_LAYER), 4);
    QCOMPARE(countIn(board, Board::LINE_LAYER), 5);
    QCOMPARE(countIn(board, Board::TEXT_LAYER), 2);
}

// What a coach draws comes back whole on another board, free drawing included.
void DocumentsTest::drawnBoardRoundTripsThroughText()
{
    BoardFixture fixture;
    Board &board = fixture.board();
    QVERIFY(fixture.placeMarker({ 200, 300 }, QStringLiteral("home")));
    QVERIFY(fixture.placeMarker({ 260, 320 }, QStringLiteral("away"), QStringLiteral("square")));
    QVERIFY(fixture.placeMarker({ 400, 560 }, QStringLiteral("home"), QStringLiteral("ball")));
    QVERIFY(fixture.drag({ 200, 300 }, { { 230, 330 }, { 250, 360 } }));
    // The action decides what the next drag draws, so it has to be changed before each drag. All
    // five shapes are drawn over the same stretch.
    for (const QString &action : { Board::LINE_ACTION, Board::CURVE_ACTION, Board::RECT_ACTION,
                                   Board::CIRCLE_ACTION, Board::POLYGON_ACTION }) {
        board.changeAction(action);
        QVERIFY(fixture.drag({ 300, 600 }, { { 360, 660 }, { 420, 720 } }));
    }
    board.changeAction(Board::FREE_ACTION);
    QVERIFY(fixture.drag({ 100, 800 }, { { 150, 820 }, { 200, 860 }, { 260, 900 } }));
    board.changeAction(Board::TEXT_ACTION);
    QVERIFY(fixture.tap({ 500, 200 }));
    // The tap leaves the new text selected, so the property goes to that item. The spaces at both
    // ends are there on purpose: the saved text must hold "Press high" without them.
    board.selectedFrame()->setProperty(QStringLiteral("text"), QStringLiteral(" Press high "));
    board.changeAction(Board::MOVE_ACTION);
    // Objects given to deleteLater normally wait for the event loop, which does not run in the
    // middle of a test. This deletes them now, before the board is saved; the null receiver means
    // those of all objects.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    const QByteArray saved = textOf(board);
    QVERIFY(saved.contains("<text>Press high</text>"));
    QVERIFY(saved.contains("type=\"free\""));

    // The reader starts with another field, layout and size than the drawn board, so the values
    // compared below can only have come from the document.
    BoardFixture readerFixture(QStringLiteral("Volleyball"), QStringLiteral("left"),
                               QStringLiteral("half-top"));
    Board &reader = readerFixture.board();
    reader.setData(documentOf(saved));
    QCOMPARE(reader.fieldName(), QStringLiteral("football1"));
    QCOMPARE(reader.fieldLayout(), QStringLiteral("vertical"));
    for (const QString &layer : { Board::FILL_LAYER, Board::MARKER_LAYER, Board::LINE_LAYER,
                                  Board::TEXT_LAYER, Board::FREE_LAYER })
        QCOMPARE(countIn(reader, layer), countIn(board, layer));
    QCOMPARE(markersOf(reader), markersOf(board));
    // Saving the loaded board again must give the same bytes, which also covers properties that
    // the counts and marker lists do not look at.
    QCOMPARE(QString::fromUtf8(textOf(reader)), QString::fromUtf8(saved));
}

// The older flags know a bar at the end only; a bar at the start, or at both ends, must come
// back where the coach put it, through saving and loading and through a second save.
void DocumentsTest::barsComeBackAtTheirEnds()
{
    BoardFixture fixture;
    Board &board = fixture.board();
    struct Drawn
    {
        // The tool to draw with, later compared with the item's frameType.
        QString action;
        // Value for arrowStyle: the end or ends of the shape that carry the bar.
        QString ends;
    };
    const QList<Drawn> drawn { { Board::LINE_ACTION, QStringLiteral("start") },
                               { Board::LINE_ACTION, QStringLiteral("both") },
                               { Board::CURVE_ACTION, QStringLiteral("start") },
                               { Board::CURVE_ACTION, QStringLiteral("both") },
                               { Board::CURVE_ACTION, QStringLiteral("end") } };
    for (int index = 0; index < drawn.size(); ++index) {
        board.changeAction(drawn[index].action);
        // Starts lie 150 apart, from (100, 150) for index 0 to (100, 750) for index 4, while a
        // shape drops only 40 over its length. The shapes stay apart, so no drag begins on an
        // earlier one.
        const QPointF start(100, 150 + 150 * index);
        QVERIFY(fixture.drag(start, { start + QPointF(150, 20), start + QPointF(300, 40) }));
        // A finished drag leaves the new item selected. The check on created() makes sure the
        // properties go to a completed shape.
        pitchnote::frames::IFrame *item = board.selectedFrame();
        QVERIFY(item && item->created());
        item->setProperty(QStringLiteral("arrowType"), QStringLiteral("bar"));
        item->setProperty(QStringLiteral("arrowStyle"), drawn[index].ends);
    }
    board.changeAction(Board::MOVE_ACTION);
    const QByteArray saved = textOf(board);
    // The flags stay as every reader knows them.
    QCOMPARE(saved.count("<endBar>true</endBar>"), drawn.size());
    // All five shapes write the same two flags, whichever end the bar is at.
    QCOMPARE(saved.count("<startArrow>false</startArrow>"), drawn.size());

    BoardFixture readerFixture;
    Board &reader = readerFixture.board();
    reader.setData(documentOf(saved));
    pitchnote::boards::FrameLayer *lines = reader.layer()->frameLayer(Board::LINE_LAYER);
    QCOMPARE(lines->count(), drawn.size());
    // The layer keeps the drawing order through saving and loading, so an index names the same
    // shape in both lists.
    for (int index = 0; index < drawn.size(); ++index) {
        pitchnote::frames::FrameBase *item = lines->frameAt(index);
        QCOMPARE(item->frameType(), drawn[index].action);
        QCOMPARE(item->getProperty(QStringLiteral("arrowType")).toString(), QStringLiteral("bar"));
        // The flags are the same for every shape here, so the text must carry the end in some
        // other way for "start" and "both" to be told apart again.
        QCOMPARE(item->getProperty(QStringLiteral("arrowStyle")).toString(), drawn[index].ends);
    }
    QCOMPARE(QString::fromUtf8(textOf(reader)), QString::fromUtf8(saved));
}

void DocumentsTest::loadingEmptiesTheHistoryAndKeepsTheTool()
{
    BoardFixture fixture;
    Board &board = fixture.board();
    QVERIFY(fixture.placeMarker({ 200, 300 }));
    board.changeAction(Board::LINE_ACTION);
    // The one step is the placed marker; changing the tool adds none.
    QCOMPARE(undoSteps(board), 1);
    board.setData(documentOf(busyText()));
    QCOMPARE(undoSteps(board), 0);
    QCOMPARE(board.currentAction(), Board::LINE_ACTION);
    QVERIFY(!board.selectedFrame());
    const QByteArray loaded = textOf(board);
    // With an empty history undo must do nothing. If the marker's step had outlived the load,
    // undoing it would act on a board that no longer holds that marker.
    board.undo();
    QCOMPARE(textOf(board), loaded);
}

// A document may come in the working form, as items write it; it leaves in the stored form.
void DocumentsTest::workingFormIsReadToo()
{
    // In this form the shape is given by numbered points relative to the object's x and y. For the
    // line, point 0 is the start, point 1 the end and the others are bends; for the rectangle they
    // are the four corners.
    const QByteArray working = R"(<data layout="vertical" size="full" field="football1">
  <object type="line" x="150" y="250">
    <color>16711680</color>
    <lineStyle>dotted</lineStyle>
    <arrowType>bar</arrowType>
    <arrowStyle>end</arrowStyle>
    <anchor>
      <point index="0"><x>0</x><y>0</y></point>
      <point index="1"><x>90</x><y>-20</y></point>
      <point index="2"><x>30</x><y>-50</y></point>
      <point index="3"><x>45</x><y>-65</y></point>
    </anchor>
  </object>
  <object type="rect" x="100" y="120">
    <color>255</color>
    <anchor>
      <point index="0"><x>0</x><y>0</y></point>
      <point index="1"><x>120</x><y>0</y></point>
      <point index="2"><x>0</x><y>80</y></point>
      <point index="3"><x>120</x><y>80</y></point>
    </anchor>
  </object>
</data>)";
    BoardFixture fixture;
    Board &board = fixture.board();
    board.setData(documentOf(working));
    const QByteArray written = textOf(board);
    // Width and height come from the end point relative to the start, so (90, -20) gives 90 and
    // -20. The sign is kept because it tells which way the line runs.
    QVERIFY2(written.contains(R"(<object type="line" x="150" y="250" width="90" height="-20">)"),
             written.constData());
    QVERIFY(written.contains("<endBar>true</endBar>"));
    // Points 2 and 3 become the bends, as x,y pairs joined by colons and in their old order.
    QVERIFY(written.contains("<controlPoints>30,-50:45,-65</controlPoints>"));
    // The corner farthest from the origin, (120, 80), gives the size.
    QVERIFY(written.contains(R"(<object type="rect" x="100" y="120" width="120" height="80">)"));
    QVERIFY(!written.contains("anchor"));
}

// Documents of other writers: a curve without a whole handle and bends that are no points.
void DocumentsTest::unreadableHandlesFallBack()
{
    // The first line has one bad entry between two good ones, and the second has none that is a
    // pair of finite numbers. The first curve lacks controlY, and the second has a controlX that
    // is no number.
    const QByteArray stored = R"(<data layout="vertical" size="full" field="football1">
  <object type="line" x="150" y="250" width="90" height="-20">
    <color>0</color>
    <controlPoints>30,-50:abc:45,-65</controlPoints>
  </object>
  <object type="line" x="150" y="450" width="90" height="-20">
    <color>0</color>
    <controlPoints>1,2,3:nan,4</controlPoints>
  </object>
  <object type="curve" x="300" y="400" width="200" height="100">
    <color>0</color>
    <controlX>70</controlX>
  </object>
  <object type="curve" x="300" y="600" width="-60" height="80">
    <color>0</color>
    <controlX>abc</controlX>
    <controlY>50</controlY>
  </object>
</data>)";
    BoardFixture fixture;
    Board &board = fixture.board();
    board.setData(documentOf(stored));
    board.validateNow();
    pitchnote::boards::FrameLayer *lines = board.layer()->frameLayer(Board::LINE_LAYER);
    QCOMPARE(lines->count(), 4);
    const auto handlesOf = [&](int index) {
        // The cast gives null for a frame that is not a figure. The empty list returned then fails
        // the comparison instead of crashing the test.
        auto *shape = dynamic_cast<pitchnote::frames::FigureFrameBase *>(lines->frameAt(index));
        return shape ? shape->anchorPoints()->points() : pitchnote::graphics::AnchorList();
    };
    // Handles stand where the shape is drawn: start, end, then the bends; start, handle, end.
    using Points = pitchnote::graphics::AnchorList;
    // Only "abc" is dropped; the bends on either side of it stay, in order.
    QCOMPARE(handlesOf(0), Points({ { 0, 0 }, { 90, -20 }, { 30, -50 }, { 45, -65 } }));
    // "1,2,3" has a number too many and "nan,4" is not finite, so no bend is left and the line is
    // straight.
    QCOMPARE(handlesOf(1), Points({ { 0, 0 }, { 90, -20 } }));
    // A lone controlX of 70 is not used. The handle goes to the middle of the curve, half of 200
    // by 100, which is (100, 50).
    QCOMPARE(handlesOf(2), Points({ { 0, 0 }, { 100, 50 }, { 200, 100 } }));
    // The readable controlY of 50 is given up along with the bad controlX: half of -60 by 80 is
    // (-30, 40). A handle is taken whole or not at all.
    QCOMPARE(handlesOf(3), Points({ { 0, 0 }, { -30, 40 }, { -60, 80 } }));
    const QByteArray written = textOf(board);
    QVERIFY2(written.contains("<controlPoints>30,-50:45,-65</controlPoints>"), written.constData());
    // An empty element may be written in either of two ways that mean the same in XML, and both
    // are accepted.
    QVERIFY(written.contains("<controlPoints></controlPoints>")
            || written.contains("<controlPoints />"));
    // The line break and indent in the search text tie the two values together, so they must
    // belong to one curve. What is written is the handle in use, not the one that was read.
    QVERIFY(written.contains("<controlX>100</controlX>\n    <controlY>50</controlY>"));
    QVERIFY(written.contains("<controlX>-30</controlX>\n    <controlY>40</controlY>"));
}

void DocumentsTest::teamDocumentsHoldThePlayersOnly()
{
    BoardFixture fixture;
    Board &board = fixture.board();
    board.setData(documentOf(busyText()));
    const QByteArray home = teamTextOf(board, QStringLiteral("home"));
    // The root of a team document carries no layout, size or field: it holds players and says
    // nothing about the board.
    QVERIFY2(home.startsWith("<data>\n  <object type=\"marker\" x=\"300\" y=\"400\">"),
             home.constData());
    // The busy document has four markers: two home players, one away player and a ball. The ball
    // also has the team home but is no player, so it is left out.
    QCOMPARE(home.count("<object"), 2);
    QVERIFY(home.contains("<name>山田 太郎</name>"));
    QVERIFY(home.contains("<visible>false</visible>"));
    QVERIFY(!home.contains("ball"));
    const QByteArray away = teamTextOf(board, QStringLiteral("away"));
    QCOMPARE(away.count("<object"), 1);
    QVERIFY(away.contains("<name>Keeper</name>"));

    // With no players the document is an empty root.
    board.removeTeam(QStringLiteral("away"));
    QCOMPARE(teamTextOf(board, QStringLiteral("away")), QByteArray("<data />\n"));
}

// The line-up is copied at its stored places, without mirroring; home stays, balls stay.
void DocumentsTest::teamLoadsIntoTheOtherTeamAsOneStep()
{
    BoardFixture fixture;
    Board &board = fixture.board();
    board.setData(documentOf(busyText()));
    const QStringList before = markersOf(board);
    const QByteArray home = teamTextOf(board, QStringLiteral("home"));
    // A ball written into a team document by hand is not a player.
    const QByteArray withBall = QByteArray(home).replace(
        "<data>",
        "<data><object type=\"marker\" x=\"1\" y=\"2\"><pieceType>ball</pieceType>"
        "</object>");

    // The document's players carry the team home. The team named in the call wins, and they arrive
    // as away.
    board.setTeamData(documentOf(withBall), QStringLiteral("away"));
    // setData left the history empty, so this one step stands for both removing the old away
    // player and adding the two new ones.
    QCOMPARE(undoSteps(board), 1);
    // The away player from before is gone, the home players and the ball keep their places, and
    // the new players lie on top.
    QCOMPARE(markersOf(board),
             (QStringList { "home 10 300,400", "home 7 320,450", "home  403,578", "away 10 300,400",
                            "away 7 320,450" }));
    const QByteArray away = teamTextOf(board, QStringLiteral("away"));
    QCOMPARE(QString::fromUtf8(away),
             QString::fromUtf8(home).replace(QStringLiteral("<team>home</team>"),
                                             QStringLiteral("<team>away</team>")));
    // One undo has to bring back the old away player as well as take the new ones off, in the old
    // stacking order.
    board.undo();
    QCOMPARE(markersOf(board), before);
    board.redo();
    QCOMPARE(teamTextOf(board, QStringLiteral("away")), away);
}

void DocumentsTest::textRules_data()
{
    QTest::addColumn<QByteArray>("item");
    QTest::addColumn<QByteArray>("written");
    // Wraps the given content in one text object at (5, 6), so a row needs to state only what
    // differs.
    const auto row = [](const char *name, const char *inner, const char *written) {
        QTest::newRow(name) << QByteArray("<object type=\"text\" x=\"5\" y=\"6\">") + inner
                + "</object>"
                            << QByteArray(written);
    };
    row("outer white space goes, inner stays", "<text>  Plan B\n  wide \n</text><color>0</color>",
        "<text>Plan B\n  wide</text>");
    row("comments and processing instructions are skipped",
        "<!-- a note --><text>A<?pi x?>B<!-- c --></text><color>0</color>", "<text>AB</text>");
    // Content from CDATA is written back as ordinary escaped text. Quotes need no escape inside an
    // element and stay as they are.
    row("markup in values is escaped", "<text><![CDATA[<b> & \"q\"]]></text><color>0</color>",
        "<text>&lt;b&gt; &amp; \"q\"</text>");
    row("line breaks from another system", "<text>one\r\ntwo</text><color>0</color>",
        "<text>one\ntwo</text>");
    row("padded colour", "<text>x</text><color>  255 </color>", "<color>255</color>");
    // A reference to NUL, in any spelling, would end the value where it stands.
    row("a reference to NUL is dropped, the rest stays",
        "<text>Plan&#0; B&#x0;&#000;!&#x00000000;</text><color>0</color>", "<text>Plan B!</text>");
    // The digits on either side of the dropped reference close up, so 2 and 55 read as 255.
    row("a reference to NUL in an element of a number", "<text>x</text><color>2&#0;55</color>",
        "<color>255</color>");
    // The type must still be recognised as text and x must read as 5; the start of the written
    // text, checked in textRules, shows both.
    QTest::newRow("a reference to NUL in an attribute")
        << QByteArray("<object type=\"te&#0;xt\" x=\"5&#x0;\" y=\"6\"><text>x</text></object>")
        << QByteArray("<text>x</text>");
    // 4294967296 is 2 to the power of 32, which becomes 0 when cut to 32 bits, so it has to be
    // dropped like a plain reference to NUL.
    row("a reference that wraps round to NUL", "<text>a&#4294967296;b</text><color>0</color>",
        "<text>ab</text>");
    // CDATA holds no references, so these characters are kept, and the ampersand is escaped on
    // writing.
    row("inside CDATA it is only text", "<text><![CDATA[&#0;]]> x</text><color>0</color>",
        "<text>&amp;#0; x</text>");
}

void DocumentsTest::textRules()
{
    QFETCH(QByteArray, item);
    QFETCH(QByteArray, written);
    BoardFixture fixture;
    Board &board = fixture.board();
    // A declaration and a comment stand before the root, so every row also shows that the root is
    // found behind them.
    board.setData(documentOf("<?xml version=\"1.0\"?>\n<!-- saved -->\n<data>" + item + "</data>"));
    const QByteArray text = textOf(board);
    QVERIFY2(text.contains(written), text.constData());
    // The bare root read above comes back with layout, size and field filled in, and the text
    // element is the first one in its object.
    QVERIFY(text.startsWith("<data layout=\"vertical\" size=\"full\" field=\"football1\">\n  "
                            "<object type=\"text\" x=\"5\" y=\"6\">\n    <text>"));
}

// More items than any board holds, unknown kinds, an unknown field and layout, a player whose
// place is not a number: what can be shown is, the rest is left out, and nothing hangs.
void DocumentsTest::hostileDocumentsTakeASaneForm()
{
    QByteArray text = "<data field=\"cricket\" layout=\"diagonal\" size=\"quarter\">"
                      "<object type=\"marker\" x=\"nan\" y=\"1\"/><object type=\"spaceship\"/>"
                      "<object type=\"rect\" x=\"1\" y=\"1\" width=\"inf\" height=\"5\"/>"
                      "<object type=\"line\" x=\"1\" y=\"1\" width=\"5\" height=\"5\">"
                      "<controlPoints>1,1e999</controlPoints></object>"
                      "<object type=\"text\" x=\"1\" y=\"1\"><text>t</text>"
                      "<color>99999999999</color></object>"
                      "<object type=\"marker\" x=\"1\" y=\"1\"><team>visitors</team></object>";
    // Five more markers than the limit allows. With the line, the text and the marker of the
    // unknown team already made, MAX_ITEMS - 3 of these fit and the last 8 are left out. The
    // remainder by 700 keeps x between 0 and 699.
    for (int index = 0; index < Layer::MAX_ITEMS + 5; ++index)
        text += "<object type=\"marker\" x=\"" + QByteArray::number(index % 700) + "\" y=\"9\"/>";
    text += "</data>";
    // These values differ from a plain fixture's, so the root checked further down shows that the
    // board kept its own settings and did not go back to defaults.
    BoardFixture fixture(QStringLiteral("futsal"), QStringLiteral("right"),
                         QStringLiteral("half-top"));
    Board &board = fixture.board();
    board.setData(documentOf(text));
    // The items made stop at the limit: the line, the caption and the marker of an unknown team
    // first. The line's unreadable bend is dropped: it comes in straight.
    QCOMPARE(countIn(board, Board::MARKER_LAYER) + countIn(board, Board::TEXT_LAYER)
                 + countIn(board, Board::LINE_LAYER),
             Layer::MAX_ITEMS);
    QCOMPARE(countIn(board, Board::TEXT_LAYER), 1);
    QCOMPARE(countIn(board, Board::LINE_LAYER), 1);
    // 1e999 is too large for a double, so the bend is not finite and is not counted.
    QCOMPARE(board.layer()
                 ->frameLayer(Board::LINE_LAYER)
                 ->frameAt(0)
                 ->getProperty(QStringLiteral("controlPoint")),
             QVariant(0));
    // The rectangle of infinite width is not made at all. Like the marker at "nan", it takes up
    // none of the limit, since the items above still add up to MAX_ITEMS.
    QCOMPARE(countIn(board, Board::FILL_LAYER), 0);
    QCOMPARE(board.fieldName(), QStringLiteral("futsal"));
    const QByteArray written = textOf(board);
    // Field, layout and size are each unknown in the document, and for each the board's own value
    // stays.
    QVERIFY(written.startsWith("<data layout=\"right\" size=\"half-top\" field=\"futsal\">"));
    QVERIFY(!written.contains("spaceship"));
    // A colour beyond 24 bits keeps its low 24 (99999999999 is 0x174876E7FF).
    QVERIFY2(written.contains("<color>7792639</color>"), written.left(2000).constData());
    // The marker with this team is made, but the unknown name is not carried into the saved text.
    QVERIFY(!written.contains("visitors"));

    // A team document: the unplaceable player is left out, the rest arrive as one step.
    board.setTeamData(documentOf("<data><object type=\"marker\" x=\"inf\" y=\"1\"/>"
                                 "<object type=\"marker\" x=\"5\" y=\"6\"/></data>"),
                      QStringLiteral("away"));
    // The second player has no number, hence the two spaces.
    QCOMPARE(markersOf(board).filter(QStringLiteral("away")), QStringList { "away  5,6" });
    QCOMPARE(undoSteps(board), 1);
}

// Four ways for a text to hold no usable board: a wrong root, a broken parse, no content, and
// content without an element.
void DocumentsTest::documentsThatAreNoBoardChangeNothing_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("another root") << QByteArray("<html><object type=\"marker\"/></html>");
    QTest::newRow("not well-formed") << QByteArray("<data><object type=\"marker\">");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("only a comment") << QByteArray("<!-- data -->");
}

void DocumentsTest::documentsThatAreNoBoardChangeNothing()
{
    QFETCH(QByteArray, text);
    BoardFixture fixture;
    Board &board = fixture.board();
    board.setData(documentOf(busyText()));
    // This leaves one undo step behind. A load that wrongly went ahead would empty the history,
    // which the text comparison alone might not show.
    QVERIFY(fixture.placeMarker({ 100, 100 }));
    const QByteArray before = textOf(board);
    pugi::xml_document document;
    DocumentText::read(text, document);
    board.setData(document);
    // A team load replaces the players of its team, so taking this document for an empty line-up
    // would remove the home players.
    board.setTeamData(document, QStringLiteral("home"));
    QCOMPARE(textOf(board), before);
    // Still the marker's single step: setData has not cleared the history and setTeamData has not
    // added to it.
    QCOMPARE(undoSteps(board), 1);
}

// Creates an application object before the tests run, which the graphics items and the posting of
// events depend on.
QTEST_MAIN(DocumentsTest)
#include "tst_documents.moc"
