/*
 * Posts the board's document as a form and, when the answer holds a number, posts a second form
 * with the picture under that number. answered() either sends that second form at once or, for a
 * board of several steps, turns it into a job in _pending that animationDone() completes. A job
 * owns the form, the byte array and the exporter that fills it, so it must stay alive at one
 * address until the exporter reports. Both outcomes of the first post end in complete().
 */
#include "pitchnote/controls/UploadControl.h"

#include "pitchnote/DocumentText.h"
#include "pitchnote/boards/Board.h"
#include "pitchnote/controls/AnimationExport.h"
#include "pitchnote/controls/FormBody.h"
#include "pitchnote/controls/ImageControlBase.h"
#include "pitchnote/controls/PictureSize.h"
#include "pitchnote/events/ControlEvent.h"

#include <QBuffer>

#include <algorithm>

namespace pitchnote::controls {

namespace {

// The picture of the board as shared: the default size on its longer side.
PictureSize sharedSize(const boards::Board &board)
{
    PictureSize size(QSize(board.imageWidth(), board.imageHeight()));
    size.fit(UploadControl::PICTURE_SIZE);
    return size;
}

} // namespace

// An attach waiting for its animation.
struct UploadControl::PendingAttach
{
    FormBody attach;
    QByteArray bytes;
    // Points at bytes and so is declared after it: members are destroyed in reverse order, so the
    // exporter goes first, then this buffer, then the array.
    QBuffer buffer { &bytes };
    AnimationExport animation;
};

UploadControl::UploadControl(boards::Board *board, QObject *parent)
    : ServiceClient(parent)
    , _board(board)
{
}

UploadControl::~UploadControl() = default;

void UploadControl::addFootball(const QString &title, const QString &content, const QString &name,
                                const QString &website)
{
    // Returns without a completion event, as no request was started. _board becomes null by itself
    // when the board is destroyed.
    if (inFlight() || !_board)
        return;
    FormBody body = form(ADD_ACTION);
    body.add(TITLE, title);
    body.add(CONTENT, content);
    body.add(NAME, name);
    body.add(WEBSITE, website);
    body.add(DATA, DocumentText::write(*_board->getData()));
    send(body);
}

QString UploadControl::boardNumber(const QString &answer)
{
    const QString number = answer.trimmed();
    const bool digits = std::all_of(number.begin(), number.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    // An empty answer passes the digit test, as all_of holds for an empty range, and still comes
    // back empty. " 482\n" gives "482"; thirteen digits give an empty string.
    return digits && number.size() <= MAX_NUMBER_DIGITS ? number : QString();
}

void UploadControl::answered(const QString &body)
{
    // Anything else (a login page of a hotel's network, "ERROR") is the service failing.
    _postId = boardNumber(body);
    // Without a number nothing is attached, yet the completion below still follows, so a listener
    // tells the two apart by boardId().
    if (!_postId->isEmpty()) {
        FormBody attach = form(ATTACH_ACTION);
        attach.add(POST_ID, *_postId);
        attach.add(PICTURE, pictureText(*_postId));
        if (_board && _board->stepCount() > 1)
            attachWithAnimation(std::move(attach), *_postId);
        else
            sendUntracked(attach);
    }
    complete();
}

void UploadControl::failed()
{
    _postId = QString();
    complete();
}

void UploadControl::complete()
{
    events::ControlEvent event(events::ControlEvent::ADD_FOOTBALL_COMPLETE);
    dispatchEvent(event);
}

void UploadControl::attachWithAnimation(FormBody attach, const QString &number)
{
    auto pending = std::make_unique<PendingAttach>();
    pending->attach = std::move(attach);
    pending->buffer.open(QIODevice::WriteOnly);
    // The plain pointer outlives the move into _pending below, because moving a unique_ptr leaves
    // the job itself where it is.
    PendingAttach *job = pending.get();
    connect(&job->animation, &AnimationExport::finished, this,
            [this, job](bool written) { animationDone(job, written); });
    const PictureSize size = sharedSize(*_board);
    if (!job->animation.start(*_board, { size.size(), size.scale(), number },
                              AnimationExport::Format::Gif, &job->buffer)) {
        // The job was not queued yet, so it is destroyed on return, after its form has gone out
        // with the picture alone.
        sendUntracked(job->attach);
        return;
    }
    _pending.push_back(std::move(pending));
}

void UploadControl::animationDone(PendingAttach *pending, bool written)
{
    const auto found = std::find_if(_pending.begin(), _pending.end(),
                                    [pending](const auto &each) { return each.get() == pending; });
    if (found == _pending.end())
        return;
    // The attach goes anyway: the board keeps its picture when the animation fails.
    if (!written)
        qWarning("%s", qUtf8Printable(pending->animation.errorString()));
    else if (pending->bytes.size() > MAX_ANIMATION_BYTES)
        qWarning("The play's animation of %lld bytes is too large to share",
                 qlonglong(pending->bytes.size()));
    else
        pending->attach.add(ANIMATION, base64Lines(pending->bytes));
    sendUntracked(pending->attach);
    // Freed after the animation's own signal has returned.
    _done.splice(_done.end(), _pending, found);
    // The queued call runs from the event loop. Clearing here directly would delete the exporter
    // while it is still emitting finished.
    QMetaObject::invokeMethod(
        this, [this] { _done.clear(); }, Qt::QueuedConnection);
}

QByteArray UploadControl::pictureText(const QString &number) const
{
    if (!_board)
        return {};
    const PictureSize size = sharedSize(*_board);
    const QImage picture
        = _board->getBitmapData(size.size().width(), size.size().height(), size.scale(), number);
    return base64Lines(ImageControlBase::pngBytes(picture));
}

QByteArray UploadControl::base64Lines(const QByteArray &bytes)
{
    const QByteArray text = bytes.toBase64();
    QByteArray lines;
    lines.reserve(text.size() + text.size() / BASE64_LINE + 1);
    // 60 bytes make 80 characters: a line of 76, a line feed, then 4 characters with none after
    // them. 57 bytes make exactly 76, so the text ends in a line feed.
    for (qsizetype start = 0; start < text.size(); start += BASE64_LINE) {
        const QByteArrayView line = QByteArrayView(text).sliced(start).first(
            std::min<qsizetype>(BASE64_LINE, text.size() - start));
        lines += line;
        if (line.size() == BASE64_LINE)
            lines += '\n';
    }
    return lines;
}

} // namespace pitchnote::controls
