#pragma once

#include "pitchnote/models/ItemValue.h"

#include <QSize>
#include <QString>

#include <pugixml.hpp>

#include <memory>
#include <vector>

namespace pitchnote::models {

// A board as a plain value, without a scene: the field, its size and layout, and the items in
// the order the board stacks them (areas, players, lines, captions, then the free drawing).
// Documents are read into it and written from it, by the board and by anyone without one.
class BoardModel
{
public:
    // A document gives at most this many items; the rest is left out.
    static constexpr int MAX_ITEMS = 10000;

    // The field a board shows: what a document without its own keeps.
    struct Field
    {
        QString name;
        QString layout;
        QString size;

        bool operator==(const Field &other) const = default;
    };

    BoardModel() = default;
    explicit BoardModel(Field field);

    // A board document in the stored form, as a board shown on current takes it: a field of
    // another name, a layout or size it does not know and items it cannot take are left out.
    // Anything but a board document gives an empty board on current. Read straight from the
    // stored form: what reading the document turned into the working form gives.
    static BoardModel fromDocument(const pugi::xml_document &document, const Field &current);
    // The same from the working form.
    static BoardModel fromWorking(const pugi::xml_document &working, const Field &current);

    // The stored form, as the board writes it: written straight, what turning toWorking into
    // the stored form gives.
    std::unique_ptr<pugi::xml_document> toDocument() const;
    std::unique_ptr<pugi::xml_document> toWorking() const;
    // A team document: the items alone, in the stored form.
    static std::unique_ptr<pugi::xml_document> itemsDocument(const std::vector<ItemValue> &items);
    // The text DocumentText::write gives of toDocument and itemsDocument, written without a tree.
    QByteArray toText() const;
    static QByteArray itemsText(const std::vector<ItemValue> &items);

    // A team's players in stacking order: its markers that are no ball.
    std::vector<ItemValue> members(const QString &team) const;

    const Field &field() const { return _field; }
    void setField(const Field &field) { _field = field; }
    const std::vector<ItemValue> &items() const { return _items; }
    std::vector<ItemValue> &items() { return _items; }

    // The field with its margins in field units: the free drawing's picture.
    QSize fieldExtent() const;
    // The board's own picture at scale 1, the bleed left out.
    QSize pictureSize() const;
    // The largest free drawing a board on this field takes.
    QSize largestPicture() const;

    // Puts the items in the board's stacking order and the free drawings into one picture of
    // the field's size, as the board writes them.
    void settle();

    bool operator==(const BoardModel &other) const = default;

private:
    static BoardModel read(const pugi::xml_document &document, const Field &current, bool stored);

    Field _field;
    std::vector<ItemValue> _items;
};

} // namespace pitchnote::models
