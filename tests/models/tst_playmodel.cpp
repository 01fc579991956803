// Plays as documents: a board of one step is the board document itself, a play keeps its steps,
// times and keys through its text, and a reader that knows nothing of steps sees the first.

#include "pitchnote/DocumentText.h"
#include "pitchnote/Util.h"
#include "pitchnote/boards/Board.h"
#include "pitchnote/boards/Layer.h"
#include "pitchnote/commands/CommandInvoker.h"
#include "pitchnote/events/BoardEvent.h"
#include "pitchnote/models/PlayModel.h"
#include "pitchnote/views/CommandBoard.h"
#include "pitchnote/views/NormalizeCommand.h"
#include "support/FileBytes.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <pugixml.hpp>

using namespace pitchnote;
using models::BoardModel;
using models::PlayModel;
using models::ShareFields;
using views::CommandBoard;

namespace {

// Tests compare documents as written text, so a difference in attribute order, escaping or line
// breaks fails them just as a lost item does. The pointer is dereferenced unchecked and must not
// be null.
QByteArray text(const std::unique_ptr<pugi::xml_document> &document)
{
    return DocumentText::write(*document);
}

// The path is built from the test's source directory at compile time, so the result does not
// depend on where the test is started.
QByteArray examplePlay()
{
    return testing::bytesOf(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../docs/example-play.xml"));
}

// Text that does not parse yields a default play instead of a failure, so a caller has to check
// something its document sets. The start field is the one the tests also give
// BoardModel::fromDocument, which keeps the two models comparable.
PlayModel playOf(const QByteArray &document)
{
    pugi::xml_document read;
    if (!DocumentText::read(document, read))
        return {};
    return PlayModel::fromDocument(read, CommandBoard::startField());
}

// A marker in the stored form at x, hidden when told.
QByteArray storedMarker(int x, int key, bool visible = true)
{
    // Equal keys in two steps mean the same player, so callers vary x and keep the key to describe
    // a move. Visibility is written as a visible element, the older wording that reading turns
    // into the display property.
    return QByteArray("<object type=\"marker\" x=\"") + QByteArray::number(x)
        + "\" y=\"300\" key=\"" + QByteArray::number(key) + "\"><visible>"
        + (visible ? "true" : "false") + "</visible></object>";
}

} // namespace

// Qt Test finds the tests through the private slots. A slot named after another with _data added
// is no test itself: it fills the table whose rows its partner then runs through one by one.
class TestPlayModel : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test, so the fonts are in place before a board is
    // built.
    void initTestCase() { Util::installFonts(); }
    void oneStepIsTheBoard_data();
    void oneStepIsTheBoard();
    void examplePlayKeepsItsSteps();
    void readerWithoutStepsSeesTheFirst();
    void stepsTakeTheStoredForm();
    void badTimesAndTooManySteps();
    void shareFieldsStayOnTheRoot_data();
    void shareFieldsStayOnTheRoot();
    void boardKeepsItsShareFieldsOutOfTheHistory();
};

// Each stored document in the folder becomes a row named after its file, so a new sample is
// covered by dropping it in. The last row adds the edge case of a play element with nothing in it,
// which still has to count as one step.
void TestPlayModel::oneStepIsTheBoard_data()
{
    QTest::addColumn<QByteArray>("document");
    const QDir documents(QFINDTESTDATA("../pitchnote/storedform"));
    for (const QString &name : documents.entryList({ QStringLiteral("*.xml") }))
        QTest::newRow(qPrintable(name)) << testing::bytesOf(documents.filePath(name));
    QTest::newRow("a play element without steps")
        << QByteArray("<data field=\"futsal\"><object type=\"marker\" x=\"1\" y=\"2\"/>"
                      "<play/></data>");
}

void TestPlayModel::oneStepIsTheBoard()
{
    QFETCH(QByteArray, document);
    pugi::xml_document read;
    // This skips the current row alone; the remaining files are still tested.
    if (!DocumentText::read(document, read))
        QSKIP("not XML");
    const PlayModel play = PlayModel::fromDocument(read, CommandBoard::startField());
    QCOMPARE(play.stepCount(), 1);
    // Both sides start from the same parsed document, one through the play and one through the
    // board's own reader. Equal text means the play layer adds nothing of its own to a single
    // step.
    QCOMPARE(text(play.toDocument()), text(CommandBoard::read(read).toDocument()));
}

