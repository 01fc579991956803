#pragma once

#include "service/HttpAnswer.h"
#include "service/HttpRequest.h"

#include <functional>

namespace pitchnote::service {

// Answers whole requests. The reply may come later and from another thread, exactly once.
class RequestHandler
{
public:
    using Reply = std::function<void(HttpAnswer)>;

    virtual ~RequestHandler() = default;
    virtual void handle(HttpRequest request, Reply reply) = 0;
};

} // namespace pitchnote::service
