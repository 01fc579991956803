#include "pitchnote/DocumentText.h"
#include "pitchnote/Lang.h"
#include "pitchnote/controls/DesktopPhotoLibrary.h"
#include "support/HomeFixture.h"
#include "support/SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <pugixml.hpp>

using pitchnote::Lang;
using pitchnote::controls::DesktopPhotoLibrary;
using pitchnote::testing::HomeFixture;
using pitchnote::testing::SmallDisk;

namespace {

QLineEdit *input(HomeFixture &home, const QString &name)
{
    return home.find<QLineEdit>(name);
}

// What the two inputs show, "width x height".
QString shown(HomeFixture &home)
{
    return input(home, QStringLiteral("imageWidth"))->text() + QStringLiteral(" x ")
        + input(home, QStringLiteral("imageHeight"))->text();
}

// The share panel's way to the picture alone: Share, the share box cleared, next.
[[nodiscard]] bool openPictureTab(HomeFixture &home)
{
    if (!home.click(QStringLiteral("exportCaption")) || !home.click(QStringLiteral("shareCheck"))
        || !home.click(QStringLiteral("next1")))
        return false;
    return home.find(QStringLiteral("group10"))->isVisible();
}

// Closes the share panel by its own close on the picture view.
[[nodiscard]] bool closePictureTab(HomeFixture &home)
{
    return home.click(QStringLiteral("close10"));
}

// A coach's edit of a side: a tap on it, everything selected, the text typed, then done.
void type(HomeFixture &home, const QString &name, const QString &text)
{
    QLineEdit *side = input(home, name);
    QVERIFY(home.click(side));
    QTest::keyClick(side, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(side, text);
}

QStringList picturesSaved()
{
    return QDir(DesktopPhotoLibrary::defaultFolder())
        .entryList({ QStringLiteral("*.png") }, QDir::Files, QDir::Name);
}

} // namespace

class PictureTabTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void sizeFollowsTheField();
    void typedWidth_data();
    void typedWidth();
    void savesThePictureShown();
    void saySorryWhenThePictureCannotBeKept();
    void saySorryWhenTheDiskIsFull_data();
    void saySorryWhenTheDiskIsFull();

private:
    QTemporaryDir _home;
};

