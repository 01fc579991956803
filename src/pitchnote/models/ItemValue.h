#pragma once

#include "pitchnote/boards/ItemKinds.h"

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QString>
#include <QVariant>

#include <vector>

namespace pitchnote::models {

// One item of a board as a plain value: its kind, its place, its handles and its properties as
// the kind's fields declare them. What a board item is made from and gives back.
struct ItemValue
{
    const boards::ItemKinds::Kind *kind = nullptr;
    QPointF place;
    // Shapes only: the handles from the item's place, in their order.
    QList<QPointF> anchors;
    // One value per field of the kind, in the type the field declares.
    std::vector<QVariant> values;
    // The free drawing only: the Base64 text of its PNG picture, without line breaks.
    QByteArray picture;
    // Which item of a play it is in every step that holds it; 0 on a board of one step.
    int key = 0;

    // An item of that kind, every property at the value a missing child gives.
    static ItemValue ofKind(const boards::ItemKinds::Kind &kind);

    QString type() const;
    // Invalid for a key the kind's element does not hold.
    QVariant property(QAnyStringView name) const;
    void setProperty(QAnyStringView name, const QVariant &value);

    bool operator==(const ItemValue &other) const;
};

} // namespace pitchnote::models
