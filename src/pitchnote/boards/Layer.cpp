/*
 * Keeps a board's items on stacked layers, together with one selected item and an undo history.
 * Items announce their gestures as events; the listeners set up in the constructor turn these into
 * commands, and a pending edit of the selection is normally committed first so that it forms an
 * earlier step. Team operations work the other way round: they build the command, change the
 * markers directly, then hand the command over if something changed. Loading and saving go through
 * plain item values and leave the history out, except when a team is replaced.
 */
#include "pitchnote/boards/Layer.h"

#include "pitchnote/balls/IBall.h"
#include "pitchnote/boards/Board.h"
#include "pitchnote/boards/FieldLayer.h"
#include "pitchnote/boards/FrameLayer.h"
#include "pitchnote/boards/FreeLayer.h"
#include "pitchnote/boards/ItemKinds.h"
#include "pitchnote/commands/AddCommand.h"
#include "pitchnote/commands/AnchorMoveCommand.h"
#include "pitchnote/commands/ClearCommand.h"
#include "pitchnote/commands/MoveCommand.h"
#include "pitchnote/commands/PropertyChangeCommand.h"
#include "pitchnote/commands/RemoveCommand.h"
#include "pitchnote/commands/TeamCommand.h"
#include "pitchnote/commands/TeamPropertyCommand.h"
#include "pitchnote/events/FigureEvent.h"
#include "pitchnote/events/FrameEvent.h"
#include "pitchnote/events/LayerEvent.h"
#include "pitchnote/fields/IField.h"
#include "pitchnote/frames/FigureFrameBase.h"
#include "pitchnote/frames/FrameFactory.h"
#include "pitchnote/frames/FreeFrame.h"
#include "pitchnote/frames/MarkerFrame.h"
#include "pitchnote/graphics/PngEncoder.h"
#include "pitchnote/models/FreeDrawing.h"
#include "pitchnote/models/ItemElement.h"

#include <QBuffer>
#include <QGraphicsPixmapItem>
#include <QPixmap>

