// A play saved as an animation from the share panel's picture views, as a coach does it: the
// format chosen, Save animation pressed, the progress watched or cancelled, the file looked for
// in the Pictures folder; and a shared play's attach carrying its GIF.

#include "pitchnote/Config.h"
#include "pitchnote/DocumentText.h"
#include "pitchnote/Lang.h"
#include "pitchnote/Util.h"
#include "pitchnote/controls/DesktopPhotoLibrary.h"
#include "pitchnote/controls/UploadControl.h"
#include "support/FakeService.h"
#include "support/HomeFixture.h"
#include "support/PictureDifference.h"
#include "support/SmallDisk.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <pugixml.hpp>

#include <memory>

using pitchnote::Config;
using pitchnote::DocumentText;
using pitchnote::Lang;
using pitchnote::controls::DesktopPhotoLibrary;
using pitchnote::controls::UploadControl;
using pitchnote::testing::FakeAnswer;
using pitchnote::testing::FakeRequest;
using pitchnote::testing::FakeService;
using pitchnote::testing::HomeFixture;
using pitchnote::testing::SmallDisk;

using pitchnote::testing::meanDifference;

namespace {

// The example play: three steps of seven seconds in all, long enough to cancel midway.
const QString EXAMPLE = QStringLiteral(QT_TESTCASE_SOURCEDIR "/../docs/example-play.xml");

// Long enough under the sanitizers for a whole animation.
constexpr int SAVE_TIMEOUT_MS = 60000;

QByteArray piece(int key, int x, int y, int number, int colour)
{
    return QStringLiteral(
               R"(<object type="marker" x="%1" y="%2" key="%3"><number>%4</number><name/><color>%5</color><pieceType>piece</pieceType><position>0</position><transparent>false</transparent><team>home</team><visible>true</visible></object>)")
        .arg(x)
        .arg(y)
        .arg(key)
        .arg(number)
        .arg(colour)
        .toUtf8();
}

// Three steps of two players running up the pitch; each holds 0.2 s and moves in 0.4 s.
QByteArray threeSteps()
{
    QByteArray text = R"(<data layout="vertical" size="full" field="football1">)";
    text += piece(1, 300, 900, 9, 0xff0000) + piece(2, 500, 900, 10, 0x0000ff);
    text += R"(<play><step hold="0.2" move="0.4"/><step hold="0.2" move="0.4">)";
    text += piece(1, 300, 600, 9, 0xff0000) + piece(2, 500, 700, 10, 0x0000ff);
    text += R"(</step><step hold="0.2" move="0.4">)";
    text += piece(1, 350, 300, 9, 0xff0000) + piece(2, 450, 400, 10, 0x0000ff);
    text += R"(</step></play></data>)";
    return text;
}

const QByteArray ONE_STEP = R"(<data layout="vertical" size="full" field="football1">)"
    + piece(1, 300, 900, 9, 0xff0000) + "</data>";

// Every file of the folder, hidden ones (a save file's temporary) included.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

struct Animation
{
    QSize size;
    int frames = 0;
    int milliseconds = 0;
    QImage first;
};

Animation readGif(QIODevice *device)
{
    QImageReader reader(device, "gif");
    Animation animation;
    animation.size = reader.size();
    while (reader.canRead()) {
        const QImage frame = reader.read();
        if (frame.isNull())
            break;
        if (animation.first.isNull())
            animation.first = frame.convertToFormat(QImage::Format_RGB32);
        animation.milliseconds += reader.nextImageDelay();
        ++animation.frames;
    }
    return animation;
}

// The difference of two pictures seen from afar: the grass, random on each board, and the GIF's
// dithering average out, the pieces do not.
double farDifference(const QImage &a, const QImage &b)
{
    constexpr int SHRINK = 8;
    const auto small = [](const QImage &picture) {
        return picture.convertToFormat(QImage::Format_RGB32)
            .scaled(picture.size() / SHRINK, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    };
    return meanDifference(small(a), small(b));
}

// Of the pixels where two pictures differ clearly, the share where the frame is nearer the first.
double nearerFirst(const QImage &frame, const QImage &first, const QImage &second)
{
    const QImage f = frame.convertToFormat(QImage::Format_RGB32);
    const QImage a = first.convertToFormat(QImage::Format_RGB32);
    const QImage b = second.convertToFormat(QImage::Format_RGB32);
    const auto distance = [](QRgb p, QRgb q) {
        return std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q))
            + std::abs(qBlue(p) - qBlue(q));
    };
    int differing = 0;
    int nearer = 0;
    for (int y = 0; y < f.height(); ++y) {
        for (int x = 0; x < f.width(); ++x) {
            if (distance(a.pixel(x, y), b.pixel(x, y)) < 200)
                continue;
            ++differing;
            if (distance(f.pixel(x, y), a.pixel(x, y)) < distance(f.pixel(x, y), b.pixel(x, y)))
                ++nearer;
        }
    }
    return differing ? double(nearer) / differing : 0;
}

