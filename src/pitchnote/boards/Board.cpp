#include "pitchnote/boards/Board.h"

#include "pitchnote/DocumentText.h"
#include "pitchnote/StoredForm.h"
#include "pitchnote/Util.h"
#include "pitchnote/boards/BoardAccessible.h"
#include "pitchnote/boards/BoardPlayback.h"
#include "pitchnote/boards/BoardRoot.h"
#include "pitchnote/boards/BoardScale.h"
#include "pitchnote/boards/DragBackdrop.h"
#include "pitchnote/boards/FieldLayer.h"
#include "pitchnote/boards/FrameLayer.h"
#include "pitchnote/boards/LabelLayer.h"
#include "pitchnote/boards/Layer.h"
#include "pitchnote/boards/ReplaceCommand.h"
#include "pitchnote/boards/Wrapper.h"
#include "pitchnote/events/BoardEvent.h"
#include "pitchnote/events/FrameEvent.h"
#include "pitchnote/events/LayerEvent.h"
#include "pitchnote/fields/FieldGeometry.h"
#include "pitchnote/fields/IField.h"
#include "pitchnote/figures/FigureBase.h"
#include "pitchnote/frames/FrameBase.h"
#include "pitchnote/frames/MarkerFrame.h"

#include <QGraphicsScene>
#include <QMouseEvent>
#include <QPainter>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace pitchnote::boards {

Board::Board(QWidget *parent)
    : QGraphicsView(parent)
    , _scene(new QGraphicsScene(this))
    , _root(new BoardRoot)
    , _wrapper(new Wrapper(_root))
    , _layer(new Layer(_wrapper))
    , _labelLayer(new LabelLayer(BLEED, _root))
    , _propertyPass(DeferredPass::Properties, [this] { propertyPass(); })
    , _layoutPass(DeferredPass::Layout, [this] { layoutPass(); })
    , _currentAction(MOVE_ACTION)
{
    setObjectName(QStringLiteral("board"));
    // Items move all the time; a spatial index would only cost on every drag step.
    _scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    _scene->addItem(_root);
    _labelLayer->setVisible(false);
    _labelLayer->setZValue(1);
    setScene(_scene);

    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setResizeAnchor(QGraphicsView::NoAnchor);
    // One rectangle per repaint: under a clip of several rectangles the raster engine blends
    // every picture span by span and hands larger ones to worker threads, which costs more than
    // repainting the few pixels between the pieces.
    setViewportUpdateMode(QGraphicsView::BoundingRectViewportUpdate);
    setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform
                   | QPainter::TextAntialiasing);
    setBackgroundBrush(Qt::NoBrush);
    // The field covers the whole board: no need to clear the viewport before each paint.
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(0, 0);
    BoardAccessible::install();
    _backdrop = std::make_unique<DragBackdrop>(*this, *_layer);
    _layer->setFrameHost(this);
    listenToLayer();
    _layer->commandInvoker().setChangeHandler(
        [this] { relay(events::BoardEvent::DOCUMENT_CHANGE); });
    _playback = std::make_unique<BoardPlayback>(*this);
}

Board::~Board()
{
    _playback.reset();
    _layer->commandInvoker().setChangeHandler({});
    _pointerListener = nullptr;
    _backdrop->drop();
    // Items report to the board while they go; take them down before the board's parts.
    delete _root;
    _root = nullptr;
}

