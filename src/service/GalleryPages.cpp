#include "service/GalleryPages.h"

#include <QLocale>
#include <QStringList>
#include <QUrl>

#include <algorithm>

namespace pitchnote::service {

namespace {

constexpr const char *JAPANESE = "ja";
constexpr const char *ENGLISH = "en";
constexpr const char *BOOKS_PATH = "/books/";

enum class Caption {
    SiteName,
    GalleryTitle,
    GalleryIntro,
    BoardCount,
    BoardCountOne,
    Empty,
    PageEmpty,
    BackToNewest,
    Newer,
    Older,
    PageOf,
    PagerLabel,
    Number,
    Untitled,
    NoPicture,
    PictureOf,
    AnimationOf,
    Steps,
    By,
    SharedOn,
    AllBoards,
    Download,
    ImportHeading,
    ImportHowTo,
    ImportHint,
    NotFoundTitle,
    NotFoundText,
};

struct CaptionText
{
    Caption caption;
    const char *english;
    const char *japanese;
};

// Every caption once, in both languages; %1 and %2 are filled in by the page.
constexpr CaptionText CAPTIONS[] = {
    { Caption::SiteName, "PitchNote", "PitchNote" },
    { Caption::GalleryTitle, "Shared boards", "共有ボード" },
    { Caption::GalleryIntro,
      "Tactics boards shared from the PitchNote app. Open one to see it larger and download it, "
      "or bring it into the app by its number.",
      "PitchNote アプリから共有された作戦ボードです。開くと大きな画像で見られ、ダウンロード"
      "できます。ナンバーを入力してアプリに取り込むこともできます。" },
    { Caption::BoardCount, "%1 boards shared", "共有されたボード %1 件" },
    { Caption::BoardCountOne, "1 board shared", "共有されたボード 1 件" },
    { Caption::Empty,
      "No boards have been shared yet. Share one from PitchNote and it appears here.",
      "まだ共有されたボードはありません。PitchNote からシェアするとここに表示されます。" },
    { Caption::PageEmpty, "There are no boards on this page.", "このページにボードはありません。" },
    { Caption::BackToNewest, "Back to the newest boards", "最新のボードへ戻る" },
    { Caption::Newer, "Newer", "新しいボード" },
    { Caption::Older, "Older", "以前のボード" },
    { Caption::PageOf, "Page %1 of %2", "%1 / %2 ページ" },
    { Caption::PagerLabel, "Pages", "ページ" },
    { Caption::Number, "No. %1", "No. %1" },
    { Caption::Untitled, "Untitled board", "無題のボード" },
    { Caption::NoPicture, "No picture", "画像なし" },
    { Caption::PictureOf, "Picture of board %1", "ボード %1 の画像" },
    { Caption::AnimationOf, "Animation of play %1", "プレー %1 のアニメーション" },
    { Caption::Steps, "%1 steps", "%1 ステップ" },
    { Caption::By, "By", "作成者" },
    { Caption::SharedOn, "Shared on %1", "%1 に共有" },
    { Caption::AllBoards, "All boards", "ボード一覧" },
    { Caption::Download, "Download the board", "ボードをダウンロード" },
    { Caption::ImportHeading, "Use it in PitchNote", "PitchNote で使う" },
    { Caption::ImportHowTo, "In PitchNote, tap Import and enter %1.",
      "PitchNote で「インポート」をタップし、%1 を入力してください。" },
    { Caption::ImportHint, "To use a board, tap Import in PitchNote and enter its number.",
      "ボードを使うには、PitchNote で「インポート」をタップしてナンバーを入力してください。" },
    { Caption::NotFoundTitle, "Page not found", "ページが見つかりません" },
    { Caption::NotFoundText, "There is nothing at this address. The board may have another number.",
      "このアドレスには何もありません。ボードのナンバーをお確かめください。" },
};

bool isJapanese(const QString &lang)
{
    return lang == QLatin1String(JAPANESE);
}

QString caption(Caption which, const QString &lang)
{
    const auto *found
        = std::find_if(std::begin(CAPTIONS), std::end(CAPTIONS),
                       [which](const CaptionText &row) { return row.caption == which; });
    return QString::fromUtf8(isJapanese(lang) ? found->japanese : found->english);
}

// Shared by every page: narrow first, a grid from 600 px on, the system faces with a Japanese
// fallback, and a dark variant for phones set to it.
constexpr const char *STYLE = R"css(
:root{--bg:#f3f5f2;--card:#fff;--ink:#1d2521;--muted:#5b6660;--line:#dfe4df;--accent:#1f7a4c;
--accent-ink:#fff;--field:#e6efe8;--shadow:0 1px 2px rgba(20,40,30,.06),0 4px 14px rgba(20,40,30,
.07);
color-scheme:light dark}
@media (prefers-color-scheme:dark){:root{--bg:#121715;--card:#1b2320;--ink:#e8eee9;--muted:#9aa8a0;
--line:#2c3732;--accent:#4cc28a;--accent-ink:#0d1a13;--field:#1f2d26;--shadow:none}}
*{box-sizing:border-box}
html{-webkit-text-size-adjust:100%;text-size-adjust:100%}
body{margin:0;background:var(--bg);color:var(--ink);font:16px/1.55 system-ui,-apple-system,
"Segoe UI",Roboto,"Helvetica Neue",Arial,"Hiragino Sans",
"IPAGothic","Noto Sans CJK JP",sans-serif}
a{color:var(--accent)}
.wrap{max-width:1180px;margin:0 auto;padding:0 16px}
.top{background:var(--card);border-bottom:1px solid var(--line)}
.top .wrap{display:flex;align-items:center;gap:10px;min-height:56px}
.brand{display:flex;align-items:center;gap:10px;color:var(--ink);font-weight:700;font-size:18px;
text-decoration:none;letter-spacing:.01em}
.mark{width:28px;height:20px;border-radius:4px;background:var(--accent);position:relative;flex:none}
.mark::before{content:"";position:absolute;left:50%;top:3px;bottom:3px;
border-left:2px solid var(--accent-ink)}
.mark::after{content:"";position:absolute;left:50%;top:50%;width:8px;height:8px;
margin:-5px 0 0 -5px;
border:2px solid var(--accent-ink);border-radius:50%}
.intro{padding:24px 0 8px}
h1{font-size:26px;line-height:1.25;margin:0 0 8px;overflow-wrap:anywhere}
.lead{margin:0;color:var(--muted);max-width:46em}
.count{margin:12px 0 0;font-size:14px;color:var(--muted)}
.grid{list-style:none;margin:16px 0;padding:0;display:grid;grid-template-columns:1fr;gap:16px}
@media (min-width:600px){.grid{grid-template-columns:repeat(auto-fill,minmax(250px,1fr));gap:20px}
h1{font-size:30px}}
.card{background:var(--card);border-radius:14px;box-shadow:var(--shadow);
border:1px solid var(--line);
overflow:hidden;display:flex;flex-direction:column;min-width:0}
.card-link{display:block;color:inherit;text-decoration:none}
.card-link:hover h2,.card-link:focus-visible h2{color:var(--accent);text-decoration:underline}
.card-link:focus-visible{outline:3px solid var(--accent);outline-offset:-3px}
.thumb{aspect-ratio:4/3;background:var(--field);display:flex;align-items:center;
justify-content:center}
.thumb img{width:100%;height:100%;object-fit:contain;display:block}
.thumb picture{display:contents}
.steps{display:inline-block;border:1px solid var(--accent);color:var(--accent);font-weight:600;
border-radius:999px;padding:0 8px;font-size:13px}
.placeholder{display:flex;flex-direction:column;align-items:center;gap:8px;color:var(--muted);
font-size:14px}
.placeholder svg{width:45%;max-width:140px;height:auto;stroke:currentColor;fill:none;stroke-width:2;
opacity:.55}
.card-body{padding:12px 14px 14px;display:flex;flex-direction:column;gap:6px;min-width:0}
.card-body.more{padding-top:0}
.meta{display:flex;flex-wrap:wrap;gap:4px 10px;align-items:center;font-size:13px;color:var(--muted)}
.number{display:inline-block;background:var(--accent);color:var(--accent-ink);font-weight:700;
border-radius:999px;padding:1px 9px;font-size:13px;font-variant-numeric:tabular-nums}
h2{font-size:17px;line-height:1.35;margin:0;overflow-wrap:anywhere}
.comment{margin:0;white-space:pre-wrap;overflow-wrap:anywhere}
.card .comment{display:-webkit-box;-webkit-box-orient:vertical;-webkit-line-clamp:4;
overflow:hidden;color:var(--muted);font-size:15px}
.author{margin:0;font-size:14px;color:var(--muted);overflow-wrap:anywhere}
.author span{display:inline-block;max-width:100%}
.author span+span::before{content:"·";margin:0 6px}
.notice{background:var(--card);border:1px dashed var(--line);border-radius:14px;padding:28px 20px;
text-align:center;color:var(--muted);margin:16px 0}
.pager{display:flex;align-items:center;justify-content:space-between;gap:12px;margin:8px 0 24px}
.pager .where{color:var(--muted);font-size:14px;text-align:center;flex:1}
.button{display:inline-flex;align-items:center;justify-content:center;gap:6px;min-height:44px;
padding:10px 18px;border-radius:10px;background:var(--accent);color:var(--accent-ink);
font-weight:600;
text-decoration:none}
.button.quiet{background:var(--card);color:var(--accent);border:1px solid var(--line)}
.button:focus-visible{outline:3px solid var(--ink);outline-offset:2px}
.spacer{min-width:1px}
.back{display:inline-block;margin:16px 0 0;text-decoration:none;font-weight:600}
.board{display:grid;grid-template-columns:1fr;gap:20px;margin:12px 0 32px}
@media (min-width:900px){.board{grid-template-columns:minmax(0,3fr) minmax(0,2fr);
align-items:start}}
.picture{margin:0;background:var(--card);border:1px solid var(--line);border-radius:14px;
overflow:hidden;
box-shadow:var(--shadow)}
.picture .thumb{aspect-ratio:auto;min-height:200px;padding:0}
.picture img{width:auto;max-width:100%;height:auto;max-height:80vh;object-fit:contain}
.details{display:flex;flex-direction:column;gap:14px;min-width:0}
.details h1{margin:0}
.panel{background:var(--card);border:1px solid var(--line);border-radius:14px;padding:16px}
.panel h2{font-size:16px;margin:0 0 6px}
.panel p{margin:0}
.big-number{font-size:28px;font-weight:700;font-variant-numeric:tabular-nums;user-select:all;
color:var(--accent);margin:4px 0 10px}
.site{color:var(--muted);font-size:13px;padding:16px 0 32px;border-top:1px solid var(--line)}
)css";

// The text as HTML character data or attribute value: the five markup characters as references,
// and the control characters HTML forbids dropped.
void appendEscaped(std::string &html, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    for (const char character : utf8) {
        switch (character) {
        case '&':
            html += "&amp;";
            break;
        case '<':
            html += "&lt;";
            break;
        case '>':
            html += "&gt;";
            break;
        case '"':
            html += "&quot;";
            break;
        case '\'':
            html += "&#39;";
            break;
        case '\t':
        case '\n':
        case '\r':
            html += character;
            break;
        default:
            if (static_cast<unsigned char>(character) >= 0x20 && character != 0x7f)
                html += character;
        }
    }
}

std::string escaped(const QString &text)
{
    std::string html;
    appendEscaped(html, text);
    return html;
}

// Only an absolute web address becomes a link; anything else (javascript:, data:, relative
// paths) could run or mislead, so it stays text.
QUrl webAddress(const QString &website)
{
    const QUrl url(website.trimmed(), QUrl::TolerantMode);
    const QString scheme = url.scheme();
    if (!url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    return url;
}

QString numberText(qint64 number)
{
    return QString::number(number);
}

QString boardPath(qint64 number)
{
    return QLatin1String(BOOKS_PATH) + numberText(number);
}

QString titleOf(const BoardRecord &board, const QString &lang)
{
    const QString title = board.title.trimmed();
    return title.isEmpty() ? caption(Caption::Untitled, lang) : title;
}

QString dateText(const QDateTime &created, const QString &lang)
{
    const QDate date = created.toUTC().date();
    if (isJapanese(lang))
        return QStringLiteral("%1年%2月%3日").arg(date.year()).arg(date.month()).arg(date.day());
    return QLocale(QLocale::English).toString(date, QStringLiteral("d MMMM yyyy"));
}

void appendDate(std::string &html, const BoardRecord &board, const QString &lang, bool sentence)
{
    if (!board.created.isValid())
        return;
    const QString text = dateText(board.created, lang);
    html += "<time datetime=\"";
    html += board.created.toUTC().toString(Qt::ISODate).toStdString();
    html += "\">";
    appendEscaped(html, sentence ? caption(Caption::SharedOn, lang).arg(text) : text);
    html += "</time>";
}

void appendPicture(std::string &html, const BoardRecord &board, const QString &lang, bool lazy)
{
    html += "<div class=\"thumb\">";
    if (board.hasAnimation) {
        // A visitor who asked for less motion sees the still, where there is one.
        html += "<picture>";
        if (board.hasPicture)
            html += "<source srcset=\"" + escaped(boardPath(board.number))
                + ".png\" media=\"(prefers-reduced-motion: reduce)\">";
        html += "<img src=\"" + escaped(boardPath(board.number)) + ".gif\" alt=\"";
        appendEscaped(html, caption(Caption::AnimationOf, lang).arg(board.number));
        html += lazy ? "\" loading=\"lazy\" decoding=\"async\">" : "\" decoding=\"async\">";
        html += "</picture>";
    } else if (board.hasPicture) {
        html += "<img src=\"" + escaped(boardPath(board.number)) + ".png\" alt=\"";
        appendEscaped(html, caption(Caption::PictureOf, lang).arg(board.number));
        html += lazy ? "\" loading=\"lazy\" decoding=\"async\">" : "\" decoding=\"async\">";
    } else {
        // Drawn in the page itself: a missing picture must not look like a broken one.
        html += "<div class=\"placeholder\"><svg viewBox=\"0 0 120 80\" aria-hidden=\"true\">"
                "<rect x=\"4\" y=\"4\" width=\"112\" height=\"72\" rx=\"3\"/>"
                "<line x1=\"60\" y1=\"4\" x2=\"60\" y2=\"76\"/>"
                "<circle cx=\"60\" cy=\"40\" r=\"11\"/>"
                "<rect x=\"4\" y=\"24\" width=\"16\" height=\"32\"/>"
                "<rect x=\"100\" y=\"24\" width=\"16\" height=\"32\"/></svg><span>";
        appendEscaped(html, caption(Caption::NoPicture, lang));
        html += "</span></div>";
    }
    html += "</div>";
}

void appendWebsite(std::string &html, const QString &website)
{
    const QUrl url = webAddress(website);
    if (!url.isValid()) {
        appendEscaped(html, website);
        return;
    }
    html += "<a href=\"";
    appendEscaped(html, QString::fromLatin1(url.toEncoded()));
    html += "\" rel=\"nofollow noopener\" target=\"_blank\">";
    appendEscaped(html, website.trimmed());
    html += "</a>";
}

// The author line: the name and the website, whichever were given.
void appendAuthor(std::string &html, const BoardRecord &board, const QString &lang)
{
    const bool hasName = !board.name.trimmed().isEmpty();
    const bool hasWebsite = !board.website.trimmed().isEmpty();
    if (!hasName && !hasWebsite)
        return;
    html += "<p class=\"author\">";
    if (hasName) {
        html += "<span>";
        appendEscaped(html, caption(Caption::By, lang));
        html += " ";
        appendEscaped(html, board.name.trimmed());
        html += "</span>";
    }
    if (hasWebsite) {
        html += "<span>";
        appendWebsite(html, board.website);
        html += "</span>";
    }
    html += "</p>";
}

void appendComment(std::string &html, const QString &comment)
{
    if (comment.trimmed().isEmpty())
        return;
    html += "<p class=\"comment\">";
    appendEscaped(html, comment);
    html += "</p>";
}

void appendNumber(std::string &html, qint64 number, const QString &lang)
{
    html += "<span class=\"number\">";
    appendEscaped(html, caption(Caption::Number, lang).arg(number));
    html += "</span>";
}

// A play's steps; a board of one step, or one never counted, says nothing.
void appendSteps(std::string &html, const BoardRecord &board, const QString &lang)
{
    if (board.steps < 2)
        return;
    html += "<span class=\"steps\">";
    appendEscaped(html, caption(Caption::Steps, lang).arg(board.steps));
    html += "</span>";
}

std::string pageStart(const QString &title, const QString &lang)
{
    std::string html = "<!DOCTYPE html>\n<html lang=\"";
    html += isJapanese(lang) ? JAPANESE : ENGLISH;
    html += "\"><head><meta charset=\"utf-8\">"
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
            "<meta name=\"referrer\" content=\"strict-origin-when-cross-origin\"><title>";
    appendEscaped(html, title);
    html += " – ";
    appendEscaped(html, caption(Caption::SiteName, lang));
    html += "</title><style>";
    html += STYLE;
    html += "</style></head><body><header class=\"top\"><div class=\"wrap\">"
            "<a class=\"brand\" href=\"";
    html += BOOKS_PATH;
    html += "\"><span class=\"mark\" aria-hidden=\"true\"></span>";
    appendEscaped(html, caption(Caption::SiteName, lang));
    html += "</a></div></header><main class=\"wrap\">";
    return html;
}

void appendPageEnd(std::string &html, const QString &lang)
{
    html += "</main><footer class=\"wrap\"><p class=\"site\">";
    appendEscaped(html, caption(Caption::ImportHint, lang));
    html += "</p></footer></body></html>\n";
}

void appendCard(std::string &html, const BoardRecord &board, const QString &lang)
{
    html += "<li class=\"card\"><a class=\"card-link\" href=\"" + escaped(boardPath(board.number))
        + "\">";
    appendPicture(html, board, lang, true);
    html += "<div class=\"card-body\"><div class=\"meta\">";
    appendNumber(html, board.number, lang);
    appendSteps(html, board, lang);
    appendDate(html, board, lang, false);
    html += "</div><h2>";
    appendEscaped(html, titleOf(board, lang));
    html += "</h2></div></a>";
    std::string more;
    appendComment(more, board.comment);
    appendAuthor(more, board, lang);
    if (!more.empty())
        html += "<div class=\"card-body more\">" + more + "</div>";
    html += "</li>";
}

void appendPagerLink(std::string &html, int page, const std::string &key, Caption label,
                     const char *rel, const QString &lang)
{
    html += "<a class=\"button quiet\" rel=\"";
    html += rel;
    html += "\" href=\"?page=" + std::to_string(page) + key + "\">";
    html += label == Caption::Newer ? "← " : "";
    appendEscaped(html, caption(label, lang));
    html += label == Caption::Older ? " →" : "";
    html += "</a>";
}

// A key names the board a page starts after, so that reaching it reads no earlier rows.
std::string pageKey(const char *name, qint64 number)
{
    return number > 0 ? std::string("&amp;") + name + '=' + std::to_string(number) : std::string();
}

void appendPager(std::string &html, int page, int pageCount, const GalleryPages::PageKeys &keys,
                 const QString &lang)
{
    if (pageCount <= 1 && page <= 1)
        return;
    html += "<nav class=\"pager\" aria-label=\"";
    appendEscaped(html, caption(Caption::PagerLabel, lang));
    html += "\">";
    if (page > 1)
        appendPagerLink(html, std::min(page - 1, pageCount),
                        page - 1 <= pageCount ? pageKey("after", keys.newest) : std::string(),
                        Caption::Newer, "prev", lang);
    else
        html += "<span class=\"spacer\"></span>";
    html += "<span class=\"where\">";
    appendEscaped(html, caption(Caption::PageOf, lang).arg(page).arg(pageCount));
    html += "</span>";
    if (page < pageCount)
        appendPagerLink(html, page + 1, pageKey("before", keys.oldest), Caption::Older, "next",
                        lang);
    else
        html += "<span class=\"spacer\"></span>";
    html += "</nav>";
}

} // namespace

QString GalleryPages::pickLanguage(const std::string &acceptLanguage)
{
    // A language's best weight, whether the client named it at all, and where that weight came:
    // an equal weight goes to the language listed first.
    struct Preference
    {
        double weight = 0;
        bool named = false;
        int at = -1;
    };
    Preference japanese;
    Preference english;
    double wildcard = 0;
    const QStringList ranges
        = QString::fromUtf8(acceptLanguage.data(), qsizetype(acceptLanguage.size())).split(u',');
    for (int index = 0; index < ranges.size(); ++index) {
        const QStringList parts = ranges[index].split(u';');
        const QString tag = parts.first().trimmed().toLower();
        double weight = 1;
        bool valid = true;
        for (int part = 1; part < parts.size(); ++part) {
            const QString parameter = parts[part].trimmed();
            if (!parameter.startsWith(QLatin1String("q="), Qt::CaseInsensitive))
                continue;
            weight = parameter.mid(2).toDouble(&valid);
            valid = valid && weight >= 0 && weight <= 1;
        }
        if (!valid)
            continue;
        const QString primary = tag.section(u'-', 0, 0);
        Preference *language = primary == QLatin1String(JAPANESE) ? &japanese
            : primary == QLatin1String(ENGLISH)                   ? &english
                                                                  : nullptr;
        if (language) {
            language->named = true;
            if (weight > language->weight) {
                language->weight = weight;
                language->at = index;
            }
        } else if (tag == QLatin1String("*")) {
            wildcard = std::max(wildcard, weight);
        }
    }
    // A wildcard speaks only for a language the client did not name; it ranks after both.
    for (Preference *language : { &japanese, &english }) {
        if (!language->named && wildcard > 0) {
            language->weight = wildcard;
            language->at = int(ranges.size());
        }
    }
    const bool preferJapanese = japanese.weight > english.weight
        || (japanese.weight == english.weight && japanese.weight > 0 && japanese.at < english.at);
    return QLatin1String(preferJapanese ? JAPANESE : ENGLISH);
}

std::string GalleryPages::listPage(const QList<BoardRecord> &boards, int page, qint64 total,
                                   const QString &lang)
{
    return listPage(boards, page, total, lang, PageKeys());
}

std::string GalleryPages::listPage(const QList<BoardRecord> &boards, int page, qint64 total,
                                   const QString &lang, const PageKeys &keys)
{
    const qint64 stored = std::max<qint64>(total, boards.size());
    const int pageCount = int(std::max<qint64>(1, (stored + PAGE_SIZE - 1) / PAGE_SIZE));
    page = std::max(page, 1);

    std::string html = pageStart(caption(Caption::GalleryTitle, lang), lang);
    html += "<section class=\"intro\"><h1>";
    appendEscaped(html, caption(Caption::GalleryTitle, lang));
    html += "</h1><p class=\"lead\">";
    appendEscaped(html, caption(Caption::GalleryIntro, lang));
    html += "</p>";
    if (stored > 0) {
        html += "<p class=\"count\">";
        appendEscaped(html,
                      stored == 1 ? caption(Caption::BoardCountOne, lang)
                                  : caption(Caption::BoardCount, lang).arg(stored));
        html += "</p>";
    }
    html += "</section>";

    if (boards.isEmpty()) {
        html += "<p class=\"notice\">";
        if (stored == 0) {
            appendEscaped(html, caption(Caption::Empty, lang));
        } else {
            appendEscaped(html, caption(Caption::PageEmpty, lang));
            html += "<br><a href=\"";
            html += BOOKS_PATH;
            html += "\">";
            appendEscaped(html, caption(Caption::BackToNewest, lang));
            html += "</a>";
        }
        html += "</p>";
    } else {
        html += "<ul class=\"grid\">";
        for (const BoardRecord &board : boards)
            appendCard(html, board, lang);
        html += "</ul>";
    }
    appendPager(html, page, pageCount, keys, lang);
    appendPageEnd(html, lang);
    return html;
}

std::string GalleryPages::boardPage(const BoardRecord &board, const QString &lang)
{
    const QString title = titleOf(board, lang);
    const std::string path = escaped(boardPath(board.number));
    std::string html = pageStart(title, lang);
    html += "<a class=\"back\" href=\"";
    html += BOOKS_PATH;
    html += "\">← ";
    appendEscaped(html, caption(Caption::AllBoards, lang));
    html += "</a><article class=\"board\"><figure class=\"picture\">";
    appendPicture(html, board, lang, false);
    html += "</figure><div class=\"details\"><div class=\"meta\">";
    appendNumber(html, board.number, lang);
    appendSteps(html, board, lang);
    appendDate(html, board, lang, true);
    html += "</div><h1>";
    appendEscaped(html, title);
    html += "</h1>";
    appendComment(html, board.comment);
    appendAuthor(html, board, lang);

    html += "<section class=\"panel\"><h2>";
    appendEscaped(html, caption(Caption::ImportHeading, lang));
    html += "</h2><p class=\"big-number\">" + escaped(numberText(board.number)) + "</p><p>";
    appendEscaped(html, caption(Caption::ImportHowTo, lang).arg(board.number));
    html += "</p></section><p><a class=\"button\" href=\"" + path
        + ".xml\" download=\"pitchnote-board-" + escaped(numberText(board.number)) + ".xml\">";
    appendEscaped(html, caption(Caption::Download, lang));
    html += " (XML)</a></p></div></article>";
    appendPageEnd(html, lang);
    return html;
}

std::string GalleryPages::notFoundPage(const QString &lang)
{
    std::string html = pageStart(caption(Caption::NotFoundTitle, lang), lang);
    html += "<section class=\"intro\"><h1>";
    appendEscaped(html, caption(Caption::NotFoundTitle, lang));
    html += "</h1><p class=\"lead\">";
    appendEscaped(html, caption(Caption::NotFoundText, lang));
    html += "</p><p><a class=\"button\" href=\"";
    html += BOOKS_PATH;
    html += "\">";
    appendEscaped(html, caption(Caption::AllBoards, lang));
    html += "</a></p></section>";
    appendPageEnd(html, lang);
    return html;
}

const char *GalleryPages::contentSecurityPolicy()
{
    return "default-src 'none'; img-src 'self'; style-src 'self' 'unsafe-inline'; "
           "base-uri 'none'; form-action 'none'; frame-ancestors 'none'";
}

} // namespace pitchnote::service
