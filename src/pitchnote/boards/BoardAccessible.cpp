/*
 * Presents the board to assistive tools as a list whose children are the items now shown, and
 * tells them what each step of the history changed. The child queries all read the same freshly
 * built item list, so their indexes agree with one another. Event handlers on the board compare a
 * stored snapshot of points and names with the present items, send an event for each difference
 * and collect words for it. A queued call then joins those words into one announcement, which
 * becomes the board's description.
 */
#include "pitchnote/boards/BoardAccessible.h"

#include "pitchnote/Lang.h"
#include "pitchnote/boards/Board.h"
#include "pitchnote/boards/FrameLayer.h"
#include "pitchnote/boards/ItemAccessible.h"
#include "pitchnote/boards/ItemWords.h"
#include "pitchnote/boards/Layer.h"
#include "pitchnote/events/BoardEvent.h"
#include "pitchnote/frames/FrameBase.h"

#include <QMetaObject>

namespace pitchnote::boards {

namespace {

// Qt asks with the class name of the object and then of its base classes, so the cast is made only
// for a Board or a class derived from it. Null lets Qt go on to its other factories.
QAccessibleInterface *boardFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String(Board::staticMetaObject.className()))
        return new BoardAccessible(static_cast<Board *>(object));
    return nullptr;
}

QString sentence(const QString &verb, const QString &words)
{
    return verb + Lang::text(": ", "：") + words;
}

} // namespace

BoardAccessible::BoardAccessible(Board *board)
    : QAccessibleWidget(board, QAccessible::List)
    , _self(std::make_shared<BoardAccessible *>(this))
{
    // The items already on the board are the starting point, so the first step heard tells only
    // its own changes.
    _seen = look();
    listen();
}

BoardAccessible::~BoardAccessible() = default;

