/*
 * Sends one request at a time and turns either outcome, an answer or a failure, into stored data
 * followed by the same event.
 */
#include "pitchnote/controls/DownloadControl.h"

#include "pitchnote/controls/FormBody.h"
#include "pitchnote/events/ControlEvent.h"

namespace pitchnote::controls {

DownloadControl::DownloadControl(QObject *parent)
    : ServiceClient(parent)
{
}

void DownloadControl::getFootball(const QString &number)
{
    if (inFlight())
        return;
    FormBody body = form(GET_ACTION);
    body.add(POST_ID, number);
    send(body);
}

void DownloadControl::answered(const QString &body)
{
    _data = body;
    complete();
}

void DownloadControl::failed()
{
    // Replaces any earlier answer, so listeners tell a failure only by reading data().
    _data = ERROR_ANSWER;
    complete();
}

void DownloadControl::complete()
{
    events::ControlEvent event(events::ControlEvent::GET_FOOTBALL_COMPLETE);
    dispatchEvent(event);
}

} // namespace pitchnote::controls
