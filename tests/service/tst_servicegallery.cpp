/*
 * Runs the sharing service as a child process, fills it through form posts and checks its pages
 * both as raw HTTP answers and as Chromium renders them. Setup shares a play with an animation, a
 * board with a picture and a board with script-like texts, in that order, and keeps their numbers,
 * from which the tests build their paths. Plain requests show status, headers and files; browser
 * runs yield a DOM dump or a PNG. Screenshots are judged by colour, green for the still and blue
 * for the animation, so the fixtures and the thresholds depend on each other.
 */
#include "service/GalleryPages.h"
#include "support/ServiceProcess.h"

#include <QBuffer>
#include <QDir>
#include <QEventLoop>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <unistd.h>

using pitchnote::service::GalleryPages;
using pitchnote::testing::ServiceProcess;

namespace {

const QByteArray ACCESS_CODE = "pn-share-2026";
constexpr int REQUEST_TIMEOUT_MS = 15000;
// Far longer than a plain request gets, because each browser run starts a whole Chromium process,
// loads the page and has to exit again.
constexpr int BROWSER_TIMEOUT_MS = 90000;
constexpr int BASE64_LINE = 76;
// Shared by the still, the animation and the check of the downloaded PNG. The setup samples the
// animation at 300, 200, the middle of this size.
constexpr QSize PICTURE_SIZE(600, 400);
const QColor GRASS(46, 139, 87);
// The animation's one colour, far from the grass of the still.
const QColor ANIMATION_BLUE(40, 70, 200);
// Title and website of the hostile board. The title would become an element if it were written
// unescaped, and the website would run code if it became the target of a link.
const QString SCRIPT_TITLE = QStringLiteral("<script>alert(1)</script>");
const QString SCRIPT_WEBSITE = QStringLiteral("javascript:alert(1)");

const QByteArray BOARD_DOCUMENT = "<data layout=\"vertical\" size=\"full\" field=\"futsal\">\n"
                                  "  <object type=\"marker\" x=\"100\" y=\"200\">\n"
                                  "    <number>7</number>\n"
                                  "    <name>Ann</name>\n"
                                  "  </object>\n"
                                  "</data>\n";
// One marker and three steps, the first of them without an object of its own. The page must count
// 3 all the same, since the expected step texts are compared with this document.
const QByteArray PLAY_DOCUMENT = "<data layout=\"vertical\" size=\"full\" field=\"futsal\">\n"
                                 "  <object type=\"marker\" x=\"100\" y=\"200\" key=\"1\" />\n"
                                 "  <play>\n"
                                 "    <step hold=\"1\" move=\"2\" />\n"
                                 "    <step hold=\"1\" move=\"2\">\n"
                                 "      <object type=\"marker\" x=\"150\" y=\"250\" key=\"1\" />\n"
                                 "    </step>\n"
                                 "    <step hold=\"1\" move=\"2\">\n"
                                 "      <object type=\"marker\" x=\"200\" y=\"300\" key=\"1\" />\n"
                                 "    </step>\n"
                                 "  </play>\n"
                                 "</data>\n";

// What one plain request brought back. A status of 0 means that no HTTP answer arrived in time, so
// a comparison with 200 also catches a timeout or a refused connection.
struct Answer
{
    int status = 0;
    QByteArray body;
    QByteArray contentType;
    QByteArray securityPolicy;
};

// A picture as the app sends one: a pitch, so that a screenshot can find its grass.
QByteArray pitchPicture()
{
    QImage image(PICTURE_SIZE, QImage::Format_RGB32);
    image.fill(GRASS);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::white, 4));
    painter.drawRect(image.rect().adjusted(20, 20, -20, -20));
    painter.drawLine(image.width() / 2, 20, image.width() / 2, image.height() - 20);
    painter.drawEllipse(image.rect().center(), 50, 50);
    painter.end();
    // PNG keeps colours exactly, so the grass decoded by the browser is still the colour that
    // grassShare looks for.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// A GIF of two frames in one colour, its LZW codes kept three bits wide by a clear code after
