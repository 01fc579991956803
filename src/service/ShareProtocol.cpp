#include "service/ShareProtocol.h"

#include "service/BoardDocument.h"
#include "service/FormFields.h"
#include "service/GifAnimation.h"
#include "service/PngPicture.h"

#include <QStringDecoder>

#include <optional>

namespace pitchnote::service {

namespace {

constexpr const char *ADD = "add_football";
constexpr const char *ATTACH = "attach_football";
constexpr const char *GET = "get_football";

constexpr int OK = 200;
constexpr int BAD_REQUEST = 400;
constexpr int FORBIDDEN = 403;
constexpr int NOT_FOUND = 404;
constexpr int CONFLICT = 409;
constexpr int TOO_LARGE = 413;
constexpr int UNPROCESSABLE = 422;
constexpr int TOO_MANY = 429;
constexpr int SERVER_ERROR = 500;
constexpr int UNAVAILABLE = 503;

// The app reads only the body: an empty one, whatever the status, stores nothing on its side.
ShareProtocol::Answer emptyAnswer(int status, const char *action)
{
    ShareProtocol::Answer answer;
    answer.status = status;
    answer.action = action;
    return answer;
}

// UTF-8 text without NUL, which PostgreSQL cannot keep in a text column; nothing otherwise.
std::optional<QString> text(const QByteArray &bytes)
{
    if (bytes.contains('\0'))
        return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless
                               | QStringDecoder::Flag::ConvertInitialBom);
    QString decoded = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return decoded;
}

// One of our constants, so that callers compare pointers; never the client's own text, which
// the log must not show.
const char *actionName(const QByteArray *given)
{
    if (!given)
        return "-";
    for (const char *known : { ADD, ATTACH, GET }) {
        if (*given == known)
            return known;
    }
    return "unknown";
}

// A board document's steps; nothing for anything else.
std::optional<int> boardSteps(const QByteArray &bytes)
{
    if (!text(bytes))
        return std::nullopt;
    return BoardDocument::steps(bytes);
}

// Base64 as the app sends it, in lines of 76 characters; nothing for anything else.
std::optional<QByteArray> fromBase64Lines(const QByteArray &lines)
{
    QByteArray joined = lines;
    joined.replace('\n', QByteArray()).replace('\r', QByteArray());
    auto decoded = QByteArray::fromBase64Encoding(joined, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return std::move(*decoded);
}

// The bytes Base64 text of this length decodes to at least.
qint64 leastDecodedBytes(const QByteArray &lines)
{
    const qint64 characters = lines.size() - lines.count('\n') - lines.count('\r');
    return characters / 4 * 3 - 2;
}

// Where an attach stands with each of the two it may carry.
enum class Part { NotSent, AlreadyKept, Wanted, Accepted, Refused, TooLarge, Busy };

Part picturePart(PngPicture::Verdict verdict)
{
    switch (verdict) {
    case PngPicture::Verdict::Accepted:
        return Part::Accepted;
    case PngPicture::Verdict::Busy:
        return Part::Busy;
    case PngPicture::Verdict::Refused:
        break;
    }
    return Part::Refused;
}

Part animationPart(GifAnimation::Verdict verdict)
{
    switch (verdict) {
    case GifAnimation::Verdict::Accepted:
        return Part::Accepted;
    case GifAnimation::Verdict::TooLarge:
        return Part::TooLarge;
    case GifAnimation::Verdict::Refused:
        break;
    }
    return Part::Refused;
}

// A board number as digits only, after the blanks that a typed number may carry; nothing for
// anything else, including numbers too large to be one of ours.
std::optional<qint64> boardNumber(const QByteArray &given)
{
    const QByteArray digits = given.trimmed();
    if (digits.isEmpty() || digits.size() > 18)
        return std::nullopt;
    for (const char digit : digits) {
        if (digit < '0' || digit > '9')
            return std::nullopt;
    }
    return digits.toLongLong();
}

} // namespace

ShareProtocol::ShareProtocol(BoardStore &store, const AccessCode &code, RateLimiter &addLimit,
                             DecodeBudget &decodeBudget, qint64 animationBytes)
    : _store(store)
    , _code(code)
    , _addLimit(addLimit)
    , _decodeBudget(decodeBudget)
    , _animationBytes(animationBytes)
{
}

bool ShareProtocol::isAttach(const Answer &answer)
{
    return answer.action == ATTACH;
}

bool ShareProtocol::isAdd(const Answer &answer)
{
    return answer.action == ADD;
}

ShareProtocol::Answer ShareProtocol::answer(std::string_view body, const std::string &clientAddress)
{
    FormFields fields;
    if (!fields.parse(body))
        return emptyAnswer(BAD_REQUEST, "-");
    const char *action = actionName(fields.value("action"));
    const QByteArray *code = fields.value("anthem");
    if (!code || !_code.matches(*code))
        return emptyAnswer(FORBIDDEN, action);
    if (action == ADD)
        return add(fields, clientAddress);
    if (action == ATTACH)
        return attach(fields, clientAddress);
    if (action == GET)
        return get(fields);
    return emptyAnswer(BAD_REQUEST, action);
}

std::optional<ShareProtocol::Answer> ShareProtocol::keptAnswer(std::string_view body) const
{
    // A fetch is a few dozen bytes; anything larger is not worth reading twice.
    constexpr size_t LONGEST_FETCH = 512;
    if (body.size() > LONGEST_FETCH)
        return std::nullopt;
    FormFields fields;
    if (!fields.parse(body) || actionName(fields.value("action")) != GET)
        return std::nullopt;
    const QByteArray *code = fields.value("anthem");
    const QByteArray *postId = fields.value("post_id");
    if (!code || !postId || !_code.matches(*code))
        return std::nullopt;
    const std::optional<qint64> number = boardNumber(*postId);
    if (!number)
        return std::nullopt;
    const std::optional<QByteArray> document = _store.keptDocument(*number);
    if (!document)
        return std::nullopt;
    Answer answer;
    answer.action = GET;
    answer.contentType = "text/xml; charset=utf-8";
    answer.body = document->toStdString();
    return answer;
}

ShareProtocol::Answer ShareProtocol::add(const FormFields &fields, const std::string &clientAddress)
{
    if (!_addLimit.allow(clientAddress))
        return emptyAnswer(TOO_MANY, ADD);
    const QByteArray *title = fields.value("post_title");
    const QByteArray *comment = fields.value("post_content");
    const QByteArray *name = fields.value("board_name");
    const QByteArray *website = fields.value("board_website");
    const QByteArray *document = fields.value("board_data");
    if (!title || !comment || !name || !website || !document)
        return emptyAnswer(BAD_REQUEST, ADD);
    NewBoard board;
    for (const auto &[given, kept] : { std::pair { title, &board.title },
                                       { comment, &board.comment },
                                       { name, &board.name },
                                       { website, &board.website } }) {
        std::optional<QString> decoded = text(*given);
        if (!decoded)
            return emptyAnswer(BAD_REQUEST, ADD);
        *kept = std::move(*decoded);
    }
    const std::optional<int> steps = boardSteps(*document);
    if (!steps)
        return emptyAnswer(UNPROCESSABLE, ADD);
    board.document = *document;
    board.steps = *steps;
    const std::optional<qint64> number = _store.add(board);
    if (!number)
        return emptyAnswer(SERVER_ERROR, ADD);
    Answer answer;
    answer.action = ADD;
    answer.body = std::to_string(*number);
    answer.contentType = "text/plain; charset=utf-8";
    return answer;
}

// Cheap before costly: the limit, then whether the board takes a picture or an animation at
// all, then the animation's size and blocks, then the PNG's header, and only then its pixels,
// within the process's decode budget. Each of the two is kept on its own terms, once: one the
// board has already stays, one refused is not stored, and the other is kept all the same.
ShareProtocol::Answer ShareProtocol::attach(const FormFields &fields,
                                            const std::string &clientAddress)
{
    const QByteArray *postId = fields.value("post_id");
    const QByteArray *base64 = fields.value("board_base64");
    const QByteArray *animationBase64 = fields.value("animation_base64");
    if (!postId || !base64)
        return emptyAnswer(BAD_REQUEST, ATTACH);
    const std::optional<qint64> number = boardNumber(*postId);
    if (!number)
        return emptyAnswer(NOT_FOUND, ATTACH);
    if (!_addLimit.allow(clientAddress))
        return emptyAnswer(TOO_MANY, ATTACH);
    const Lookup<AttachState> state = _store.attachState(*number);
    if (state.failed)
        return emptyAnswer(SERVER_ERROR, ATTACH);
    if (!state.value)
        return emptyAnswer(NOT_FOUND, ATTACH);
    Part picture = state.value->hasPicture ? Part::AlreadyKept : Part::Wanted;
    Part animation = !animationBase64 ? Part::NotSent
        : state.value->hasAnimation   ? Part::AlreadyKept
                                      : Part::Wanted;
    if (picture == Part::AlreadyKept && animation != Part::Wanted)
        return emptyAnswer(CONFLICT, ATTACH);

    std::optional<QByteArray> gif;
    if (animation == Part::Wanted) {
        // Only a play moves: an animation for a board of one step is not what it shows.
        if (state.value->steps < 2)
            animation = Part::Refused;
        else if (leastDecodedBytes(*animationBase64) > _animationBytes)
            animation = Part::TooLarge;
        else if (!(gif = fromBase64Lines(*animationBase64)))
            animation = Part::Refused;
        else
            animation = animationPart(GifAnimation::check(*gif, _animationBytes));
    }
    std::optional<QByteArray> png;
    if (picture == Part::Wanted) {
        png = fromBase64Lines(*base64);
        picture = png ? picturePart(PngPicture::check(*png, _decodeBudget)) : Part::Refused;
    }

    bool failed = false;
    bool stored = false;
    const auto settle = [&](Part &part, BoardStore::Attach attached) {
        stored = stored || attached == BoardStore::Attach::Stored;
        failed = failed || attached == BoardStore::Attach::Failed;
        // Another attach for the same board came first.
        if (attached == BoardStore::Attach::AlreadyKept)
            part = Part::AlreadyKept;
    };
    if (picture == Part::Accepted)
        settle(picture, _store.attachPicture(*number, *png));
    if (animation == Part::Accepted)
        settle(animation, _store.attachAnimation(*number, *gif));
    // The status names what went wrong first, for a client that sends again.
    if (failed)
        return emptyAnswer(SERVER_ERROR, ATTACH);
    if (picture == Part::Busy)
        return emptyAnswer(UNAVAILABLE, ATTACH);
    if (animation == Part::TooLarge)
        return emptyAnswer(TOO_LARGE, ATTACH);
    if (picture == Part::Refused || animation == Part::Refused)
        return emptyAnswer(UNPROCESSABLE, ATTACH);
    return emptyAnswer(stored ? OK : CONFLICT, ATTACH);
}

ShareProtocol::Answer ShareProtocol::get(const FormFields &fields)
{
    const QByteArray *postId = fields.value("post_id");
    if (!postId)
        return emptyAnswer(BAD_REQUEST, GET);
    Answer answer;
    answer.action = GET;
    answer.contentType = "text/xml; charset=utf-8";
    const std::optional<qint64> number = boardNumber(*postId);
    if (!number)
        return answer;
    const Lookup<QByteArray> document = _store.document(*number);
    if (document.failed)
        return emptyAnswer(SERVER_ERROR, GET);
    if (document.value)
        answer.body = document.value->toStdString();
    return answer;
}

} // namespace pitchnote::service
