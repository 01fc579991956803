/*
 * Checks the app's settings and its English and Japanese texts as the static calls of Config, Lang
 * and Util return them. These calls share state across tests: the language set in Config decides
 * what Lang returns next, and the scale set in Util decides both touch tolerances. So cleanup()
 * puts the language back to English, while the tests for the environment and the run-time settings
 * undo their own changes.
 */
#include "pitchnote/Config.h"
#include "pitchnote/Lang.h"
#include "pitchnote/Util.h"

#include <QDir>
#include <QTest>
#include <QUrl>

using namespace pitchnote;

class SettingsTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each row, even a failed one, so a test may return early without leaving its
    // language to the next.
    void cleanup() { Config::setLang(QStringLiteral("en")); }
    void englishUnlessJapanese_data();
    void englishUnlessJapanese();
    void japaneseTexts_data();
    void japaneseTexts();
    void englishShareExplanationHasTwoLineBreaks();
    void languageChangeAppliesToTheNextRead();
    void storageFolderIsUnderHomeNamedAfterTheSite();
    void urlIsOnTheSiteUnderBooks();
    void serviceCanBeChosenFromTheEnvironment_data();
    void serviceCanBeChosenFromTheEnvironment();
    void appIdComesFromTheDescriptor();
    void runTimeSettings();
    void touchToleranceFollowsTheBoardScale_data();
    void touchToleranceFollowsTheBoardScale();
};

void SettingsTest::englishUnlessJapanese_data()
{
    QTest::addColumn<QString>("lang");
    QTest::newRow("en") << "en";
    QTest::newRow("fr") << "fr";
    QTest::newRow("empty") << "";
    // The match is case sensitive: JA gets English like an unknown or empty code, while ja in the
    // tests below gets Japanese.
    QTest::newRow("JA upper case") << "JA";
}

void SettingsTest::englishUnlessJapanese()
{
    QFETCH(QString, lang);
    Config::setLang(lang);
    QCOMPARE(Lang::shareCheck(), QStringLiteral("Share the image."));
    QCOMPARE(Lang::shareInfo(), QStringLiteral("Please enter the information for sharing."));
    QCOMPARE(Lang::imageSize(), QStringLiteral("Please select the type of image, the size."));
    QCOMPARE(Lang::importNumber(), QStringLiteral("Please enter the number."));
    QCOMPARE(Lang::importTeam(), QStringLiteral("Please select a team of destination."));
    QCOMPARE(Lang::nowProcessing(), QStringLiteral("Now processing."));
    QCOMPARE(Lang::noData(), QStringLiteral("It was useless because there is no data."));
    QCOMPARE(Lang::error(), QStringLiteral("There was a problem. Please try again."));
    QCOMPARE(Lang::complete(), QStringLiteral("Complete."));
    QCOMPARE(Lang::sorry(),
             QStringLiteral("Please try again. Also, please get in contact to developers."));
}

void SettingsTest::japaneseTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // The texts under test are read here, while the rows are built, and not in japaneseTexts().
    // The language must therefore be Japanese before the first row.
    Config::setLang(QStringLiteral("ja"));
    QTest::newRow("shareExp")
        << Lang::shareExp()
        << QString::fromUtf8(
               "※画像をシェアすると、画像と編集データがウェブ上に公開されます。公開された"
               "情報は誰でも自由に閲覧、再利用できます。公開したくない場合はチェックを外"
               "してください。");
    QTest::newRow("shareCheck") << Lang::shareCheck() << QString::fromUtf8("画像をシェアする");
    QTest::newRow("shareInfo") << Lang::shareInfo()
                               << QString::fromUtf8("共有のための情報を入力してください。以下の情報"
                                                    "は全て任意です。");
    QTest::newRow("imageSize") << Lang::imageSize()
                               << QString::fromUtf8("画像の種類、サイズを選択してください。");
    QTest::newRow("importNumber") << Lang::importNumber()
                                  << QString::fromUtf8("ナンバーを入力してください。");
    QTest::newRow("importTeam") << Lang::importTeam() << QString::fromUtf8("インポート先のチーム");
    QTest::newRow("nowProcessing")
        << Lang::nowProcessing() << QString::fromUtf8("只今処理しています。");
    QTest::newRow("noData") << Lang::noData()
                            << QString::fromUtf8("データがないからダメだったよ。");
    QTest::newRow("error") << Lang::error()
                           << QString::fromUtf8(
                                  "問題が発生したようです。もう一度試してみてください。");
    QTest::newRow("complete") << Lang::complete() << QString::fromUtf8("完了しました。");
    QTest::newRow("sorry") << Lang::sorry()
                           << QString::fromUtf8("もう一度試してみてください。また、デベロッパーにコ"
                                                "ンタクトを取ってください。");
    // The rows already hold their strings, so this does not change what japaneseTexts() compares.
    Config::setLang(QStringLiteral("en"));
}

void SettingsTest::japaneseTexts()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
}

void SettingsTest::englishShareExplanationHasTwoLineBreaks()
{
    const QString text = Lang::shareExp();
    // Two pairs, two line feeds and two carriage returns together mean that neither character
    // stands alone, which counting the pairs by themselves would not show.
    QCOMPARE(text.count(QStringLiteral("\r\n")), 2);
    QCOMPARE(text.count(QLatin1Char('\n')), 2);
    QCOMPARE(text.count(QLatin1Char('\r')), 2);
    QVERIFY(!text.endsWith(QLatin1Char('\n')));
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    QCOMPARE(lines,
             QStringList({ "When you share, edit the image data will be published on the website.",
                           "Information disclosed Browse by anyone and can be reused.",
                           "Please uncheck if you do not want to expose." }));
}