// every two pixels: the simplest stream a browser decodes.
QByteArray solidAnimation(QSize size, const QColor &colour)
{
    // With a minimum code size of two bits, the colour indices take 0 to 3, which leaves 4 for
    // clearing the table and 5 for the end. A decoder adds table entries as it reads pixels and
    // widens its codes when the table fills up; clearing after two pixels keeps it from getting
    // there.
    constexpr unsigned CLEAR = 4;
    constexpr unsigned END = 5;
    const auto littleEndian16 = [](int value) {
        QByteArray bytes;
        bytes += char(value & 0xff);
        bytes += char((value >> 8) & 0xff);
        return bytes;
    };
    QByteArray codes;
    unsigned pending = 0;
    int bits = 0;
    // Packs codes with the lowest bits first and emits a byte once eight bits are waiting. The
    // codes 4, 0, 0 make nine bits: the byte 0x04 goes out and one bit stays in pending. The next
    // 4, 0, 0 then starts one bit higher and gives 0x08.
    const auto put = [&](unsigned code) {
        pending |= code << bits;
        for (bits += 3; bits >= 8; bits -= 8) {
            codes += char(pending & 0xff);
            pending >>= 8;
        }
    };
    const int pixels = size.width() * size.height();
    for (int pixel = 0; pixel < pixels; ++pixel) {
        if (pixel % 2 == 0)
            put(CLEAR);
        // Every pixel is colour index 0, the first entry of the colour table written below.
        put(0);
    }
    put(END);
    // The last code seldom ends on a byte boundary. For 600 by 400 there are 120000 clears, 240000
    // pixels and one end code, which is 1080003 bits: 135000 full bytes and three bits that would
    // be lost without this step.
    if (bits > 0)
        codes += char(pending & 0xff);

    QByteArray gif = "GIF89a" + littleEndian16(size.width()) + littleEndian16(size.height());
    gif += QByteArray::fromHex("800000");
    gif += char(colour.red());
    gif += char(colour.green());
    gif += char(colour.blue());
    // The second colour of the table, black. No pixel uses it.
    gif += QByteArray(3, 0);
    gif += QByteArray::fromHex("21ff0b4e45545343415045322e300301000000");
    // Both frames carry the same codes, so a screenshot finds the same blue whichever frame is on
    // show when it is taken.
    for (int frame = 0; frame < 2; ++frame) {
        gif += QByteArray::fromHex("21f904000a000000") + char(0x2c) + QByteArray(4, 0)
            + littleEndian16(size.width()) + littleEndian16(size.height()) + char(0) + char(2);
        // GIF data comes in blocks whose length is stored in one byte, hence the step of 255. The
        // 135001 bytes of a 600 by 400 frame become 529 full blocks and one of 106.
        for (qsizetype at = 0; at < codes.size(); at += 255) {
            const QByteArray block = codes.mid(at, 255);
            gif += char(block.size()) + block;
        }
        // An empty block ends the frame's data. Without it a decoder would take the next frame's
        // first byte for another block length.
        gif += char(0);
    }
    return gif + char(0x3b);
}

// Breaks the base64 into lines, so the attach requests also prove that the service accepts line
// breaks inside these fields. A newline follows each full line: 100 characters give a line of 76,
// a newline and a line of 24.
QByteArray base64Lines(const QByteArray &bytes)
{
    const QByteArray plain = bytes.toBase64();
    QByteArray lines;
    for (qsizetype at = 0; at < plain.size(); at += BASE64_LINE) {
        lines += plain.mid(at, BASE64_LINE);
        if (at + BASE64_LINE <= plain.size())
            lines += '\n';
    }
    return lines;
}

// Builds a URL-encoded form body. Values are percent-encoded because base64 may hold '+', which a
// form decoder reads as a space, and because '&' or '=' inside a document would split the field.
// Names are written as they are, so they must be plain words.
QByteArray form(const QList<std::pair<QByteArray, QByteArray>> &fields)
{
    QByteArray body;
    for (const auto &[name, value] : fields) {
        if (!body.isEmpty())
            body += '&';
        body += name + '=' + value.toPercentEncoding();
    }
    return body;
}

// The fraction of pixels close to a colour: the picture's grass is zero when it did not load.
double colourShare(const QImage &shot, const QColor &wanted)
{
    qint64 close = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor colour = shot.pixelColor(x, y);
            // The comparison yields 0 or 1 and is added to the count. A pixel is close when its
            // three channel differences add up to less than 24. Grass and the animation's blue
            // differ by 6 + 69 + 113 = 188, so no pixel can count for both.
            close += qAbs(colour.red() - wanted.red()) + qAbs(colour.green() - wanted.green())
                    + qAbs(colour.blue() - wanted.blue())
                < 24;
        }
    // An image without pixels would give zero divided by zero, so callers check the shot before
    // they ask for a share.
    return double(close) / double(shot.width() * shot.height());
}

