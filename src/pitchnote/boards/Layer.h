#pragma once

#include "pitchnote/boards/Container.h"
#include "pitchnote/boards/PlaySteps.h"
#include "pitchnote/commands/CommandInvoker.h"
#include "pitchnote/events/EventDispatcher.h"
#include "pitchnote/models/BoardModel.h"

#include <QList>
#include <QPointF>
#include <QSize>

#include <pugixml.hpp>

#include <algorithm>
#include <memory>

class QGraphicsPixmapItem;

namespace pitchnote::fields {
class IField;
}
namespace pitchnote::frames {
class FigureFrameBase;
class FrameBase;
class FrameHost;
class IFrame;
class MarkerFrame;
} // namespace pitchnote::frames

namespace pitchnote::boards {

class FieldLayer;
class FrameLayer;
class FreeLayer;

// The board's working surface in field units: the field at the bottom, the item layers above it,
// the single selection, touch enabling, and the history fed from the items' announcements.
class Layer : public Container, public events::EventDispatcher
{
    Q_OBJECT

public:
    // A document brings at most this many items; no board a coach draws comes near it, and a
    // hostile one cannot stall the board for minutes.
    static constexpr int MAX_ITEMS = models::BoardModel::MAX_ITEMS;

    explicit Layer(QGraphicsItem *parent = nullptr);
    ~Layer() override;

    // The board that items ask for the pointer and the visible window.
    void setFrameHost(frames::FrameHost *host) { _frameHost = host; }

    // Items
    void setTouchPoint(const QPointF &point) { _touchPoint = point; }
    void addFrame(const QString &action);
    void removeFrame(frames::IFrame *frame);
    void removeAll();
    // Every item out of its layer, announced, and kept in the store; nothing selected.
    void takeAllOut();
    void removeAllFree();
    void undo();
    void redo();

    // Selection and touches
    void changeFrame(frames::IFrame *frame, bool skipCommit = false, bool announce = true);
    frames::IFrame *selectedFrame() const { return _selectedFrame; }
    void setFrameMouseEnabled(bool enabled);
    bool frameMouseEnabled() const { return _frameMouseEnabled; }
    void changeVisible(const QString &name, bool visible);
    void changeEvent(const QString &name, bool enabled);
    // While a gesture runs no other item takes touches; the release gives them back.
    void holdTouch() { _touchHeld = true; }
    void releaseTouch() { _touchHeld = false; }
    bool touchHeld() const { return _touchHeld; }

    // Values pushed to every item
    void setFrameValue(double scale, const QString &layout);
    void setFontFamily(const QString &family);
    QString fontFamily() const { return _fontFamily; }
    fields::IField *changeField(const QString &name);
    fields::IField *currentField() const;

    // Teams
    QList<frames::MarkerFrame *> getMarkerList(const QString &team);
    void swapMarker(frames::MarkerFrame *marker, int direction);
    void removeTeam(const QString &team);
    void turnMarker(const QString &team, double width, double height);
    void changeTeamColor(const QString &team, quint32 color);
    void changeTeamNamePosition(const QString &team, int position);

    // The board's items as plain values, in stacking order, with the free drawing as one
    // picture of that size (none when empty). The selection's pending edit is committed first
    // unless commitPending is false.
    std::vector<models::ItemValue> itemValues(const QSize &pictureSize, bool commitPending);
    // The same of a step's items off the layers (a step not shown).
    std::vector<models::ItemValue> valuesOf(const PlaySteps::LayerItems &items,
                                            const QSize &pictureSize) const;
    // Replaces every item by the values, without touching the history.
    std::vector<frames::FrameBase *> setItems(const std::vector<models::ItemValue> &items);
    // The values' items on top of their layers, without touching the history: one for each
    // value, null where none was made.
    std::vector<frames::FrameBase *> createItems(const std::vector<models::ItemValue> &items);
    std::vector<models::ItemValue> teamValues(const QString &team) const;
    // Items made from now on take keys above this one (keys a play brings).
    void reserveKeys(int highest) { _lastKey = std::max(_lastKey, highest); }
    // The players of a board or team document in the working form join the team as one step.
    void setTeamData(const pugi::xml_document &document, const QString &team);

