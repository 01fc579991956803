/*
 * Keeps lists of players in step with the board and turns actions on those lists into calls to the
 * board. Board events set a flag for what changed and, while _updatable is true, also set off the
 * matching update. On mobile, hiding the control stops these updates, and showing it again catches
 * up from the flags. The update hooks are empty here: a subclass overrides them and can build on
 * updateList, updateListData and changeSelectedItem. Changes to the team go to the board, not
 * straight into the rows.
 */
#include "pitchnote/controls/TeamControlBase.h"

#include "pitchnote/Config.h"
#include "pitchnote/DocumentText.h"
#include "pitchnote/boards/Board.h"
#include "pitchnote/events/BoardEvent.h"
#include "pitchnote/fields/FieldDimensions.h"
#include "pitchnote/formations/FormationTable.h"
#include "pitchnote/formations/FormationTeam.h"
#include "pitchnote/frames/MarkerFrame.h"
#include "pitchnote/models/BoardModel.h"

#include <pugixml.hpp>

namespace pitchnote::controls {

// The pass calls updateLists through this, so a subclass's override is the one that runs once
// construction is over.
TeamControlBase::TeamControlBase(QWidget *parent)
    : ControlBase(parent)
    , _listPass(DeferredPass::Properties, [this] { updateLists(); })
{
}

TeamControlBase::~TeamControlBase() = default;

void TeamControlBase::setBoard(boards::Board *board)
{
    // The base class takes the board first, because the updates set off below ask board() for it.
    ControlBase::setBoard(board);
    if (!board)
        return;
    using events::BoardEvent;
    // Three event types share onMemberChange. FIELD_UPDATE goes straight to its hook and has no
    // flag, so it is acted on even while the control is hidden. Pointers to virtual methods still
    // reach a subclass's override.
    const QList<QPair<QString, void (TeamControlBase::*)()>> handlers {
        { BoardEvent::MARKER_ADD, &TeamControlBase::onMemberChange },
        { BoardEvent::MARKER_REMOVE, &TeamControlBase::onMemberChange },
        { BoardEvent::TEAM_MEMBER_CHANGE, &TeamControlBase::onMemberChange },
        { BoardEvent::MEMBER_NAME_CHANGE, &TeamControlBase::onNameChange },
        { BoardEvent::FRAME_CHANGE, &TeamControlBase::onFrameChange },
        { BoardEvent::FIELD_UPDATE, &TeamControlBase::fieldChange },
    };
    // The handler is copied into the lambda, because the list of pairs is gone once setBoard
    // returns.
    for (const auto &[type, handler] : handlers)
        listenToBoard(type, [this, handler = handler](events::Event &) { (this->*handler)(); });
    // A board that already holds players is a change of members like any other.
    onMemberChange();
}

void TeamControlBase::setVisible(bool visible)
{
    // Compared before _shown is updated, so showing a control that is already shown brings no
    // second rebuild. Off mobile, _updatable is left as it is.
    if (Config::isMobile() && visible != _shown)
        catchUp(visible);
    _shown = visible;
    ControlBase::setVisible(visible);
}

void TeamControlBase::catchUp(bool visible)
{
    _updatable = visible;
    // Clearing the flags on hiding makes them record only what changes while hidden. For example,
    // a name changed in that time sets _nameChange alone, and the next showing calls
    // markerPropertyChange without rebuilding the lists.
    if (!visible) {
        _memberChange = false;
        _nameChange = false;
        _frameChange = false;
        return;
    }
    // A rebuild renews every row and the selection: nothing else is left to do.
    if (_memberChange) {
        updateLists();
        return;
    }
    // Name and frame changes are independent, so both hooks may run in one showing.
    if (_nameChange)
        markerPropertyChange();
    if (_frameChange)
        boardObjectChange();
}

// Asks the pass for the rebuild instead of calling updateLists itself, unlike the name and frame
// handlers, which call their hooks directly.
void TeamControlBase::onMemberChange()
{
    _memberChange = true;
    if (_updatable)
        _listPass.request();
}

void TeamControlBase::onNameChange()
{
    _nameChange = true;
    if (_updatable)
        markerPropertyChange();
}

void TeamControlBase::onFrameChange()
{
    _frameChange = true;
    if (_updatable)
        boardObjectChange();
}

void TeamControlBase::updateLists()
{
}

void TeamControlBase::markerPropertyChange()
{
}

void TeamControlBase::boardObjectChange()
{
}

void TeamControlBase::fieldChange()
{
}

frames::MarkerFrame *TeamControlBase::selectedMarker() const
{
    // The cast gives null when the selected frame is no marker, so callers treat another kind of
    // frame just like no selection.
    return board() ? dynamic_cast<frames::MarkerFrame *>(board()->selectedFrame()) : nullptr;
}

void TeamControlBase::changeList(const PlayerList &list)
{
    // The board selects without its selection announcement, so the lists hear no echo.
    if (board())
        board()->setSelectedFrame(list.selectedItem());
}

void TeamControlBase::turnMarker(const QString &team)
{
    if (board())
        board()->turnMarker(team);
}

void TeamControlBase::removeTeam(const QString &team)
{
    if (board())
        board()->removeTeam(team);
}

void TeamControlBase::upMarker(const PlayerList &list)
{
    swapSelected(list, UP);
}

void TeamControlBase::downMarker(const PlayerList &list)
{
    swapSelected(list, DOWN);
}

// Only the board is told to swap; the rows of the list are not moved here. Without a selected row
// nothing happens.
void TeamControlBase::swapSelected(const PlayerList &list, int direction)
{
    frames::MarkerFrame *marker = list.selectedItem();
    if (marker && board())
        board()->swapMarker(marker, direction);
}

void TeamControlBase::changeColor(const QString &team, const QVariant &value)
{
    bool ok = false;
    // A value that is no number, such as the text "red", clears ok and leaves the team's color
    // alone instead of setting it to 0.
    const quint32 color = value.toUInt(&ok);
    if (ok && board())
        board()->changeTeamColor(team, color);
}

void TeamControlBase::changeNamePosition(const QString &team, const QVariant &value)
{
    bool ok = false;
    const int position = value.toInt(&ok);
    // The flag is tested and not the number, so a position of 0 is passed on like any other.
    if (ok && board())
        board()->changeTeamNamePosition(team, position);
}

void TeamControlBase::updateList(PlayerList &list, const QString &team)
{
    if (!board())
        return;
    // Rows are renewed in place and only the tail grows or shrinks, so made rows are reused.
    const QList<frames::MarkerFrame *> markers = board()->getMarkerList(team);
    // Counted once, before rows are added or removed. With 5 rows held and 3 wanted, rows 0 to 2
    // are renewed and the last loop but one runs for 4 and 3, removing two. With 3 held and 5
    // wanted, markers 3 and 4 are appended.
    const int held = list.count();
    const int wanted = int(markers.size());
    for (int row = 0; row < qMin(held, wanted); ++row)
        list.setItem(row, markers.at(row));
    for (int row = held - 1; row >= wanted; --row)
        list.removeLast();
    for (int row = held; row < wanted; ++row)
        list.appendItem(markers.at(row));
    // Selected last, when the rows already match the board's markers.
    list.setSelectedItem(selectedMarker());
}

void TeamControlBase::updateListData(PlayerList &list)
{
    // The selected marker is passed on whichever team the list shows; there is no check of the
    // team here.
    if (frames::MarkerFrame *marker = selectedMarker())
        list.itemChanged(marker);
}

void TeamControlBase::changeSelectedItem(PlayerList &list)
{
    list.setSelectedItem(selectedMarker());
}

void TeamControlBase::setTeamData(const QString &text, const QString &team)
{
    pugi::xml_document document;
    // Without a board the text is not even parsed, and text that cannot be read leaves the team
    // unchanged.
    if (board() && DocumentText::read(text.toUtf8(), document))
        board()->setTeamData(document, team);
}

std::unique_ptr<pugi::xml_document> TeamControlBase::getTeamData(const QString &team)
{
    // Without a board the caller gets an empty document, not a null pointer.
    return board() ? board()->getTeamData(team) : std::make_unique<pugi::xml_document>();
}

QString TeamControlBase::boardSport() const
{
    return board() ? fields::FieldDimensions::sportOf(board()->fieldName()) : QString();
}

void TeamControlBase::placeFormation(const QString &team, const QString &formation)
{
    const formations::FormationTable &table = formations::FormationTable::standard();
    // Formations are looked up by sport as well as name; a pair the table does not hold leaves the
    // team as it is.
    const formations::Formation *rows = table.find(boardSport(), formation);
    if (!rows)
        return;
    const QString field = board()->fieldName();
    // The team's present state goes through its document into a model, which can then list its
    // members.
    const models::BoardModel current
        = models::BoardModel::fromDocument(*board()->getTeamData(team), { field, {}, {} });
    // The current members are read out before setTeamData below writes to the same team.
    const std::vector<models::ItemValue> players
        = formations::FormationTeam::players(table, *rows, field, team, current.members(team),
                                             formations::FormationTeam::startColour(team));
    // The placed players reach the board the same way as a loaded team, as a document. The
    // temporary document lives until the call returns.
    board()->setTeamData(*models::BoardModel::itemsDocument(players), team);
}

} // namespace pitchnote::controls
