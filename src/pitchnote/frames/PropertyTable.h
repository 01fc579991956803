#pragma once

#include "pitchnote/boards/ItemKinds.h"
#include "pitchnote/frames/ElementSnapshot.h"
#include "pitchnote/frames/PropertyValue.h"

#include <QAnyStringView>
#include <QString>
#include <QStringList>
#include <QVariant>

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
// of getProperty and setProperty, the value's type, how the value is read and written on the
// state, how a change is recorded and what it announces. Which of them the item's element holds,
// and in which order, the kind's fields say (boards/ItemKinds).
template<typename State> class PropertyTable
{
public:
    struct Row
    {
        QString key;
        PropertyType type;
        std::function<QVariant(const State &)> get;
        // Empty for a read-only property.
        std::function<void(State &, const QVariant &)> set;
        PropertyRecording recording;
        QStringList announcements;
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
    static Row row(const char *key, Value (Owner::*get)() const, void (SetOwner::*set)(Argument),
                   PropertyRecording recording, const QStringList &announcements = {})
    {
        using Stored = std::remove_cvref_t<Argument>;
        Row made = readOnly(key, get);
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
                     [get](const State &state) { return QVariant::fromValue((state.*get)()); },
                     {},
                     PropertyRecording::None,
                     {} };
    }

    const Row *find(QAnyStringView key) const
    {
        for (const Row &candidate : _rows) {
            if (QAnyStringView::compare(candidate.key, key) == 0)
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

    // The values of the kind's fields, in their order.
    std::vector<QVariant> values(const State &state, const boards::ItemKinds::Kind &kind) const
    {
        std::vector<QVariant> all;
        all.reserve(kind.fields.size());
        for (const boards::ItemKinds::Field &field : kind.fields) {
            const Row *row = find(QLatin1String(field.key));
            all.push_back(PropertyValue::convert(field.type, row ? row->get(state) : QVariant()));
        }
        return all;
    }

    // Sets the kind's fields from values, in their order.
    void setValues(const boards::ItemKinds::Kind &kind, const std::vector<QVariant> &values,
                   State &state) const
    {
        for (size_t index = 0; index < kind.fields.size() && index < values.size(); ++index) {
            const Row *row = find(QLatin1String(kind.fields[index].key));
            if (row && row->set)
                row->set(state, PropertyValue::convert(row->type, values[index]));
        }
    }

    // Whether a pending property now differs from its child in the snapshot.
    bool pendingChanged(const State &state, const boards::ItemKinds::Kind &kind,
                        const ElementSnapshot &snapshot) const
    {
        for (const boards::ItemKinds::Field &field : kind.fields) {
            const Row *row = find(QLatin1String(field.key));
            if (!row || row->recording != PropertyRecording::Pending)
                continue;
            if (PropertyValue::text(row->type, row->get(state))
                != snapshot.childText(field.element))
                return true;
        }
        return false;
    }

private:
    std::vector<Row> _rows;
};

} // namespace pitchnote::frames
