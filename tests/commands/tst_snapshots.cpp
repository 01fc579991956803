/*
 * Checks that undo and redo bring back the complete XML of a marker or a whole board, and that
 * ElementSnapshot copies an element without losing what matters. The step tests print the XML
 * before a change, after it, after undo and after redo, and compare the texts, while the undo
 * count shows that one change makes one step. The snapshot tests work on hand-written XML without
 * a board: one goes from element to snapshot and back, the other holds childText against the same
 * lookup on the XML itself.
 */
#include "support/BoardFixture.h"

#include "pitchnote/Util.h"
#include "pitchnote/boards/Layer.h"
#include "pitchnote/commands/CommandInvoker.h"
#include "pitchnote/frames/ElementSnapshot.h"
#include "pitchnote/frames/MarkerFrame.h"

#include <QTest>

#include <sstream>

using namespace pitchnote;
using boards::Board;
using frames::ElementSnapshot;
using frames::MarkerFrame;
using testing::BoardFixture;

namespace {

// Prints the whole subtree, so one string comparison covers attributes, child order and nested
// text together.
QString serialise(const pugi::xml_node &node)
{
    std::ostringstream text;
    node.print(text, "  ", pugi::format_indent | pugi::format_no_declaration);
    return QString::fromStdString(text.str());
}

// Starts at the root element, so a document and a bare element print alike.
QString serialise(const pugi::xml_document &document)
{
    return serialise(document.document_element());
}

int undoSteps(Board &board)
{
    return board.layer()->commandInvoker().undoCount();
}

// Texts that a plain copy could get wrong: markup, inner white space, other scripts, empty.
void nameAwkwardly(BoardFixture &fixture, MarkerFrame *marker, const QString &number,
                   const QString &name)
{
    fixture.board().setSelectedFrame(marker);
    marker->setProperty(QStringLiteral("number"), number);
    marker->setProperty(QStringLiteral("playerName"), name);
    // Leaving the marker turns the pending texts into a step. Callers count their steps after
    // this, so the texts do not mix with the change under test.
    fixture.board().layer()->changeFrame(nullptr);
}

} // namespace

class SnapshotTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Util::installFonts(); }

    void propertyStepRestoresTheWholeSet();
    void teamColourStepRestoresEveryMarker();
    void snapshotKeepsNestedElements();
    void childTextAsTheElementGivesIt_data();
    void childTextAsTheElementGivesIt();
};

void SnapshotTest::propertyStepRestoresTheWholeSet()
{
    BoardFixture fixture;
    Board &board = fixture.board();
    MarkerFrame *marker = fixture.placeMarker({ 300, 300 }, QStringLiteral("away"));
    QVERIFY(marker);
    marker->setProperty(QStringLiteral("position"), 3);
    marker->setProperty(QStringLiteral("transparent"), QStringLiteral("on"));
    nameAwkwardly(fixture, marker, QStringLiteral("<10>"), QStringLiteral("Ana & Bo \"Müller\""));
    const QString before = serialise(marker->getProperties().node());
    const int steps = undoSteps(board);

    // Only the colour differs, but the undo is checked against the full printed set, including the
    // markup characters in number and name.
    marker->setProperty(QStringLiteral("color"), 0x00FF00);
    QCOMPARE(undoSteps(board), steps + 1);
    const QString after = serialise(marker->getProperties().node());
    QVERIFY(after != before);
    board.undo();
    QCOMPARE(serialise(marker->getProperties().node()), before);
    QCOMPARE(marker->getProperty(QStringLiteral("playerName")).toString(),
             QStringLiteral("Ana & Bo \"Müller\""));
    board.redo();
    QCOMPARE(serialise(marker->getProperties().node()), after);
    // The restored set is the new snapshot: leaving the marker records no phantom name edit.
    board.setSelectedFrame(marker);
    board.layer()->changeFrame(nullptr);
    QCOMPARE(undoSteps(board), steps + 1);
}

