// Plays as documents: a board of one step is the board document itself, a play keeps its steps,
// times and keys through its text, and a reader that knows nothing of steps sees the first.

#include "pitchnote/DocumentText.h"
#include "pitchnote/Util.h"
#include "pitchnote/boards/Board.h"
#include "pitchnote/models/PlayModel.h"
#include "pitchnote/views/CommandBoard.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QTest>

#include <pugixml.hpp>

using namespace pitchnote;
using models::BoardModel;
using models::PlayModel;
using views::CommandBoard;

namespace {

QByteArray text(const std::unique_ptr<pugi::xml_document> &document)
{
    return DocumentText::write(*document);
}

QByteArray examplePlay()
{
    return testing::bytesOf(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../docs/example-play.xml"));
}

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
    return QByteArray("<object type=\"marker\" x=\"") + QByteArray::number(x)
        + "\" y=\"300\" key=\"" + QByteArray::number(key) + "\"><visible>"
        + (visible ? "true" : "false") + "</visible></object>";
}

} // namespace

class TestPlayModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Util::installFonts(); }
    void oneStepIsTheBoard_data();
    void oneStepIsTheBoard();
    void examplePlayKeepsItsSteps();
    void readerWithoutStepsSeesTheFirst();
    void stepsTakeTheStoredForm();
    void badTimesAndTooManySteps();
};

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
    if (!DocumentText::read(document, read))
        QSKIP("not XML");
    const PlayModel play = PlayModel::fromDocument(read, CommandBoard::startField());
    QCOMPARE(play.stepCount(), 1);
    QCOMPARE(text(play.toDocument()), text(CommandBoard::read(read).toDocument()));
}

void TestPlayModel::examplePlayKeepsItsSteps()
{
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
    QCOMPARE(text(board.board().getData()), examplePlay());
}

void TestPlayModel::stepsTakeTheStoredForm()
{
    const QByteArray document = "<data field=\"football1\">" + storedMarker(100, 1)
        + "<play><step/><step>" + storedMarker(200, 1, false) + "</step></play></data>";
    const PlayModel play = playOf(document);
    QCOMPARE(play.stepCount(), 2);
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
    QByteArray document = "<data field=\"football1\">" + storedMarker(100, 1)
        + "<play><step hold=\"nan\" move=\"-3\"/>";
    for (int step = 0; step < 60; ++step)
        document += "<step hold=\"100000\">" + storedMarker(100 + step, 1) + "</step>";
    document += "</play></data>";
    const PlayModel play = playOf(document);
    QCOMPARE(play.stepCount(), PlayModel::MAX_STEPS);
    QCOMPARE(play.steps()[0].hold, motion::StepTiming::DEFAULT_HOLD);
    QCOMPARE(play.steps()[0].move, 0.0);
    QCOMPARE(play.steps()[1].hold, motion::StepTiming::MAX_PHASE);
}

QTEST_MAIN(TestPlayModel)
#include "tst_playmodel.moc"