namespace pitchnote::boards {

namespace {

const QString TEAM_KEY = QStringLiteral("team");
const QString INDEX_KEY = QStringLiteral("index");
frames::FrameBase *frameOf(const events::Event &event)
{
    return event.targetAs<frames::FrameBase>();
}

} // namespace

// Sibling graphics items of equal z are drawn in the order they were added, and members are
// initialised in the order the header declares them. Moving a layer's declaration therefore
// changes what covers what: the marker labels lie above the markers but below the lines.
Layer::Layer(QGraphicsItem *parent)
    : Container(parent)
    , _fieldLayer(new FieldLayer(this))
    , _fillLayer(new FrameLayer(Board::FILL_LAYER, this))
    , _markerLayer(new FrameLayer(Board::MARKER_LAYER, this))
    , _labelLayer(new Container(this))
    , _lineLayer(new FrameLayer(Board::LINE_LAYER, this))
    , _textLayer(new FrameLayer(Board::TEXT_LAYER, this))
    , _freeLayer(new FreeLayer(Board::FREE_LAYER, this))
    , _bitmapLayer(new Container(this))
    , _bitmap(new QGraphicsPixmapItem(_bitmapLayer))
    , _anchorLayer(new Container(this))
    , _layerList { _fillLayer, _markerLayer, _lineLayer, _textLayer, _freeLayer }
{
    _bitmapLayer->setVisible(false);
    _bitmap->setAcceptedMouseButtons(Qt::NoButton);
    listenToItems();
}

Layer::~Layer()
{
    // Items first, while the layers they report to still exist.
    for (FrameLayer *layer : _layerList) {
        // Parked items are no longer among the layer's frames, so the loop below would miss them.
        layer->deleteParked();
        for (frames::FrameBase *frame : layer->frames())
            delete frame;
    }
}

void Layer::listenToItems()
{
    using events::FrameEvent;
    addEventListener(FrameEvent::FRAME_MOUSE_DOWN, [this](events::Event &event) {
        changeFrame(frameOf(event));
        holdTouch();
    });
    addEventListener(FrameEvent::FRAME_MOVED, [this](events::Event &event) {
        if (frames::FrameBase *frame = frameOf(event))
            record(std::make_unique<commands::MoveCommand>(frame), frame);
    });
    addEventListener(FrameEvent::FRAME_CREATED, [this](events::Event &event) {
        if (frames::FrameBase *frame = frameOf(event))
            record(std::make_unique<commands::AddCommand>(frame), frame);
    });
    addEventListener(FrameEvent::PROPERTY_CHANGE, [this](events::Event &event) {
        frames::FrameBase *frame = frameOf(event);
        if (!frame)
            return;
        // Goes straight to the history instead of through record, which for the selected item
        // would call its changeFrame again from inside its own announcement.
        _commandInvoker.invoke(std::make_unique<commands::PropertyChangeCommand>(frame));
        dropIfHidden(frame);
    });
    // Undo and redo give an item its properties back, a hidden player's among them.
    addEventListener(FrameEvent::SET_PROPERTIES,
                     [this](events::Event &event) { dropIfHidden(frameOf(event)); });
    addEventListener(events::FigureEvent::ANCHOR_MOVE, [this](events::Event &event) {
        if (auto *frame = event.targetAs<frames::FigureFrameBase>())
            record(std::make_unique<commands::AnchorMoveCommand>(frame), frame);
    });
    // Layers report by signal whenever an item enters or leaves, so items brought back by undo or
    // redo pass through here just like new ones.
    for (FrameLayer *layer : std::as_const(_layerList)) {
        connect(layer, &FrameLayer::frameAdded, this, [this](frames::FrameBase *frame) {
            applyBoardValues(frame);
            // The items already on the layers keep what the last walk gave them: only the one
            // coming back needs the rule, so that bringing back a thousand items walks no layer.
            if (frame->created())
                applyMouseEnabled(frame, _selectedFrame);
        });
        // The item is leaving its layer, so the selection is dropped without committing a pending
        // edit; a commit here would add a step in the middle of a removal.
        connect(layer, &FrameLayer::frameRemoved, this, [this](frames::FrameBase *frame) {
            if (frame == _selectedFrame)
                changeFrame(nullptr, true);
        });
    }
}

// Host and key are set before the item joins its layer, because joining triggers the frameAdded
// handler. The type must map to one of the item layers, as the layer is used without a check.
// Returns null for an action the factory does not know.
frames::FrameBase *Layer::_createFrame(const QString &action)
{
    frames::FrameBase *frame = frames::FrameFactory::create(action, { _labelLayer, _anchorLayer });
    if (!frame)
        return nullptr;
    frame->setHost(_frameHost);
    giveKey(frame);
    // Adding it gives it the field's values, the frame scale and layout and the font.
    frameLayer(frame->frameType())->addFrame(frame);
    return frame;
}

void Layer::applyBoardValues(frames::FrameBase *frame)
{
    // A matching round means the item already has the current values. An item parked in round 3
    // while the scale and then the font change comes back to round 5, takes all values once and is
    // stamped 5.
    if (frame->boardValuesRound() == _boardValuesRound)
        return;
    frame->setBoardValuesRound(_boardValuesRound);
    giveFieldValue(frame);
    frame->setFrameValue(_frameScale, _frameLayout);
    frame->setFontFamily(_fontFamily);
}

void Layer::giveKey(frames::FrameBase *frame)
{
    // An item that brings key 12 lifts the last key to at least 12, so the next one without a key
    // gets 13 or more and cannot collide with it.
    if (frame->key() > 0)
        reserveKeys(frame->key());
    else
        frame->setKey(++_lastKey);
}

void Layer::giveFieldValue(frames::FrameBase *frame)
{
    if (fields::IField *field = currentField())
        frame->setFieldValue(field->labelColor(), field->getBall());
}

void Layer::commitSelected()
{
    if (_selectedFrame)
        _selectedFrame->changeFrame();
}

void Layer::record(std::unique_ptr<commands::ICommand> command, const frames::IFrame *origin)
{
    // An item that is not the selection records while the selection moves on from it: the new
    // selection, still being placed, has nothing to commit yet.
    if (!origin || origin == _selectedFrame)
        commitSelected();
    // A pending edit committed just above is now the step below this one, so undo takes back the
    // command first and the edit after it.
    _commandInvoker.invoke(std::move(command));
}

// Tries the name as an item kind first; when no layer is known for it, the name itself is taken as
// a layer's. Returns null if neither matches, which callers taking names from outside have to
// check.
FrameLayer *Layer::frameLayer(const QString &name) const
{
    const QString kindLayer = ItemKinds::layerOf(name);
    const QString &layerName = kindLayer.isEmpty() ? name : kindLayer;
    for (FrameLayer *layer : _layerList) {
        if (layer->name() == layerName)
            return layer;
    }
    return nullptr;
}

void Layer::addFrame(const QString &action)
{
    frames::FrameBase *frame = _createFrame(action);
    if (!frame)
        return;
    // Selecting comes before placing, so the old selection commits its edit before the new item
    // does anything, and the new item is already the kept one when touches are handed out.
    changeFrame(frame);
    frame->setPoint(_touchPoint.x(), _touchPoint.y());
    frame->addGUI();
    holdTouch();
}

void Layer::removeFrame(frames::IFrame *frame)
{
    auto *item = dynamic_cast<frames::FrameBase *>(frame);
    if (!item)
        return;
    // A created item may be needed again by undo, so its removal is left to the command and it is
    // not deleted here.
    if (item->created()) {
        commitSelected();
        _commandInvoker.invoke(std::make_unique<commands::RemoveCommand>(item));
        return;
    }
    // An item off the board already took itself off: its gesture came to nothing.
    auto *layer = dynamic_cast<FrameLayer *>(item->parentItem());
    if (!layer || item->parked())
        return;
    layer->removeFrame(item);
    // Nothing in the history knows an item that was never created. It may be the one whose
    // gesture handler is running, so it goes once that returns.
    item->deleteLater();
}

void Layer::removeAll()
{
    // The history goes first because its commands refer to the items that are deleted at the end.
    _commandInvoker.reset();
    takeAllOut();
    // Nothing can bring the taken-out items back now.
    for (FrameLayer *layer : _layerList)
        layer->deleteParked();
}

void Layer::takeAllOut()
{
    for (FrameLayer *layer : _layerList) {
        // Runs from the top down, so taking one item out does not shift the indexes still to be
        // visited.
        for (int index = layer->count() - 1; index >= 0; --index)
            layer->removeFrameAt(index);
    }
    changeFrame(nullptr, true);
}

void Layer::removeAllFree()
{
    if (_freeLayer->isEmpty())
        return;
    record(std::make_unique<commands::ClearCommand>(_freeLayer));
}

void Layer::undo()
{
    // Turns a pending edit into the newest step, so that undo takes back what the user typed last
    // and not the step before it.
    commitSelected();
    _commandInvoker.undo();
}

void Layer::redo()
{
    commitSelected();
    _commandInvoker.redo();
}

void Layer::changeFrame(frames::IFrame *frame, bool skipCommit, bool announce)
{
    // Runs even when the selection stays the same: setFrameMouseEnabled only stores its flag, and
    // this walk is what carries it to the items on the layers.
    _changeMouseEnabled(frame);
    if (frame == _selectedFrame)
        return;
    frames::IFrame *previous = _selectedFrame;
    // Switched before the announcement and before the old item commits. Listeners then see the new
    // selection, and record can tell that the committing item is no longer the selected one.
    _selectedFrame = frame;
    if (announce) {
        events::LayerEvent event(events::LayerEvent::FRAME_CHANGE, true);
        dispatchEvent(event);
    }
    if (previous) {
        if (!skipCommit)
            previous->changeFrame();
        previous->setSelected(false);
    }
    // Reads the member and not the argument, since a listener or the commit above may have moved
    // the selection on in the meantime.
    if (_selectedFrame)
        _selectedFrame->setSelected(true);
}

void Layer::dropIfHidden(const frames::FrameBase *frame)
{
    if (frame && frame == _selectedFrame && !frame->displayed())
        changeFrame(nullptr);
}

bool Layer::selectionLiesOn(const FrameLayer *layer) const
{
    return layer && _selectedFrame && frameLayer(_selectedFrame->layer()) == layer;
}

void Layer::_changeMouseEnabled(frames::IFrame *frame)
{
    for (FrameLayer *layer : _layerList) {
        for (frames::FrameBase *item : layer->frames())
            applyMouseEnabled(item, frame);
    }
}

// With touches enabled each item takes them. With touches disabled each refuses them, except a
// kept item without handles, whose present state is left alone.
void Layer::applyMouseEnabled(frames::FrameBase *item, const frames::IFrame *kept)
{
    // A shape just drawn keeps only its handles: a press on or near its outline starts the next
    // shape, as it does over any older one.
    if (_frameMouseEnabled || item != kept || item->hasHandles())
        item->setMouseEnabled(_frameMouseEnabled);
}

void Layer::setFrameMouseEnabled(bool enabled)
{
    _frameMouseEnabled = enabled;
}

void Layer::changeVisible(const QString &name, bool visible)
{
    FrameLayer *layer = frameLayer(name);
    if (!layer)
        return;
    layer->setVisible(visible);
    // Marker labels live in a container of their own beside the marker layer, so hiding the
    // markers would otherwise leave their labels standing.
    if (name == Board::MARKER_LAYER)
        _labelLayer->setVisible(visible);
    // A tool's name reaches its layer too: hiding "curve" lets go of a selected line as well.
    if (!visible && selectionLiesOn(layer))
        changeFrame(nullptr);
}

void Layer::changeEvent(const QString &name, bool enabled)
{
    FrameLayer *layer = frameLayer(name);
    if (!layer)
        return;
    layer->setLocked(!enabled);
    // A locked layer may not hold the selection. The commit is not skipped, so a pending edit on
    // the item still reaches the history.
    if (!enabled && selectionLiesOn(layer))
        changeFrame(nullptr);
}

// Items on the layers take every change at once; parked items (in the history) catch up with
// all of them when they come back, through applyBoardValues.
void Layer::setFrameValue(double scale, const QString &layout)
{
    // The round rises only for a real change, so repeating the same values does not mark parked
    // items as out of date. Items on the layers get the values right here and are stamped with the
    // new round; they already took the other board values when they joined.
    const bool changed = scale != _frameScale || layout != _frameLayout;
    _frameScale = scale;
    _frameLayout = layout;
    if (changed)
        ++_boardValuesRound;
    for (FrameLayer *layer : _layerList) {
        for (frames::FrameBase *item : layer->frames()) {
            item->setFrameValue(scale, layout);
            item->setBoardValuesRound(_boardValuesRound);
        }
    }
}

void Layer::setFontFamily(const QString &family)
{
    const bool changed = family != _fontFamily;
    _fontFamily = family;
    if (changed)
        ++_boardValuesRound;
    for (FrameLayer *layer : _layerList) {
        for (frames::FrameBase *item : layer->frames()) {
            item->setFontFamily(family);
            item->setBoardValuesRound(_boardValuesRound);
        }
    }
}

fields::IField *Layer::changeField(const QString &name)
{
    fields::IField *previous = currentField();
    _fieldLayer->changeField(name);
    fields::IField *field = currentField();
    if (!field)
        return nullptr;
    // Counts only when the field object differs; choosing the current field again leaves parked
    // items up to date.
    if (field != previous)
        ++_boardValuesRound;
    // Only markers use the field's label colour and ball.
    for (frames::FrameBase *item : _markerLayer->frames())
        giveFieldValue(item);
    // Items on the other layers have nothing to take from the field, but without the stamp they
    // would look out of date and be given everything again later.
    for (FrameLayer *layer : _layerList) {
        for (frames::FrameBase *item : layer->frames())
            item->setBoardValuesRound(_boardValuesRound);
    }
    return field;
}

fields::IField *Layer::currentField() const
{
    return _fieldLayer->currentField();
}

QList<frames::MarkerFrame *> Layer::members(const QString &team) const
{
    QList<frames::MarkerFrame *> found;
    for (frames::FrameBase *item : _markerLayer->frames()) {
        auto *marker = dynamic_cast<frames::MarkerFrame *>(item);
        if (marker && marker->isMemberOf(team))
            found.append(marker);
    }
    return found;
}

// Numbers the members as a side effect: three players get the indexes 1, 2 and 3 in their order on
// the marker layer, which swapMarker can change.
QList<frames::MarkerFrame *> Layer::getMarkerList(const QString &team)
{
    const QList<frames::MarkerFrame *> list = members(team);
    for (int index = 0; index < list.size(); ++index)
        list[index]->setProperty(INDEX_KEY, index + 1);
    return list;
}

void Layer::swapMarker(frames::MarkerFrame *marker, int direction)
{
    const int index = _markerLayer->indexOf(marker);
    if (index < 0)
        return;
    commitSelected();
    // Built before the swap and handed over after it, so the command can hold the order from
    // before. If nothing is swapped it is simply dropped and the history stays as it is.
    auto command = std::make_unique<commands::TeamCommand>(_markerLayer);
    const int last = _markerLayer->count() - 1;
    // Direction 0 moves the marker one place down and 1 one place up; other values do nothing.
    // With six markers, index 3 and direction 1 swap with index 4, while index 5 is already last
    // and stays.
    if (direction == 0 && index != 0)
        _markerLayer->swapFrames(index, index - 1);
    else if (direction == 1 && index != last)
        _markerLayer->swapFrames(index, index + 1);
    else
        return;
    _commandInvoker.invoke(std::move(command));
}

QList<frames::MarkerFrame *> Layer::_removeTeam(const QString &team)
{
    QList<frames::MarkerFrame *> removed;
    bool selectedRemoved = false;
    for (int index = _markerLayer->count() - 1; index >= 0; --index) {
        auto *marker = dynamic_cast<frames::MarkerFrame *>(_markerLayer->frameAt(index));
        if (!marker || !marker->isMemberOf(team))
            continue;
        // Noted before the removal, because the frameRemoved handler clears the selection as the
        // item goes. The check after the loop is needed only if a selection is still there.
        selectedRemoved = selectedRemoved || marker == _selectedFrame;
        _markerLayer->removeFrameAt(index);
        removed.append(marker);
    }
    if (selectedRemoved && _selectedFrame)
        changeFrame(nullptr, true);
    return removed;
}

void Layer::removeTeam(const QString &team)
{
    commitSelected();
    auto command = std::make_unique<commands::TeamCommand>(_markerLayer, team);
    // The team is taken out while the condition is evaluated; a team without players leaves no
    // step behind.
    if (!_removeTeam(team).isEmpty())
        _commandInvoker.invoke(std::move(command));
}

void Layer::turnMarker(const QString &team, double width, double height)
{
    commitSelected();
    auto command = std::make_unique<commands::TeamPropertyCommand>(_markerLayer, team);
    const QList<frames::MarkerFrame *> list = members(team);
    for (frames::MarkerFrame *marker : list) {
        const QPointF at = marker->point();
        // Mirrors both axes, which is a half turn about the centre. On a field of 100 by 150 a
        // player at (20, 30) goes to (80, 120), and a second turn brings him back.
        marker->setPoint(width - at.x(), height - at.y());
    }
    if (!list.isEmpty())
        _commandInvoker.invoke(std::move(command));
}

void Layer::changeTeamColor(const QString &team, quint32 color)
{
    commitSelected();
    auto command = std::make_unique<commands::TeamPropertyCommand>(_markerLayer, team);
    bool changed = false;
    // The setter stands first in the expression on purpose: with changed in front, the first
    // success would short-circuit the rest and only part of the team would get the colour.
    for (frames::MarkerFrame *marker : members(team))
        changed = marker->setTeamColor(color) || changed;
    if (changed)
        _commandInvoker.invoke(std::move(command));
}

void Layer::changeTeamNamePosition(const QString &team, int position)
{
    commitSelected();
    auto command = std::make_unique<commands::TeamPropertyCommand>(_markerLayer, team);
    bool changed = false;
    for (frames::MarkerFrame *marker : members(team))
        changed = marker->setTeamPosition(position) || changed;
    // Choosing the position the whole team already has adds no step to the history.
    if (changed)
        _commandInvoker.invoke(std::move(command));
}

QByteArray Layer::freeDrawing(const QSize &size)
{
    if (_freeLayer->isEmpty() || size.isEmpty())
        return {};
    const quint64 revision = _freeLayer->revision();
    // The stored text is reused only for the same revision and the same size. An empty text means
    // nothing has been stored yet, whatever the other two say.
    if (!_freeDrawingText.base64.isEmpty() && _freeDrawingText.revision == revision
        && _freeDrawingText.size == size)
        return _freeDrawingText.base64;
    const QByteArray base64 = drawingOf(_freeLayer->frames(), size);
    if (base64.isEmpty())
        return {};
    _freeDrawingText = { revision, size, base64 };
    return base64;
}

std::vector<models::ItemValue> Layer::itemValues(const QSize &pictureSize, bool commitPending)
{
    if (commitPending)
        commitSelected();
    std::vector<models::ItemValue> values;
    // The free layer is left out here and added last as a single picture, which matches its place
    // above the other item layers.
    for (FrameLayer *layer : { _fillLayer, _markerLayer, _lineLayer, _textLayer })
        appendValues(values, layer->frames());
    appendDrawing(values, freeDrawing(pictureSize));
    return values;
}

std::vector<models::ItemValue> Layer::valuesOf(const PlaySteps::LayerItems &items,
                                               const QSize &pictureSize) const
{
    std::vector<models::ItemValue> values;
    // The step's lists run parallel to the layer list, so the free layer's position there finds
    // its strokes. They are drawn without the stored text, which belongs to the strokes now on the
    // layer.
    const qsizetype free = _layerList.indexOf(_freeLayer);
    for (qsizetype index = 0; index < items.size(); ++index) {
        if (index != free)
            appendValues(values, items[index]);
    }
    appendDrawing(values, drawingOf(items.value(free), pictureSize));
    return values;
}

void Layer::appendValues(std::vector<models::ItemValue> &values,
                         const QList<frames::FrameBase *> &items)
{
    for (const frames::FrameBase *item : items) {
        // An item whose gesture has not finished is not part of the board yet and is left out of
        // what is saved.
        if (item->created())
            values.push_back(item->value());
    }
}

void Layer::appendDrawing(std::vector<models::ItemValue> &values, const QByteArray &picture)
{
    if (picture.isEmpty())
        return;
    models::ItemValue free = models::ItemValue::ofKind(*ItemKinds::find(Board::FREE_ACTION));
    free.picture = picture;
    values.push_back(std::move(free));
}

QByteArray Layer::drawingOf(const QList<frames::FrameBase *> &strokes, const QSize &size)
{
    if (strokes.isEmpty() || size.isEmpty())
        return {};
    // Only a single free item without points can be a loaded picture. Two strokes, a stroke with
    // points or a picture of another size are painted together and encoded again.
    auto *loaded
        = strokes.size() == 1 ? qobject_cast<frames::FreeFrame *>(strokes.first()) : nullptr;
    // A loaded picture of the field's size is the whole drawing already, as it was read.
    if (loaded && loaded->points().isEmpty() && loaded->pictureSize() == size)
        return loaded->pictureText();
    return models::FreeDrawing::encode(FreeLayer::flatten(strokes, size));
}

std::vector<frames::FrameBase *> Layer::setItems(const std::vector<models::ItemValue> &items)
{
    removeAll();
    return createItems(items);
}

std::vector<frames::FrameBase *> Layer::createItems(const std::vector<models::ItemValue> &items)
{
    std::vector<frames::FrameBase *> made(items.size(), nullptr);
    int count = 0;
    // Only items really made count towards the limit. If the limit were 2 and the values good,
    // bad, good, good, slots 0 and 2 would be filled and slots 1 and 3 stay null.
    for (size_t index = 0; index < items.size() && count < MAX_ITEMS; ++index) {
        made[index] = createFromValue(items[index]);
        if (made[index])
            ++count;
    }
    return made;
}

frames::FrameBase *Layer::createFromValue(const models::ItemValue &value)
{
    frames::FrameBase *frame = _createFrame(value.type());
    // Taking the value can replace the key handed out at creation, so giveKey runs a second time
    // to reserve the item's key or to supply one.
    if (frame && frame->setValue(value)) {
        giveKey(frame);
        return frame;
    }
    if (!frame)
        return nullptr;
    // A value the item cannot take is left out; the rest of the board stays.
    frameLayer(frame->frameType())->removeFrame(frame);
    // Deleted at once, unlike in removeFrame: the item was made a moment ago in this call, so no
    // gesture handler of its own can be running.
    delete frame;
    return nullptr;
}

std::vector<models::ItemValue> Layer::teamValues(const QString &team) const
{
    std::vector<models::ItemValue> values;
    for (frames::MarkerFrame *marker : members(team)) {
        values.push_back(marker->value());
        // A team is players without a play.
        values.back().key = 0;
    }
    return values;
}

void Layer::setTeamData(const pugi::xml_document &document, const QString &team)
{
    commitSelected();
    // Has to be built while the old team is still on the layer, since the removal and the new
    // players together form one step.
    auto command = std::make_unique<commands::TeamCommand>(_markerLayer, team);
    // Even a document without members replaces the team: that too must be undoable.
    const bool removedAny = !_removeTeam(team).isEmpty();
    int made = 0;
    for (const pugi::xml_node &source : document.document_element().children()) {
        if (made == MAX_ITEMS)
            break;
        if (source.type() != pugi::node_element
            || QLatin1String(source.attribute("type").value()) != Board::MARKER_ACTION)
            continue;
        std::optional<models::ItemValue> member = models::ItemElement::read(source, QSize());
        // A ball is a marker too but belongs to no team, so it is passed over along with entries
        // that cannot be read.
        if (!member || member->property("pieceType").toString() == frames::MarkerFrame::BALL)
            continue;
        // The caller's team replaces the one in the document, so players saved from one side can
        // be loaded into the other.
        member->setProperty("team", team);
        // Joining the team, a player is a new item of the board.
        member->key = 0;
        if (createFromValue(*member))
            ++made;
    }
    if (removedAny || made > 0)
        _commandInvoker.invoke(std::move(command));
}

// Swaps the live free layer for a flattened picture and hides the selection marks while keeping
// the selection itself. Must be paired with restoreFreeLayer: a second call in a row would find
// the layer hidden, note that, and the restore would leave it hidden.
void Layer::backupFreeLayer()
{
    if (_selectedFrame)
        _selectedFrame->setSelected(false);
    showHover(false);
    _freeLayerVisible = _freeLayer->isVisible();
    if (!_freeLayerVisible)
        return;
    fields::IField *field = currentField();
    const QSize size = field ? QSize(int(field->width()), int(field->height())) : QSize();
    // Without a field there is no size to draw at; in that case, or with no strokes, an empty
    // pixmap clears whatever was there.
    _bitmap->setPixmap(size.isEmpty() || _freeLayer->isEmpty()
                           ? QPixmap()
                           : QPixmap::fromImage(_freeLayer->flatten(size)));
    _freeLayer->setVisible(false);
    _bitmapLayer->setVisible(true);
}

void Layer::restoreFreeLayer()
{
    if (_selectedFrame)
        _selectedFrame->setSelected(true);
    showHover(true);
    // Returns to the noted state and does not simply show the layer, so a drawing hidden before
    // the picture stays hidden after it.
    _freeLayer->setVisible(_freeLayerVisible);
    _bitmapLayer->setVisible(false);
    // Nothing shows the flattened drawing until the next picture draws it again.
    _bitmap->setPixmap(QPixmap());
}

void Layer::showHover(bool shown)
{
    for (FrameLayer *layer : std::as_const(_layerList)) {
        for (frames::FrameBase *frame : layer->frames())
            frame->setHoverShown(shown);
    }
}

events::EventDispatcher *Layer::eventParent() const
{
    return dispatcherAbove(this);
}

} // namespace pitchnote::boards
