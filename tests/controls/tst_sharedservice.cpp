#include "pitchnote/DocumentText.h"
#include "pitchnote/portraits/ExportControl.h"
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
#include <QTemporaryDir>
#include <QTest>

#include <pugixml.hpp>

#include <memory>

using pitchnote::DocumentText;
using pitchnote::portraits::ExportControl;
using pitchnote::testing::HomeFixture;
using pitchnote::testing::ServiceProcess;
using pitchnote::testing::ThrowawayPostgres;

namespace {

constexpr int WAIT_MS = 20000;
const QString CODE = QStringLiteral("club-code-123");
const QString SQLITE = QStringLiteral("sqlite");
const QString POSTGRES = QStringLiteral("postgresql");

const QByteArray BOARD = R"(<data layout="vertical" size="full" field="football1">
  <object type="marker" x="200" y="300"><number>1</number><name>ハナコ</name><color>16711680</color><pieceType>piece</pieceType><position>0</position><transparent>false</transparent><team>home</team><visible>true</visible></object>
  <object type="marker" x="260" y="700"><number>7</number><name>Zoë &amp; A+B=100%</name><color>255</color><pieceType>piece</pieceType><position>0</position><transparent>false</transparent><team>away</team><visible>true</visible></object>
  <object type="text" x="50" y="60"><text>Press high, win it back</text><color>0</color></object>
</data>)";

QByteArray fetch(const QUrl &url)
{
    QNetworkAccessManager manager;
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
    void init();
    void cleanup();
    void shareThenImportGivesTheSameDocument_data();
    void shareThenImportGivesTheSameDocument();
    void wrongCodeIsAFailure();
    void unknownNumberIsNoBoard();

private:
    // Starts the service on a free port; the app's address follows it.
    bool startService(const QString &backend, const QString &code = CODE);
    QWidget *shownView(const char *panel) const;
    [[nodiscard]] bool share();
    bool import(const QString &number);

    ThrowawayPostgres _postgres { QStringLiteral(PITCHNOTE_SOURCE_DIR "/scripts/postgres.sh") };
    QString _postgresUrl;
    QTemporaryDir _home;
    std::unique_ptr<QTemporaryDir> _data;
    std::unique_ptr<ServiceProcess> _service;
    QString _url;
    std::unique_ptr<HomeFixture> _screen;
};

void SharedServiceTest::initTestCase()
{
    QVERIFY(_home.isValid());
    qputenv("HOME", QFile::encodeName(_home.path()));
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
}

void SharedServiceTest::cleanup()
{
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
    if (backend == POSTGRES)
        arguments << QStringLiteral("--database") << _postgresUrl;
    _service = std::make_unique<ServiceProcess>(QStringLiteral(PITCHNOTE_SERVICE_EXECUTABLE));
    if (!_service->start(arguments)) {
        qWarning("the service did not start: %s", _service->log().constData());
        return false;
    }
    _url = _service->url.toString();
    qputenv("PITCHNOTE_SERVICE_URL", _url.toUtf8());
    qputenv("PITCHNOTE_SERVICE_CODE", code.toUtf8());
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

bool SharedServiceTest::share()
{
    HomeFixture &home = *_screen;
    return home.click(QStringLiteral("exportCaption")) && home.click(QStringLiteral("next1"))
        && home.click(QStringLiteral("share2"));
}

bool SharedServiceTest::import(const QString &number)
{
    HomeFixture &home = *_screen;
    if (!home.click(QStringLiteral("importCaption")) || !home.click(QStringLiteral("postId")))
        return false;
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

void SharedServiceTest::shareThenImportGivesTheSameDocument()
{
    QFETCH(QString, backend);
    QFETCH(QByteArray, document);
    QVERIFY(startService(backend));
    pugi::xml_document tree;
    QVERIFY(DocumentText::read(document, tree));
    _screen->board().setData(tree);
    _screen->settle();
    const QByteArray shared = DocumentText::write(*_screen->board().getData());

    QVERIFY(share());
    QTRY_VERIFY_WITH_TIMEOUT(shownView("portraitExport") == _screen->find(QStringLiteral("group7")),
                             WAIT_MS);
    const QString number
        = _screen->find<ExportControl>(QStringLiteral("portraitExport"))->boardId();
    QVERIFY(!number.isEmpty());
    QVERIFY(_screen->click(QStringLiteral("close7")));

    // The picture the app sent for the number is there, with the fit size.
    QImage picture;
    QTRY_VERIFY_WITH_TIMEOUT(picture.loadFromData(fetch(QUrl(_url + number + ".png")), "PNG"),
                             WAIT_MS);
    QCOMPARE(picture.size(), QSize(417, 600));

    _screen->board().setData(pugi::xml_document());
    QVERIFY(import(number));
    QTRY_VERIFY_WITH_TIMEOUT(!_screen->find(QStringLiteral("portraitImport"))->isVisible(),
                             WAIT_MS);
    QCOMPARE(DocumentText::write(*_screen->board().getData()), shared);
}

void SharedServiceTest::wrongCodeIsAFailure()
{
    QVERIFY(startService(SQLITE, QStringLiteral("not-the-code!")));
    pugi::xml_document tree;
    QVERIFY(DocumentText::read(BOARD, tree));
    _screen->board().setData(tree);
    QVERIFY(share());
    QTRY_VERIFY_WITH_TIMEOUT(shownView("portraitExport") == _screen->find(QStringLiteral("group6")),
                             WAIT_MS);
    QVERIFY(_screen->click(QStringLiteral("close6")));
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

QTEST_MAIN(SharedServiceTest)
#include "tst_sharedservice.moc"
