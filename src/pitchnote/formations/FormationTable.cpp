/*
 * Reads comma-separated text into formations, one player spot per row. Rows are grouped by sport
 * and formation name through formation(), so formations keep the order in which they first appear
 * and spots the order of their rows. The lookups are plain searches over that list and match names
 * exactly.
 */
#include "pitchnote/formations/FormationTable.h"

#include <QFile>

#include <cmath>

namespace pitchnote::formations {

namespace {

const QString RESOURCE = QStringLiteral(":/formations.csv");
constexpr QStringView HEADER = u"sport,formation,role,position,depth,across";
constexpr qsizetype COLUMNS = 6;
constexpr QChar NOTE = u'#';

// An empty cell is no value; false for a cell that holds something other than a number.
bool readNumber(QStringView cell, std::optional<double> &number)
{
    number.reset();
    if (cell.isEmpty())
        return true;
    bool ok = false;
    const double value = cell.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return false;
    number = value;
    return true;
}

} // namespace

const FormationTable &FormationTable::standard()
{
    // Loaded on the first call and kept from then on; if the resource does not open, the table
    // stays empty.
    static const FormationTable table = [] {
        QFile file(RESOURCE);
        if (!file.open(QIODevice::ReadOnly))
            return FormationTable();
        return fromText(QString::fromUtf8(file.readAll()));
    }();
    return table;
}

FormationTable FormationTable::fromText(QStringView text)
{
    FormationTable table;
    for (QStringView line : text.tokenize(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(NOTE) || line == HEADER)
            continue;
        QList<QStringView> cells;
        // Empty cells are kept, so "s,f,r,2,," still has six and gives position 2 without depth or
        // across. There is no quoting: a comma inside a name makes a seventh cell and drops the
        // row.
        for (QStringView cell : line.tokenize(u','))
            cells.append(cell.trimmed());
        if (cells.size() != COLUMNS)
            continue;
        Formation::Spot spot { cells[2].toString(), {}, {}, {} };
        // The whole row is checked before formation() is called, so a bad row cannot leave an
        // empty formation behind.
        if (cells[0].isEmpty() || cells[1].isEmpty() || spot.role.isEmpty()
            || !readNumber(cells[3], spot.position) || !readNumber(cells[4], spot.depth)
            || !readNumber(cells[5], spot.across))
            continue;
        table.formation(cells[0].toString(), cells[1].toString()).spots.push_back(spot);
    }
    return table;
}

const Formation *FormationTable::find(const QString &sport, const QString &name) const
{
    for (const Formation &each : _formations) {
        if (each.sport == sport && each.name == name)
            return &each;
    }
    return nullptr;
}

QStringList FormationTable::names(const QString &sport) const
{
    QStringList found;
    for (const Formation &each : _formations) {
        if (each.sport == sport)
            found.append(each.name);
    }
    return found;
}

// Finds the formation or appends it. The reference holds only until the next append, which may
// move the list.
Formation &FormationTable::formation(const QString &sport, const QString &name)
{
    for (Formation &each : _formations) {
        if (each.sport == sport && each.name == name)
            return each;
    }
    return _formations.emplace_back(Formation { sport, name, {} });
}

} // namespace pitchnote::formations