    // Around picture rendering
    void backupFreeLayer();
    void restoreFreeLayer();

    // Routes action and layer names alike to their item layer.
    FrameLayer *frameLayer(const QString &name) const;
    const QList<FrameLayer *> &layerList() const { return _layerList; }
    FieldLayer *fieldLayer() const { return _fieldLayer; }
    // The sublayer of marker labels and pointers (not the board's credit overlay).
    Container *labelSublayer() const { return _labelLayer; }
    Container *anchorLayer() const { return _anchorLayer; }
    Container *bitmapLayer() const { return _bitmapLayer; }
    commands::CommandInvoker &commandInvoker() { return _commandInvoker; }

    events::EventDispatcher *eventParent() const override;

private:
    frames::FrameBase *_createFrame(const QString &action);
    // The item of a value, on top of its layer; nothing when it cannot take it.
    frames::FrameBase *createFromValue(const models::ItemValue &value);
    // Hiding an item lets go of it, so no handle or pointer stays behind on empty grass.
    void dropIfHidden(const frames::FrameBase *frame);
    bool selectionLiesOn(const FrameLayer *layer) const;
    void _changeMouseEnabled(frames::IFrame *frame);
    // With a drawing tool, every item but the kept one refuses touches; a kept shape takes them
    // by its handles alone.
    void applyMouseEnabled(frames::FrameBase *item, const frames::IFrame *kept);
    // A pending number, name or text edit of the selected item becomes its own step first.
    void commitSelected();
    void record(std::unique_ptr<commands::ICommand> command,
                const frames::IFrame *origin = nullptr);
    // Gives an item every board-wide value it has not taken yet (items back from the history).
    void applyBoardValues(frames::FrameBase *frame);
    void giveFieldValue(frames::FrameBase *frame);
    // Every item made has a key, kept by undo and redo, so a step copied later matches it.
    void giveKey(frames::FrameBase *frame);
    QList<frames::MarkerFrame *> _removeTeam(const QString &team);
    QList<frames::MarkerFrame *> members(const QString &team) const;
    // The free layer as one picture of that size, as Base64; empty when it holds nothing.
    QByteArray freeDrawing(const QSize &size);
    static QByteArray drawingOf(const QList<frames::FrameBase *> &strokes, const QSize &size);
    static void appendValues(std::vector<models::ItemValue> &values,
                             const QList<frames::FrameBase *> &items);
    static void appendDrawing(std::vector<models::ItemValue> &values, const QByteArray &picture);
    void listenToItems();
    // Pictures leave the hover dim out.
    void showHover(bool shown);

    FieldLayer *_fieldLayer;
    FrameLayer *_fillLayer;
    FrameLayer *_markerLayer;
    Container *_labelLayer;
    FrameLayer *_lineLayer;
    FrameLayer *_textLayer;
    FreeLayer *_freeLayer;
    Container *_bitmapLayer;
    QGraphicsPixmapItem *_bitmap;
    Container *_anchorLayer;
    QList<FrameLayer *> _layerList;

    frames::FrameHost *_frameHost = nullptr;
    // Goes up with every change of scale, layout, font or field.
    int _boardValuesRound = 0;
    int _lastKey = 0;
    commands::CommandInvoker _commandInvoker;
    frames::IFrame *_selectedFrame = nullptr;
    bool _frameMouseEnabled = true;
    double _frameScale = 1;
    QString _frameLayout;
    QString _fontFamily;
    bool _freeLayerVisible = true;
    // The stored picture of the free drawing as last encoded or loaded: saving an unchanged
    // drawing again encodes nothing.
    struct FreeDrawingText
    {
        quint64 revision = 0;
        QSize size;
        QByteArray base64;
    };
    FreeDrawingText _freeDrawingText;
    bool _touchHeld = false;
    QPointF _touchPoint;
};

} // namespace pitchnote::boards
