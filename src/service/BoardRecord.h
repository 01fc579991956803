#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace pitchnote::service {

// One shared board as the service keeps it: the texts as they were sent, the document byte for
// byte, whether a picture and an animation came for it, and its steps (1 for a board, more for a
// play; 0 for a row whose steps were never counted).
struct BoardRecord
{
    qint64 number = 0;
    QString title;
    QString comment;
    QString name;
    QString website;
    QDateTime created;
    bool hasPicture = false;
    bool hasAnimation = false;
    int steps = 1;
};

} // namespace pitchnote::service
