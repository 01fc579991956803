#include "service/GalleryPages.h"

#include <QRegularExpression>
#include <QTest>

using pitchnote::service::BoardRecord;
using pitchnote::service::GalleryPages;

namespace {

const QString ENGLISH = QStringLiteral("en");
const QString JAPANESE = QStringLiteral("ja");

BoardRecord board(qint64 number, bool hasPicture = true)
{
    BoardRecord record;
    record.number = number;
    record.title = QStringLiteral("Corner routine");
    record.comment = QStringLiteral("Near post run");
    record.name = QStringLiteral("Coach");
    record.created = QDateTime(QDate(2026, 12, 23), QTime(23, 30), Qt::UTC);
    record.hasPicture = hasPicture;
    return record;
}

// Every page a record can appear on, so that a page that forgets to escape shows.
QList<std::pair<const char *, QString>> pagesShowing(const BoardRecord &record)
{
    return { { "list", QString::fromStdString(GalleryPages::listPage({ record }, 1, 1, ENGLISH)) },
             { "board", QString::fromStdString(GalleryPages::boardPage(record, ENGLISH)) } };
}

QStringList attributeValues(const QString &html, const QString &attribute)
{
    QStringList values;
    const QRegularExpression pattern(QStringLiteral("\\s%1=\"([^\"]*)\"").arg(attribute));
    for (const QRegularExpressionMatch &match : pattern.globalMatch(html))
        values << match.captured(1);
    return values;
}

// The link a pager shows in one direction, or the empty text when it shows none.
QString pagerLink(const QString &html, const QString &rel)
{
    const QRegularExpression pattern(QStringLiteral("rel=\"%1\" href=\"([^\"]*)\"").arg(rel));
    return pattern.match(html).captured(1);
}

} // namespace

class GalleryPagesTest : public QObject
{
    Q_OBJECT

private slots:
    void userTextIsEscaped_data();
    void userTextIsEscaped();
    void pageHoldsNothingActive();
    void pictureOrPlaceholder_data();
    void pictureOrPlaceholder();
    void boardPageTellsHowToGetTheBoard_data();
    void boardPageTellsHowToGetTheBoard();
    void paging_data();
    void paging();
    void language_data();
    void language();
    void japanesePagesHaveNoEnglishCaptions();
};

void GalleryPagesTest::userTextIsEscaped_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("link");

    QTest::newRow("script title") << "title"
                                  << "<script>alert(1)</script>"
                                  << "&lt;script&gt;alert(1)&lt;/script&gt;"
                                  << "";
    QTest::newRow("markup characters in the comment")
        << "comment"
        << "a & b \"c\" 'd' <e>"
        << "a &amp; b &quot;c&quot; &#39;d&#39; &lt;e&gt;"
        << "";
    QTest::newRow("comment line breaks kept") << "comment"
                                              << "Press high\nthen drop"
                                              << "Press high\nthen drop"
                                              << "";
    QTest::newRow("name with markup") << "name"
                                      << "<b>Ann</b>"
                                      << "&lt;b&gt;Ann&lt;/b&gt;"
                                      << "";
    QTest::newRow("control characters dropped") << "title"
                                                << QStringLiteral("a\x01\x7f"
                                                                  "b")
                                                << "ab"
                                                << "";
    QTest::newRow("http website is a link") << "website"
                                            << "http://x"
                                            << ">http://x</a>"
                                            << "http://x";
    QTest::newRow("https with a query") << "website"
                                        << "https://club.example/a?b=1&c=2"
                                        << ">https://club.example/a?b=1&amp;c=2</a>"
                                        << "https://club.example/a?b=1&amp;c=2";
    QTest::newRow("quotes in a website stay inside the link")
        << "website"
        << "http://x/\"onmouseover=\"alert(1)"
        << ">http://x/&quot;onmouseover=&quot;alert(1)</a>"
        << "http://x/%22onmouseover=%22alert(1)";
    QTest::newRow("javascript website is text") << "website"
                                                << "javascript:alert(1)"
                                                << "javascript:alert(1)"
                                                << "";
    QTest::newRow("upper-case javascript") << "website"
                                           << " JavaScript:alert(1)"
                                           << "JavaScript:alert(1)"
                                           << "";
    QTest::newRow("javascript with a host") << "website"
                                            << "javascript://x.example/%0Aalert(1)"
                                            << "javascript://x.example/%0Aalert(1)"
                                            << "";
    QTest::newRow("another scheme") << "website"
                                    << "ftp://files.example/a"
                                    << "ftp://files.example/a"
                                    << "";
    QTest::newRow("data address") << "website"
                                  << "data:text/html,<p>hi"
                                  << "data:text/html,&lt;p&gt;hi"
                                  << "";
    QTest::newRow("address without a scheme") << "website"
                                              << "//x.example/a"
                                              << "//x.example/a"
                                              << "";
    QTest::newRow("http without a host") << "website"
                                         << "http:/x"
                                         << "http:/x"
                                         << "";
    QTest::newRow("plain words") << "website"
                                 << "my club"
                                 << "my club"
                                 << "";
}