void SettingsTest::languageChangeAppliesToTheNextRead()
{
    // Lang has to follow the language on each call, so a text must not be cached across setLang().
    QCOMPARE(Lang::complete(), QStringLiteral("Complete."));
    Config::setLang(QStringLiteral("ja"));
    QCOMPARE(Lang::complete(), QString::fromUtf8("完了しました。"));
    QVERIFY(!Lang::shareExp().contains(QLatin1Char('\n')));
}

void SettingsTest::storageFolderIsUnderHomeNamedAfterTheSite()
{
    const QString folder = Config::storageDir();
    QVERIFY(folder.startsWith(QStringLiteral("file://")));
    QVERIFY(folder.endsWith(QLatin1Char('/')));
    // toLocalFile() drops the scheme and cleanPath() the closing slash, so two plain paths are
    // compared.
    const QString local = QUrl(folder).toLocalFile();
    QCOMPARE(QDir::cleanPath(local), QDir::cleanPath(QDir::homePath() + "/" + Config::siteName()));
}

void SettingsTest::urlIsOnTheSiteUnderBooks()
{
    // This needs PITCHNOTE_SERVICE_URL to be unset, as a valid address there would replace the
    // host.
    const QUrl url(Config::url());
    QCOMPARE(url.host(), Config::siteName());
    QCOMPARE(url.path(), QStringLiteral("/books/"));
}

void SettingsTest::serviceCanBeChosenFromTheEnvironment_data()
{
    QTest::addColumn<QByteArray>("url");
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<QString>("expectedUrl");
    QTest::addColumn<QString>("expectedCode");
    const QString site = QStringLiteral("https://pitchnote.net/books/");
    const QString code = QStringLiteral("pn-share-2026");
    // Empty bytes stand for a setting not made and give the built-in value.
    QTest::newRow("defaults") << QByteArray() << QByteArray() << site << code;
    QTest::newRow("a club's service")
        << QByteArray("http://127.0.0.1:8080/books/") << QByteArray("club-code-123")
        << "http://127.0.0.1:8080/books/"
        << "club-code-123";
    // A scheme that is not the web's is refused, and so is an address whose host is empty, as
    // three slashes leave it. Both fall back to the built-in service.
    QTest::newRow("not a web address")
        << QByteArray("file:///etc/passwd") << QByteArray() << site << code;
    QTest::newRow("no host") << QByteArray("https:///books/") << QByteArray() << site << code;
}

void SettingsTest::serviceCanBeChosenFromTheEnvironment()
{
    QFETCH(QByteArray, url);
    QFETCH(QByteArray, code);
    QFETCH(QString, expectedUrl);
    QFETCH(QString, expectedCode);
    qputenv("PITCHNOTE_SERVICE_URL", url);
    qputenv("PITCHNOTE_SERVICE_CODE", code);
    // Both values are read and the variables removed before the first comparison, because a
    // failing QCOMPARE returns at once and would leave them set for later rows and tests.
    const QString readUrl = Config::url();
    const QString readCode = Config::serviceCode();
    qunsetenv("PITCHNOTE_SERVICE_URL");
    qunsetenv("PITCHNOTE_SERVICE_CODE");
    QCOMPARE(readUrl, expectedUrl);
    QCOMPARE(readCode, expectedCode);
    // The saved boards stay where they are, whichever service is used.
    QCOMPARE(Config::siteName(), QStringLiteral("pitchnote.net"));
}

void SettingsTest::appIdComesFromTheDescriptor()
{
    QCOMPARE(Config::appId(), QStringLiteral("net.pitchnote.PitchNote"));
}

void SettingsTest::runTimeSettings()
{
    // These are the starting values, so no earlier test may change the target or the touch alpha.
    // cleanup() resets the language alone, which is why this test puts both back itself.
    QCOMPARE(Config::target(), QStringLiteral("mobile"));
    QVERIFY(Config::isMobile());
    Config::setTarget(QStringLiteral("desktop"));
    QVERIFY(!Config::isMobile());
    Config::setTarget(QStringLiteral("mobile"));
    QCOMPARE(Config::touchAlpha(), 0.0);
    Config::setTouchAlpha(0.3);
    QCOMPARE(Config::touchAlpha(), 0.3);
    Config::setTouchAlpha(0);
}

void SettingsTest::touchToleranceFollowsTheBoardScale_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("touchValue");
    QTest::addColumn<int>("touchOffset");
    // The tolerance is 40 / scale, and the offset fits twice that, cut to a whole number. Scale
    // 0.3 gives 133.33 and 266, where rounding would give 267; scale 3 gives 13.33 and 26, not 27.
    QTest::newRow("1") << 1.0 << 40.0 << 80;
    QTest::newRow("4/3") << 4.0 / 3 << 30.0 << 60;
    QTest::newRow("0.3 truncates") << 0.3 << 40 / 0.3 << 266;
    QTest::newRow("3 truncates") << 3.0 << 40 / 3.0 << 26;
}

void SettingsTest::touchToleranceFollowsTheBoardScale()
{
    QFETCH(double, scale);
    // Both tolerances follow from this stored scale, so it has to be set before either is read.
    Util::setBoardScale(scale);
    QFETCH(double, touchValue);
    QFETCH(int, touchOffset);
    // Thirds have no exact binary form, so the tolerance is compared within a margin and the
    // whole-number offset exactly.
    QVERIFY(qAbs(Util::touchValue() - touchValue) < 1e-9);
    QCOMPARE(Util::touchOffset(), touchOffset);
}

QTEST_MAIN(SettingsTest)
#include "tst_settings.moc"