void Board::listenToLayer()
{
    using events::BoardEvent;
    using events::FrameEvent;
    // Anything that changes the board while a drag runs makes its still pictures stale; the
    // drag's next step takes new ones.
    for (const QString &type :
         { FrameEvent::FRAME_ADDED, FrameEvent::FRAME_REMOVED, FrameEvent::PROPERTY_CHANGE,
           FrameEvent::SET_PROPERTIES, FrameEvent::TEAM_MEMBER_CHANGE,
           FrameEvent::MEMBER_NAME_CHANGE, events::LayerEvent::FRAME_CHANGE }) {
        addEventListener(type, [this](events::Event &) { dropDragged(); });
    }
    addEventListener(events::LayerEvent::FRAME_CHANGE,
                     [this](events::Event &) { relay(BoardEvent::FRAME_CHANGE); });
    addEventListener(FrameEvent::SET_PROPERTIES,
                     [this](events::Event &) { relay(BoardEvent::SET_PROPERTIES); });
    addEventListener(FrameEvent::TEAM_MEMBER_CHANGE,
                     [this](events::Event &) { relay(BoardEvent::TEAM_MEMBER_CHANGE); });
    addEventListener(FrameEvent::MEMBER_NAME_CHANGE,
                     [this](events::Event &) { relay(BoardEvent::MEMBER_NAME_CHANGE); });
    FrameLayer *markers = _layer->frameLayer(MARKER_LAYER);
    connect(markers, &FrameLayer::frameAdded, this, [this](frames::FrameBase *frame) {
        if (dynamic_cast<frames::MarkerFrame *>(frame))
            relay(BoardEvent::MARKER_ADD);
    });
    connect(markers, &FrameLayer::frameRemoved, this, [this](frames::FrameBase *frame) {
        if (dynamic_cast<frames::MarkerFrame *>(frame))
            relay(BoardEvent::MARKER_REMOVE);
    });
}

void Board::relay(const QString &type)
{
    if (!_announcing)
        return;
    events::BoardEvent event(type);
    dispatchEvent(event);
}

// An unknown name, or a field the layer does not deliver, returns before any member changes.
// Otherwise the field is switched at once, but layout and size take effect only when the passes
// run.
void Board::changeField(const QString &name, const QString &layout, const QString &size)
{
    // Every operation sees each item in its own layer.
    dropDragged();
    // Only the registry's names are fields; anything else leaves the board as it is.
    if (!FieldLayer::isFieldName(name))
        return;
    fields::IField *field = _layer->changeField(name);
    if (!field)
        return;
    _field = field;
    _fieldName = name;
    // Forces both halves of propertyPass, since a new field must be set up even if its layout and
    // size equal the wanted ones. The flag stays up until layoutPass has announced the field.
    _fieldChange = true;
    setFieldLayout(layout);
    setFieldSize(size);
    _labelLayer->setColor(field->labelColor());
}

void Board::setFieldLayout(const QString &layout)
{
    _fieldLayout = layout;
    _propertyPass.request();
    relay(events::BoardEvent::DOCUMENT_CHANGE);
}

void Board::setFieldSize(const QString &size)
{
    _fieldSize = size;
    _propertyPass.request();
    relay(events::BoardEvent::DOCUMENT_CHANGE);
}

void Board::setDisplayMaxWidth(int width)
{
    if (_displayMaxWidth == width)
        return;
    _displayMaxWidth = width;
    _propertyPass.request();
    // New limits must re-scale the board even when the field stays as it is.
    _layoutPass.request();
}

void Board::setDisplayMaxHeight(int height)
{
    if (_displayMaxHeight == height)
        return;
    _displayMaxHeight = height;
    _propertyPass.request();
    _layoutPass.request();
}

void Board::setFontFamily(const QString &family)
{
    dropDragged();
    _layer->setFontFamily(family);
}

QString Board::fontFamily() const
{
    return _layer->fontFamily();
}

// Takes the bleed off both sides: a board 806 wide gives 806 - 2 * 3 = 800. The width is cut to
// whole units first, and it is still 0 before the first effective property pass.
int Board::imageWidth() const
{
    return int(_width) - 2 * _bleed;
}

int Board::imageHeight() const
{
    return int(_height) - 2 * _bleed;
}

