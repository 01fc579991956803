#pragma once

#include "pitchnote/models/BoardModel.h"
#include "pitchnote/views/CommandBase.h"

#include <QString>
#include <QStringList>

class QTextStream;

namespace pitchnote::views {

// "pitchnote new": writes a board document of an empty field, or of one or both teams standing
// in formations of the field's sport, as the board saves it.
class NewCommand : public CommandBase
{
public:
    NewCommand();

    struct Request
    {
        models::BoardModel::Field field;
        // Empty for no team.
        QString home;
        QString away;
        quint32 homeColor = 0;
        quint32 awayColor = 0;
        QString output;
        // "--formation list": print the formations and write nothing.
        bool listFormations = false;
    };

    // Reads the arguments that follow "new". On failure error() holds one line saying why.
    bool parse(const QStringList &arguments);
    const Request &request() const { return _request; }

    int run(const QStringList &arguments, QTextStream &out, QTextStream &err);

    // The board the request asks for: its teams in their formations, numbered in the order of
    // the formation.
    static models::BoardModel board(const Request &request);
    // One line per sport: "soccer: 4-4-2, 4-3-3, ...".
    static QStringList formationLines();

    static QString usage();

private:
    bool takeFormation(const QString &value, QString &formation);
    bool takeColour(const QString &value, quint32 &colour);
    bool takeChoice(const QString &what, const QString &value, const QStringList &choices,
                    QString &chosen);

    Request _request;
};

} // namespace pitchnote::views
