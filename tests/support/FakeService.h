#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QTcpServer;
class QTcpSocket;

namespace pitchnote::testing {

// One request as the service received it, with its form fields decoded.
struct FakeRequest
{
    QByteArray method;
    QByteArray path;
    QHash<QByteArray, QByteArray> headers;
    QByteArray body;
    QList<QPair<QString, QByteArray>> fields;

    // The value of a field as UTF-8 text; a null text when the field is missing.
    QString field(const QString &name) const;
    QByteArray rawField(const QString &name) const;
    int count(const QString &name) const;
};

// How the service answers a request.
struct FakeAnswer
{
    enum class Kind {
        Body, // the body, with the status
        Silence, // takes the request and never answers
        Hangup, // closes the connection without a word
        Flood, // a body of floodBytes bytes, in pieces
        Redirect, // status with a Location header
    };

    Kind kind = Kind::Body;
    QByteArray body;
    int status = 200;
    int delayMs = 0;
    qint64 floodBytes = 0;
    bool declareLength = true;
    // The Content-Length header as written; the body's true length when null.
    QByteArray length;
    QByteArray location;

    static FakeAnswer text(const QByteArray &body, int status = 200);
    static FakeAnswer later(const QByteArray &body, int delayMs);
    static FakeAnswer silence();
    static FakeAnswer hangup();
    static FakeAnswer flood(qint64 bytes, bool declareLength);
    static FakeAnswer redirect(const QByteArray &location, int status = 307);
};

// A sharing service on loopback that answers as the test tells it, per action, and keeps every
// request it received.
class FakeService : public QObject
{
    Q_OBJECT

public:
    FakeService();
    ~FakeService() override;

    // http://127.0.0.1:PORT/books/
    QString url() const;
    quint16 port() const;
    // Answers for a request's action; without one, add_football gets "1" and the rest "".
    void answer(const QString &action, const FakeAnswer &answer);
    void answerWith(std::function<FakeAnswer(const FakeRequest &)> answerer);

    const QList<FakeRequest> &requests() const { return _requests; }
    QList<FakeRequest> requests(const QString &action) const;
    // Runs the event loop until that many requests came, or the time is up.
    bool waitForRequests(int count, int timeoutMs = 5000);
    // Stops listening: new connections are refused.
    void close();

signals:
    void received();

private:
    void accept();
    void read(QTcpSocket *socket);
    void reply(QTcpSocket *socket, const FakeRequest &request);
    void send(QTcpSocket *socket, const FakeAnswer &answer);

    QTcpServer *_server;
    QHash<QString, FakeAnswer> _answers;
    std::function<FakeAnswer(const FakeRequest &)> _answerer;
    QList<FakeRequest> _requests;
    // What each connection sent that is not yet a whole request.
    QHash<QTcpSocket *, QByteArray> _buffers;
};

} // namespace pitchnote::testing
