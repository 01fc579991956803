#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

namespace pitchnote::controls {

// One form post to the sharing service, reporting once: the answer's body as UTF-8 text, or a
// failure. A failure is anything but a whole 200 answer within the limits: no connection, a TLS
// error, any other HTTP status, a Content-Length that is no length or not the length of what
// arrived, more than three redirects or one to a less safe scheme, an answer over 8 MB, or no
// end within the time limit. The request deletes itself when it has ended.
class ServiceRequest : public QObject
{
    Q_OBJECT

public:
    // Field names every request carries.
    inline static const QString ACTION = QStringLiteral("action");
    inline static const QString CODE = QStringLiteral("anthem");

    static constexpr int TIME_LIMIT_MS = 30000;
    static constexpr qint64 MAX_ANSWER_BYTES = 8 * 1024 * 1024;
    static constexpr int MAX_REDIRECTS = 3;

    // Sends at once; the outcome always comes later, from the event loop.
    ServiceRequest(QNetworkAccessManager &manager, const QUrl &url, const QByteArray &body,
                   int timeLimitMs);
    ~ServiceRequest() override;

    // The owner no longer hears of the outcome. The request is not withdrawn: the service may
    // still act on it; it runs to its end (or its limit) and then goes.
    void forget();

signals:
    void answered(const QString &body);
    void failed();

private:
    void readAnswer();
    void checkLength();
    void finish();
    void fail();
    void end();

    QPointer<QNetworkReply> _reply;
    QByteArray _answer;
    QTimer _limit;
    bool _ended = false;
};

} // namespace pitchnote::controls