void BoardAccessible::install()
{
    // The local static is initialised once, so calling this again does not register the factory a
    // second time.
    static const bool installed = [] {
        QAccessible::installFactory(boardFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

Board *BoardAccessible::board() const
{
    return static_cast<Board *>(widget());
}

void BoardAccessible::listen()
{
    // The handlers hold only a weak reference: once this interface is deleted the lock fails and
    // they do nothing, though they are still registered on the board.
    const std::weak_ptr<BoardAccessible *> self = _self;
    const auto on = [self](void (BoardAccessible::*handler)()) {
        return [self, handler](events::Event &) {
            if (const std::shared_ptr<BoardAccessible *> alive = self.lock())
                ((*alive)->*handler)();
        };
    };
    board()->addEventListener(events::BoardEvent::DOCUMENT_CHANGE,
                              on(&BoardAccessible::noticeStep));
    // Only the word is kept here. The announcement is queued, so the word is in place by then even
    // when this event comes after the document change.
    board()->addEventListener(events::BoardEvent::STEP_UNDONE, [self](events::Event &) {
        if (const std::shared_ptr<BoardAccessible *> alive = self.lock())
            (*alive)->_stepWord = Lang::stepUndone();
    });
    board()->addEventListener(events::BoardEvent::STEP_REDONE, [self](events::Event &) {
        if (const std::shared_ptr<BoardAccessible *> alive = self.lock())
            (*alive)->_stepWord = Lang::stepRedone();
    });
}

QString BoardAccessible::text(QAccessible::Text type) const
{
    if (type == QAccessible::Description)
        return _announcement;
    return QAccessibleWidget::text(type);
}

// Layer by layer and, within a layer, in the order of its frames. Hidden layers, items not yet
// created, parked items and hidden items are left out, so an index holds only until one of these
// changes.
QList<frames::FrameBase *> BoardAccessible::items() const
{
    QList<frames::FrameBase *> shown;
    for (const FrameLayer *layer : board()->layer()->layerList()) {
        if (!layer->isVisible())
            continue;
        for (frames::FrameBase *item : layer->frames()) {
            if (item->created() && !item->parked() && item->isVisible())
                shown.append(item);
        }
    }
    return shown;
}

QAccessibleInterface *BoardAccessible::itemInterface(frames::FrameBase *item) const
{
    // An item not met before gives the id 0. A known id may also have lost its interface, and then
    // a new one is made and its id replaces the old.
    if (const QAccessible::Id id = _ids.value(item)) {
        if (QAccessibleInterface *known = QAccessible::accessibleInterface(id))
            return known;
    }
    // Registered, the interface goes with the item when the item is deleted.
    auto *made = new ItemAccessible(item, board());
    _ids.insert(item, QAccessible::registerAccessibleInterface(made));
    return made;
}

int BoardAccessible::childCount() const
{
    return int(items().size());
}

QAccessibleInterface *BoardAccessible::child(int index) const
{
    const QList<frames::FrameBase *> shown = items();
    if (index < 0 || index >= shown.size())
        return nullptr;
    return itemInterface(shown.at(index));
}

int BoardAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    // The role is checked before the cast below, which takes the child's object for an item. An
    // item that is no longer shown gives -1 as well, from indexOf.
    if (!child || child->role() != QAccessible::ListItem)
        return -1;
    return int(items().indexOf(static_cast<frames::FrameBase *>(child->object())));
}

QAccessibleInterface *BoardAccessible::childAt(int x, int y) const
{
    const QList<frames::FrameBase *> shown = items();
    // The topmost item under the point: the last drawn.
    for (auto found = shown.crbegin(); found != shown.crend(); ++found) {
        QAccessibleInterface *item = itemInterface(*found);
        if (item->rect().contains(x, y))
            return item;
    }
    return nullptr;
}

QHash<const frames::FrameBase *, BoardAccessible::Seen> BoardAccessible::look() const
{
    QHash<const frames::FrameBase *, Seen> seen;
    for (const frames::FrameBase *item : items())
        seen.insert(item, { item->point(), ItemWords::name(*item, board()->field()) });
    return seen;
}

// Tells at most one change for each item, in the order placed, moved, renamed. An item that moved
// and whose name changed with it is told as moved, under its new name.
void BoardAccessible::noticeStep()
{
    const QHash<const frames::FrameBase *, Seen> now = look();
    for (frames::FrameBase *item : items()) {
        const auto before = _seen.constFind(item);
        const QString &name = now.value(item).name;
        if (before == _seen.cend()) {
            tellItem(item, QAccessible::ObjectCreated);
            _changes << sentence(Lang::itemPlaced(), name);
        } else if (before->point != item->point()) {
            tellItem(item, QAccessible::LocationChanged);
            _changes << sentence(Lang::itemMoved(), name);
        } else if (before->name != name) {
            tellItem(item, QAccessible::NameChanged);
            _changes << sentence(Lang::itemChanged(), name);
        }
    }
    // The old keys serve for lookup only and are not dereferenced, since the item behind one may
    // be deleted. The name comes from the snapshot for the same reason.
    for (auto before = _seen.cbegin(); before != _seen.cend(); ++before) {
        if (now.contains(before.key()))
            continue;
        // A removed item is parked, or gone for good: only the words remain for certain.
        QAccessibleEvent gone(this, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&gone);
        _changes << sentence(Lang::itemRemoved(), before->name);
    }
    // Taken over even when nothing is announced, so that the next step is compared with this one.
    _seen = now;
    // While an announcement is queued, further changes only add to the list that it will read.
    if (_changes.isEmpty() || _announcing)
        return;
    // One sentence for the whole step, told once the step is over: an undo announces itself
    // after the items it brought back.
    _announcing = true;
    // The queued call may run after this interface is gone, so it too goes through the weak
    // reference.
    const std::weak_ptr<BoardAccessible *> self = _self;
    QMetaObject::invokeMethod(
        board(),
        [self] {
            if (const std::shared_ptr<BoardAccessible *> alive = self.lock())
                (*alive)->announce();
        },
        Qt::QueuedConnection);
}

void BoardAccessible::tellItem(frames::FrameBase *item, QAccessible::Event event)
{
    QAccessibleEvent told(itemInterface(item), event);
    QAccessible::updateAccessibility(&told);
}

// Two changes of an undo give the undo word, then "first; second". The list and the word are
// emptied for the next step, and the text is stored before the events go out because a tool may
// ask for the description on hearing them.
void BoardAccessible::announce()
{
    _announcing = false;
    QString text = _changes.join(Lang::text("; ", "。"));
    if (!_stepWord.isEmpty())
        text = sentence(_stepWord, text);
    _changes.clear();
    _stepWord.clear();
    _announcement = text;
    QAccessibleEvent described(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&described);
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

} // namespace pitchnote::boards
