/*
 * Checks that a board shared to a running service comes back unchanged, together with its texts,
 * number, picture and animation. A test first calls startService, which starts the service
 * process, puts its address and code in the environment and only then builds the app's screen in
 * _screen. share and import press buttons and return after the last click, so the tests poll for
 * the outcome. fetch reads what the service stores, and boards are compared as the text
 * DocumentText::write gives. One PostgreSQL server lasts the whole run, while data folder, service
 * and screen are renewed.
 */
#include "pitchnote/Config.h"
#include "pitchnote/DocumentText.h"
#include "pitchnote/boards/Board.h"
#include "pitchnote/portraits/ExportControl.h"
#include "pitchnote/portraits/FileControl.h"
#include "pitchnote/views/HomeView.h"
#include "pitchnote/views/WorkingBoard.h"
#include "support/HomeFixture.h"
#include "support/ServiceProcess.h"
#include "support/ThrowawayPostgres.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <pugixml.hpp>

#include <memory>

using pitchnote::Config;
using pitchnote::DocumentText;
using pitchnote::portraits::ExportControl;
using pitchnote::testing::HomeFixture;
using pitchnote::testing::ServiceProcess;
using pitchnote::testing::ThrowawayPostgres;
using pitchnote::views::WorkingBoard;

namespace {

// Limits each single wait. A fetch inside a polled condition has its own limit of the same length,
// so one poll can last longer than this.
constexpr int WAIT_MS = 20000;
// The service is always started with this code; only the code given to the app varies, which is
// how a test makes the two disagree.
const QString CODE = QStringLiteral("club-code-123");
const QString SQLITE = QStringLiteral("sqlite");
const QString POSTGRES = QStringLiteral("postgresql");

// The names mix Japanese, an accented letter and the signs & + = and %, which suffer first when
// text is escaped or encoded wrongly on the way.
const QByteArray BOARD = R"(<data layout="vertical" size="full" field="football1">
  <object type="marker" x="200" y="300"><number>1</number><name>ハナコ</name><color>16711680</color><pieceType>piece</pieceType><position>0</position><transparent>false</transparent><team>home</team><visible>true</visible></object>
  <object type="marker" x="260" y="700"><number>7</number><name>Zoë &amp; A+B=100%</name><color>255</color><pieceType>piece</pieceType><position>0</position><transparent>false</transparent><team>away</team><visible>true</visible></object>
  <object type="text" x="50" y="60"><text>Press high, win it back</text><color>0</color></object>
</data>)";

// A file that cannot be opened reads as empty, so a poll may start before the file has been
// written.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The root's attribute as a reader of the file sees it.
QString rootAttribute(const QByteArray &text, const char *name)
{
    pugi::xml_document document;
    // An unreadable document gets a text of its own, because a missing attribute already reads as
    // an empty string.
    if (!DocumentText::read(text, document))
        return QStringLiteral("(not a document)");
    return QString::fromUtf8(document.document_element().attribute(name).as_string());
}

// pdftotext's reading of a PDF; empty when it failed.
QString pdfText(const QString &pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), { pdf, QStringLiteral("-") });
    // waitForFinished also returns false when the program could not be started, so a machine
    // without pdftotext gives the empty result too.
    if (!process.waitForFinished(WAIT_MS) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Gets the body at a URL while the event loop runs, since the reply makes no progress without it.
// The HTTP status is not looked at and a timeout returns what has arrived, so callers must judge
// the bytes themselves.
QByteArray fetch(const QUrl &url)
{
    QNetworkAccessManager manager;
    // The manager is the reply's parent. Declared after it, the reply is destroyed first and
    // leaves its parent, so it is not deleted twice.
    std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(url)));
    QDeadlineTimer deadline(WAIT_MS);
    while (!reply->isFinished() && !deadline.hasExpired())
        QTest::qWait(10);
    return reply->readAll();
}

} // namespace

// The app's own share and import panels against the real service, started as a club would:
// on SQLite, and on a PostgreSQL server that the test starts.
class SharedServiceTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Qt Test runs init and cleanup around every data row, not only around every test function.
    void init();
    void cleanup();
    void shareThenImportGivesTheSameDocument_data();
    void shareThenImportGivesTheSameDocument();
    void wrongCodeIsAFailure();
    void unknownNumberIsNoBoard();
    void sharedTextsStayWithTheBoard_data();
    void sharedTextsStayWithTheBoard();
    void playTravelsWithItsSteps_data();
    void playTravelsWithItsSteps();