void GalleryPagesTest::userTextIsEscaped()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, shown);
    QFETCH(QString, link);

    BoardRecord record = board(5);
    QString BoardRecord::*member = field == "title" ? &BoardRecord::title
        : field == "comment"                        ? &BoardRecord::comment
        : field == "name"                           ? &BoardRecord::name
                                                    : &BoardRecord::website;
    record.*member = value;

    for (const auto &[page, html] : pagesShowing(record)) {
        QVERIFY2(html.contains(shown), page);
        QVERIFY2(!html.contains(QLatin1String("<script"), Qt::CaseInsensitive), page);
        const QStringList away = attributeValues(html, "href").filter(QRegularExpression("^(?!/)"));
        QCOMPARE(away, link.isEmpty() ? QStringList() : QStringList { link });
        if (!link.isEmpty())
            QVERIFY2(html.contains(QStringLiteral("<a href=\"%1\" rel=\"nofollow noopener\" "
                                                  "target=\"_blank\">")
                                       .arg(link)),
                     page);
    }
}

// What the security policy forbids must not be needed: no script, no handler, nothing fetched
// from elsewhere, and every link either ours or the author's checked website.
void GalleryPagesTest::pageHoldsNothingActive()
{
    BoardRecord record = board(3);
    record.title = QStringLiteral("\" onload=\"alert(1)");
    record.website = QStringLiteral("https://ok.example/");
    QList<BoardRecord> boards { record, board(2, false), board(1) };
    const QStringList pages { QString::fromStdString(
                                  GalleryPages::listPage(boards, 2, 27, ENGLISH)),
                              QString::fromStdString(GalleryPages::boardPage(record, JAPANESE)),
                              QString::fromStdString(GalleryPages::notFoundPage(ENGLISH)) };
    const QRegularExpression handler(QStringLiteral("<[^>]*\\son[a-z]+="),
                                     QRegularExpression::CaseInsensitiveOption);
    for (const QString &html : pages) {
        QVERIFY(html.startsWith(QLatin1String("<!DOCTYPE html>")));
        QVERIFY(!html.contains(QLatin1String("<script"), Qt::CaseInsensitive));
        QVERIFY(!html.contains(handler));
        QVERIFY(html.contains(QLatin1String("name=\"viewport\"")));
        for (const QString &source : attributeValues(html, "src"))
            QVERIFY2(source.startsWith(QLatin1String("/books/")), qPrintable(source));
        for (const QString &href : attributeValues(html, "href"))
            QVERIFY2(href.startsWith(QLatin1String("/books/")) || href.startsWith('?')
                         || href == QLatin1String("https://ok.example/"),
                     qPrintable(href));
    }
}

void GalleryPagesTest::pictureOrPlaceholder_data()
{
    QTest::addColumn<bool>("hasPicture");
    QTest::addColumn<bool>("hasAnimation");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QStringList>("sources");
    QTest::addColumn<QStringList>("stills");
    QTest::addColumn<QString>("stepsShown");
    QTest::newRow("picture") << true << false << 1 << QStringList { "/books/17.png" }
                             << QStringList() << QString();
    QTest::newRow("none yet") << false << false << 1 << QStringList() << QStringList() << QString();
    QTest::newRow("a play, moving") << true << true << 3 << QStringList { "/books/17.gif" }
                                    << QStringList { "/books/17.png" } << "3 steps";
    // Its picture refused: nothing still to fall back on.
    QTest::newRow("a play, moving only")
        << false << true << 12 << QStringList { "/books/17.gif" } << QStringList() << "12 steps";
    QTest::newRow("a play without its animation")
        << true << false << 2 << QStringList { "/books/17.png" } << QStringList() << "2 steps";
    QTest::newRow("a board whose steps were never counted")
        << true << false << 0 << QStringList { "/books/17.png" } << QStringList() << QString();
}