// The width and height a WebM file declares for its video track (PixelWidth 0xB0, PixelHeight
// 0xBA, each an unsigned integer element).
QSize webmSize(const QByteArray &bytes)
{
    const auto element = [&bytes](char id) {
        for (qsizetype at = bytes.indexOf(id); at >= 0 && at + 2 < bytes.size();
             at = bytes.indexOf(id, at + 1)) {
            const auto length = quint8(bytes[at + 1]);
            // A one-byte size of 1 to 4 bytes: 0x81 to 0x84.
            if (length < 0x81 || length > 0x84 || at + 2 + (length & 0x0f) > bytes.size())
                continue;
            int value = 0;
            for (int i = 0; i < (length & 0x0f); ++i)
                value = value << 8 | quint8(bytes[at + 2 + i]);
            return value;
        }
        return -1;
    };
    return QSize(element(char(0xB0)), element(char(0xBA)));
}

// Base64 broken into lines of 76 characters, read back; empty when a line is out of shape.
QByteArray readLines(const QByteArray &text)
{
    const QList<QByteArray> lines = text.split('\n');
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i].size() != UploadControl::BASE64_LINE)
            return {};
    }
    if (lines.last().size() > UploadControl::BASE64_LINE)
        return {};
    return QByteArray::fromBase64(lines.join(), QByteArray::AbortOnBase64DecodingErrors);
}

} // namespace

class SaveAnimationTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void savesThePlay_data();
    void savesThePlay();
    void afterAShareTheAnimationCarriesTheNumber();
    void cancelLeavesNoFile();
    void closingThePanelCancels();
    void resizingMidwayKeepsTheTouchTolerance();
    void oneStepHasNoAnimation();
    void failuresSayWhy_data();
    void failuresSayWhy();
    void sharedPlayCarriesItsGif();
    void sharedBoardOfOneStepSendsNoAnimation();

private:
    void load(const QByteArray &text);
    [[nodiscard]] bool openPictureView();
    // The shown view of the share panel, "group8"; empty when none shows.
    QString shownView() const;
    QSize pictureSize() const;
    QString folder() const { return DesktopPhotoLibrary::defaultFolder(); }

    QTemporaryDir _home;
    std::unique_ptr<FakeService> _service;
    std::unique_ptr<HomeFixture> _screen;
};

void SaveAnimationTest::initTestCase()
{
    QVERIFY(_home.isValid());
    qputenv("HOME", QFile::encodeName(_home.path()));
    qunsetenv("XDG_PICTURES_DIR");
}

void SaveAnimationTest::init()
{
    qputenv("HOME", QFile::encodeName(_home.path()));
    _service = std::make_unique<FakeService>();
    qputenv("PITCHNOTE_SERVICE_URL", _service->url().toUtf8());
    _screen = std::make_unique<HomeFixture>();
}

void SaveAnimationTest::cleanup()
{
    _screen.reset();
    _service.reset();
    qunsetenv("PITCHNOTE_SERVICE_URL");
    Config::setLang(QStringLiteral("en"));
    QDir(folder()).removeRecursively();
}

void SaveAnimationTest::load(const QByteArray &text)
{
    pugi::xml_document tree;
    QVERIFY(DocumentText::read(text, tree));
    _screen->board().setData(tree);
    _screen->settle();
}

bool SaveAnimationTest::openPictureView()
{
    HomeFixture &home = *_screen;
    return home.click(QStringLiteral("exportCaption")) && home.click(QStringLiteral("shareCheck"))
        && home.click(QStringLiteral("next1")) && shownView() == QLatin1String("group10");
}