private:
    // Starts the service on a free port; the app's address follows it.
    bool startService(const QString &backend, const QString &code = CODE);
    // The first visible view, group1 to group10, inside the named panel; null when the panel is
    // hidden or shows none of them.
    QWidget *shownView(const char *panel) const;
    // True means that every click landed, not that the service took the board; the view shown
    // afterwards tells that.
    [[nodiscard]] bool share(const QString &title = {}, const QString &comment = {});
    bool import(const QString &number);
    // The board file tab's control, found where the coach finds it: "file", then the data tab.
    QWidget *fileControl(const QString &name) const;

    ThrowawayPostgres _postgres { QStringLiteral(PITCHNOTE_SOURCE_DIR "/scripts/postgres.sh") };
    // Filled once by initTestCase and handed to each service that runs on PostgreSQL, so those
    // rows share one server.
    QString _postgresUrl;
    QTemporaryDir _home;
    // Replaced in init; letting go of the old QTemporaryDir deletes the folder of the row before.
    std::unique_ptr<QTemporaryDir> _data;
    std::unique_ptr<ServiceProcess> _service;
    QString _url;
    // Null until startService has succeeded, so no helper that clicks may be called earlier.
    std::unique_ptr<HomeFixture> _screen;
};

void SharedServiceTest::initTestCase()
{
    QVERIFY(_home.isValid());
    // Must come before the first call of init, which deletes the storage folder: that folder lies
    // under HOME and would otherwise be the user's own.
    qputenv("HOME", QFile::encodeName(_home.path()));
    // An inherited value could name a folder outside the temporary home.
    qunsetenv("XDG_PICTURES_DIR");
    QString error;
    _postgresUrl = _postgres.start(error);
    QVERIFY2(!_postgresUrl.isEmpty(), qPrintable(error));
}

void SharedServiceTest::cleanupTestCase()
{
    _postgres.stop();
}

void SharedServiceTest::init()
{
    _data = std::make_unique<QTemporaryDir>();
    // Working boards and slots of the row before must not be found by the next screen.
    QDir(Config::storagePath()).removeRecursively();
}

void SharedServiceTest::cleanup()
{
    // The screen goes first, while the service it talks to is still running. The service is null
    // when a row failed before starting one.
    _screen.reset();
    if (_service)
        _service->stop();
    _service.reset();
    qunsetenv("PITCHNOTE_SERVICE_URL");
    qunsetenv("PITCHNOTE_SERVICE_CODE");
}

bool SharedServiceTest::startService(const QString &backend, const QString &code)
{
    QStringList arguments { QStringLiteral("--data"), _data->path(), QStringLiteral("--code"),
                            CODE };
    // Any other backend name adds no argument and leaves the service with its data folder alone.
    if (backend == POSTGRES)
        arguments << QStringLiteral("--database") << _postgresUrl;
    _service = std::make_unique<ServiceProcess>(QStringLiteral(PITCHNOTE_SERVICE_EXECUTABLE));
    if (!_service->start(arguments)) {
        qWarning("the service did not start: %s", _service->log().constData());
        return false;
    }
    // Tests append a board number straight to this text, as in _url + number + ".png", so it must
    // end where a number can follow.
    _url = _service->url.toString();
    qputenv("PITCHNOTE_SERVICE_URL", _url.toUtf8());
    qputenv("PITCHNOTE_SERVICE_CODE", code.toUtf8());
    // Built only after both variables are set, so whatever the app reads from them, at once or
    // later, belongs to this row.
    _screen = std::make_unique<HomeFixture>();
    return true;
}

QWidget *SharedServiceTest::shownView(const char *panel) const
{
    QWidget *place = _screen->find(QString::fromLatin1(panel));
    for (int n = 1; place->isVisible() && n <= 10; ++n) {
        QWidget *view = place->findChild<QWidget *>(QStringLiteral("group%1").arg(n));
        if (view && view->isVisible())
            return view;
    }
    return nullptr;
}

bool SharedServiceTest::share(const QString &title, const QString &comment)
{
    HomeFixture &home = *_screen;
    if (!home.click(QStringLiteral("exportCaption")) || !home.click(QStringLiteral("next1")))
        return false;
    // Pairs each field's object name with a pointer to its text. An empty text leaves its field
    // untouched, so share() without arguments sends none.
    for (const auto &[member, text] : { std::pair { "title", &title }, { "comment", &comment } }) {
        auto *area = home.find<QPlainTextEdit>(QString::fromLatin1(member));
        if (text->isEmpty())
            continue;
        if (!home.click(area))
            return false;
        // Inserted in one go: line breaks arrive as they are, and a title of 3000 letters needs no
        // 3000 key presses.
        area->insertPlainText(*text);
    }
    return home.click(QStringLiteral("share2"));
}

