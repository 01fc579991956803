#pragma once

#include "pitchnote/Decimal.h"
#include "pitchnote/frames/ElementSnapshot.h"
#include "pitchnote/frames/PropertyValue.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <pugixml.hpp>

#include <functional>
#include <initializer_list>
#include <type_traits>
#include <utility>
#include <vector>

namespace pitchnote::frames {

// How a change of a created item's property reaches the history.
enum class PropertyRecording {
    AtOnce, // one step per change
    Pending, // held until the item's commit step (typed texts)
    None, // bookkeeping, never recorded
};

// The properties of one item kind, one row each, over the item's drawing state (State): the key
// of getProperty and setProperty, the value's type, its child in the item element, how the
// value is read and written on the state, how a change is recorded and what it announces.
// Rows keep their order: the element's children follow it.
template<typename State> class PropertyTable
{
public:
    struct Row
    {
        QString key;
        PropertyType type;
        // The child in the element; none for a property the element does not hold.
        const char *element;
        std::function<QVariant(const State &)> get;
        // Empty for a read-only property.
        std::function<void(State &, const QVariant &)> set;
        PropertyRecording recording;
        QStringList announcements;
        // The value a missing child gives.
        QVariant fallback;
    };

    PropertyTable(std::initializer_list<Row> rows)
        : _rows(rows)
    {
    }
    explicit PropertyTable(std::vector<Row> rows)
        : _rows(std::move(rows))
    {
    }

    // A row over a getter and a setter of the state; the type follows the getter's value.
    template<typename Value, typename Owner, typename Argument, typename SetOwner>
    static Row row(const char *key, const char *element, Value (Owner::*get)() const,
                   void (SetOwner::*set)(Argument), PropertyRecording recording,
                   const QStringList &announcements = {})
    {
        using Stored = std::remove_cvref_t<Argument>;
        Row made = readOnly(key, get);
        made.element = element;
        made.set
            = [set](State &state, const QVariant &value) { (state.*set)(value.value<Stored>()); };
        made.recording = recording;
        made.announcements = announcements;
        return made;
    }

    template<typename Value, typename Owner>
    static Row readOnly(const char *key, Value (Owner::*get)() const)
    {
        constexpr PropertyType type = PropertyValue::typeOf<std::remove_cvref_t<Value>>();
        return Row { QString::fromLatin1(key),
                     type,
                     nullptr,
                     [get](const State &state) { return QVariant::fromValue((state.*get)()); },
                     {},
                     PropertyRecording::None,
                     {},
                     PropertyValue::convert(type, QVariant()) };
    }

    const Row *find(const QString &key) const
    {
        for (const Row &candidate : _rows) {
            if (candidate.key == key)
                return &candidate;
        }
        return nullptr;
    }

    // The value of key, invalid for a key the table does not know.
    QVariant get(const State &state, const QString &key) const
    {
        const Row *found = find(key);
        return found ? found->get(state) : QVariant();
    }

    // Whether the state already holds value, compared in the row's type: a colour equals its
    // decimal text.
    static bool holds(const State &state, const Row &row, const QVariant &value)
    {
        return PropertyValue::convert(row.type, row.get(state))
            == PropertyValue::convert(row.type, value);
    }

    // Appends one child per property that the element holds, in row order.
    void write(const State &state, pugi::xml_node element) const
    {
        for (const Row &each : _rows) {
            if (!each.element)
                continue;
            pugi::xml_text text = element.append_child(each.element).text();
            // Numbers go in as they are written, without a QString in between.
            const QVariant value = PropertyValue::convert(each.type, each.get(state));
            switch (each.type) {
            case PropertyType::Unsigned:
                text.set(value.toUInt());
                break;
            case PropertyType::Integer:
                text.set(value.toInt());
                break;
            case PropertyType::Real:
                text.set(Decimal::Chars(value.toDouble()).c_str());
                break;
            case PropertyType::Text:
            case PropertyType::Flag:
                text.set(PropertyValue::text(each.type, value).toUtf8().constData());
                break;
            }
        }
    }

    // Sets every property that the element holds, in row order; a missing child gives the
    // row's fallback.
    void read(const pugi::xml_node &element, State &state) const
    {
        for (const Row &each : _rows) {
            if (!each.element || !each.set)
                continue;
            const pugi::xml_node child = element.child(each.element);
            const QVariant value = child
                ? PropertyValue::convert(each.type, QString::fromUtf8(child.text().get()))
                : each.fallback;
            each.set(state, value);
        }
    }

    // Whether a pending property now differs from its child in the snapshot.
    bool pendingChanged(const State &state, const ElementSnapshot &snapshot) const
    {
        for (const Row &each : _rows) {
            if (each.recording != PropertyRecording::Pending || !each.element)
                continue;
            if (PropertyValue::text(each.type, each.get(state)) != snapshot.childText(each.element))
                return true;
        }
        return false;
    }

private:
    std::vector<Row> _rows;
};

} // namespace pitchnote::frames
