#pragma once

#include "pitchnote/controls/ServiceClient.h"

#include <QString>

#include <optional>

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

    // The last answer; ERROR_ANSWER after a failure (a service that answers it has failed too); empty when there is no such board; unset before
    // the first answer.
    std::optional<QString> data() const { return _data; }

protected:
    void answered(const QString &body) override;
    void failed() override;

private:
    void complete();

    std::optional<QString> _data;
};

} // namespace pitchnote::controls
