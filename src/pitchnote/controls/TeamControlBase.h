#pragma once

#include "pitchnote/DeferredPass.h"
#include "pitchnote/controls/ControlBase.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <memory>

namespace pugi {
class xml_document;
}

namespace pitchnote::frames {
class MarkerFrame;
}

namespace pitchnote::controls {

// Logic of the team panel and when its lists are refreshed: on a phone ("mobile") a hidden
// panel does no list work and catches up once when it is shown again.
class TeamControlBase : public ControlBase
{
    Q_OBJECT

public:
    // What the logic asks of a player list. Its rows hold the board's live marker items; the
    // layout's list widget fulfils it.
    class PlayerList
    {
    public:
        virtual ~PlayerList() = default;
        virtual int count() const = 0;
        // Puts the marker at the row, even the one already there: the row reads it again.
        virtual void setItem(int row, frames::MarkerFrame *marker) = 0;
        virtual void appendItem(frames::MarkerFrame *marker) = 0;
        virtual void removeLast() = 0;
        virtual frames::MarkerFrame *selectedItem() const = 0;
        // Sends no change notice; a marker that is not in the list leaves no row selected.
        virtual void setSelectedItem(frames::MarkerFrame *marker) = 0;
        // The row that shows the marker reads it again; the others are left alone.
        virtual void itemChanged(frames::MarkerFrame *marker) = 0;
    };

    explicit TeamControlBase(QWidget *parent = nullptr);
    ~TeamControlBase() override;

    void setBoard(boards::Board *board) override;
    void setVisible(bool visible) override;

protected:
    // The three refresh operations of the layout. (QWidget::update is the repaint, hence the
    // longer first name.)
    virtual void updateLists();
    virtual void markerPropertyChange();
    virtual void boardObjectChange();
    // The board shows another field: the formations on offer follow its sport.
    virtual void fieldChange();

    // Only a user's touch on a row calls this.
    void changeList(const PlayerList &list);
    void turnMarker(const QString &team);
    void removeTeam(const QString &team);
    void upMarker(const PlayerList &list);
    void downMarker(const PlayerList &list);
    void changeColor(const QString &team, const QVariant &value);
    void changeNamePosition(const QString &team, const QVariant &value);
    void updateList(PlayerList &list, const QString &team);
    void updateListData(PlayerList &list);
    void changeSelectedItem(PlayerList &list);
    // Text that is not a well-formed document changes nothing.
    void setTeamData(const QString &text, const QString &team);
    std::unique_ptr<pugi::xml_document> getTeamData(const QString &team);
    // The sport of the board's field, empty without a board.
    QString boardSport() const;
    // Stands the team in the formation of the board's sport, one undoable step, keeping each
    // player's look, number and name in order; nothing for a formation the sport lacks.
    void placeFormation(const QString &team, const QString &formation);

private:
    static constexpr int UP = 0;
    static constexpr int DOWN = 1;

    void swapSelected(const PlayerList &list, int direction);
    frames::MarkerFrame *selectedMarker() const;
    void onMemberChange();
    void onNameChange();
    void onFrameChange();
    void catchUp(bool visible);

    bool _memberChange = false;
    bool _nameChange = false;
    bool _frameChange = false;
    bool _updatable = true;
    // The panel's own idea of being shown, as a display object has it: true until hidden.
    bool _shown = true;
    // A team of thousands taken out or brought back announces every player: the lists are
    // rebuilt once for all of them, before the next screen update.
    DeferredPass _listPass;
};

} // namespace pitchnote::controls
