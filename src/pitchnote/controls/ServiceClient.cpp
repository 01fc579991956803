/*
 * Builds forms that start with the action and the service code, and posts them. The request made
 * by send() is held in _request until it answers, fails or is cancelled; sendUntracked() keeps no
 * hold on its request and connects nothing to it.
 */
#include "pitchnote/controls/ServiceClient.h"

#include "pitchnote/Config.h"
#include "pitchnote/controls/FormBody.h"
#include "pitchnote/controls/ServiceRequest.h"

#include <QNetworkAccessManager>

namespace pitchnote::controls {

ServiceClient::ServiceClient(QObject *parent)
    : QObject(parent)
    , _url(Config::url())
    , _manager(new QNetworkAccessManager(this))
    , _timeLimitMs(ServiceRequest::TIME_LIMIT_MS)
{
}

ServiceClient::~ServiceClient() = default;

void ServiceClient::cancel()
{
    if (_request)
        _request->forget();
    _request.clear();
}

FormBody ServiceClient::form(const QString &action) const
{
    FormBody body;
    body.add(ServiceRequest::ACTION, action);
    body.add(ServiceRequest::CODE, Config::serviceCode());
    return body;
}

void ServiceClient::send(const FormBody &body)
{
    _request = post(body);
    connect(_request, &ServiceRequest::answered, this, [this](const QString &text) {
        // Cleared before the answer is passed on: a receiver that calls send() at once would
        // otherwise lose its new request.
        _request.clear();
        answered(text);
    });
    connect(_request, &ServiceRequest::failed, this, [this] {
        _request.clear();
        failed();
    });
}

void ServiceClient::sendUntracked(const FormBody &body)
{
    post(body);
}

ServiceRequest *ServiceClient::post(const FormBody &body)
{
    return new ServiceRequest(*_manager, _url, body.bytes(), _timeLimitMs);
}

} // namespace pitchnote::controls