void GalleryPagesTest::pictureOrPlaceholder()
{
    QFETCH(bool, hasPicture);
    QFETCH(bool, hasAnimation);
    QFETCH(int, steps);
    QFETCH(QStringList, sources);
    QFETCH(QStringList, stills);
    QFETCH(QString, stepsShown);
    BoardRecord record = board(17, hasPicture);
    record.hasAnimation = hasAnimation;
    record.steps = steps;
    for (const auto &[page, html] : pagesShowing(record)) {
        QCOMPARE(attributeValues(html, "src"), sources);
        QCOMPARE(attributeValues(html, "srcset"), stills);
        QCOMPARE(html.contains(QLatin1String("No picture")), !hasPicture && !hasAnimation);
        QCOMPARE(html.contains(QLatin1String("class=\"steps\"")), !stepsShown.isEmpty());
        if (!stepsShown.isEmpty())
            QVERIFY(html.contains("<span class=\"steps\">" + stepsShown + "</span>"));
    }
    const QString list = pagesShowing(board(17)).first().second;
    QVERIFY(attributeValues(list, "href").contains("/books/17"));
}

void GalleryPagesTest::boardPageTellsHowToGetTheBoard_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("howTo");
    QTest::newRow("en") << ENGLISH << "Shared on 23 December 2026"
                        << "In PitchNote, tap Import and enter 42.";
    QTest::newRow("ja") << JAPANESE << QStringLiteral(u"2026年12月23日 に共有")
                        << QStringLiteral(
                               u"PitchNote で「インポート」をタップし、42 を入力してください。");
}

void GalleryPagesTest::boardPageTellsHowToGetTheBoard()
{
    QFETCH(QString, lang);
    QFETCH(QString, date);
    QFETCH(QString, howTo);
    const QString html = QString::fromStdString(GalleryPages::boardPage(board(42), lang));
    QVERIFY(html.contains(QStringLiteral("<html lang=\"%1\">").arg(lang)));
    QVERIFY(html.contains(date));
    QVERIFY(html.contains(howTo));
    QVERIFY(html.contains(QLatin1String("href=\"/books/42.xml\" download=")));
    QVERIFY(html.contains(QLatin1String("Corner routine")));
    QVERIFY(html.contains(QLatin1String("Near post run")));
}

void GalleryPagesTest::paging_data()
{
    QTest::addColumn<qint64>("total");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("newer");
    QTest::addColumn<QString>("older");

    QTest::newRow("nothing shared") << qint64(0) << 1 << ""
                                    << "";
    QTest::newRow("one full page") << qint64(24) << 1 << ""
                                   << "";
    QTest::newRow("first of two") << qint64(25) << 1 << ""
                                  << "?page=2";
    QTest::newRow("last of two") << qint64(25) << 2 << "?page=1"
                                 << "";
    QTest::newRow("middle") << qint64(100) << 3 << "?page=2"
                            << "?page=4";
    QTest::newRow("last, exactly full") << qint64(120) << 5 << "?page=4"
                                        << "";
    QTest::newRow("past the end") << qint64(50) << 9 << "?page=3"
                                  << "";
}

void GalleryPagesTest::paging()
{
    QFETCH(qint64, total);
    QFETCH(int, page);
    QFETCH(QString, newer);
    QFETCH(QString, older);

    // The boards of that page, newest first, as storage hands them over.
    QList<BoardRecord> boards;
    for (qint64 number = total - qint64(page - 1) * GalleryPages::PAGE_SIZE;
         number > 0 && boards.size() < GalleryPages::PAGE_SIZE; --number)
        boards << board(number);
    const QString html
        = QString::fromStdString(GalleryPages::listPage(boards, page, total, ENGLISH));

    QCOMPARE(pagerLink(html, "prev"), newer);
    QCOMPARE(pagerLink(html, "next"), older);
    QStringList cards = attributeValues(html, "href").filter(QRegularExpression("^/books/\\d+$"));
    QCOMPARE(cards.size(), boards.size());
    if (!boards.isEmpty())
        QCOMPARE(cards.first(), QStringLiteral("/books/%1").arg(boards.first().number));
    if (boards.isEmpty())
        QVERIFY(html.contains(total == 0 ? "No boards have been shared yet"
                                         : "There are no boards on this page"));
}