void TestPlayModel::examplePlayKeepsItsSteps()
{
    // Kept for the comparison at the end, so the example file has to stay exactly in the form the
    // writer produces, down to attribute order and line breaks.
    const QByteArray document = examplePlay();
    const PlayModel play = playOf(document);
    QCOMPARE(play.stepCount(), 3);
    QCOMPARE(play.steps()[1].move, 1.5);
    QCOMPARE(play.steps()[2].hold, 2.0);
    QCOMPARE(play.timing().duration(), 7.5);
    // The ball is the same item in every step, where it stands in each.
    const auto ballIn = [&](int step) {
        for (const models::ItemValue &item : play.steps()[size_t(step)].items) {
            if (item.property("pieceType").toString() == QLatin1String("ball"))
                return std::pair(item.key, item.place);
        }
        // A step without a ball gives key 0 at the origin, which equals none of the pairs expected
        // below, so a lost ball fails the test. Both returns must deduce the same type, a pair of
        // int and QPointF.
        return std::pair(0, QPointF());
    };
    QCOMPARE(ballIn(0), std::pair(3, QPointF(322, 792)));
    QCOMPARE(ballIn(1), std::pair(3, QPointF(560, 608)));
    QCOMPARE(ballIn(2), std::pair(3, QPointF(262, 458)));
    // Written as it was read.
    QCOMPARE(text(play.toDocument()), document);
}

void TestPlayModel::readerWithoutStepsSeesTheFirst()
{
    pugi::xml_document read;
    QVERIFY(DocumentText::read(examplePlay(), read));
    // A reader of boards alone keeps the first step's items.
    const BoardModel first = playOf(examplePlay()).board(0);
    QCOMPARE(BoardModel::fromDocument(read, CommandBoard::startField()), first);
    // The board shows the first step and keeps the others.
    CommandBoard board;
    board.board().setData(read);
    QCOMPARE(board.board().currentStep(), 0);
    QCOMPARE(board.board().stepCount(), playOf(examplePlay()).stepCount());
    QCOMPARE(board.board().model(), first);
    // The board shows one step but hands back the whole play, so saving a board right after
    // loading it loses no steps.
    QCOMPARE(text(board.board().getData()), examplePlay());
}

void TestPlayModel::stepsTakeTheStoredForm()
{
    // The first step's items stand directly under the root and its own step element holds none.
    // The second step lists its items inside its element: the same key 1, now at x 200 and hidden.
    const QByteArray document = "<data field=\"football1\">" + storedMarker(100, 1)
        + "<play><step/><step>" + storedMarker(200, 1, false) + "</step></play></data>";
    const PlayModel play = playOf(document);
    QCOMPARE(play.stepCount(), 2);
    // One item, not two: a step holds what its own element lists, and the first step's marker is
    // not added to it.
    QCOMPARE(play.steps()[1].items.size(), size_t(1));
    QCOMPARE(play.steps()[1].items[0].property("display").toString(), QStringLiteral("off"));
    QCOMPARE(play.steps()[1].items[0].key, 1);
    // And leave in it: the second step's player is hidden in the older words again.
    const QByteArray written = text(play.toDocument());
    QVERIFY2(written.contains("<visible>false</visible>"), written.constData());
    QVERIFY(!written.contains("<display>"));
}

void TestPlayModel::badTimesAndTooManySteps()
{
    // The first step carries the malformed times: a hold that is no number falls back to the
    // default, and a negative move becomes 0.
    QByteArray document = "<data field=\"football1\">" + storedMarker(100, 1)
        + "<play><step hold=\"nan\" move=\"-3\"/>";
    // With the first step this makes 61, more than a play may hold; the surplus is dropped and the
    // rest still loads. Their hold of 100000 is cut to the longest phase allowed.
    for (int step = 0; step < 60; ++step)
        document += "<step hold=\"100000\">" + storedMarker(100 + step, 1) + "</step>";
    document += "</play></data>";
    const PlayModel play = playOf(document);
    QCOMPARE(play.stepCount(), PlayModel::MAX_STEPS);
    QCOMPARE(play.steps()[0].hold, motion::StepTiming::DEFAULT_HOLD);
    QCOMPARE(play.steps()[0].move, 0.0);
    QCOMPARE(play.steps()[1].hold, motion::StepTiming::MAX_PHASE);
}

