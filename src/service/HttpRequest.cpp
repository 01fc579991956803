#include "service/HttpRequest.h"

namespace pitchnote::service {

std::string HttpRequest::parameter(const std::string &name) const
{
    size_t at = 0;
    while (at <= query.size()) {
        size_t end = query.find('&', at);
        if (end == std::string::npos)
            end = query.size();
        const std::string_view pair(query.data() + at, end - at);
        if (pair.size() > name.size() && pair.substr(0, name.size()) == name
            && pair[name.size()] == '=')
            return std::string(pair.substr(name.size() + 1));
        at = end + 1;
    }
    return {};
}

} // namespace pitchnote::service
