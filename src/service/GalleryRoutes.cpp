#include "service/GalleryRoutes.h"

#include "service/BoardStore.h"
#include "service/GalleryPages.h"

#include <algorithm>
#include <string>

namespace pitchnote::service {

namespace {

constexpr const char *HTML = "text/html; charset=utf-8";
// A picture is never replaced once stored, so caches may keep it for good.
constexpr const char *PICTURE_CACHING = "public, max-age=86400, immutable";
// Far beyond any gallery, and small enough that the offset cannot overflow.
constexpr qint64 LAST_PAGE = 1000000;
constexpr int NOT_FOUND = 404;
constexpr int NOT_MODIFIED = 304;
constexpr int SERVER_ERROR = 500;

QString language(const httplib::Request &request)
{
    return GalleryPages::pickLanguage(request.get_header_value("Accept-Language"));
}

qint64 number(const httplib::Request &request)
{
    return std::stoll(request.matches[1].str());
}

int requestedPage(const httplib::Request &request)
{
    const std::string given = request.get_param_value("page");
    if (given.empty() || given.size() > 7
        || !std::all_of(given.begin(), given.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 1;
    return int(std::clamp<qint64>(std::stoll(given), 1, LAST_PAGE));
}

} // namespace

GalleryRoutes::GalleryRoutes(BoardStore &store)
    : _store(store)
{
}

void GalleryRoutes::install(httplib::Server &server)
{
    using httplib::Request;
    using httplib::Response;
    // At most 18 digits: every such number fits a qint64.
    server.Get(R"(/books/?)", [this](const Request &rq, Response &rs) { list(rq, rs); });
    server.Get(R"(/books/([0-9]{1,18}))",
               [this](const Request &rq, Response &rs) { board(rq, rs); });
    server.Get(R"(/books/([0-9]{1,18})\.png)",
               [this](const Request &rq, Response &rs) { picture(rq, rs); });
    server.Get(R"(/books/([0-9]{1,18})\.xml)",
               [this](const Request &rq, Response &rs) { document(rq, rs); });
    server.Get(R"(.*)", [](const Request &rq, Response &rs) { notFound(rq, rs); });
}

void GalleryRoutes::list(const httplib::Request &request, httplib::Response &response)
{
    const int page = requestedPage(request);
    const Lookup<qint64> total = _store.count();
    const Lookup<QList<BoardRecord>> boards
        = _store.newest(qint64(page - 1) * GalleryPages::PAGE_SIZE, GalleryPages::PAGE_SIZE);
    if (total.failed || boards.failed)
        return failed(response);
    response.set_content(
        GalleryPages::listPage(*boards.value, page, *total.value, language(request)), HTML);
}

void GalleryRoutes::board(const httplib::Request &request, httplib::Response &response)
{
    const Lookup<BoardRecord> record = _store.record(number(request));
    if (record.failed)
        return failed(response);
    if (!record.value)
        return notFound(request, response);
    response.set_content(GalleryPages::boardPage(*record.value, language(request)), HTML);
}

void GalleryRoutes::picture(const httplib::Request &request, httplib::Response &response)
{
    const qint64 board = number(request);
    const std::string tag = "\"picture-" + std::to_string(board) + '"';
    const Lookup<QByteArray> png = _store.picture(board);
    if (png.failed)
        return failed(response);
    if (!png.value)
        return notFound(request, response);
    response.set_header("Cache-Control", PICTURE_CACHING);
    response.set_header("ETag", tag);
    if (request.get_header_value("If-None-Match") == tag) {
        response.status = NOT_MODIFIED;
        return;
    }
    response.set_content(png.value->constData(), size_t(png.value->size()), "image/png");
}

void GalleryRoutes::document(const httplib::Request &request, httplib::Response &response)
{
    const qint64 board = number(request);
    const Lookup<QByteArray> xml = _store.document(board);
    if (xml.failed)
        return failed(response);
    if (!xml.value)
        return notFound(request, response);
    response.set_header("Content-Disposition",
                        "attachment; filename=\"pitchnote-board-" + std::to_string(board)
                            + ".xml\"");
    response.set_content(xml.value->constData(), size_t(xml.value->size()),
                         "application/xml; charset=utf-8");
}

void GalleryRoutes::notFound(const httplib::Request &request, httplib::Response &response)
{
    response.status = NOT_FOUND;
    response.set_content(GalleryPages::notFoundPage(language(request)), HTML);
}

void GalleryRoutes::failed(httplib::Response &response)
{
    response.status = SERVER_ERROR;
}

} // namespace pitchnote::service
