#pragma once

#include "service/GalleryRoutes.h"
#include "service/RateLimiter.h"
#include "service/ServiceOptions.h"
#include "service/ShareProtocol.h"

#include <httplib.h>

namespace pitchnote::service {

class BoardStore;

// The HTTP side: the app's requests posted to /books/, the gallery pages, a log line for each.
// Requests are served in parallel by a pool of worker threads.
class ShareServer
{
public:
    // Larger request bodies are refused (413) before they are read whole.
    static constexpr size_t MAX_BODY_BYTES = 8 * 1024 * 1024;

    ShareServer(const ServiceOptions &options, BoardStore &store);

    // The port now bound (the one chosen when 0 was asked for), or -1.
    int bind();
    // Serves until stop(); false when serving could not go on.
    bool run();
    // Lets the requests in progress finish, then run() returns. Safe from any thread.
    void stop();

private:
    void share(const httplib::Request &request, httplib::Response &response,
               const httplib::ContentReader &reader);

    const ServiceOptions _options;
    RateLimiter _addLimit;
    ShareProtocol _protocol;
    GalleryRoutes _gallery;
    httplib::Server _server;
};

} // namespace pitchnote::service