QString SaveAnimationTest::shownView() const
{
    QWidget *panel = _screen->find(QStringLiteral("portraitExport"));
    if (!panel->isVisible())
        return {};
    for (int n = 1; n <= 10; ++n) {
        const QString name = QStringLiteral("group%1").arg(n);
        QWidget *view = panel->findChild<QWidget *>(name);
        if (view && view->isVisible())
            return name;
    }
    return {};
}

QSize SaveAnimationTest::pictureSize() const
{
    return QSize(_screen->find<QLineEdit>(QStringLiteral("imageWidth"))->text().toInt(),
                 _screen->find<QLineEdit>(QStringLiteral("imageHeight"))->text().toInt());
}

void SaveAnimationTest::savesThePlay_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QSize>("size");
    // football1 upright is 800 x 1150 at scale 1; 301 wide gives 301 x 432 (1150 * 301 / 800).
    QTest::newRow("gif") << "gif"
                         << "en"
                         << "301" << QSize(301, 432);
    QTest::newRow("gif, default size, Japanese") << "gif"
                                                 << "ja"
                                                 << "" << QSize(417, 600);
    // A WebM has even sides: the odd width loses a pixel.
    QTest::newRow("webm") << "webm"
                          << "en"
                          << "301" << QSize(300, 432);
}

// The file lands in the Pictures folder beside the pictures, at the picture's size, each step
// and the moves between them in it, and the saved view says where, as for a picture.
void SaveAnimationTest::savesThePlay()
{
    QFETCH(QString, format);
    QFETCH(QString, lang);
    QFETCH(QString, width);
    QFETCH(QSize, size);
    Config::setLang(lang);
    _screen = std::make_unique<HomeFixture>();
    load(threeSteps());
    QVERIFY(openPictureView());
    if (!width.isEmpty()) {
        auto *side = _screen->find<QLineEdit>(QStringLiteral("imageWidth"));
        QVERIFY(_screen->click(side));
        QTest::keyClick(side, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(side, width);
    }
    auto *save = _screen->find<QPushButton>(QStringLiteral("saveAnimation"));
    QCOMPARE(save->text(), Lang::text("Save animation", "アニメーションを保存"));
    QVERIFY(!save->accessibleName().isEmpty());
    QVERIFY(_screen->clickChoice(QStringLiteral("animationFormat"), format));
    QVERIFY(_screen->click(save));

    // The click returns with the work begun, not done: the progress shows and no file yet.
    auto *progress = _screen->find<QProgressBar>(QStringLiteral("animationProgress"));
    QVERIFY(progress->isVisible());
    QVERIFY(_screen->find(QStringLiteral("cancelAnimation"))->isVisible());
    QVERIFY(!save->isVisible());
    QCOMPARE(shownView(), QStringLiteral("group10"));
    for (const QString &name : filesIn(folder()))
        QVERIFY2(!name.endsWith(QStringLiteral(".") + format), qPrintable(name));
    int highest = 0;
    const auto watch = connect(progress, &QProgressBar::valueChanged, this,
                               [&highest](int value) { highest = std::max(highest, value); });
    QTRY_COMPARE_WITH_TIMEOUT(shownView(), QStringLiteral("group8"), SAVE_TIMEOUT_MS);
    disconnect(watch);
    QCOMPARE(highest, progress->maximum());

    const QStringList files = filesIn(folder());
    QCOMPARE(files.size(), 1);
    QVERIFY(files.first().endsWith(QStringLiteral(".") + format));
    const QString path = QDir(folder()).filePath(files.first());
    QCOMPARE(_screen->find<QLabel>(QStringLiteral("savedMessage"))->text(),
             Lang::text("The animation is saved in this folder:",
                        "アニメーションを次のフォルダに保存しました："));
    QVERIFY(_screen->find<QLabel>(QStringLiteral("savedFile"))->text().endsWith(files.first()));
    QVERIFY(_screen->find(QStringLiteral("savedPicture"))->isVisible());

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    if (format == QLatin1String("webm")) {
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("\x1a\x45\xdf\xa3"));
        QCOMPARE(webmSize(bytes), size);
        return;
    }
    const Animation gif = readGif(&file);
    QCOMPARE(gif.size, size);
    QCOMPARE(pictureSize(), size);
    // Three holds of 0.2 s, and two moves of 0.4 s at 25 frames a second: the hold frame, then
    // nine of 40 ms before the next hold; a frame that changes nothing only lengthens the last.
    QVERIFY2(gif.frames > 10 && gif.frames <= 21, qPrintable(QString::number(gif.frames)));
    QCOMPARE(gif.milliseconds, 3 * 200 + 2 * 9 * 40);
    // The first frame is the first step's picture at that size, not the last step's.
    const double scale = double(size.width()) / _screen->board().imageWidth();
    const auto stepPicture = [&](int step) {
        _screen->board().goToStep(step);
        return _screen->board().getBitmapData(size.width(), size.height(), scale, QString());
    };
    const QImage first = stepPicture(0);
    const QImage last = stepPicture(2);
    const double difference = farDifference(gif.first, first);
    QVERIFY2(difference < 2, qPrintable(QString::number(difference)));
    const double nearer = nearerFirst(gif.first, first, last);
    QVERIFY2(nearer > 0.9, qPrintable(QString::number(nearer)));
}

