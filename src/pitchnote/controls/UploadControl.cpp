#include "pitchnote/controls/UploadControl.h"

#include "pitchnote/DocumentText.h"
#include "pitchnote/boards/Board.h"
#include "pitchnote/controls/FormBody.h"
#include "pitchnote/controls/ImageControlBase.h"
#include "pitchnote/controls/PictureSize.h"
#include "pitchnote/events/ControlEvent.h"

#include <algorithm>

namespace pitchnote::controls {

UploadControl::UploadControl(boards::Board *board, QObject *parent)
    : ServiceClient(parent)
    , _board(board)
{
}

void UploadControl::addFootball(const QString &title, const QString &content, const QString &name,
                                const QString &website)
{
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
    return digits && number.size() <= MAX_NUMBER_DIGITS ? number : QString();
}

void UploadControl::answered(const QString &body)
{
    // Anything else (a login page of a hotel's network, "ERROR") is the service failing.
    _postId = boardNumber(body);
    if (!_postId->isEmpty()) {
        FormBody attach = form(ATTACH_ACTION);
        attach.add(POST_ID, *_postId);
        attach.add(PICTURE, pictureText(*_postId));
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

QByteArray UploadControl::pictureText(const QString &number) const
{
    if (!_board)
        return {};
    PictureSize size(QSize(_board->imageWidth(), _board->imageHeight()));
    size.fit(PICTURE_SIZE);
    const QImage picture
        = _board->getBitmapData(size.size().width(), size.size().height(), size.scale(), number);
    return base64Lines(ImageControlBase::pngBytes(picture));
}

QByteArray UploadControl::base64Lines(const QByteArray &bytes)
{
    const QByteArray text = bytes.toBase64();
    QByteArray lines;
    lines.reserve(text.size() + text.size() / BASE64_LINE + 1);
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