// Applies only what differs from the field's own state, unless a new field forces everything.
// Without a difference it ends early and requests no layout pass, which is why the display limit
// setters request one themselves.
void Board::propertyPass()
{
    dropDragged();
    if (!_field)
        return;
    bool changed = false;
    if (_fieldChange || _fieldLayout != _field->boardLayout()) {
        _field->setBoardLayout(_fieldLayout);
        // Read after setBoardLayout, so that the rotation belongs to the layout the field has just
        // been given.
        _rotation = _field->boardRotation();
        _wrapper->setRotation(_rotation);
        changed = true;
    }
    if (_fieldChange || _fieldSize != _field->size()) {
        _field->setSize(_fieldSize);
        _wrapper->setSize(_field->displayWidth(), _field->displayHeight());
        _layer->setPos(_field->offsetLeft(), _field->offsetTop());
        changed = true;
    }
    if (!changed)
        return;
    // These are the unturned sides. With a 600 by 400 window, a turn of 90 degrees puts the box at
    // x from -400 to 0, so it moves right by 400; a turn of 270 puts it at y from -600 to 0, so it
    // moves down by 600.
    const double windowWidth = _wrapper->width();
    const double windowHeight = _wrapper->height();
    // After turning, the wrapper's box still starts at the board's top-left corner.
    if (_rotation == 90)
        _wrapper->setPos(windowHeight, 0);
    else if (_rotation == 270)
        _wrapper->setPos(0, windowWidth);
    else
        _wrapper->setPos(0, 0);
    // A quarter turn swaps the sides: the 600 by 400 window becomes a board 400 wide and 600 high.
    const bool turned = _rotation == 90 || _rotation == 270;
    _width = turned ? windowHeight : windowWidth;
    _height = turned ? windowWidth : windowHeight;
    _labelLayer->setBox(_width, _height);
    _displayLayout = _field->displayLayout();
    // Items and documents get the layout and size in force, never a name the field refused.
    _fieldLayout = _field->boardLayout();
    _fieldSize = _field->size();
    _layoutPass.request();
}

void Board::layoutPass()
{
    dropDragged();
    const double w = _width;
    const double h = _height;
    if (w == 0 || h == 0 || !_field)
        return;
    _root->setSize(w, h);
    _scene->setSceneRect(0, 0, w, h);

    const BoardScale scale(_displayMaxWidth, _displayMaxHeight, w, h, _field->width(),
                           _field->height(), _displayLayout == QLatin1String("portrait"));
    const double s = scale.board();
    _boardScale = s;
    Util::setBoardScale(s);
    setTransform(QTransform::fromScale(s, s));
    setFixedSize(int(std::lround(w * s)), int(std::lround(h * s)));
    _frameScale = scale.frame();
    _layer->setFrameValue(_frameScale, _fieldLayout);
    // Every load comes here too: it shows its field afresh.
    _picturesToDraw = true;

    if (_fieldChange) {
        _fieldChange = false;
        relay(events::BoardEvent::FIELD_UPDATE);
    }
}

// Items take the mouse only in the move action. In the others a press is left for mousePressEvent,
// which adds an item. There is no early return for an unchanged action, because setData and
// setTeamData call this to apply the current mode to loaded items.
void Board::changeAction(const QString &action)
{
    dropDragged();
    _currentAction = action;
    _layer->setFrameMouseEnabled(action == MOVE_ACTION);
    _layer->changeFrame(nullptr);
    relay(events::BoardEvent::ACTION_CHANGE);
}

frames::IFrame *Board::selectedFrame() const
{
    return _layer->selectedFrame();
}

void Board::setSelectedFrame(frames::IFrame *frame)
{
    dropDragged();
    _layer->changeFrame(frame, false, false);
    relay(events::BoardEvent::SET_PROPERTIES);
}

void Board::removeFrame(frames::IFrame *frame)
{
    finishGesture();
    if (frame)
        _layer->removeFrame(frame);
}

void Board::reset()
{
    finishGesture();
    // No step may name an item that removeAll frees.
    _steps = PlaySteps();
    _shareFields = {};
    _layer->removeAll();
    showSteps(PlaySteps());
}

void Board::clear()
{
    finishGesture();
    _layer->removeAllFree();
}

void Board::chooseFrame(frames::IFrame *frame)
{
    finishGesture();
    dropDragged();
    _layer->changeFrame(frame);
}

void Board::undo()
{
    // The history's last step is the coach's own, not a landing of the play.
    if (_playback)
        _playback->stop();
    finishGesture();
    const commands::CommandInvoker &history = _layer->commandInvoker();
    const int redoable = history.redoCount();
    _layer->undo();
    if (history.redoCount() > redoable)
        relay(events::BoardEvent::STEP_UNDONE);
}