// After a share the animation carries the board's number at the top left, as the picture does.
void SaveAnimationTest::afterAShareTheAnimationCarriesTheNumber()
{
    load(threeSteps());
    _service->answer(QStringLiteral("add_football"), FakeAnswer::text("42"));
    QVERIFY(_screen->click(QStringLiteral("exportCaption")));
    QVERIFY(_screen->click(QStringLiteral("next1")));
    QVERIFY(_screen->click(QStringLiteral("share2")));
    QTRY_COMPARE(shownView(), QStringLiteral("group7"));
    QVERIFY(_screen->click(QStringLiteral("saveAnimation")));
    QTRY_COMPARE_WITH_TIMEOUT(shownView(), QStringLiteral("group8"), SAVE_TIMEOUT_MS);
    const QStringList files = filesIn(folder());
    QCOMPARE(files.size(), 1);
    QFile file(QDir(folder()).filePath(files.first()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const Animation gif = readGif(&file);
    QCOMPARE(gif.size, QSize(417, 600));

    const double scale = 600.0 / 1150;
    const auto draw = [&](const QString &number) {
        return _screen->board()
            .getBitmapData(417, 600, scale, number)
            .convertToFormat(QImage::Format_RGB32);
    };
    const QRect corner(0, 0, 120, 40);
    const QImage numbered = draw(QStringLiteral("42")).copy(corner);
    const QImage plain = draw(QString()).copy(corner);
    QVERIFY(meanDifference(gif.first.copy(corner), numbered)
            < meanDifference(gif.first.copy(corner), plain));
}

void SaveAnimationTest::cancelLeavesNoFile()
{
    QFile example(EXAMPLE);
    QVERIFY(example.open(QIODevice::ReadOnly));
    load(example.readAll());
    QVERIFY(openPictureView());
    QVERIFY(_screen->clickChoice(QStringLiteral("animationFormat"), QStringLiteral("webm")));
    QVERIFY(_screen->click(QStringLiteral("saveAnimation")));
    auto *progress = _screen->find<QProgressBar>(QStringLiteral("animationProgress"));
    // Under way, with some of it written, but not all.
    QTRY_VERIFY_WITH_TIMEOUT(progress->value() >= 2, SAVE_TIMEOUT_MS);
    QVERIFY(progress->value() < progress->maximum());
    QVERIFY(_screen->click(QStringLiteral("cancelAnimation")));
    QCOMPARE(filesIn(folder()), QStringList());
    QVERIFY(_screen->find(QStringLiteral("saveAnimation"))->isVisible());
    QVERIFY(!progress->isVisible());
    // Nothing follows: no view changes, no file comes late.
    QTest::qWait(300);
    QCOMPARE(shownView(), QStringLiteral("group10"));
    QCOMPARE(filesIn(folder()), QStringList());

    // Cancelled and started again at once, while the cancelled run's last notices are still
    // queued: the new one goes through whole.
    QVERIFY(_screen->click(QStringLiteral("saveAnimation")));
    QTRY_VERIFY_WITH_TIMEOUT(progress->value() >= 2, SAVE_TIMEOUT_MS);
    QVERIFY(_screen->click(QStringLiteral("cancelAnimation")));
    QVERIFY(_screen->click(QStringLiteral("saveAnimation")));
    QTRY_COMPARE_WITH_TIMEOUT(shownView(), QStringLiteral("group8"), SAVE_TIMEOUT_MS);
    QCOMPARE(filesIn(folder()).size(), 1);
}

void SaveAnimationTest::closingThePanelCancels()
{
    load(threeSteps());
    QVERIFY(openPictureView());
    QVERIFY(_screen->click(QStringLiteral("saveAnimation")));
    QVERIFY(_screen->click(QStringLiteral("close10")));
    QTest::qWait(300);
    QCOMPARE(filesIn(folder()), QStringList());
    // Opened again, the panel is ready for a new save.
    QVERIFY(openPictureView());
    QVERIFY(_screen->find(QStringLiteral("saveAnimation"))->isVisible());
    QVERIFY(!_screen->find(QStringLiteral("animationProgress"))->isVisible());
}

// The window stays usable while the animation is made, and may be resized: the hidden board's
// layouts never leave the board with another's touch tolerance.
void SaveAnimationTest::resizingMidwayKeepsTheTouchTolerance()
{
    QFile example(EXAMPLE);
    QVERIFY(example.open(QIODevice::ReadOnly));
    load(example.readAll());
    QVERIFY(openPictureView());
    QVERIFY(_screen->click(QStringLiteral("saveAnimation")));
    QWidget *window = _screen->view().window();
    const double before = _screen->board().boardScale();
    window->resize(window->width() + 200, window->height() + 300);
    _screen->settle();
    QVERIFY(_screen->board().boardScale() != before);
    QTRY_COMPARE_WITH_TIMEOUT(shownView(), QStringLiteral("group8"), SAVE_TIMEOUT_MS);
    QCOMPARE(pitchnote::Util::touchValue(), 40 / _screen->board().boardScale());
}

// A board of one step has nothing to animate: the picture views show no animation controls,
// and a board that gains steps shows them at the next opening.
void SaveAnimationTest::oneStepHasNoAnimation()
{
    load(ONE_STEP);
    QVERIFY(openPictureView());
    QVERIFY(!_screen->find(QStringLiteral("saveAnimation"))->isVisible());
    QVERIFY(!_screen->find(QStringLiteral("animationFormat"))->isVisible());
    QVERIFY(_screen->find(QStringLiteral("save10"))->isVisible());
    QVERIFY(_screen->click(QStringLiteral("close10")));
    load(threeSteps());
    QVERIFY(openPictureView());
    QVERIFY(_screen->find(QStringLiteral("saveAnimation"))->isVisible());
}

void SaveAnimationTest::failuresSayWhy_data()
{
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("message");
    QTest::newRow("folder is a file") << "folder"
                                      << "en"
                                      << "The animation was not saved: the folder cannot be "
                                         "written to.";
    QTest::newRow("full disk") << "disk"
                               << "en"
                               << "The animation was not saved: the disk is full.";
    QTest::newRow("full disk, Japanese")
        << "disk"
        << "ja"
        << QStringLiteral(u"アニメーションを保存できませんでした：ディスクがいっぱいです。");
}

// A folder that takes no file and a disk that fills up: the sorry view says which, and no file,
// whole or cut, is left behind.
void SaveAnimationTest::failuresSayWhy()
{
    QFETCH(QString, problem);
    QFETCH(QString, lang);
    QFETCH(QString, message);
    Config::setLang(lang);
    std::unique_ptr<SmallDisk> disk;
    if (problem == QLatin1String("disk")) {
        disk = std::make_unique<SmallDisk>();
        if (!disk->isMounted())
            QSKIP(qPrintable(disk->why()));
        qputenv("HOME", QFile::encodeName(disk->path()));
        QVERIFY(QDir().mkpath(folder()));
        QVERIFY(disk->fill());
    } else {
        QVERIFY(QDir().mkpath(QFileInfo(folder()).absolutePath()));
        QFile blocker(folder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    _screen = std::make_unique<HomeFixture>();
    load(threeSteps());
    QVERIFY(openPictureView());
    QVERIFY(_screen->click(QStringLiteral("saveAnimation")));
    QTRY_COMPARE_WITH_TIMEOUT(shownView(), QStringLiteral("group9"), SAVE_TIMEOUT_MS);
    QCOMPARE(_screen->find<QLabel>(QStringLiteral("label9"))->text(), Lang::sorry());
    auto *why = _screen->find<QLabel>(QStringLiteral("animationProblem"));
    QVERIFY(why->isVisible());
    QCOMPARE(why->text(), message);
    if (disk)
        QCOMPARE(filesIn(folder()), QStringList());
    else
        QVERIFY(QFileInfo(folder()).isFile());

    // A picture's failure after it says nothing of the animation.
    QVERIFY(_screen->click(QStringLiteral("back9")));
    QVERIFY(_screen->click(QStringLiteral("next1")));
    QVERIFY(_screen->click(QStringLiteral("save10")));
    QTRY_COMPARE(shownView(), QStringLiteral("group9"));
    QVERIFY(!_screen->find(QStringLiteral("animationProblem"))->isVisible());
    _screen.reset();
    if (!disk)
        QFile::remove(folder());
}

// The attach of a shared play carries its GIF, of the picture's size and number, beside the
// picture, both in lines of 76 characters; the completion does not wait for it.
void SaveAnimationTest::sharedPlayCarriesItsGif()
{
    load(threeSteps());
    _service->answer(QStringLiteral("add_football"), FakeAnswer::text("42"));
    QVERIFY(_screen->click(QStringLiteral("exportCaption")));
    QVERIFY(_screen->click(QStringLiteral("next1")));
    QVERIFY(_screen->click(QStringLiteral("share2")));
    QTRY_COMPARE(shownView(), QStringLiteral("group7"));
    QVERIFY(_service->waitForRequests(2, SAVE_TIMEOUT_MS));
    const FakeRequest attach = _service->requests(QStringLiteral("attach_football")).value(0);
    QCOMPARE(attach.field(QStringLiteral("post_id")), QStringLiteral("42"));
    QCOMPARE(attach.count(QStringLiteral("animation_base64")), 1);

    QImage picture;
    QVERIFY(
        picture.loadFromData(readLines(attach.rawField(QStringLiteral("board_base64"))), "PNG"));
    QCOMPARE(picture.size(), QSize(417, 600));
    QByteArray gifBytes = readLines(attach.rawField(QStringLiteral("animation_base64")));
    QVERIFY(gifBytes.startsWith("GIF89a"));
    QBuffer buffer(&gifBytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    const Animation gif = readGif(&buffer);
    QCOMPARE(gif.size, picture.size());
    QVERIFY(gif.frames > 10);
    // The first frame is the picture sent beside it, number and credit line included.
    const double difference = farDifference(gif.first, picture);
    QVERIFY2(difference < 2, qPrintable(QString::number(difference)));
    const QRect corner(0, 0, 120, 40);
    const QImage plain = _screen->board()
                             .getBitmapData(417, 600, 600.0 / 1150, QString())
                             .convertToFormat(QImage::Format_RGB32);
    const QImage numbered = picture.convertToFormat(QImage::Format_RGB32);
    QVERIFY(meanDifference(gif.first.copy(corner), numbered.copy(corner))
            < meanDifference(gif.first.copy(corner), plain.copy(corner)));
}

void SaveAnimationTest::sharedBoardOfOneStepSendsNoAnimation()
{
    load(ONE_STEP);
    _service->answer(QStringLiteral("add_football"), FakeAnswer::text("7"));
    QVERIFY(_screen->click(QStringLiteral("exportCaption")));
    QVERIFY(_screen->click(QStringLiteral("next1")));
    QVERIFY(_screen->click(QStringLiteral("share2")));
    // The picture has left by the time the panel says the board is shared.
    QTRY_COMPARE(shownView(), QStringLiteral("group7"));
    QVERIFY(_service->waitForRequests(2));
    const FakeRequest attach = _service->requests(QStringLiteral("attach_football")).value(0);
    QCOMPARE(attach.count(QStringLiteral("animation_base64")), 0);
    QCOMPARE(attach.count(QStringLiteral("board_base64")), 1);
    QCOMPARE(attach.fields.size(), 3 + 1); // action, anthem, post_id, board_base64
}

QTEST_MAIN(SaveAnimationTest)
#include "tst_saveanimation.moc"
