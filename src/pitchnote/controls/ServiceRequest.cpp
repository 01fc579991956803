#include "pitchnote/controls/ServiceRequest.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <algorithm>

namespace pitchnote::controls {

namespace {

// Only a plain OK carries an answer; 201, 204 or 299 are no answer the service gives.
constexpr int HTTP_OK = 200;
const QByteArray CONTENT_LENGTH = QByteArrayLiteral("Content-Length");
constexpr qint64 NO_LENGTH = -1;
constexpr qint64 BAD_LENGTH = -2;

bool isWebScheme(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

// The length the answer declares: NO_LENGTH when it declares none, BAD_LENGTH when what it
// declares is no length (a sign, a letter, more than any answer could hold). Qt reads such an
// answer to its end as if it declared nothing.
qint64 declaredLength(const QNetworkReply &reply)
{
    if (!reply.hasRawHeader(CONTENT_LENGTH))
        return NO_LENGTH;
    const QByteArray text = reply.rawHeader(CONTENT_LENGTH).trimmed();
    const bool digits = !text.isEmpty()
        && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    bool known = false;
    const qint64 length = digits ? text.toLongLong(&known) : 0;
    return known ? length : BAD_LENGTH;
}

} // namespace

ServiceRequest::ServiceRequest(QNetworkAccessManager &manager, const QUrl &url,
                               const QByteArray &body, int timeLimitMs)
    : QObject(&manager)
{
    _limit.setSingleShot(true);
    connect(&_limit, &QTimer::timeout, this, &ServiceRequest::fail);
    // The manager would also read files and resources; the service is only ever on the web.
    if (!isWebScheme(url) || !url.isValid()) {
        QMetaObject::invokeMethod(this, &ServiceRequest::fail, Qt::QueuedConnection);
        return;
    }
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(MAX_REDIRECTS);
    // Uncompressed, the declared length is the length of what arrives, and can be held to it.
    request.setRawHeader(QByteArrayLiteral("Accept-Encoding"), QByteArrayLiteral("identity"));
    _reply = manager.post(request, body);
    _reply->setParent(this);
    connect(_reply, &QNetworkReply::metaDataChanged, this, &ServiceRequest::checkLength);
    connect(_reply, &QNetworkReply::readyRead, this, &ServiceRequest::readAnswer);
    connect(_reply, &QNetworkReply::finished, this, &ServiceRequest::finish);
    _limit.start(timeLimitMs);
}

ServiceRequest::~ServiceRequest() = default;

void ServiceRequest::forget()
{
    // Only the listeners go. The reply and the timer stay connected, so the request still reaches
    // end and deletes itself.
    disconnect(this, &ServiceRequest::answered, nullptr, nullptr);
    disconnect(this, &ServiceRequest::failed, nullptr, nullptr);
}

void ServiceRequest::checkLength()
{
    // A declared length over the limit, or no length at all, ends the request before any of it
    // is read.
    const qint64 length = declaredLength(*_reply);
    if (length == BAD_LENGTH || length > MAX_ANSWER_BYTES)
        fail();
}

void ServiceRequest::readAnswer()
{
    if (_ended)
        return;
    _answer += _reply->readAll();
    if (_answer.size() > MAX_ANSWER_BYTES)
        fail();
}

void ServiceRequest::finish()
{
    if (_ended)
        return;
    readAnswer();
    if (_ended)
        return;
    const int status = _reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const qint64 length = declaredLength(*_reply);
    const bool whole = length == NO_LENGTH || length == _answer.size();
    if (_reply->error() != QNetworkReply::NoError || status != HTTP_OK || !whole) {
        fail();
        return;
    }
    const QString body = QString::fromUtf8(_answer);
    end();
    emit answered(body);
}

void ServiceRequest::fail()
{
    if (_ended)
        return;
    end();
    emit failed();
}

void ServiceRequest::end()
{
    _ended = true;
    _limit.stop();
    _answer.clear();
    _answer.squeeze();
    if (_reply) {
        // Disconnected first, since abort emits finished itself and would call back into finish.
        _reply->disconnect(this);
        _reply->abort();
    }
    // Deferred because the caller still emits its signal after this, often from within a signal of
    // the reply, which is a child of this object.
    deleteLater();
}

} // namespace pitchnote::controls