void Board::redo()
{
    // The history's last step is the coach's own, not a landing of the play.
    if (_playback)
        _playback->stop();
    finishGesture();
    const commands::CommandInvoker &history = _layer->commandInvoker();
    const int redoable = history.redoCount();
    _layer->redo();
    if (history.redoCount() < redoable)
        relay(events::BoardEvent::STEP_REDONE);
}

void Board::changeVisible(const QString &name, bool visible)
{
    dropDragged();
    _layer->changeVisible(name, visible);
}

void Board::changeLayerEvent(const QString &name, bool enabled)
{
    dropDragged();
    _layer->changeEvent(name, enabled);
}

QList<frames::MarkerFrame *> Board::getMarkerList(const QString &team)
{
    return _layer->getMarkerList(team);
}

void Board::turnMarker(const QString &team)
{
    finishGesture();
    if (_field)
        _layer->turnMarker(team, _field->width(), _field->height());
}

void Board::removeTeam(const QString &team)
{
    finishGesture();
    _layer->removeTeam(team);
}

void Board::swapMarker(frames::MarkerFrame *marker, int direction)
{
    finishGesture();
    _layer->swapMarker(marker, direction);
    relay(events::BoardEvent::TEAM_MEMBER_CHANGE);
}

void Board::changeTeamColor(const QString &team, quint32 color)
{
    finishGesture();
    _layer->changeTeamColor(team, color);
    relay(events::BoardEvent::SET_PROPERTIES);
}

void Board::changeTeamNamePosition(const QString &team, int position)
{
    finishGesture();
    _layer->changeTeamNamePosition(team, position);
    relay(events::BoardEvent::SET_PROPERTIES);
}

std::unique_ptr<pugi::xml_document> Board::getData()
{
    return document(true);
}

std::unique_ptr<pugi::xml_document> Board::currentData()
{
    return document(false);
}

std::unique_ptr<pugi::xml_document> Board::document(bool commitPending)
{
    return playModel(commitPending).toDocument();
}

models::PlayModel Board::playModel(bool commitPending)
{
    const models::BoardModel shown = model(commitPending);
    models::PlayModel play(shown);
    play.setShareFields(_shareFields);
    play.setLoops(_steps.loops());
    play.setSpeed(_steps.speed());
    std::vector<models::PlayModel::Step> &steps = play.steps();
    steps.clear();
    const QSize picture = fieldExtent().toSize();
    for (int index = 0; index < stepCount(); ++index) {
        const PlaySteps::Step &step = _steps.steps()[size_t(index)];
        steps.push_back(
            { step.hold, step.move,
              index == currentStep() ? shown.items() : _layer->valuesOf(step.items, picture) });
    }
    // A board of one step is the board as ever: its items match nothing.
    if (steps.size() == 1) {
        for (models::ItemValue &item : steps.front().items)
            item.key = 0;
    }
    return play;
}

PlaySteps Board::shownSteps() const
{
    PlaySteps steps = _steps;
    steps.takeShown(*_layer);
    return steps;
}

void Board::showSteps(const PlaySteps &steps)
{
    _steps = steps;
    _steps.show(*_layer);
    relay(events::BoardEvent::PLAY_STEP_CHANGE);
}

void Board::changeSteps(const std::function<bool(PlaySteps &)> &change)
{
    finishGesture();
    // A pending edit of the selection becomes its own step before the steps change.
    _layer->changeFrame(nullptr);
    auto command = std::make_unique<ReplaceCommand>(*this);
    PlaySteps steps = shownSteps();
    if (!change(steps))
        return;
    _layer->takeAllOut();
    showSteps(steps);
    changeAction(_currentAction);
    _layer->commandInvoker().invoke(std::move(command));
}

void Board::addStep()
{
    changeSteps([this](PlaySteps &steps) {
        if (steps.count() >= models::PlayModel::MAX_STEPS)
            return false;
        // Made from the values, the copies keep the keys: they are the same items.
        const std::vector<models::ItemValue> values
            = _layer->itemValues(fieldExtent().toSize(), false);
        PlaySteps::Step copy { steps.currentStep().hold, steps.currentStep().move, {} };
        _layer->takeAllOut();
        _layer->createItems(values);
        copy.items = PlaySteps::shownItems(*_layer);
        const int next = steps.current() + 1;
        steps.steps().insert(steps.steps().begin() + next, std::move(copy));
        steps.setCurrent(next);
        return true;
    });
}

