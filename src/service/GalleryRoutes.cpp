/*
 * Answers requests for the shared boards: the gallery list, one board's page, and its picture,
 * animation or document. answer() picks the route from the path, asks the store, and turns a
 * failed lookup into a 500 and an absent board or file into a 404. list() also saves the plain
 * first page for each language, and kept() hands that copy out again without touching the store.
 * _mutex guards the saved pages and the count; a saved page is current while its generation equals
 * _generation and it is no older than KEPT_FOR.
 */
#include "service/GalleryRoutes.h"

#include "service/BoardStore.h"
#include "service/GalleryPages.h"

#include <algorithm>
#include <string>

namespace pitchnote::service {

namespace {

constexpr const char *HTML = "text/html; charset=utf-8";
// A picture or an animation is never replaced once stored, so caches may keep it for good.
constexpr const char *PICTURE_CACHING = "public, max-age=86400, immutable";
constexpr int NOT_FOUND = 404;
constexpr int NOT_MODIFIED = 304;
constexpr int SERVER_ERROR = 500;
// Other processes on the same database add boards too: what is kept is counted again this often.
constexpr std::chrono::seconds KEPT_FOR { 5 };
constexpr size_t LONGEST_NUMBER = 18;
constexpr std::string_view BOOKS = "/books";

// A number of at most 18 digits (every such number fits a qint64); nothing for anything else.
std::optional<qint64> digits(std::string_view text)
{
    // Both tests protect the conversion below: std::stoll throws on empty text and on overflow,
    // and would accept a sign or leading blanks.
    if (text.empty() || text.size() > LONGEST_NUMBER
        || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoll(std::string(text));
}

// A missing or malformed page becomes 1, as does page=0, while page=5000000 becomes 1000000. The
// clamp also makes the cast to int lossless.
int requestedPage(const HttpRequest &request)
{
    const std::optional<qint64> given = digits(request.parameter("page"));
    return int(std::clamp<qint64>(given.value_or(1), 1, 1000000));
}

HttpAnswer html(std::string body, const char *route)
{
    HttpAnswer answer;
    answer.contentType = HTML;
    answer.body = std::move(body);
    answer.route = route;
    return answer;
}

} // namespace

GalleryRoutes::GalleryRoutes(BoardStore &store)
    : _store(store)
{
}

bool GalleryRoutes::isGalleryPath(const std::string &path)
{
    return path == "/books" || path == "/books/";
}

// Raising the generation makes kept() pass over the saved pages. _total is -1 until the first
// count and is then left so; _counted is not touched, so the regular recount still falls due.
void GalleryRoutes::boardAdded()
{
    ++_generation;
    const std::lock_guard lock(_mutex);
    if (_total >= 0)
        ++_total;
}

// The number of boards stays the same, so only the saved pages are given up.
void GalleryRoutes::boardChanged()
{
    ++_generation;
}

// The caller must hold _mutex for as long as it uses the reference, because list() writes through
// it.
GalleryRoutes::KeptPage &GalleryRoutes::keptPage(const QString &lang)
{
    return lang == QLatin1String("ja") ? _japanese : _english;
}

std::optional<HttpAnswer> GalleryRoutes::kept(const HttpRequest &request)
{
    if (!isGalleryPath(request.path) || !request.query.empty())
        return std::nullopt;
    const QString lang = GalleryPages::pickLanguage(request.acceptLanguage);
    const std::lock_guard lock(_mutex);
    const KeptPage &page = keptPage(lang);
    // A page not yet filled has generation 0 while _generation starts at 1, so it cannot match.
    if (page.generation != _generation.load()
        || std::chrono::steady_clock::now() - page.made > KEPT_FOR)
        return std::nullopt;
    // The body is copied while the lock is still held, so list() cannot overwrite it halfway.
    return html(page.body, "gallery");
}

HttpAnswer GalleryRoutes::answer(const HttpRequest &request)
{
    if (isGalleryPath(request.path))
        return list(request);
    const std::string_view path(request.path);
    if (path.substr(0, BOOKS.size() + 1) != "/books/")
        return notFound(request);
    // For "/books/12.png" rest is "12.png", dot is 2 and the number 12. Without a dot, substr
    // takes all of rest. The suffix must match from the first dot on, so "12.5.png" is not found.
    const std::string_view rest = path.substr(BOOKS.size() + 1);
    const size_t dot = rest.find('.');
    const std::optional<qint64> number = digits(rest.substr(0, dot));
    if (!number)
        return notFound(request);
    if (dot == std::string_view::npos)
        return board(*number, request);
    if (rest.substr(dot) == ".png")
        return picture(*number, request);
    if (rest.substr(dot) == ".gif")
        return animation(*number, request);
    if (rest.substr(dot) == ".xml")
        return document(*number, request);
    return notFound(request);
}

std::optional<qint64> GalleryRoutes::total()
{
    {
        const std::lock_guard lock(_mutex);
        if (_total >= 0 && std::chrono::steady_clock::now() - _counted < KEPT_FOR)
            return _total;
    }
    // The lock is released during the query, so that a slow count does not hold up kept() or
    // boardAdded(). Two threads may then count at once, and the later result stays.
    const Lookup<qint64> counted = _store.count();
    if (counted.failed)
        return std::nullopt;
    const std::lock_guard lock(_mutex);
    _total = *counted.value;
    _counted = std::chrono::steady_clock::now();
    return _total;
}

HttpAnswer GalleryRoutes::list(const HttpRequest &request)
{
    const QString lang = GalleryPages::pickLanguage(request.acceptLanguage);
    // Read before the store is asked: a board added during the query raises _generation, and the
    // page saved below is then already out of date instead of passing for current.
    const quint64 generation = _generation.load();
    const std::optional<qint64> before = digits(request.parameter("before"));
    const std::optional<qint64> after = digits(request.parameter("after"));
    int page = requestedPage(request);
    Lookup<QList<BoardRecord>> boards;
    // before wins when both keys are given. With either key the page number does not choose the
    // rows; it is only passed on to listPage().
    if (before) {
        boards = _store.olderThan(*before, GalleryPages::PAGE_SIZE);
    } else if (after) {
        boards = _store.newerThan(*after, GalleryPages::PAGE_SIZE);
    } else {
        // Page 3 skips 48 rows, and the cap limits the skip to 99 * 24 = 2376.
        page = std::min(page, LAST_NUMBERED_PAGE);
        boards = _store.newest(qint64(page - 1) * GalleryPages::PAGE_SIZE, GalleryPages::PAGE_SIZE);
    }
    const std::optional<qint64> stored = total();
    if (!stored || boards.failed)
        return failed();
    GalleryPages::PageKeys keys;
    // The first row is taken as the newest and the last as the oldest, so each store query must
    // return its rows in that order. An empty list leaves both keys 0.
    if (!boards.value->isEmpty()) {
        keys.newest = boards.value->first().number;
        keys.oldest = boards.value->last().number;
    }
    HttpAnswer answer
        = html(GalleryPages::listPage(*boards.value, page, *stored, lang, keys), "gallery");
    // Without a query there is no key and the page is 1, so what is saved is the first page.
    if (isGalleryPath(request.path) && request.query.empty()) {
        const std::lock_guard lock(_mutex);
        KeptPage &kept = keptPage(lang);
        kept.body = answer.body;
        kept.generation = generation;
        kept.made = std::chrono::steady_clock::now();
    }
    return answer;
}

HttpAnswer GalleryRoutes::board(qint64 number, const HttpRequest &request)
{
    const Lookup<BoardRecord> record = _store.record(number);
    if (record.failed)
        return failed();
    if (!record.value)
        return notFound(request);
    return html(
        GalleryPages::boardPage(*record.value, GalleryPages::pickLanguage(request.acceptLanguage)),
        "board");
}

HttpAnswer GalleryRoutes::picture(qint64 number, const HttpRequest &request)
{
    return image(_store.picture(number), "picture", number, request);
}

HttpAnswer GalleryRoutes::animation(qint64 number, const HttpRequest &request)
{
    return image(_store.animation(number), "animation", number, request);
}

HttpAnswer GalleryRoutes::image(const Lookup<QByteArray> &bytes, const char *route, qint64 number,
                                const HttpRequest &request)
{
    // The quotes are part of the tag: picture 12 has "picture-12" in quotes, and the route's name
    // keeps it apart from animation 12.
    const std::string tag = '"' + std::string(route) + '-' + std::to_string(number) + '"';
    if (bytes.failed)
        return failed();
    if (!bytes.value)
        return notFound(request);
    HttpAnswer answer;
    answer.route = route;
    answer.headers = { { "Cache-Control", PICTURE_CACHING }, { "ETag", tag } };
    // The whole header must equal the tag. The answer then goes out without a body or content
    // type, but with the caching headers.
    if (request.ifNoneMatch == tag) {
        answer.status = NOT_MODIFIED;
        return answer;
    }
    answer.contentType = std::string_view(route) == "animation" ? "image/gif" : "image/png";
    answer.body.assign(bytes.value->constData(), size_t(bytes.value->size()));
    return answer;
}

HttpAnswer GalleryRoutes::document(qint64 number, const HttpRequest &request)
{
    const Lookup<QByteArray> xml = _store.document(number);
    if (xml.failed)
        return failed();
    if (!xml.value)
        return notFound(request);
    HttpAnswer answer;
    answer.route = "document";
    // As an attachment the document is saved by a browser under this name rather than shown.
    answer.headers
        = { { "Content-Disposition",
              "attachment; filename=\"pitchnote-board-" + std::to_string(number) + ".xml\"" } };
    answer.contentType = "application/xml; charset=utf-8";
    answer.body.assign(xml.value->constData(), size_t(xml.value->size()));
    return answer;
}

HttpAnswer GalleryRoutes::notFound(const HttpRequest &request)
{
    HttpAnswer answer
        = html(GalleryPages::notFoundPage(GalleryPages::pickLanguage(request.acceptLanguage)),
               "not_found");
    answer.status = NOT_FOUND;
    return answer;
}

// The body stays empty; the status alone tells the client that the store failed.
HttpAnswer GalleryRoutes::failed()
{
    HttpAnswer answer;
    answer.status = SERVER_ERROR;
    answer.route = "other";
    return answer;
}

} // namespace pitchnote::service