// Leaves the app on the file page, so a test that goes on to share or import has to tap "home" in
// the footer first. Null when a tap or click on the way failed.
QWidget *SharedServiceTest::fileControl(const QString &name) const
{
    HomeFixture &home = *_screen;
    QWidget *field = home.find(QStringLiteral("portraitField"));
    if (!home.tapFooter(QStringLiteral("file"))
        || !home.click(field->findChild<QWidget *>(QStringLiteral("dataGroupTab"))))
        return nullptr;
    return field->findChild<pitchnote::portraits::FileControl *>()->findChild<QWidget *>(name);
}

bool SharedServiceTest::import(const QString &number)
{
    HomeFixture &home = *_screen;
    if (!home.click(QStringLiteral("importCaption")) || !home.click(QStringLiteral("postId")))
        return false;
    // Key presses reach the field because the click above has given it the focus.
    QTest::keyClicks(home.find(QStringLiteral("postId")), number);
    return home.click(QStringLiteral("import1"));
}

void SharedServiceTest::shareThenImportGivesTheSameDocument_data()
{
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QByteArray>("document");
    QTest::newRow("sqlite") << SQLITE << BOARD;
    QTest::newRow("postgresql") << POSTGRES << BOARD;
    // A play's attach carries its animation too, after the panel has said it is shared.
    QFile play(QStringLiteral(PITCHNOTE_SOURCE_DIR "/docs/example-play.xml"));
    QVERIFY(play.open(QIODevice::ReadOnly));
    QTest::newRow("sqlite, a play of three steps") << SQLITE << play.readAll();
}

// Shares a board, reads its number from the panel, checks the stored picture, empties the board
// and imports that number.
void SharedServiceTest::shareThenImportGivesTheSameDocument()
{
    QFETCH(QString, backend);
    QFETCH(QByteArray, document);
    QVERIFY(startService(backend));
    pugi::xml_document tree;
    QVERIFY(DocumentText::read(document, tree));
    _screen->board().setData(tree);
    _screen->settle();
    // The reference is the app's own writing of the board, not the input text, so differences in
    // layout between the two cannot fail the comparison.
    const QByteArray shared = DocumentText::write(*_screen->board().getData());

    QVERIFY(share());
    // A successful share ends on group7, a refused one on group6.
    QTRY_VERIFY_WITH_TIMEOUT(shownView("portraitExport") == _screen->find(QStringLiteral("group7")),
                             WAIT_MS);
    const QString number
        = _screen->find<ExportControl>(QStringLiteral("portraitExport"))->boardId();
    QVERIFY(!number.isEmpty());
    QVERIFY(_screen->click(QStringLiteral("close7")));

    // The picture the app sent for the number is there, with the fit size.
    QImage picture;
    // The picture may reach the service after the panel has reported success. Each try fetches
    // anew, and a body that is no PNG counts as not there yet.
    QTRY_VERIFY_WITH_TIMEOUT(picture.loadFromData(fetch(QUrl(_url + number + ".png")), "PNG"),
                             WAIT_MS);
    QCOMPARE(picture.size(), QSize(417, 600));

    // With the board emptied, only the import can bring the document back.
    _screen->board().setData(pugi::xml_document());
    QVERIFY(import(number));
    // The import panel hides itself on success; after a failure it stays open on a view that tells
    // the reason.
    QTRY_VERIFY_WITH_TIMEOUT(!_screen->find(QStringLiteral("portraitImport"))->isVisible(),
                             WAIT_MS);
    QCOMPARE(DocumentText::write(*_screen->board().getData()), shared);
}

void SharedServiceTest::wrongCodeIsAFailure()
{
    // The service still expects CODE; this text goes to the app alone.
    QVERIFY(startService(SQLITE, QStringLiteral("not-the-code!")));
    pugi::xml_document tree;
    QVERIFY(DocumentText::read(BOARD, tree));
    _screen->board().setData(tree);
    QVERIFY(share());
    QTRY_VERIFY_WITH_TIMEOUT(shownView("portraitExport") == _screen->find(QStringLiteral("group6")),
                             WAIT_MS);
    QVERIFY(_screen->click(QStringLiteral("close6")));
    // The refusal of the code has to win: the expected view is group5, not the group3 that an
    // unknown number gives when the code is right.
    QVERIFY(import(QStringLiteral("1")));
    QTRY_VERIFY_WITH_TIMEOUT(shownView("portraitImport") == _screen->find(QStringLiteral("group5")),
                             WAIT_MS);
}

