/*
 * Requests a board by number and keeps the reply as text for a later import. Success and failure
 * both store into _data and then dispatch the same completion event, so a listener tells them
 * apart through data() or importInto. Importing leaves _data unchanged, so one reply can be
 * imported more than once.
 */
#include "pitchnote/controls/DownloadControl.h"

#include "pitchnote/DocumentText.h"
#include "pitchnote/boards/Board.h"
#include "pitchnote/controls/FormBody.h"
#include "pitchnote/events/ControlEvent.h"

#include <pugixml.hpp>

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

DownloadControl::Import DownloadControl::importInto(boards::Board *board, const QString &team) const
{
    // With no answer yet this is empty text, which ends as NoBoard below.
    const QString answer = _data.value_or(QString());
    if (answer == ERROR_ANSWER)
        return Import::Failed;
    pugi::xml_document document;
    // Text that is not a board document is no board to put on this one.
    if (answer.isEmpty() || !DocumentText::read(answer.toUtf8(), document)
        || !DocumentText::isBoardDocument(document) || !board)
        return Import::NoBoard;
    if (team.isEmpty())
        board->importData(document);
    else
        board->setTeamData(document, team);
    return Import::Imported;
}

void DownloadControl::answered(const QString &body)
{
    // Stored before the event goes out, so a handler that reads data() finds this answer.
    _data = body;
    complete();
}

void DownloadControl::failed()
{
    _data = ERROR_ANSWER;
    complete();
}

void DownloadControl::complete()
{
    events::ControlEvent event(events::ControlEvent::GET_FOOTBALL_COMPLETE);
    dispatchEvent(event);
}

} // namespace pitchnote::controls
