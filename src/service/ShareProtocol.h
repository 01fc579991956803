#pragma once

#include "service/AccessCode.h"
#include "service/BoardStore.h"
#include "service/DecodeBudget.h"
#include "service/RateLimiter.h"

#include <optional>
#include <string>
#include <string_view>

namespace pitchnote::service {

class FormFields;

// The app's three requests, posted as form fields to /books/: add_football stores a board and
// answers its number, attach_football stores its picture (and a play's animation) once,
// get_football answers the document. The app reads only the body: every refusal is an empty body
// with a 4xx status, and an unknown number for get_football is an empty body with 200 ("no such
// board").
class ShareProtocol
{
public:
    struct Answer
    {
        int status = 200;
        std::string body;
        std::string contentType;
        // For the log: a known action's name, "-" when there was none to name.
        const char *action = "-";
    };

    // Pictures and animations count against the adds' limit: one client's shares cost it, not
    // the others. An animation may have at most animationBytes.
    ShareProtocol(BoardStore &store, const AccessCode &code, RateLimiter &addLimit,
                  DecodeBudget &decodeBudget, qint64 animationBytes);

    Answer answer(std::string_view body, const std::string &clientAddress);
    // The answer when it needs no database (a fetch of a document in memory), else nothing.
    std::optional<Answer> keptAnswer(std::string_view body) const;
    // The answer of an add, stored or refused.
    static bool isAdd(const Answer &answer);
    static bool isAttach(const Answer &answer);

private:
    Answer add(const FormFields &fields, const std::string &clientAddress);
    Answer attach(const FormFields &fields, const std::string &clientAddress);
    Answer get(const FormFields &fields);

    BoardStore &_store;
    const AccessCode _code;
    RateLimiter &_addLimit;
    DecodeBudget &_decodeBudget;
    const qint64 _animationBytes;
};

} // namespace pitchnote::service
