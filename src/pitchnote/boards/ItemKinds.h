#pragma once

#include "pitchnote/frames/PropertyValue.h"

#include <QAnyStringView>
#include <QString>
#include <QStringList>

#include <span>

namespace pitchnote::boards {

// Every kind of item the board makes, one row each: what the plain layers need to know of it.
// What needs a scene or a widget (the item's factory, the tool's drawing) is found by the same
// type in a small table of its own layer.
class ItemKinds
{
public:
    // Which of the stored form's conversions an element of the kind takes beside the colours.
    enum class Stored { Plain, Marker, Arrow, Curve, Box, Polygon };

    struct Words
    {
        const char *english;
        const char *japanese;

        QString text() const;
    };

    // How a value read from a document is held to what the item can show.
    enum class Rule {
        Plain,
        Team, // a marker is on the away team or else on the home team
    };

    // One property the item's document element holds as a child: its key among the item's
    // properties, the child's name and the value's type, in the order of the children.
    struct Field
    {
        const char *key;
        const char *element;
        frames::PropertyType type;
        Rule rule = Rule::Plain;
    };

    struct Kind
    {
        // The action that makes it and the "type" of its element in a document.
        const QString &type;
        const QString &layer;
        // The caption of its tool button.
        Words tool;
        // How one such item is named aloud.
        Words item;
        Stored stored;
        // The children of its element, in their order.
        std::span<const Field> fields;
        // The fewest handles its element must give; 0 for an item without handles.
        int anchors;
        // Where its count stands among the kinds in a board's description.
        int infoPlace;
    };

    ItemKinds() = delete;

    // In the order of the tool buttons.
    static std::span<const Kind> all();
    // The place of a property among a kind's fields, -1 for none.
    static int fieldIndex(const Kind &kind, QAnyStringView key);
    // Nothing for "move" and any unknown type.
    static const Kind *find(QAnyStringView type);
    // The layer a type lives on; empty for "move" and any unknown type.
    static QString layerOf(const QString &type);
    // The types that live on a layer, in the order of the tool buttons.
    static QStringList typesOn(const QString &layer);
    // Every type in the order a board's description counts them.
    static const QStringList &infoOrder();
};

} // namespace pitchnote::boards
