#pragma once

#include "pitchnote/controls/ControlBase.h"

#include <QStringList>

namespace pitchnote::frames {
class IFrame;
}

namespace pitchnote::controls {

// Base of the item property panels: shows itself while its kind of item is drawn or selected,
// fills its controls from the selected item and writes the user's choices into it.
class FrameControl : public ControlBase
{
    Q_OBJECT

public:
    using QObject::setProperty;

    explicit FrameControl(QWidget *parent = nullptr);
    ~FrameControl() override;

    void setBoard(boards::Board *board) override;

    // All free drawing goes, as one undoable step.
    void clear();

protected:
    // The item types the panel edits.
    virtual QStringList frames() const;
    // The selected item's values into the controls.
    virtual void getProperty(const QString &type);
    // The controls' choices into the selected item.
    virtual void setProperty(const QString &type);
    // The panel's groups for the item type.
    virtual void changeVisible(const QString &type);

    void getFrameProperty(QObject *control, const QString &key);
    void getFrameText(QObject *control, const QString &key);
    void setFrameProperty(QObject *control, const QString &key);
    // From a control's item-click handler: with an item selected, its property from the
    // member of that name; with none, the choice only waits for the next new item.
    void changeFrameProperty(const QString &memberName, const QString &key);

    frames::IFrame *selectedItem() const;

private:
    void onActionChange();
    void onFrameChange();
    void onSetProperties();
    bool isMine(const QString &type) const;
    bool moving() const;
    // The selected item's type when the panel edits it; empty otherwise.
    QString selectedTypeOfMine() const;
};

} // namespace pitchnote::controls
