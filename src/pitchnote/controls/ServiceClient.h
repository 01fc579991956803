#pragma once

#include "pitchnote/events/EventDispatcher.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;

namespace pitchnote::controls {

class FormBody;
class ServiceRequest;

// What the two sharing clients share: the service's address read at construction, at most one
// tracked request, and cancel, which forgets it.
class ServiceClient : public QObject, public events::EventDispatcher
{
    Q_OBJECT

public:
    // What a failing service may answer; a client reports it as a failure.
    inline static const QString ERROR_ANSWER = QStringLiteral("ERROR");

    explicit ServiceClient(QObject *parent = nullptr);
    ~ServiceClient() override;

    // Forgets the request in flight: its answer changes nothing and sends no event.
    void cancel();
    bool inFlight() const { return !_request.isNull(); }

    // The limit for each request, ServiceRequest::TIME_LIMIT_MS unless changed.
    void setTimeLimit(int milliseconds) { _timeLimitMs = milliseconds; }

protected:
    // A new body with the action and the access code in it.
    FormBody form(const QString &action) const;
    // The tracked request: its outcome comes to answered or failed.
    void send(const FormBody &body);
    // A request nobody waits for; its outcome is dropped.
    void sendUntracked(const FormBody &body);

    virtual void answered(const QString &body) = 0;
    virtual void failed() = 0;

private:
    ServiceRequest *post(const FormBody &body);

    QUrl _url;
    QNetworkAccessManager *_manager;
    QPointer<ServiceRequest> _request;
    int _timeLimitMs;
};

} // namespace pitchnote::controls