double grassShare(const QImage &shot)
{
    return colourShare(shot, GRASS);
}

} // namespace

// The gallery as a visitor sees it: the real service, boards shared through the protocol, and
// the pages loaded by a real browser.
class ServiceGalleryTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void listShowsSharedBoards();
    void boardPageShowsPictureAndDownload();
    void hostileTextsStayText();
    void screenshots_data();
    void screenshots();
    void playShowsItsAnimationAndSteps_data();
    void playShowsItsAnimationAndSteps();

private:
    // Sends a GET when the body is empty and a form post otherwise, then blocks until the answer
    // or the timeout. The path has to begin with a slash, because it is appended directly to the
    // base address.
    Answer send(const QString &path, const QByteArray &body = {}, const QByteArray &language = {});
    QString share(const QString &title, const QString &website,
                  const QByteArray &document = BOARD_DOCUMENT);
    QString dumpDom(const QString &path, const QString &language = {});
    QImage screenshot(const QString &path, QSize window, const QString &language,
                      const QString &name, const QStringList &extra = {});
    QStringList browserArguments(const QString &language) const;
    bool runBrowser(const QStringList &arguments, QByteArray *output = nullptr);

    QString _browser;
    // Declared before the service and therefore destroyed after it, so the data folder outlives
    // the process object that was started on it.
    QTemporaryDir _data;
    // One Chromium profile for all runs. runBrowser waits for its process to end before it
    // returns, so the runs take turns with the folder.
    QTemporaryDir _profile;
    ServiceProcess _service { QStringLiteral(PITCHNOTE_SERVICE_EXECUTABLE) };
    QString _base;
    QString _pictured;
    QString _hostile;
    QString _play;
    QNetworkAccessManager _network;
};

// Prepares the boards that the tests only read. A failed check here keeps the test functions from
// running, which is why every share and attach is verified on the spot rather than later through a
// confusing page.
void ServiceGalleryTest::initTestCase()
{
    _browser = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    QVERIFY2(!_browser.isEmpty(),
             "chromium is not on PATH: install the Debian package chromium (scripts/setup.sh)");
    QVERIFY(_data.isValid() && _profile.isValid());

    QVERIFY2(_service.start({ "--data", _data.path() }),
             qPrintable("the service did not start: " + _service.log()));
    // Leaves scheme, host and port. The port is taken from the running service, so nothing in the
    // tests may assume one.
    _base = _service.url.adjusted(QUrl::RemovePath).toString();

    // The oldest, so that the first screen of the gallery still shows the two boards after it.
    _play = share(QStringLiteral("Three-step overlap"), QString(), PLAY_DOCUMENT);
    QVERIFY(!_play.isEmpty());
    // Checks first that Qt can decode the handmade GIF and finds the blue in it. Otherwise a
    // mistake in the encoder would show up much later as a screenshot without an animation.
    const QByteArray animation = solidAnimation(PICTURE_SIZE, ANIMATION_BLUE);
    QCOMPARE(QImage::fromData(animation, "GIF").pixelColor(300, 200), ANIMATION_BLUE);
    const Answer animated = send("/books/",
                                 form({ { "action", "attach_football" },
                                        { "anthem", ACCESS_CODE },
                                        { "post_id", _play.toUtf8() },
                                        { "board_base64", base64Lines(pitchPicture()) },
                                        { "animation_base64", base64Lines(animation) } }));
    QCOMPARE(animated.status, 200);
    // Shared before the hostile board, since the list test expects the hostile one, the newest, to
    // stand first. Reordering the shares breaks that test.
    _pictured = share(QStringLiteral("Corner routine"), QStringLiteral("https://club.example/"));
    QVERIFY(!_pictured.isEmpty());
    const Answer attached = send("/books/",
                                 form({ { "action", "attach_football" },
                                        { "anthem", ACCESS_CODE },
                                        { "post_id", _pictured.toUtf8() },
                                        { "board_base64", base64Lines(pitchPicture()) } }));
    QCOMPARE(attached.status, 200);
    // Gets no picture: the list must fall back to its placeholder, and the hostile screenshot must
    // stay free of grass.
    _hostile = share(SCRIPT_TITLE, SCRIPT_WEBSITE);
    QVERIFY(!_hostile.isEmpty());
}

