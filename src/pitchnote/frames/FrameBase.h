#pragma once

#include "pitchnote/events/EventDispatcher.h"
#include "pitchnote/frames/IFrame.h"
#include "pitchnote/frames/PointerListener.h"
#include "pitchnote/frames/PropertyTable.h"
#include "pitchnote/models/ItemValue.h"

#include <QGraphicsObject>

#include <optional>

namespace pitchnote::frames {

class FrameHost;

// Base of every item: drags with the touch threshold and offset, the created flag, property
// snapshots for undo and the common XML element.
class FrameBase : public QGraphicsObject,
                  public events::EventDispatcher,
                  public IFrame,
                  public PointerListener
{
    Q_OBJECT

public:
    // A touch must travel further than this before a created item starts to move.
    static constexpr double MOVE_THRESHOLD = 10.0;
    static constexpr double HOVER_ALPHA = 0.5;

    explicit FrameBase(bool mouseReactive = true, QGraphicsItem *parent = nullptr);
    ~FrameBase() override;

    // Hooks for subclasses
    virtual void onAdded() { }
    virtual void onRemoved() { }
    virtual void onDragMove() { }
    virtual void onMove() { }
    virtual QPointF getTouchOffset(const QString &layout, bool wholeItem) const;
    // What the item keeps in other layers and what moves with it (a marker's label and pointer,
    // a shape's anchors).
    virtual QList<QGraphicsItem *> companions() const { return {}; }

    void setFrameValue(double scale, const QString &layout) override;
    // Both build the element once through writeProperties and writeData.
    XmlElement getProperties() const final;
    void setProperties(const pugi::xml_node &element) final;
    void setFontFamily(const QString &family) override;
    void changeFrame() override { }
    QString frameType() const override { return {}; }
    void setSelected(bool selected) override { _selected = selected; }
    bool selected() const override { return _selected; }
    // Whether the user asked to see the item; a hidden item cannot stay selected.
    virtual bool displayed() const { return true; }
    // A shape is reshaped by its handles, which take presses of their own.
    virtual bool hasHandles() const { return false; }
    // Both through the item's value and the one converter of elements.
    XmlElement getData() const final;
    bool setData(const pugi::xml_node &element) final;
    // Writes the item's document element into element, an empty "object": what getData gives,
    // without an element of its own to copy (saving a board writes straight into its document).
    void writeData(pugi::xml_node element) const;

    // The item as a plain value, and the item made from one: its place, handles, properties and
    // key. A value of another kind gives nothing (false).
    virtual models::ItemValue value() const;
    virtual bool setValue(const models::ItemValue &value);
    // Which item of a play it is in every step that holds it; 0 for none yet.
    int key() const { return _key; }
    void setKey(int key) { _key = key; }
    // The row of the item's kind; none for an item of no kind.
    const boards::ItemKinds::Kind *kind() const;

    // Fixed behaviour
    QPointF previousPoint() const final { return _previousPoint; }
    QPointF point() const final { return pos(); }
    void setPoint(double x, double y) final;
    bool created() const final { return _created; }
    ElementSnapshot previousProperties() const final { return _previousProperties; }
    QPointF offset() const { return _offset; }
    QString layout() const { return _layout; }

    // The hover dim is for the screen alone: a picture of the board turns it off while it draws.
    void setHoverShown(bool shown);
    // How much of the item shows, companions included, while a play fades it out or in.
    void setFade(double fade);

    void setMouseEnabled(bool enabled) override;
    bool mouseEnabled() const override { return _mouseEnabled; }
    // A locked item layer lets touches through to what lies beneath.
    void setLayerLocked(bool locked);
    QGraphicsObject *graphicsObject() override { return this; }

    // Told by the item layer that holds it.
    void notifyAdded();
    void notifyRemoved();
    // Taken out of its layer, the item stays its child while the history may bring it back:
    // hidden, and unheard (its announcements reach no one).
    void setParked(bool parked);
    bool parked() const { return _parked; }

    // The board that shows the item, given by the layer stack when it makes the item.
    void setHost(FrameHost *host) { _host = host; }
    FrameHost *host() const { return _host; }
    // Which round of board-wide values (scale, layout, font, field) the item last took.
    int boardValuesRound() const { return _boardValuesRound; }
    void setBoardValuesRound(int round) { _boardValuesRound = round; }

    events::EventDispatcher *eventParent() const override;

    void pointerMove(const QPointF &scenePos) override;
    void pointerUp(const QPointF &scenePos) override;

protected:
    // The values of the kind's fields, in their order, and the item set to them.
    virtual std::vector<QVariant> propertyValues() const { return {}; }
    virtual void applyPropertyValues(const std::vector<QVariant> &) { }
    void frameCreated();
    void setOffset();
    void setPreviousProperties();
    void changeProperty();
    void dispatchFrameEvent(const QString &type);
    // setProperty over an item's property table: an unknown or read-only key, or a value the
    // state already holds, does nothing; a change recorded at once first commits a pending edit
    // and becomes one history step; the row's announcements go out, created or not.
    template<typename State>
    void setTableProperty(const PropertyTable<State> &table, State &state, const QString &key,
                          const QVariant &value);

    // A gesture the item runs itself (its creation, an anchor drag): moves and the release reach
    // the two hooks below.
    void beginOwnGesture();
    virtual void ownGestureMove() { }
    virtual void ownGestureEnd() { }

    // Follows the pointer less the offset, with the span from the position to position + extent
    // (either side may be negative) held inside the visible window.
    void dragKeepingInside(const QSizeF &extent);

    // The pointer of the running gesture, in the item layer's and in the window's coordinates.
    QPointF pointerInLayer() const { return _pointerInLayer; }
    QPointF pointerInWindow() const { return _pointerInWindow; }

    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    enum class Gesture { None, Drag, Own };

    void listen(Gesture gesture);
    // Stops hearing the pointer: the gesture ends without a release.
    void endGesture();
    void applyTouch();
    void trackPointer(const QPointF &scenePos);
    // The pointer no longer rests on the item, though no hover leave may come (the item left
    // the scene, or moved without the pointer).
    void forgetHover();
    void applyHover();

    FrameHost *_host = nullptr;
    int _boardValuesRound = -1;
    bool _mouseReactive;
    bool _mouseEnabled = true;
    bool _layerLocked = false;
    bool _hovered = false;
    bool _hoverShown = true;
    double _fade = 1;
    bool _parked = false;
    int _key = 0;
    Gesture _gesture = Gesture::None;
    QPointF _offset;
    QPointF _previousPoint;
    std::optional<QPointF> _startPoint;
    bool _selected = false;
    bool _created = false;
    ElementSnapshot _previousProperties;
    QString _layout;
    QPointF _pointerInLayer;
    QPointF _pointerInWindow;
};

template<typename State>
void FrameBase::setTableProperty(const PropertyTable<State> &table, State &state,
                                 const QString &key, const QVariant &value)
{
    const typename PropertyTable<State>::Row *row = table.find(key);
    if (!row || !row->set || table.holds(state, *row, value))
        return;
    const bool record = created() && row->recording == PropertyRecording::AtOnce;
    if (record) {
        changeFrame();
        setPreviousProperties();
    }
    row->set(state, PropertyValue::convert(row->type, value));
    if (record)
        changeProperty();
    for (const QString &type : row->announcements)
        dispatchFrameEvent(type);
}

} // namespace pitchnote::frames