void PictureTabTest::initTestCase()
{
    // The desktop photo library writes into the user's Pictures: keep the test's out of them.
    QVERIFY(_home.isValid());
    qputenv("HOME", QFile::encodeName(_home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(_home.filePath(QStringLiteral(".config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(_home.filePath(QStringLiteral(".local/share"))));
    qunsetenv("XDG_PICTURES_DIR");
    QVERIFY(DesktopPhotoLibrary::defaultFolder().startsWith(_home.path() + QLatin1Char('/')));
}

void PictureTabTest::cleanup()
{
    qputenv("HOME", QFile::encodeName(_home.path()));
    const QString folder = DesktopPhotoLibrary::defaultFolder();
    QFile::remove(folder);
    QDir(folder).removeRecursively();
}

// football1 upright is 800 x 1150 at scale 1, Volleyball turned right 1000 x 650: the longer
// side takes 600.
void PictureTabTest::sizeFollowsTheField()
{
    HomeFixture home;
    QVERIFY(openPictureTab(home));
    QCOMPARE(shown(home), QStringLiteral("417 x 600"));
    QCOMPARE(home.find<QLabel>(QStringLiteral("imageSizePrompt"))->text(), Lang::imageSize());

    QVERIFY(closePictureTab(home));
    QVERIFY(home.tapFooter(QStringLiteral("file")));
    QVERIFY(home.click(QStringLiteral("fieldGroupTab")));
    QVERIFY(home.clickChoice(QStringLiteral("fieldType"), QStringLiteral("Volleyball")));
    QVERIFY(home.click(QStringLiteral("layoutGroupTab")));
    QVERIFY(home.clickChoice(QStringLiteral("fieldLayout"), QStringLiteral("right")));
    QVERIFY(home.tapFooter(QStringLiteral("home")));
    home.settle();
    QVERIFY(openPictureTab(home));
    QCOMPARE(shown(home), QStringLiteral("600 x 390"));
    QVERIFY(closePictureTab(home));

    // A board loaded while the panel is closed: opened again, the panel shows the new field's
    // size, Volleyball upright being 650 x 1000.
    pugi::xml_document document;
    QVERIFY(pitchnote::DocumentText::read(
        QByteArray(R"(<data layout="vertical" size="full" field="Volleyball"></data>)"), document));
    home.board().setData(document);
    home.settle();
    QVERIFY(openPictureTab(home));
    QCOMPARE(shown(home), QStringLiteral("390 x 600"));
}

void PictureTabTest::typedWidth_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    // 1150 * 300 / 800 = 431.25.
    QTest::newRow("a width") << "300"
                             << "300 x 431";
    QTest::newRow("letters are refused") << "3x0 0"
                                         << "300 x 431";
    QTest::newRow("never larger than the board") << "5000"
                                                 << "800 x 1150";
}

void PictureTabTest::typedWidth()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    HomeFixture home;
    QVERIFY(openPictureTab(home));
    type(home, QStringLiteral("imageWidth"), typed);
    QCOMPARE(shown(home), expected);
}

void PictureTabTest::savesThePictureShown()
{
    HomeFixture home;
    QVERIFY(openPictureTab(home));
    type(home, QStringLiteral("imageWidth"), QStringLiteral("300"));
    QVERIFY(home.click(QStringLiteral("save10")));
    const QStringList saved = picturesSaved();
    QCOMPARE(saved.size(), 1);
    QImage picture;
    QVERIFY(
        picture.load(QDir(DesktopPhotoLibrary::defaultFolder()).filePath(saved.first()), "PNG"));
    QCOMPARE(picture.size(), QSize(300, 431));
    // Saved: the panel says so on a button that closes it.
    auto *done = home.find<QPushButton>(QStringLiteral("button8"));
    QVERIFY(done->isVisible());
    QCOMPARE(done->text(), Lang::complete());
    QVERIFY(home.click(done));
    QVERIFY(!home.find(QStringLiteral("portraitExport"))->isVisible());
}

// A file where the Pictures folder should be: nothing can be written there.
void PictureTabTest::saySorryWhenThePictureCannotBeKept()
{
    const QString folder = DesktopPhotoLibrary::defaultFolder();
    QVERIFY(QDir().mkpath(QFileInfo(folder).path()));
    QFile blocker(folder);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    HomeFixture home;
    QVERIFY(openPictureTab(home));
    type(home, QStringLiteral("imageWidth"), QStringLiteral("200"));
    QVERIFY(home.click(QStringLiteral("save10")));
    QVERIFY(home.find(QStringLiteral("group9"))->isVisible());
    QCOMPARE(home.find<QLabel>(QStringLiteral("label9"))->text(), Lang::sorry());
    // Back leads to the start again.
    QVERIFY(home.click(QStringLiteral("back9")));
    QVERIFY(home.find(QStringLiteral("group1"))->isVisible());
}

void PictureTabTest::saySorryWhenTheDiskIsFull_data()
{
    QTest::addColumn<QString>("field");
    // At the smallest size a court of plain colours makes a picture of a few kilobytes, less than
    // a file's write buffer: the disk refuses it only when the file is closed. On grass it is
    // larger than the buffer, though still small enough for the disk once it has room.
    QTest::newRow("a small picture") << "Volleyball";
    QTest::newRow("a picture on grass") << "football1";
}

// The Pictures folder on a full disk: the coach hears the save failed, and no empty or cut
// picture is left in the folder.
void PictureTabTest::saySorryWhenTheDiskIsFull()
{
    QFETCH(QString, field);
    SmallDisk disk;
    if (!disk.isMounted())
        QSKIP(qPrintable(disk.why()));
    qputenv("HOME", QFile::encodeName(disk.path()));
    const QString folder = DesktopPhotoLibrary::defaultFolder();
    QVERIFY(folder.startsWith(disk.path() + QLatin1Char('/')));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(disk.fill());

    HomeFixture home;
    QVERIFY(home.tapFooter(QStringLiteral("file")));
    QVERIFY(home.click(QStringLiteral("fieldGroupTab")));
    QVERIFY(home.clickChoice(QStringLiteral("fieldType"), field));
    QVERIFY(home.tapFooter(QStringLiteral("home")));
    home.settle();
    QVERIFY(openPictureTab(home));
    type(home, QStringLiteral("imageWidth"), QStringLiteral("200"));
    QVERIFY(home.click(QStringLiteral("save10")));
    QVERIFY(home.find(QStringLiteral("group9"))->isVisible());
    QCOMPARE(home.find<QLabel>(QStringLiteral("label9"))->text(), Lang::sorry());
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());

    // With room again, the same save goes through: it was the disk that refused.
    QVERIFY(disk.empty());
    QVERIFY(home.click(QStringLiteral("close9")));
    QVERIFY(openPictureTab(home));
    QVERIFY(home.click(QStringLiteral("save10")));
    QVERIFY(home.find(QStringLiteral("group8"))->isVisible());
    QCOMPARE(picturesSaved().size(), 1);
}

QTEST_MAIN(PictureTabTest)
#include "tst_picturetab.moc"
