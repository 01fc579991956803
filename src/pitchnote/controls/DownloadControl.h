#pragma once

#include "pitchnote/controls/ServiceClient.h"

#include <QString>

#include <optional>

namespace pitchnote::boards {
class Board;
}

namespace pitchnote::controls {

// Fetches a shared board's document by its number ("get_football"). GET_FOOTBALL_COMPLETE
// follows every request that was not cancelled.
class DownloadControl : public ServiceClient
{
    Q_OBJECT

public:
    inline static const QString GET_ACTION = QStringLiteral("get_football");
    inline static const QString POST_ID = QStringLiteral("post_id");

    explicit DownloadControl(QObject *parent = nullptr);

    // Sends the number as typed, spaces and all; ignored while a request is in flight.
    void getFootball(const QString &number);

    // The last answer; ERROR_ANSWER after a failure (a service that answers it has failed too);
    // empty when there is no such board; unset before the first answer.
    std::optional<QString> data() const { return _data; }

    enum class Import { Imported, NoBoard, Failed };
    // Puts the last answer's board on the board: whole, as one undoable step, or the players of
    // team ("home" or "away") in place of that team's. Failed after a failed request; NoBoard, with
    // the board left as it was, for an answer that is no board document or when there is no board.
    Import importInto(boards::Board *board, const QString &team = QString()) const;

protected:
    void answered(const QString &body) override;
    void failed() override;

private:
    void complete();

    std::optional<QString> _data;
};

} // namespace pitchnote::controls
