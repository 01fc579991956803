#include "support/FakeService.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

namespace pitchnote::testing {

namespace {

QList<QPair<QString, QByteArray>> parseForm(const QByteArray &body)
{
    QList<QPair<QString, QByteArray>> fields;
    if (body.isEmpty())
        return fields;
    for (QByteArray pair : body.split('&')) {
        pair.replace('+', ' ');
        const qsizetype equals = pair.indexOf('=');
        const QByteArray name = equals < 0 ? pair : pair.left(equals);
        const QByteArray value = equals < 0 ? QByteArray() : pair.mid(equals + 1);
        fields.append({ QString::fromUtf8(QByteArray::fromPercentEncoding(name)),
                        QByteArray::fromPercentEncoding(value) });
    }
    return fields;
}

QByteArray reason(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 307:
        return "Temporary Redirect";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

} // namespace

QByteArray FakeRequest::rawField(const QString &name) const
{
    for (const auto &[key, value] : fields) {
        if (key == name)
            return value;
    }
    return {};
}

QString FakeRequest::field(const QString &name) const
{
    for (const auto &[key, value] : fields) {
        if (key == name)
            return QString::fromUtf8(value);
    }
    return {};
}

int FakeRequest::count(const QString &name) const
{
    int found = 0;
    for (const auto &field : fields)
        found += field.first == name ? 1 : 0;
    return found;
}

FakeAnswer FakeAnswer::text(const QByteArray &body, int status)
{
    FakeAnswer answer;
    answer.body = body;
    answer.status = status;
    return answer;
}

FakeAnswer FakeAnswer::later(const QByteArray &body, int delayMs)
{
    FakeAnswer answer = text(body);
    answer.delayMs = delayMs;
    return answer;
}

FakeAnswer FakeAnswer::silence()
{
    FakeAnswer answer;
    answer.kind = Kind::Silence;
    return answer;
}

FakeAnswer FakeAnswer::hangup()
{
    FakeAnswer answer;
    answer.kind = Kind::Hangup;
    return answer;
}

FakeAnswer FakeAnswer::flood(qint64 bytes, bool declareLength)
{
    FakeAnswer answer;
    answer.kind = Kind::Flood;
    answer.floodBytes = bytes;
    answer.declareLength = declareLength;
    return answer;
}

FakeAnswer FakeAnswer::redirect(const QByteArray &location, int status)
{
    FakeAnswer answer;
    answer.kind = Kind::Redirect;
    answer.location = location;
    answer.status = status;
    return answer;
}

FakeService::FakeService()
    : _server(new QTcpServer(this))
{
    _server->listen(QHostAddress::LocalHost, 0);
    connect(_server, &QTcpServer::newConnection, this, &FakeService::accept);
}

FakeService::~FakeService() = default;

QString FakeService::url() const
{
    return QStringLiteral("http://127.0.0.1:%1/books/").arg(port());
}

quint16 FakeService::port() const
{
    return _server->serverPort();
}

void FakeService::answer(const QString &action, const FakeAnswer &answer)
{
    _answers.insert(action, answer);
}

void FakeService::answerWith(std::function<FakeAnswer(const FakeRequest &)> answerer)
{
    _answerer = std::move(answerer);
}

QList<FakeRequest> FakeService::requests(const QString &action) const
{
    QList<FakeRequest> found;
    for (const FakeRequest &request : _requests) {
        if (request.field(QStringLiteral("action")) == action)
            found.append(request);
    }
    return found;
}

bool FakeService::waitForRequests(int count, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (_requests.size() < count && !deadline.hasExpired())
        QTest::qWait(5);
    return _requests.size() >= count;
}

void FakeService::close()
{
    _server->close();
}

void FakeService::accept()
{
    while (QTcpSocket *socket = _server->nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QObject::destroyed, this, [this, socket] { _buffers.remove(socket); });
    }
}

void FakeService::read(QTcpSocket *socket)
{
    QByteArray &buffer = _buffers[socket];
    buffer += socket->readAll();
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    FakeRequest request;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.path = first.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                   lines[i].mid(colon + 1).trimmed());
    }
    const qsizetype length = request.headers.value("content-length").toLongLong();
    if (buffer.size() - (headerEnd + 4) < length)
        return;
    request.body = buffer.mid(headerEnd + 4, length);
    buffer.remove(0, headerEnd + 4 + length);
    request.fields = parseForm(request.body);
    _requests.append(request);
    emit received();
    reply(socket, request);
}

void FakeService::reply(QTcpSocket *socket, const FakeRequest &request)
{
    FakeAnswer answer;
    const QString action = request.field(QStringLiteral("action"));
    if (_answerer)
        answer = _answerer(request);
    else if (_answers.contains(action))
        answer = _answers.value(action);
    else if (action == QLatin1String("add_football"))
        answer = FakeAnswer::text("1");
    if (answer.delayMs > 0) {
        QTimer::singleShot(answer.delayMs, socket,
                           [this, socket, answer] { send(socket, answer); });
        return;
    }
    send(socket, answer);
}

void FakeService::send(QTcpSocket *socket, const FakeAnswer &answer)
{
    switch (answer.kind) {
    case FakeAnswer::Kind::Silence:
        return;
    case FakeAnswer::Kind::Hangup:
        socket->abort();
        return;
    case FakeAnswer::Kind::Redirect:
        socket->write("HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reason(answer.status)
                      + "\r\nLocation: " + answer.location
                      + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        socket->disconnectFromHost();
        return;
    case FakeAnswer::Kind::Flood: {
        QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n";
        if (answer.declareLength)
            head += "Content-Length: " + QByteArray::number(answer.floodBytes) + "\r\n";
        socket->write(head + "\r\n");
        // The socket sends it on from the event loop, which the client shares.
        socket->write(QByteArray(answer.floodBytes, 'x'));
        socket->disconnectFromHost();
        return;
    }
    case FakeAnswer::Kind::Body:
        break;
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reason(answer.status)
        + "\r\nContent-Type: text/plain; charset=utf-8\r\n";
    if (answer.declareLength) {
        head += "Content-Length: "
            + (answer.length.isNull() ? QByteArray::number(answer.body.size()) : answer.length)
            + "\r\n";
    }
    socket->write(head + "Connection: close\r\n\r\n" + answer.body);
    socket->disconnectFromHost();
}

} // namespace pitchnote::testing