void Board::removeStep()
{
    changeSteps([](PlaySteps &steps) {
        if (steps.count() < 2)
            return false;
        const int removed = steps.current();
        steps.steps().erase(steps.steps().begin() + removed);
        steps.setCurrent(removed);
        return true;
    });
}

void Board::moveStepEarlier()
{
    changeSteps([](PlaySteps &steps) {
        const int step = steps.current();
        if (step == 0)
            return false;
        std::swap(steps.steps()[size_t(step)], steps.steps()[size_t(step - 1)]);
        steps.setCurrent(step - 1);
        return true;
    });
}

void Board::moveStepLater()
{
    changeSteps([](PlaySteps &steps) {
        const int step = steps.current();
        if (step + 1 >= steps.count())
            return false;
        std::swap(steps.steps()[size_t(step)], steps.steps()[size_t(step + 1)]);
        steps.setCurrent(step + 1);
        return true;
    });
}

void Board::goToStep(int step)
{
    changeSteps([step](PlaySteps &steps) {
        if (step < 0 || step >= steps.count() || step == steps.current())
            return false;
        steps.setCurrent(step);
        return true;
    });
}

void Board::previousStep()
{
    goToStep(currentStep() - 1);
}

void Board::nextStep()
{
    goToStep(currentStep() + 1);
}

void Board::setStepTimes(int step, double hold, double move)
{
    if (!std::isfinite(hold) || !std::isfinite(move))
        return;
    hold = std::clamp(hold, 0.0, motion::StepTiming::MAX_PHASE);
    move = std::clamp(move, 0.0, motion::StepTiming::MAX_PHASE);
    changeSteps([step, hold, move](PlaySteps &steps) {
        if (step < 0 || step >= steps.count())
            return false;
        PlaySteps::Step &times = steps.steps()[size_t(step)];
        if (times.hold == hold && times.move == move)
            return false;
        times.hold = hold;
        times.move = move;
        return true;
    });
}

void Board::setPlaySpeed(double speed)
{
    const auto &speeds = motion::StepTiming::SPEEDS;
    if (std::find(std::begin(speeds), std::end(speeds), speed) == std::end(speeds))
        return;
    changeSteps([speed](PlaySteps &steps) {
        if (steps.speed() == speed)
            return false;
        steps.setSpeed(speed);
        return true;
    });
}

void Board::setPlayLoops(bool loops)
{
    changeSteps([loops](PlaySteps &steps) {
        if (steps.loops() == loops)
            return false;
        steps.setLoops(loops);
        return true;
    });
}

void Board::showPlayItems(const PlaySteps::LayerItems &items)
{
    dropDragged();
    const bool announcing = std::exchange(_announcing, false);
    const QList<FrameLayer *> &layers = _layer->layerList();
    for (qsizetype index = 0; index < layers.size(); ++index) {
        FrameLayer *layer = layers[index];
        const QList<frames::FrameBase *> wanted = items.value(index);
        // What the layer shows and the phase keeps stays where it is: from a move to the next
        // hold only the movers change, a line of the next step shown since the move's middle
        // stays on.
        const QSet<frames::FrameBase *> kept(wanted.begin(), wanted.end());
        for (int at = layer->count() - 1; at >= 0; --at) {
            if (!kept.contains(layer->frameAt(at)))
                layer->removeFrameAt(at);
        }
        for (int at = 0; at < wanted.size(); ++at) {
            frames::FrameBase *frame = wanted[at];
            if (layer->frameAt(at) == frame)
                continue;
            // Shown out of the phase's order: it comes back in its place.
            if (layer->indexOf(frame) >= 0)
                layer->removeFrameAt(layer->indexOf(frame));
            layer->addFrameAt(frame, at);
        }
    }
    _announcing = announcing;
}

