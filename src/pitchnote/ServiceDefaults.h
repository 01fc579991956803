#pragma once

namespace pitchnote {

// What the app and our own sharing service agree on unless told otherwise: the access code that
// every request carries (PITCHNOTE_SERVICE_CODE, or the service's --code, replaces it).
struct ServiceDefaults
{
    static constexpr const char *ACCESS_CODE = "pn-share-2026";
};

} // namespace pitchnote
