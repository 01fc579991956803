#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace pitchnote::service {

// One shared board as the service keeps it: the texts as they were sent, the document byte for
// byte, and whether a picture came for it.
struct BoardRecord
{
    qint64 number = 0;
    QString title;
    QString comment;
    QString name;
    QString website;
    QDateTime created;
    bool hasPicture = false;
};

} // namespace pitchnote::service