PlaySteps Board::stepsOf(const models::PlayModel &play)
{
    // Keys the play brings stay its items' own; items made without one take keys above them.
    for (const models::PlayModel::Step &step : play.steps()) {
        for (const models::ItemValue &item : step.items)
            _layer->reserveKeys(item.key);
    }
    // A hostile play cannot stall the board by spreading its items over many steps: all of
    // them together make at most as many items as one board holds.
    int room = Layer::MAX_ITEMS;
    std::vector<PlaySteps::Step> steps;
    for (const models::PlayModel::Step &step : play.steps()) {
        const auto end = step.items.begin() + std::min<qsizetype>(room, step.items.size());
        for (const frames::FrameBase *made : _layer->createItems({ step.items.begin(), end }))
            room -= made ? 1 : 0;
        steps.push_back({ step.hold, step.move, PlaySteps::shownItems(*_layer) });
        _layer->takeAllOut();
    }
    PlaySteps made(std::move(steps));
    made.setLoops(play.loops());
    made.setSpeed(play.speed());
    return made;
}

models::BoardModel Board::model(bool commitPending)
{
    // A document is the board as its steps are, never a moment of a play.
    if (_playback)
        _playback->standAside();
    dropDragged();
    // A field, layout or size just asked for is in force only after the property pass.
    validateNow();
    models::BoardModel made({ _fieldName, _field ? _field->boardLayout() : QString(),
                              _field ? _field->size() : QString() });
    made.items() = _layer->itemValues(fieldExtent().toSize(), commitPending);
    return made;
}

models::BoardModel::Field Board::shownField() const
{
    // Asked for but not yet in force: what the property pass will make of it.
    const bool knownLayout = fields::FieldGeometry::rotationOf(_fieldLayout).has_value();
    const bool knownSize = fields::FieldGeometry::sizes().contains(_fieldSize);
    return { _fieldName, knownLayout ? _fieldLayout : (_field ? _field->boardLayout() : QString()),
             knownSize ? _fieldSize : (_field ? _field->size() : QString()) };
}

void Board::setData(const pugi::xml_document &document)
{
    // Anything but a board document leaves the board as it is.
    if (!DocumentText::isBoardDocument(document))
        return;
    setPlay(models::PlayModel::fromDocument(document, shownField()));
}

void Board::setPlay(const models::PlayModel &play)
{
    finishGesture();
    showModelField(play.board(0));
    _steps = PlaySteps();
    _shareFields = play.shareFields();
    _layer->removeAll();
    showSteps(stepsOf(play));
    changeAction(_currentAction);
}

std::vector<frames::FrameBase *> Board::setModel(const models::BoardModel &model)
{
    finishGesture();
    showModelField(model);
    _steps = PlaySteps();
    std::vector<frames::FrameBase *> made = _layer->setItems(model.items());
    relay(events::BoardEvent::PLAY_STEP_CHANGE);
    changeAction(_currentAction);
    return made;
}

void Board::importData(const pugi::xml_document &document)
{
    if (!DocumentText::isBoardDocument(document))
        return;
    finishGesture();
    const models::PlayModel play = models::PlayModel::fromDocument(document, shownField());
    // A pending edit of the selection becomes its own step before the board goes.
    _layer->changeFrame(nullptr);
    // The board before stays parked in the step, so the steps before it still find their items.
    auto command = std::make_unique<ReplaceCommand>(*this);
    _layer->takeAllOut();
    _shareFields = play.shareFields();
    showModelField(play.board(0));
    showSteps(stepsOf(play));
    changeAction(_currentAction);
    _layer->commandInvoker().invoke(std::move(command));
}

void Board::setShareFields(const models::ShareFields &fields)
{
    if (fields == _shareFields)
        return;
    _shareFields = fields;
    relay(events::BoardEvent::DOCUMENT_CHANGE);
}

void Board::showModelField(const models::BoardModel &model)
{
    const models::BoardModel::Field &field = model.field();
    changeField(field.name, field.layout, field.size);
}

std::unique_ptr<pugi::xml_document> Board::getTeamData(const QString &team)
{
    dropDragged();
    return models::BoardModel::itemsDocument(_layer->teamValues(team));
}

