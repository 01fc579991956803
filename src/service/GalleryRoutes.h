#pragma once

#include "service/BoardStore.h"
#include "service/HttpAnswer.h"
#include "service/HttpRequest.h"

#include <QtGlobal>

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <string>

namespace pitchnote::service {

// The public pages under /books/: the gallery, one board, its picture, a play's animation and
// its document. Deep
// pages are reached by the board number their links carry, never by skipping rows; the count
// is kept between adds; the first page is kept whole until the next add.
class GalleryRoutes
{
public:
    // Pages reached by number alone stop here; further ones only through their links.
    static constexpr int LAST_NUMBERED_PAGE = 100;

    explicit GalleryRoutes(BoardStore &store);

    // The answer when it needs no database (the kept first page), else nothing.
    std::optional<HttpAnswer> kept(const HttpRequest &request);
    // Any GET; may use the database, so it runs on the database pool.
    HttpAnswer answer(const HttpRequest &request);
    // A new board: the kept page and the count are out of date.
    void boardAdded();
    // A picture or an animation came: the kept page is out of date.
    void boardChanged();

    static bool isGalleryPath(const std::string &path);

private:
    struct KeptPage
    {
        std::string body;
        quint64 generation = 0;
        std::chrono::steady_clock::time_point made;
    };

    HttpAnswer list(const HttpRequest &request);
    HttpAnswer board(qint64 number, const HttpRequest &request);
    HttpAnswer picture(qint64 number, const HttpRequest &request);
    HttpAnswer animation(qint64 number, const HttpRequest &request);
    static HttpAnswer image(const Lookup<QByteArray> &bytes, const char *route, qint64 number,
                            const HttpRequest &request);
    HttpAnswer document(qint64 number, const HttpRequest &request);
    std::optional<qint64> total();
    static HttpAnswer notFound(const HttpRequest &request);
    static HttpAnswer failed();
    KeptPage &keptPage(const QString &lang);

    BoardStore &_store;
    std::mutex _mutex;
    KeptPage _english;
    KeptPage _japanese;
    std::atomic<quint64> _generation { 1 };
    qint64 _total = -1;
    std::chrono::steady_clock::time_point _counted;
};

} // namespace pitchnote::service