// Each row pairs a root tag as read with the three fields expected from it and the root tag as
// written back. A field that ends up empty leaves no attribute behind.
void TestPlayModel::shareFieldsStayOnTheRoot_data()
{
    QTest::addColumn<QByteArray>("root");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QByteArray>("written");
    // Already in the order the writer uses, so the read and written tags of a row can differ in
    // the share fields alone.
    const QByteArray field = "layout=\"vertical\" size=\"full\" field=\"futsal\"";
    QTest::newRow("shared") << "<data " + field
            + " title=\"Corner\" comment=\"Near&#10;far\" "
              "number=\"12\">"
                            << "Corner"
                            << "Near\nfar"
                            << "12"
                            << "<data " + field
            + " title=\"Corner\" comment=\"Near&#10;far\" number=\"12\">";
    // The number stands first when read and last when written: the output order is fixed, whatever
    // the input order.
    QTest::newRow("in any order, some missing") << "<data number=\"7\" " + field + " title=\"T\">"
                                                << "T" << QString() << "7"
                                                << "<data " + field + " title=\"T\" number=\"7\">";
    // The writer escapes the opening angle bracket, the ampersand and the double quote, but leaves
    // the closing bracket and the apostrophe bare, so the written tag differs from the one read
    // while the values agree.
    QTest::newRow("markup") << "<data " + field
            + " title=\"&lt;b&gt;&amp;&quot;'\" comment=\"a &lt;/data&gt; b\">"
                            << "<b>&\"'"
                            << "a </data> b" << QString()
                            << "<data " + field
            + " title=\"&lt;b>&amp;&quot;'\" comment=\"a &lt;/data> b\">";
    // Blanks at the ends go, the control characters 1 and 27 vanish, a tab becomes a blank, and a
    // carriage return with line feed leaves one line feed.
    QTest::newRow("control characters and blanks")
        << "<data " + field + " title=\" a&#1;b&#9;c&#13;&#10;d \" comment=\"&#27;[2J\">"
        << "ab c\nd"
        << "[2J" << QString() << "<data " + field + " title=\"ab c&#10;d\" comment=\"[2J\">";
    // The field is dropped as a whole; the leading 12 is not salvaged. The overlong number below
    // is likewise dropped, not shortened to fit.
    QTest::newRow("a number that is no number")
        << "<data " + field + " number=\"12&lt;script&gt;\">" << QString() << QString() << QString()
        << "<data " + field + ">";
    QTest::newRow("a number too long")
        << "<data " + field + " number=\"1234567890123456789\">" << QString() << QString()
        << QString() << "<data " + field + ">";
    const QByteArray longTitle(100000, 'x');
    QTest::newRow("megabytes of title")
        << "<data " + field + " title=\"" + longTitle + "\">"
        << QString(ShareFields::MAX_CHARACTERS, u'x') << QString() << QString()
        << "<data " + field + " title=\"" + QByteArray(ShareFields::MAX_CHARACTERS, 'x') + "\">";
    // Cutting at the cap leaves the blank as the last character, and that is trimmed too, so the
    // title ends one short of the cap. Trimming before the cut alone would let the blank through.
    QTest::newRow("cut at a blank")
        << "<data " + field + " title=\"" + QByteArray(ShareFields::MAX_CHARACTERS - 1, 'x')
            + " yz\">"
        << QString(ShareFields::MAX_CHARACTERS - 1, u'x') << QString() << QString()
        << "<data " + field + " title=\"" + QByteArray(ShareFields::MAX_CHARACTERS - 1, 'x')
            + "\">";
    // A character of two UTF-16 units at the cap is dropped whole.
    QTest::newRow("cut between a surrogate pair")
        << "<data " + field + " title=\"" + QByteArray(ShareFields::MAX_CHARACTERS - 1, 'x')
            + "\xf0\x9f\x98\x80\">"
        << QString(ShareFields::MAX_CHARACTERS - 1, u'x') << QString() << QString()
        << "<data " + field + " title=\"" + QByteArray(ShareFields::MAX_CHARACTERS - 1, 'x')
            + "\">";
}