void Board::setTeamData(const pugi::xml_document &document, const QString &team)
{
    if (!DocumentText::isBoardDocument(document))
        return;
    finishGesture();
    pugi::xml_document working;
    working.reset(document);
    StoredForm::toWorking(working);
    _layer->setTeamData(working, team);
    changeAction(_currentAction);
}

QImage Board::getBitmapData(int width, int height, double scale, const QString &boardNumber)
{
    if (width <= 0 || height <= 0 || scale <= 0)
        return {};
    if (_playback)
        _playback->standAside();
    dropDragged();
    QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);

    _labelLayer->setVisible(true);
    _labelLayer->setScale(1 / scale);
    _labelLayer->setBoardId(boardNumber);
    _layer->backupFreeLayer();
    validateNow();

    QPainter painter(&picture);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform
                           | QPainter::TextAntialiasing);
    const QRectF source(0, 0, _width, _height);
    const QRectF target(-_bleed * scale, -_bleed * scale, _width * scale, _height * scale);
    _scene->render(&painter, target, source, Qt::IgnoreAspectRatio);
    painter.end();

    _layer->restoreFreeLayer();
    _labelLayer->setVisible(false);
    // The field lets go of its picture at the export's scale now, not at the next turn.
    validateNow();
    return picture;
}

void Board::validateNow()
{
    DeferredPass::validateNow();
}

QGraphicsObject *Board::wrapper() const
{
    return _wrapper;
}

// There is one listener at a time, and a new one replaces the old without a pointerUp. The step
// count restarts with each gesture.
void Board::listenToPointer(frames::PointerListener *listener)
{
    _pointerListener = listener;
    _dragSteps = 0;
}

// A late call from a listener that has already been replaced must not end the current gesture.
void Board::stopListening(frames::PointerListener *listener)
{
    if (_pointerListener != listener)
        return;
    _pointerListener = nullptr;
    dropDragged();
}

// The count goes up only when the listener is an item, nothing is lifted and the board is visible,
// as the increment stands last in the condition. A drop during the drag leaves the count alone, so
// the next step can lift again at once.
void Board::liftDragged()
{
    auto *frame = dynamic_cast<frames::FrameBase *>(_pointerListener);
    if (!frame || _backdrop->liftedFrame() || !isVisible()
        || ++_dragSteps < DragBackdrop::WORTH_STEPS)
        return;
    int items = 0;
    for (const FrameLayer *layer : _layer->layerList())
        items += layer->count();
    if (items >= DragBackdrop::WORTH_ITEMS)
        _backdrop->lift(frame);
}

void Board::dropDragged(DragBackdrop::Drop how)
{
    if (_backdrop && _backdrop->liftedFrame())
        _backdrop->drop(how);
}

void Board::paintEvent(QPaintEvent *event)
{
    if (std::exchange(_picturesToDraw, false)) {
        const double ratio = viewport()->devicePixelRatioF();
        const QTransform sceneToDevice = viewportTransform() * QTransform::fromScale(ratio, ratio);
        std::vector<graphics::DevicePicture::Job> jobs;
        for (const FrameLayer *layer : _layer->layerList()) {
            for (frames::FrameBase *frame : layer->frames()) {
                for (QGraphicsItem *child : frame->childItems()) {
                    auto *figure = dynamic_cast<figures::FigureBase *>(child);
                    if (!figure)
                        continue;
                    if (auto job = figure->pictureJob(sceneToDevice, renderHints()))
                        jobs.push_back(std::move(*job));
                }
            }
        }
        graphics::DevicePicture::prepare(std::move(jobs));
    }
    QGraphicsView::paintEvent(event);
}

void Board::drawBackground(QPainter *painter, const QRectF &rect)
{
    if (_backdrop->liftedFrame())
        _backdrop->paintBelow(painter, rect);
}

void Board::drawForeground(QPainter *painter, const QRectF &rect)
{
    if (_backdrop->liftedFrame())
        _backdrop->paintAbove(painter, rect);
}

QSizeF Board::windowSize() const
{
    return { _wrapper->width(), _wrapper->height() };
}

