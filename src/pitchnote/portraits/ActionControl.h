#pragma once

#include "pitchnote/controls/ActionControlBase.h"

class QCheckBox;
class QGridLayout;

namespace pitchnote::dsp {
class ChoiceGroup;
}

namespace pitchnote::portraits {

// Upright-phone layout of the tool panel: the eight tools on one tab, the layers' shown and
// touchable boxes on the other.
class ActionControl : public controls::ActionControlBase
{
    Q_OBJECT

public:
    static constexpr int TOOL_COLUMNS = 2;

    explicit ActionControl(QWidget *parent = nullptr);

protected:
    void build() override;

private:
    QWidget *buildItemGroup();
    QWidget *buildLayerGroup();
    QCheckBox *addLayerBox(QGridLayout *grid, const QString &name, const QString &caption,
                           const QString &accessibleName, int row, int column);
};

} // namespace pitchnote::portraits