void ServiceGalleryTest::cleanupTestCase()
{
    _service.stop();
}

Answer ServiceGalleryTest::send(const QString &path, const QByteArray &body,
                                const QByteArray &language)
{
    QNetworkRequest request(QUrl(_base + path));
    if (!language.isEmpty())
        request.setRawHeader("Accept-Language", language);
    QNetworkReply *reply;
    if (body.isEmpty()) {
        reply = _network.get(request);
    } else {
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        reply = _network.post(request, body);
    }
    // A local event loop makes the asynchronous request look synchronous. Either the finished
    // reply or the timer ends it, and isFinished tells afterwards which one it was.
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(REQUEST_TIMEOUT_MS, &loop, &QEventLoop::quit);
    loop.exec();
    Answer answer;
    if (reply->isFinished()) {
        answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        answer.body = reply->readAll();
        answer.contentType = reply->rawHeader("Content-Type");
        answer.securityPolicy = reply->rawHeader("Content-Security-Policy");
    }
    // Drops a request that ran into the timeout. The reply is released later through the event
    // loop, after everything needed has been copied into the answer.
    reply->abort();
    reply->deleteLater();
    return answer;
}

// Adds a board and returns its number as text, which is the whole body of a successful answer. Any
// other status gives an empty string, so callers must check for that before building a path from
// it.
QString ServiceGalleryTest::share(const QString &title, const QString &website,
                                  const QByteArray &document)
{
    const Answer answer = send("/books/",
                               form({ { "action", "add_football" },
                                      { "anthem", ACCESS_CODE },
                                      { "post_title", title.toUtf8() },
                                      { "post_content", "Near post run\nthen the cut back" },
                                      { "board_name", "Coach Tanaka" },
                                      { "board_website", website.toUtf8() },
                                      { "board_data", document } }));
    return answer.status == 200 ? QString::fromUtf8(answer.body) : QString();
}

QStringList ServiceGalleryTest::browserArguments(const QString &language) const
{
    QStringList arguments { "--headless",
                            "--disable-gpu",
                            "--disable-quic",
                            "--no-first-run",
                            "--disable-background-networking",
                            "--disable-component-update",
                            "--disable-sync",
                            "--hide-scrollbars",
                            "--user-data-dir=" + _profile.path() };
    // Chromium refuses to start its sandbox as root; CI runs as root.
    if (geteuid() == 0)
        arguments << "--no-sandbox";
    if (!language.isEmpty())
        arguments << "--accept-lang=" + language;
    return arguments;
}

bool ServiceGalleryTest::runBrowser(const QStringList &arguments, QByteArray *output)
{
    QProcess browser;
    // Keeps Chromium's own messages on standard error out of the DOM that is read from standard
    // output.
    browser.setProcessChannelMode(QProcess::SeparateChannels);
    browser.start(_browser, arguments);
    if (!browser.waitForStarted() || !browser.waitForFinished(BROWSER_TIMEOUT_MS)) {
        // Also reached when the browser could not be started. The second wait collects the killed
        // process before its error output is read and the profile is used again.
        browser.kill();
        browser.waitForFinished();
        qWarning() << "chromium did not finish:" << browser.readAllStandardError().right(2000);
        return false;
    }
    if (output)
        *output = browser.readAllStandardOutput();
    return browser.exitStatus() == QProcess::NormalExit && browser.exitCode() == 0;
}

QString ServiceGalleryTest::dumpDom(const QString &path, const QString &language)
{
    // A failed run returns an empty string, even if some output had arrived, so every contains
    // check on it fails.
    QByteArray dom;
    if (!runBrowser(browserArguments(language) << "--dump-dom" << _base + path, &dom))
        return {};
    return QString::fromUtf8(dom);
}

QImage ServiceGalleryTest::screenshot(const QString &path, QSize window, const QString &language,
                                      const QString &name, const QStringList &extra)
{
    // Kept beside the test so that a person can look at what a visitor sees.
    QDir().mkpath(QStringLiteral("gallery-screens"));
    const QString file = QDir::current().absoluteFilePath("gallery-screens/" + name + ".png");
    // Removes the shot of an earlier run. If Chromium then exits without writing a file, the
    // result is a null image and not a stale success.
    QFile::remove(file);
    const QStringList arguments = browserArguments(language)
        << QStringLiteral("--window-size=%1,%2").arg(window.width()).arg(window.height())
        << "--screenshot=" + file << extra << _base + path;
    if (!runBrowser(arguments))
        return {};
    return QImage(file);
}

