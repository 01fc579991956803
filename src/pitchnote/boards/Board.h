#pragma once

#include "pitchnote/DeferredPass.h"
#include "pitchnote/boards/BoardNames.h"
#include "pitchnote/boards/DragBackdrop.h"
#include "pitchnote/boards/PlaySteps.h"
#include "pitchnote/events/EventDispatcher.h"
#include "pitchnote/frames/FrameHost.h"
#include "pitchnote/frames/PointerListener.h"
#include "pitchnote/models/BoardModel.h"
#include "pitchnote/models/PlayModel.h"

#include <QGraphicsView>
#include <QImage>
#include <QPointF>
#include <QString>

#include <pugixml.hpp>

#include <functional>
#include <memory>

class QGraphicsObject;

namespace pitchnote::fields {
class IField;
}

namespace pitchnote::frames {
class FrameBase;
class IFrame;
class MarkerFrame;
} // namespace pitchnote::frames

namespace pitchnote::boards {

class BoardPlayback;
class BoardRoot;
class LabelLayer;
class Layer;
class Wrapper;

// The coaching board: the field and the items in a turned, scaled box, the current action,
// and the relay of item and layer announcements to the panels.
class Board : public QGraphicsView,
              public BoardNames,
              public events::EventDispatcher,
              public frames::FrameHost
{
    Q_OBJECT

public:
    static constexpr int BLEED = 3;

    explicit Board(QWidget *parent = nullptr);
    ~Board() override;

    // Field and display
    void changeField(const QString &name, const QString &layout, const QString &size);
    QString fieldName() const { return _fieldName; }
    QString fieldLayout() const { return _fieldLayout; }
    void setFieldLayout(const QString &layout);
    QString fieldSize() const { return _fieldSize; }
    void setFieldSize(const QString &size);
    QString displayLayout() const { return _displayLayout; }
    void setDisplayMaxWidth(int width);
    void setDisplayMaxHeight(int height);
    int displayMaxWidth() const { return _displayMaxWidth; }
    int displayMaxHeight() const { return _displayMaxHeight; }
    void setFontFamily(const QString &family);
    QString fontFamily() const;
    int imageWidth() const;
    int imageHeight() const;
    fields::IField *field() const { return _field; }

    // The board's own unscaled size and the scales of the last layout pass.
    double boardWidth() const { return _width; }
    double boardHeight() const { return _height; }
    double boardScale() const { return _boardScale; }
    double frameScale() const { return _frameScale; }
    int rotation() const { return _rotation; }

    // Actions and selection
    void changeAction(const QString &action);
    QString currentAction() const { return _currentAction; }
    frames::IFrame *selectedFrame() const;
    void setSelectedFrame(frames::IFrame *frame);
    // Selects an item as a tap on it does, announced, so the panels follow (assistive tools).
    void chooseFrame(frames::IFrame *frame);

    // Editing
    void removeFrame(frames::IFrame *frame) override;
    void reset();
    void clear();
    void undo();
    void redo();
    void changeVisible(const QString &name, bool visible);
    // Lets a layer take touches or not (the name keeps clear of QWidget::changeEvent).
    void changeLayerEvent(const QString &name, bool enabled);

    // Teams
    QList<frames::MarkerFrame *> getMarkerList(const QString &team);
    void turnMarker(const QString &team);
    void removeTeam(const QString &team);
    void swapMarker(frames::MarkerFrame *marker, int direction);
    void changeTeamColor(const QString &team, quint32 color);
    void changeTeamNamePosition(const QString &team, int position);

    // Steps of a play, counted from 0. Each operation is one step of the history; one that
    // cannot be done (a step out of range, the last step removed, more than MAX_STEPS) does
    // nothing. Every step operation, undone or redone, and every load announces
    // BoardEvent::PLAY_STEP_CHANGE.
    int stepCount() const { return _steps.count(); }
    int currentStep() const { return _steps.current(); }
    // Copies the current step as the next one and goes there: the copies are the same items
    // (they keep the keys every item gets when it is made).
    void addStep();
    // Removes the current step; the one after it, or the new last one, is shown.
    void removeStep();
    void moveStepEarlier();
    void moveStepLater();
    void goToStep(int step);
    void previousStep();
    void nextStep();
    // Seconds, each within 0 and StepTiming::MAX_PHASE.
    void setStepTimes(int step, double hold, double move);
    // How the play plays, kept in its document; each change is one step of the history. A speed
    // that is not one of StepTiming::SPEEDS does nothing.
    void setPlaySpeed(double speed);
    void setPlayLoops(bool loops);
    // Every step's times, the speed and the looping.
    motion::StepTiming stepTiming() const { return _steps.timing(); }
    // The play shown on the board itself.
    BoardPlayback &playback() const { return *_playback; }
    // What a play shows between its steps: the layers hold exactly these items, outside the
    // steps and the history, and the panels hear nothing of it (BoardPlayback).
    void showPlayItems(const PlaySteps::LayerItems &items);
    // The whole play as a value: every step's items, the current one's as model gives them.
    models::PlayModel playModel(bool commitPending = true);
    // The steps with the current one's items as the layers show them, and the board showing
    // steps (its layers empty before): what a replacement of the board keeps and brings back.
    PlaySteps shownSteps() const;
    void showSteps(const PlaySteps &steps);

    // Documents hold the whole play and leave in the stored form; a board of one step writes a
    // board document. setData and importData show the first step; they and setTeamData take
    // either form. A document whose root is not "data" changes nothing.
    std::unique_ptr<pugi::xml_document> getData();
    // The same document with the selection's pending edit left pending and out of the history
    // (a created item is written as it shows; one not yet created is left out): for writes
    // the coach did not ask for, which must not change what the coach is doing.
    std::unique_ptr<pugi::xml_document> currentData();
    // Replaces the board and empties the history (a slot file).
    void setData(const pugi::xml_document &document);
    // Replaces the board, field included, as one step of the history (a shared board).
    void importData(const pugi::xml_document &document);
    std::unique_ptr<pugi::xml_document> getTeamData(const QString &team);
    void setTeamData(const pugi::xml_document &document, const QString &team);

    // The title, comment and number of the board's last share, kept in its document. Not an edit
    // of the board: no step of the history, though the document changes.
    const models::ShareFields &shareFields() const { return _shareFields; }
    void setShareFields(const models::ShareFields &fields);

    // The step shown as a plain value (the field in force and every item), and a board of one
    // step made from one.
    models::BoardModel model(bool commitPending = true);
    // Gives the items made, one for each of the model's items, null where none was.
    std::vector<frames::FrameBase *> setModel(const models::BoardModel &model);
    // The field in force, as a document without its own keeps it.
    models::BoardModel::Field shownField() const;
    QImage getBitmapData(int width, int height, double scale, const QString &boardNumber);

    // Runs every pending property, layout and draw pass at once.
    void validateNow();

    Layer *layer() const { return _layer; }
    // The turned container that holds the layer stack: the visible window.
    QGraphicsObject *wrapper() const;
    // The board-number and credit overlay of pictures.
    LabelLayer *creditOverlay() const { return _labelLayer; }

    // What items ask of the board: moves and the release of a gesture, the visible window.
    void listenToPointer(frames::PointerListener *listener) override;
    void stopListening(frames::PointerListener *listener) override;
    QSizeF windowSize() const override;
    QPointF layerShift() const override;
    QPointF sceneToWindow(const QPointF &scenePos) const override;
    QSizeF fieldExtent() const override;

    QSize sizeHint() const override;

    events::EventDispatcher *eventParent() const override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    // A quick second tap is a press like any other: it must place, select or drag.
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    // A paint after a load or a new scale first draws the shapes' pictures side by side.
    void paintEvent(QPaintEvent *event) override;
    // While an item is dragged: the still pictures of everything else (DragBackdrop).
    void drawBackground(QPainter *painter, const QRectF &rect) override;
    void drawForeground(QPainter *painter, const QRectF &rect) override;

private:
    std::unique_ptr<pugi::xml_document> document(bool commitPending);
    // Ends a gesture whose release never came: its listener, the scene's grab, the held touch.
    void endLostGesture(const QPointF &scenePos);
    // A gesture still running when an operation changes the items or the history (a key while
    // the button is held) ends first, as its release would where the pointer last was: what it
    // did so far is its own step, springs back or vanishes by the gesture's own rules.
    void finishGesture();
    // A drag repaints only the dragged item over still pictures of the rest, whatever the number
    // of items; the pictures are planned at the drag's third step and dropped by any change.
    void liftDragged();
    void dropDragged(DragBackdrop::Drop how = DragBackdrop::Drop::Changed);
    void propertyPass();
    void layoutPass();
    void relay(const QString &type);
    // Shows the field, layout and size a working-form document names (the current field when it
    // names none).
    void showModelField(const models::BoardModel &model);
    void listenToLayer();
    // A step operation as one step of the history: the change gets the steps as shown and says
    // whether it changed anything; it may take the items off the layers and make new ones.
    void changeSteps(const std::function<bool(PlaySteps &)> &change);
    // The board made from a play, its history emptied, on the first step.
    void setPlay(const models::PlayModel &play);
    // The play's items made, one set for each step, all of them parked: the steps that show it.
    PlaySteps stepsOf(const models::PlayModel &play);

    QGraphicsScene *_scene;
    BoardRoot *_root;
    Wrapper *_wrapper;
    Layer *_layer;
    LabelLayer *_labelLayer;
    std::unique_ptr<DragBackdrop> _backdrop;
    int _dragSteps = 0;
    // A load or a layout pass left the shapes without pictures for the screen.
    bool _picturesToDraw = false;
    DeferredPass _propertyPass;
    DeferredPass _layoutPass;

    QString _currentAction;
    fields::IField *_field = nullptr;
    QString _fieldName;
    QString _fieldLayout;
    QString _fieldSize;
    QString _displayLayout;
    int _displayMaxWidth = 0;
    int _displayMaxHeight = 0;
    int _bleed = BLEED;
    bool _fieldChange = false;

    double _width = 0;
    double _height = 0;
    int _rotation = 0;
    double _boardScale = 1;
    double _frameScale = 1;

    PlaySteps _steps;
    models::ShareFields _shareFields;

    frames::PointerListener *_pointerListener = nullptr;
    // Where the running gesture's pointer last was, in scene coordinates.
    QPointF _gesturePointer;
    // Off while a play changes what the layers show.
    bool _announcing = true;
    std::unique_ptr<BoardPlayback> _playback;
};

} // namespace pitchnote::boards
