#pragma once

#include <QString>

class QWidget;

namespace pitchnote::dsp {
class ChoiceGroup;
}

namespace pitchnote::portraits {

// The choice between the two teams, "home" first and selected: the colour tab's team and the
// team file tab's; and the import's destination.
class TeamChoice
{
public:
    static constexpr int COLUMNS = 2;
    static constexpr double RING_WIDTH = 2.5;

    TeamChoice() = delete;

    static dsp::ChoiceGroup *make(const QString &name, QWidget *parent);
    // Where an imported board goes: "none" (the whole board, first and selected), then the
    // two teams.
    inline static const QString WHOLE_BOARD = QStringLiteral("none");
    static dsp::ChoiceGroup *makeDestination(const QString &name, QWidget *parent);
};

} // namespace pitchnote::portraits