void SharedServiceTest::unknownNumberIsNoBoard()
{
    QVERIFY(startService(SQLITE));
    QVERIFY(import(QStringLiteral("999")));
    QTRY_VERIFY_WITH_TIMEOUT(shownView("portraitImport") == _screen->find(QStringLiteral("group3")),
                             WAIT_MS);
}

void SharedServiceTest::sharedTextsStayWithTheBoard_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("keptTitle");
    QTest::addColumn<QString>("keptComment");
    QTest::newRow("a coach's texts")
        << QStringLiteral("Corner <near> & far") << QStringLiteral("Near post\nthen far, \"quick\"")
        << QStringLiteral("Corner <near> & far")
        << QStringLiteral("Near post\nthen far, \"quick\"");
    // Begins by closing a quoted attribute and its element, so it would break out of the document
    // if it were written without escaping.
    const QString markup = QStringLiteral("\"/><script>alert(1)</script>");
    // The title has 28 + 3000 characters and is cut at MAX_CHARACTERS. In the comment the bell
    // disappears, the tab becomes a space, the carriage return and newline become one newline, and
    // the spaces at both ends are trimmed.
    QTest::newRow("markup, far too long")
        << markup + QString(3000, u'x') << QStringLiteral("  bell\u0007 and\ttab\r\nend  ")
        << (markup + QString(3000, u'x')).left(pitchnote::models::ShareFields::MAX_CHARACTERS)
        << QStringLiteral("bell and tab\nend");
}

// Follows a share's texts and number through every place that keeps them: the service, the working
// board, a second start, a slot file and the printed sheet.
void SharedServiceTest::sharedTextsStayWithTheBoard()
{
    QFETCH(QString, title);
    QFETCH(QString, comment);
    QFETCH(QString, keptTitle);
    QFETCH(QString, keptComment);
    QVERIFY(startService(SQLITE));
    _screen->view().keepWorkingBoard();
    pugi::xml_document tree;
    QVERIFY(DocumentText::read(BOARD, tree));
    _screen->board().setData(tree);
    _screen->settle();
    const QByteArray before = DocumentText::write(*_screen->board().getData());
    // Waits until the board without texts is on disk, so the number found in this file later can
    // only have been written after the share.
    QTRY_COMPARE_WITH_TIMEOUT(fileBytes(WorkingBoard::path()), before, WAIT_MS);

    QVERIFY(share(title, comment));
    QTRY_VERIFY_WITH_TIMEOUT(shownView("portraitExport") == _screen->find(QStringLiteral("group7")),
                             WAIT_MS);
    const QString number
        = _screen->find<ExportControl>(QStringLiteral("portraitExport"))->boardId();
    QVERIFY(!number.isEmpty());
    QVERIFY(_screen->click(QStringLiteral("close7")));
    // The service keeps the document as sent: the texts, not yet the number.
    const QByteArray stored = fetch(QUrl(_url + number + ".xml"));
    QCOMPARE(rootAttribute(stored, "title"), keptTitle);
    QCOMPARE(rootAttribute(stored, "comment"), keptComment);
    QVERIFY(!stored.contains(" number="));
    // The working board keeps them with the number, and the next start brings them back.
    QTRY_COMPARE_WITH_TIMEOUT(rootAttribute(fileBytes(WorkingBoard::path()), "number"), number,
                              WAIT_MS);
    {
        // A second screen on the same storage folder stands in for the next start; the scope
        // removes it before the first screen is used again.
        HomeFixture next;
        next.view().keepWorkingBoard();
        QCOMPARE(next.board().shareFields().title, keptTitle);
        QCOMPARE(next.board().shareFields().comment, keptComment);
        QCOMPARE(next.board().shareFields().number, number);
    }

    // Saved to a slot, the board emptied, the slot loaded: the texts and the number come back.
    QVERIFY(_screen->click(fileControl(QStringLiteral("save1"))));
    QWidget *reset = fileControl(QStringLiteral("reset"));
    // Reset is pressed twice, and the board is checked only after both presses; the second is not
    // tried if the first fails.
    QVERIFY(_screen->click(reset) && _screen->click(reset));
    QVERIFY(!DocumentText::write(*_screen->board().getData()).contains(" title="));
    QVERIFY(_screen->click(fileControl(QStringLiteral("load1"))));
    const QByteArray board = DocumentText::write(*_screen->board().getData());
    QCOMPARE(rootAttribute(board, "title"), keptTitle);
    QCOMPARE(rootAttribute(board, "comment"), keptComment);
    QCOMPARE(rootAttribute(board, "number"), number);
    const QString slot = QDir(Config::storagePath()).filePath(QStringLiteral("board1.xml"));
    const QByteArray saved = fileBytes(slot);
    QCOMPARE(saved, board);
    // rootAttribute undoes the escaping, so the raw bytes are searched too: an unescaped title
    // would show one of these.
    QVERIFY(!saved.contains("<script") && !saved.contains("<near"));

    // The panel starts afresh each time; the board still holds its share's texts.
    QVERIFY(_screen->tapFooter(QStringLiteral("home")));
    QVERIFY(_screen->click(QStringLiteral("exportCaption")));
    QVERIFY(_screen->find<QPlainTextEdit>(QStringLiteral("title"))->toPlainText().isEmpty());
    QCOMPARE(_screen->board().shareFields().title, keptTitle);
    QVERIFY(_screen->click(QStringLiteral("close1")));

    // The session sheet of the slot's file shows them.
    const QString pdf = _home.filePath(QStringLiteral("session.pdf"));
    // The slot file is read by a separate run of the app, which shares nothing with this process
    // but the file.
    QProcess sheet;
    sheet.start(QStringLiteral(PITCHNOTE_EXECUTABLE),
                { QStringLiteral("sheet"), slot, QStringLiteral("-o"), pdf });
    QVERIFY(sheet.waitForFinished(WAIT_MS));
    QVERIFY2(sheet.exitCode() == 0, sheet.readAllStandardError().constData());
    const QString text = pdfText(pdf);
    QVERIFY2(text.contains(QStringLiteral("No.") + number), qPrintable(text));
    // Only the start is looked for, as a long title may be wrapped or cut on the page: "Corner
    // <near" is 12 characters.
    QVERIFY2(text.contains(keptTitle.left(12)), qPrintable(text));
    QVERIFY2(text.contains(keptComment.section(u'\n', 0, 0)), qPrintable(text));
}