void ServiceGalleryTest::listShowsSharedBoards()
{
    // The headers are checked on a plain request because a DOM dump does not carry them.
    const Answer page = send("/books/");
    QCOMPARE(page.status, 200);
    QVERIFY(page.contentType.startsWith("text/html"));
    QCOMPARE(page.securityPolicy, QByteArray(GalleryPages::contentSecurityPolicy()));

    const QString dom = dumpDom("/books/");
    QVERIFY2(dom.contains(QLatin1String("</html>")), "the gallery did not load");
    // The closing quote belongs to the pattern: without it, board 1 would also be found in a link
    // to board 10.
    QVERIFY(dom.contains(QStringLiteral("href=\"/books/%1\"").arg(_pictured)));
    QVERIFY(dom.contains(QStringLiteral("href=\"/books/%1\"").arg(_hostile)));
    QVERIFY(dom.contains(QStringLiteral("src=\"/books/%1.png\"").arg(_pictured)));
    // The board without a picture shows the placeholder, not an image that cannot load.
    QVERIFY(!dom.contains(QStringLiteral("/books/%1.png").arg(_hostile)));
    QVERIFY(dom.contains(QLatin1String("Near post run\nthen the cut back")));
    // Newest first.
    QVERIFY(dom.indexOf(QStringLiteral("href=\"/books/%1\"").arg(_hostile))
            < dom.indexOf(QStringLiteral("href=\"/books/%1\"").arg(_pictured)));
}

void ServiceGalleryTest::boardPageShowsPictureAndDownload()
{
    const QString dom = dumpDom("/books/" + _pictured);
    QVERIFY2(dom.contains(QLatin1String("Corner routine")), "the board page did not load");
    QVERIFY(dom.contains(QStringLiteral("In PitchNote, tap Import and enter %1.").arg(_pictured)));

    // Takes the first image of the page and requests exactly the address found there, so the
    // markup and the served file are tested as a pair. Without a match the source is empty and the
    // comparison fails.
    const QRegularExpression image(QStringLiteral("<img src=\"([^\"]+)\""));
    const QString source = image.match(dom).captured(1);
    QCOMPARE(source, QStringLiteral("/books/%1.png").arg(_pictured));
    const Answer picture = send(source);
    QCOMPARE(picture.status, 200);
    QCOMPARE(picture.contentType, QByteArray("image/png"));
    QCOMPARE(QImage::fromData(picture.body, "PNG").size(), PICTURE_SIZE);

    // Follows the link as the page gives it instead of composing the address, which proves that
    // the download the visitor clicks really leads to the document.
    const QRegularExpression download(QStringLiteral("href=\"([^\"]+\\.xml)\" download="));
    const Answer document = send(download.match(dom).captured(1));
    QCOMPARE(document.status, 200);
    QVERIFY(document.body.startsWith("<data "));

    const QRegularExpression website(
        QStringLiteral("<a href=\"https://club.example/\" "
                       "rel=\"nofollow noopener\" target=\"_blank\">"));
    QVERIFY(dom.contains(website));
}

void ServiceGalleryTest::hostileTextsStayText()
{
    for (const QString &path : { QStringLiteral("/books/"), "/books/" + _hostile }) {
        const QString dom = dumpDom(path);
        // The dump writes text nodes with escaped angle brackets. A title kept as text shows up as
        // &lt;script&gt;, while one that became an element would appear as a plain tag and fail
        // the next check. That check also forbids any other script element on these pages.
        QVERIFY2(dom.contains(QLatin1String("&lt;script&gt;alert(1)&lt;/script&gt;")),
                 qPrintable(path));
        QVERIFY(!dom.contains(QLatin1String("<script"), Qt::CaseInsensitive));
        // The website must still be visible as text; simply dropping it would not do. The pattern
        // below makes sure it is not the target of a link.
        QVERIFY(dom.contains(SCRIPT_WEBSITE));
        QVERIFY(!dom.contains(QRegularExpression(QStringLiteral("href=\"\\s*javascript:"),
                                                 QRegularExpression::CaseInsensitiveOption)));
    }
}

