/*
 * Posts one form and reduces the ways it can end to a single answered or failed signal. The
 * reply's signals and the limit timer lead to finish or fail, both of which pass through end, and
 * _ended lets only the first of them count. The answer is gathered in _answer as it arrives, so
 * the size limit also holds when no length is declared.
 */
#include "pitchnote/controls/ServiceRequest.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace pitchnote::controls {

namespace {

constexpr int HTTP_OK_FIRST = 200;
constexpr int HTTP_OK_LAST = 299;

bool isWebScheme(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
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
        // Queued because nobody can be connected yet while the constructor runs; a direct call
        // would emit failed unheard.
        QMetaObject::invokeMethod(this, &ServiceRequest::fail, Qt::QueuedConnection);
        return;
    }
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(MAX_REDIRECTS);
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
    // A declared length over the limit ends the request before any of it is read.
    bool known = false;
    const qint64 length = _reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    if (known && length > MAX_ANSWER_BYTES)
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
    // Takes the bytes that came after the last readyRead. This may pass the size limit and end the
    // request, hence the second check.
    readAnswer();
    if (_ended)
        return;
    // Without an HTTP status the attribute converts to 0, which is below 200 and so a failure.
    const int status = _reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (_reply->error() != QNetworkReply::NoError || status < HTTP_OK_FIRST
        || status > HTTP_OK_LAST) {
        fail();
        return;
    }
    // Must be copied out before end empties _answer.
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