void SharedServiceTest::playTravelsWithItsSteps_data()
{
    QTest::addColumn<QString>("backend");
    QTest::newRow("sqlite") << SQLITE;
    QTest::newRow("postgresql") << POSTGRES;
}

void SharedServiceTest::playTravelsWithItsSteps()
{
    QFETCH(QString, backend);
    QVERIFY(startService(backend));
    pugi::xml_document tree;
    QVERIFY(DocumentText::read(
        fileBytes(QStringLiteral(PITCHNOTE_SOURCE_DIR "/docs/example-play.xml")), tree));
    _screen->board().setData(tree);
    _screen->settle();
    QCOMPARE(_screen->board().stepCount(), 3);
    const QByteArray shared = DocumentText::write(*_screen->board().getData());

    QVERIFY(share());
    QTRY_VERIFY_WITH_TIMEOUT(shownView("portraitExport") == _screen->find(QStringLiteral("group7")),
                             WAIT_MS);
    const QString number
        = _screen->find<ExportControl>(QStringLiteral("portraitExport"))->boardId();
    QVERIFY(_screen->click(QStringLiteral("close7")));
    // The app's animation is kept beside the picture, and the gallery shows it with the play's
    // steps, counted from the document the app sent.
    QByteArray animation;
    // Both GIF versions begin with these four bytes. The assignment keeps the last body fetched
    // for the checks below.
    QTRY_VERIFY_WITH_TIMEOUT((animation = fetch(QUrl(_url + number + ".gif"))).startsWith("GIF8"),
                             WAIT_MS);
    QCOMPARE(QImage::fromData(animation, "GIF").size(), QSize(417, 600));
    const QByteArray page = fetch(QUrl(_url + number));
    QVERIFY(page.contains("<img src=\"/books/" + number.toLatin1() + ".gif\""));
    QVERIFY(page.contains("<span class=\"steps\">3 steps</span>"));

    QWidget *reset = fileControl(QStringLiteral("reset"));
    QVERIFY(_screen->click(reset) && _screen->click(reset));
    // An empty board still counts one step.
    QCOMPARE(_screen->board().stepCount(), 1);
    QVERIFY(_screen->tapFooter(QStringLiteral("home")));
    QVERIFY(import(number));
    QTRY_VERIFY_WITH_TIMEOUT(!_screen->find(QStringLiteral("portraitImport"))->isVisible(),
                             WAIT_MS);
    QCOMPARE(_screen->board().stepCount(), 3);
    QCOMPARE(_screen->board().currentStep(), 0);
    QCOMPARE(DocumentText::write(*_screen->board().getData()), shared);
}

// The test class is declared in this source file, so its moc output has to be included here, after
// the class.
QTEST_MAIN(SharedServiceTest)
#include "tst_sharedservice.moc"