void TestPlayModel::shareFieldsStayOnTheRoot()
{
    QFETCH(QByteArray, root);
    QFETCH(QString, title);
    QFETCH(QString, comment);
    QFETCH(QString, number);
    QFETCH(QByteArray, written);
    const QByteArray marker = "<object type=\"marker\" x=\"100\" y=\"300\" key=\"1\"/>";
    const QByteArray moved = "<object type=\"marker\" x=\"150\" y=\"300\" key=\"1\"/>";
    // The same root is tried over a plain board and over a play of two steps, since the fields
    // must not depend on which of the two is written.
    for (const QByteArray &body :
         { marker, marker + "<play><step/><step>" + moved + "</step></play>" }) {
        const PlayModel play = playOf(root + body + "</data>");
        // The extra parentheses keep the commas inside the braces from being taken as separators
        // of macro arguments.
        QCOMPARE(play.shareFields(), (ShareFields { title, comment, number }));
        // This local hides the helper of the same name, which is why the writer is called directly
        // in this loop.
        const QByteArray text = DocumentText::write(*play.toDocument());
        // The root tag is everything before the first line break. That holds because a line break
        // inside a title or comment is written as a character reference.
        QCOMPARE(text.left(text.indexOf('\n')), written);
        // Read back, it is itself; the steps stay.
        const PlayModel again = playOf(text);
        QCOMPARE(again.shareFields(), play.shareFields());
        QCOMPARE(again.stepCount(), body == marker ? 1 : 2);
        // The first writing may clean the fields up, but a second pass must change nothing more.
        QCOMPARE(DocumentText::write(*again.toDocument()), text);
    }
}

void TestPlayModel::boardKeepsItsShareFieldsOutOfTheHistory()
{
    // The replacement relies on field being the last attribute of the example's root tag. Without
    // a match the text would stay as it was, and the check of the loaded root tag below would
    // fail.
    const QByteArray shared = examplePlay().replace(
        "field=\"football1\">", "field=\"football1\" title=\"Overlap\" number=\"31\">");
    pugi::xml_document read;
    QVERIFY(DocumentText::read(shared, read));
    CommandBoard fixture;
    boards::Board &board = fixture.board();
    board.setData(read);
    const QByteArray loaded = text(board.getData());
    QCOMPARE(loaded, text(playOf(shared).toDocument()));
    QVERIFY(loaded.startsWith("<data layout=\"vertical\" size=\"full\" field=\"football1\" "
                              "title=\"Overlap\" number=\"31\">"));

    // Counting starts after the document is loaded, so loading itself is not counted. The second
    // of the two equal calls below must raise no event.
    int changes = 0;
    board.addEventListener(events::BoardEvent::DOCUMENT_CHANGE,
                           [&](events::Event &) { ++changes; });
    const ShareFields next { QStringLiteral("Overlap, again"), QStringLiteral("Late run"),
                             QStringLiteral("32") };
    board.setShareFields(next);
    board.setShareFields(next);
    // The working board hears of it once; the history holds nothing to take back.
    QCOMPARE(changes, 1);
    QCOMPARE(board.layer()->commandInvoker().undoCount(), 0);
    // Step operations and their undo leave them as they are.
    board.addStep();
    board.undo();
    // Back at the example's three steps, so the undo took away the added step and did not reach
    // for the share fields.
    QCOMPARE(board.stepCount(), 3);
    QCOMPARE(board.shareFields(), next);
    const QByteArray kept = text(board.getData());
    QVERIFY(kept.contains("title=\"Overlap, again\" comment=\"Late run\" number=\"32\""));

    // A slot's text and normalize keep them; an emptied board has none.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("play.xml"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(kept) == kept.size());
    // Closed before the command runs, so that all the bytes are on disk when it opens the path
    // itself.
    file.close();
    QByteArray normalized;
    QBuffer out(&normalized);
    out.open(QIODevice::WriteOnly);
    QString errors;
    QTextStream err(&errors);
    QCOMPARE(views::NormalizeCommand().run({ path }, out, err), 0);
    // The board's text is already in normal form, so the command must return it byte for byte.
    QCOMPARE(normalized, kept);
    board.reset();
    QCOMPARE(board.shareFields(), ShareFields());
    QVERIFY(!text(board.getData()).contains(" title="));
}

// Creates an application object before the slots run, which Qt's fonts and windows need. The
// generated moc file is included afterwards because the Q_OBJECT class is declared in this source
// file.
QTEST_MAIN(TestPlayModel)
#include "tst_playmodel.moc"
