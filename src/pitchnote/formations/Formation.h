#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace pitchnote::formations {

// A formation as its table gives it: each player's role and place in the sport's own terms
// (the table's notes say what each number means for each sport).
struct Formation
{
    struct Spot
    {
        QString role;
        std::optional<double> position;
        std::optional<double> depth;
        std::optional<double> across;
    };

    QString sport;
    QString name;
    std::vector<Spot> spots;
};

} // namespace pitchnote::formations
