#pragma once

#include <httplib.h>

namespace pitchnote::service {

class BoardStore;

// The public pages under /books/: the gallery, one board, its picture and its document.
class GalleryRoutes
{
public:
    explicit GalleryRoutes(BoardStore &store);

    void install(httplib::Server &server);

private:
    void list(const httplib::Request &request, httplib::Response &response);
    void board(const httplib::Request &request, httplib::Response &response);
    void picture(const httplib::Request &request, httplib::Response &response);
    void document(const httplib::Request &request, httplib::Response &response);
    static void notFound(const httplib::Request &request, httplib::Response &response);
    static void failed(httplib::Response &response);

    BoardStore &_store;
};

} // namespace pitchnote::service