void GalleryPagesTest::language_data()
{
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<QString>("lang");

    QTest::newRow("none") << QByteArray() << ENGLISH;
    QTest::newRow("japanese alone") << QByteArray("ja") << JAPANESE;
    QTest::newRow("region and case") << QByteArray("JA-jp") << JAPANESE;
    QTest::newRow("japanese browser") << QByteArray("ja,en-US;q=0.9,en;q=0.8") << JAPANESE;
    QTest::newRow("english browser") << QByteArray("en-US,en;q=0.9,ja;q=0.8") << ENGLISH;
    QTest::newRow("weights over order") << QByteArray("en;q=0.5, ja;q=0.8") << JAPANESE;
    QTest::newRow("weight beats position") << QByteArray("ja;q=0.8, en") << ENGLISH;
    QTest::newRow("equal weights: first listed") << QByteArray("ja, en") << JAPANESE;
    QTest::newRow("equal weights, english first") << QByteArray("en, ja") << ENGLISH;
    QTest::newRow("japanese after another language") << QByteArray("fr, ja;q=0.5") << JAPANESE;
    QTest::newRow("neither") << QByteArray("fr-CH, de;q=0.7") << ENGLISH;
    QTest::newRow("japanese refused") << QByteArray("ja;q=0, *") << ENGLISH;
    QTest::newRow("wildcard alone") << QByteArray("*") << ENGLISH;
    QTest::newRow("wildcard outweighs english") << QByteArray("en;q=0.2, *;q=0.9") << JAPANESE;
    QTest::newRow("another language starting ja") << QByteArray("jam, jav") << ENGLISH;
    QTest::newRow("malformed weight ignored") << QByteArray("ja;q=abc, en;q=0.1") << ENGLISH;
    QTest::newRow("weight out of range ignored") << QByteArray("ja;q=2, en;q=0.1") << ENGLISH;
    QTest::newRow("garbage") << QByteArray(";;;,,,q=;=") << ENGLISH;
    QTest::newRow("broken bytes") << QByteArray("\xff\xfe, \xc3") << ENGLISH;
}

void GalleryPagesTest::language()
{
    QFETCH(QByteArray, header);
    QFETCH(QString, lang);
    QCOMPARE(GalleryPages::pickLanguage(header.toStdString()), lang);
}

// A caption left in English shows as a word of Latin letters in what a reader sees.
void GalleryPagesTest::japanesePagesHaveNoEnglishCaptions()
{
    BoardRecord record = board(8);
    record.title = QStringLiteral(u"コーナーキック");
    record.comment = QStringLiteral(u"ニアへ");
    record.name = QStringLiteral(u"山田");
    record.website = QStringLiteral("https://ok.example/");
    BoardRecord untitled = board(7, false);
    untitled.title.clear();
    untitled.comment.clear();
    untitled.name.clear();
    const QStringList pages { QString::fromStdString(
                                  GalleryPages::listPage({ record, untitled }, 2, 60, JAPANESE)),
                              QString::fromStdString(GalleryPages::listPage({}, 9, 60, JAPANESE)),
                              QString::fromStdString(GalleryPages::listPage({}, 1, 0, JAPANESE)),
                              QString::fromStdString(GalleryPages::boardPage(record, JAPANESE)),
                              QString::fromStdString(GalleryPages::boardPage(untitled, JAPANESE)),
                              QString::fromStdString(GalleryPages::notFoundPage(JAPANESE)) };
    const QRegularExpression hidden(QStringLiteral("<style>.*</style>|<[^>]*>|https://ok.example/"),
                                    QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression word(QStringLiteral("\\b(?!PitchNote\\b|XML\\b|No\\b)[A-Za-z]{2,}"));
    for (const QString &html : pages) {
        QVERIFY(html.contains(QLatin1String("<html lang=\"ja\">")));
        const QString visible = QString(html).replace(hidden, QStringLiteral(" "));
        QVERIFY2(!visible.contains(word), qPrintable(word.match(visible).captured()));
    }
}

QTEST_GUILESS_MAIN(GalleryPagesTest)
#include "tst_gallerypages.moc"