void SnapshotTest::teamColourStepRestoresEveryMarker()
{
    BoardFixture fixture;
    Board &board = fixture.board();
    // Even indexes are home and odd ones away, so 0, 2 and 4 take the new colour; index 5 is the
    // ball, on the away side. Index 2 carries the name with leading, double and trailing spaces.
    for (int index = 0; index < 6; ++index) {
        const QPointF at(100 + index * 100, 200 + index * 50);
        const bool ball = index == 5;
        MarkerFrame *marker
            = fixture.placeMarker(at, index % 2 ? QStringLiteral("away") : QStringLiteral("home"),
                                  ball ? MarkerFrame::BALL : QStringLiteral("piece"));
        nameAwkwardly(fixture, marker, QString::number(index + 1),
                      index == 2 ? QStringLiteral("  two  spaces ") : QStringLiteral("名前"));
    }
    const QString before = serialise(*board.getData());
    const int steps = undoSteps(board);

    board.changeTeamColor(QStringLiteral("home"), 0x00FF00);
    // Three home markers change, yet the count rises by one: a single undo must restore them all.
    QCOMPARE(undoSteps(board), steps + 1);
    const QString after = serialise(*board.getData());
    QVERIFY(after != before);
    board.undo();
    QCOMPARE(serialise(*board.getData()), before);
    board.redo();
    QCOMPARE(serialise(*board.getData()), after);
}

void SnapshotTest::snapshotKeepsNestedElements()
{
    // The shape of a line's element: attributes, flat children and a list of points.
    pugi::xml_document source;
    QVERIFY(source.load_string(R"(<object type="line" x="100" y="-0.5">
  <color>16711680</color>
  <lineStyle></lineStyle>
  <text><![CDATA[a < b & c]]></text>
  <!-- not part of the item -->
  <anchor>
    <point index="0"><x>0</x><y>0</y></point>
    <point index="1"><x>60</x><y>-80</y></point>
  </anchor>
</object>)"));
    pugi::xml_document expected;
    QVERIFY(expected.load_string(R"(<object type="line" x="100" y="-0.5">
  <color>16711680</color><lineStyle/><text>a &lt; b &amp; c</text>
  <anchor>
    <point index="0"><x>0</x><y>0</y></point>
    <point index="1"><x>60</x><y>-80</y></point>
  </anchor>
</object>)"));
    // The CDATA section comes back as ordinary escaped text and the XML comment is dropped, which
    // is why the expected document is written differently from the source.
    const ElementSnapshot snapshot = ElementSnapshot::of(source.document_element());
    QVERIFY(!snapshot.isNull());
    const frames::XmlElement restored = snapshot.toElement();
    QCOMPARE(serialise(restored.node()), serialise(expected));
    // A second pass over the restored element must give an equal snapshot, so nothing is lost on
    // repeated copying.
    QCOMPARE(ElementSnapshot::of(restored.node()), snapshot);
    // A missing element gives a null snapshot, and a null snapshot gives a null element back.
    QVERIFY(ElementSnapshot::of(pugi::xml_node()).isNull());
    QVERIFY(ElementSnapshot().toElement().isNull());
}

void SnapshotTest::childTextAsTheElementGivesIt_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "number";
    QTest::newRow("empty") << "name";
    QTest::newRow("missing") << "team";
    QTest::newRow("first of two") << "color";
    QTest::newRow("text after an attribute and a child") << "display";
    QTest::newRow("only a child") << "anchor";
    // Here x exists only inside anchor, so a search that went below the direct children would show
    // up.
    QTest::newRow("name of a grandchild") << "x";
}

void SnapshotTest::childTextAsTheElementGivesIt()
{
    QFETCH(QString, name);
    pugi::xml_document document;
    // The number attribute on the root differs from the number child, so mixing up the two would
    // be noticed.
    QVERIFY(document.load_string(R"(<object type="marker" number="attribute">
  <number>10</number><name/>
  <color>255</color><color>0</color>
  <display on="1"><inner>deep</inner>off</display>
  <anchor><x>3</x></anchor>
</object>)"));
    const pugi::xml_node element = document.document_element();
    // Keeps the UTF-8 bytes alive for both lookups, which receive a bare pointer into them.
    const QByteArray key = name.toUtf8();
    // No expected text is listed in the rows: the lookup on the XML element is the reference, and
    // the snapshot has to agree with it in each case.
    QCOMPARE(ElementSnapshot::of(element).childText(key.constData()),
             frames::XmlElement::childText(element, key.constData()));
}

QTEST_MAIN(SnapshotTest)
#include "tst_snapshots.moc"
