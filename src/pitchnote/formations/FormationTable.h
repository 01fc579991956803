#pragma once

#include "pitchnote/formations/Formation.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace pitchnote::formations {

// The formations of every sport, read from a table of one row per player: sport, formation,
// role, position, depth, across. Rows of one formation need not be next to each other.
class FormationTable
{
public:
    // The table the app ships with.
    static const FormationTable &standard();

    // The header, notes (lines starting with #), blank lines and rows that do not read are left
    // out: a wrong number of columns, an empty name or role, or a number that is no number.
    static FormationTable fromText(QStringView text);

    // Nothing for a name the sport does not have.
    const Formation *find(const QString &sport, const QString &name) const;
    // The sport's formations in the order of the table.
    QStringList names(const QString &sport) const;
    const std::vector<Formation> &formations() const { return _formations; }

private:
    Formation &formation(const QString &sport, const QString &name);

    std::vector<Formation> _formations;
};

} // namespace pitchnote::formations