void ServiceGalleryTest::screenshots_data()
{
    // The page column holds either a path or one of the words board and hostile, which the test
    // turns into the paths of the boards from the setup. Row names also serve as the names of the
    // PNG files, so they must be unique and fit for a file name.
    QTest::addColumn<QString>("page");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("showsPicture");

    QTest::newRow("gallery-phone") << "/books/" << QSize(390, 844) << "en" << true;
    QTest::newRow("gallery-wide") << "/books/" << QSize(1280, 900) << "en" << true;
    QTest::newRow("board-phone-ja") << "board" << QSize(390, 844) << "ja" << true;
    QTest::newRow("board-wide") << "board" << QSize(1280, 900) << "en" << true;
    QTest::newRow("hostile-phone") << "hostile" << QSize(390, 844) << "en" << false;
}

void ServiceGalleryTest::screenshots()
{
    QFETCH(QString, page);
    QFETCH(QSize, window);
    QFETCH(QString, language);
    QFETCH(bool, showsPicture);

    const QString path = page == "board" ? "/books/" + _pictured
        : page == "hostile"              ? "/books/" + _hostile
                                         : page;
    const QImage shot = screenshot(path, window, language, QTest::currentDataTag());
    // A failed browser run returns a null image of size zero by zero and stops here, before its
    // share of grass is computed.
    QCOMPARE(shot.size(), window);
    // The picture shows when it loaded (the policy lets our own images in), and only then.
    const double grass = grassShare(shot);
    // On a phone shot of 390 by 844 there are 329160 pixels: a loaded picture must give more than
    // 3291 of them, and a page without one may hold at most 329.
    QVERIFY2(showsPicture ? grass > 0.01 : grass < 0.001, qPrintable(QString::number(grass)));
    if (language == "ja")
        QVERIFY(dumpDom(path, language).contains(QLatin1String("<html lang=\"ja\">")));
}

void ServiceGalleryTest::playShowsItsAnimationAndSteps_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("lessMotion");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QSize>("window");
    const QSize phone(390, 844);
    QTest::newRow("play-phone") << "play" << QStringLiteral("en") << false
                                << QStringLiteral("3 steps") << phone;
    QTest::newRow("play-phone-ja")
        << "play" << QStringLiteral("ja") << false << QStringLiteral("3 ステップ") << phone;
    QTest::newRow("play-phone-less-motion")
        << "play" << QStringLiteral("en") << true << QStringLiteral("3 steps") << phone;
    // The gallery lists all three boards, so this row also proves that the step count stays with
    // the play.
    QTest::newRow("gallery-wide-with-play") << "/books/" << QStringLiteral("en") << false
                                            << QStringLiteral("3 steps") << QSize(1280, 900);
}

void ServiceGalleryTest::playShowsItsAnimationAndSteps()
{
    QFETCH(QString, page);
    QFETCH(QString, language);
    QFETCH(bool, lessMotion);
    QFETCH(QString, steps);
    QFETCH(QSize, window);
    const QString path = page == "play" ? "/books/" + _play : page;
    // The DOM comes from a run without the reduced-motion switch in every row, so the animation's
    // address is expected there even when the screenshot below must show the still.
    const QString dom = dumpDom(path, language);
    QVERIFY2(dom.contains(QStringLiteral("src=\"/books/%1.gif\"").arg(_play)), qPrintable(dom));
    QVERIFY(dom.contains(QStringLiteral("<span class=\"steps\">%1</span>").arg(steps)));
    // Only the play counts steps.
    QCOMPARE(dom.count(QLatin1String("class=\"steps\"")), 1);

    const QImage shot
        = screenshot(path, window, language, QTest::currentDataTag(),
                     lessMotion ? QStringList { QStringLiteral("--force-prefers-reduced-motion") }
                                : QStringList());
    QVERIFY(!shot.isNull());
    // The animation moves where the still stood; a visitor who asked for less motion sees the
    // still.
    const double blue = colourShare(shot, ANIMATION_BLUE);
    const double grass = grassShare(shot);
    if (lessMotion) {
        QVERIFY2(grass > 0.01 && blue < 0.001, qPrintable(QString::number(grass)));
    } else {
        QVERIFY2(blue > 0.01, qPrintable(QString::number(blue)));
        // Applies to the play's own page alone: in the gallery, the other board's picture is green
        // and rightly in view.
        if (page == "play")
            QVERIFY2(grass < 0.001, qPrintable(QString::number(grass)));
    }
}

QTEST_GUILESS_MAIN(ServiceGalleryTest)
#include "tst_servicegallery.moc"