QPointF Board::layerShift() const
{
    return _layer->pos();
}

// Gives the wrapper's own coordinates, with its turn and shift undone.
QPointF Board::sceneToWindow(const QPointF &scenePos) const
{
    return _wrapper->mapFromScene(scenePos);
}

// Without a field the result is an invalid QSizeF, whose width and height are both -1.
QSizeF Board::fieldExtent() const
{
    return _field ? QSizeF(_field->width(), _field->height()) : QSizeF();
}

// Rounds as layoutPass does, so the hint equals the fixed size.
QSize Board::sizeHint() const
{
    return { int(std::lround(_width * _boardScale)), int(std::lround(_height * _boardScale)) };
}

events::EventDispatcher *Board::eventParent() const
{
    return dispatcherAbove(static_cast<const QWidget *>(this));
}

namespace {

// Keeps the fraction of the pointer position, which QGraphicsView::mapToScene would lose by taking
// whole pixels. At a board scale of 0.5, pixel 100.5 is scene position 201.
QPointF scenePosition(const QGraphicsView &view, const QMouseEvent &event)
{
    return view.viewportTransform().inverted().map(event.position());
}

} // namespace

void Board::endLostGesture(const QPointF &scenePos)
{
    dropDragged();
    // The member is emptied before the call, so a stopListening from inside pointerUp finds
    // nothing left to end.
    if (frames::PointerListener *listener = std::exchange(_pointerListener, nullptr))
        listener->pointerUp(scenePos);
    // Left grabbing, the scene would hand this press to the old item.
    if (QGraphicsItem *grabber = _scene->mouseGrabberItem())
        grabber->ungrabMouse();
    _layer->releaseTouch();
}

void Board::finishGesture()
{
    // Editing happens in a step: whatever changes the board lands a play first.
    if (_playback)
        _playback->pause();
    if (_pointerListener)
        endLostGesture(_gesturePointer);
    dropDragged();
}

void Board::mousePressEvent(QMouseEvent *event)
{
    // A touch while a play shows stops it on a step, and does nothing else.
    if (_playback && _playback->state() != BoardPlayback::State::Still) {
        event->accept();
        _playback->pause();
        return;
    }
    // A new press while a gesture still runs means its release never arrived (a lost grab).
    if (_layer->touchHeld() || _pointerListener || _scene->mouseGrabberItem())
        endLostGesture(scenePosition(*this, *event));
    _gesturePointer = scenePosition(*this, *event);
    QGraphicsView::mousePressEvent(event);
    if (event->isAccepted() || event->button() != Qt::LeftButton || !_field)
        return;
    event->accept();
    // The pointer reached the board itself: no item took it.
    const QPointF point = _layer->mapFromScene(scenePosition(*this, *event));
    if (_currentAction == MOVE_ACTION) {
        _layer->changeFrame(nullptr);
        return;
    }
    _layer->setTouchPoint(point);
    _layer->addFrame(_currentAction);
}

void Board::mouseDoubleClickEvent(QMouseEvent *event)
{
    mousePressEvent(event);
}

void Board::mouseMoveEvent(QMouseEvent *event)
{
    if (_pointerListener) {
        auto *frame = dynamic_cast<frames::FrameBase *>(_pointerListener);
        const QPointF before = frame ? frame->pos() : QPointF();
        _gesturePointer = scenePosition(*this, *event);
        _pointerListener->pointerMove(_gesturePointer);
        if (frame && _pointerListener == frame && frame->pos() != before)
            liftDragged();
        event->accept();
        return;
    }
    QGraphicsView::mouseMoveEvent(event);
}

void Board::mouseReleaseEvent(QMouseEvent *event)
{
    frames::PointerListener *listener = std::exchange(_pointerListener, nullptr);
    // The last step has been shown: the board looks the same without the pictures.
    dropDragged(DragBackdrop::Drop::Unchanged);
    if (listener)
        listener->pointerUp(scenePosition(*this, *event));
    _layer->releaseTouch();
    QGraphicsView::mouseReleaseEvent(event);
}

} // namespace pitchnote::boards
