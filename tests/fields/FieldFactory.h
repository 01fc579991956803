/*
 * Turns a registry name into a new field owned by the caller, so tests can choose fields by
 * string.
 */
#pragma once

#include "pitchnote/balls/IBall.h"
#include "pitchnote/fields/AmericanField1.h"
#include "pitchnote/fields/AmericanField2.h"
#include "pitchnote/fields/FootballField1.h"
#include "pitchnote/fields/FootballField2.h"
#include "pitchnote/fields/FootballField3.h"
#include "pitchnote/fields/FutsalField.h"
#include "pitchnote/fields/VolleyballField.h"

#include <QStringList>

#include <memory>

namespace fieldtest {

// Kept by hand alongside the branches of makeField: a name added here without a branch there
// yields a null field.
inline const QStringList FIELD_NAMES
    = { "football1", "football2", "football3", "futsal", "american1", "american2", "Volleyball" };

// A new field by its registry name.
inline std::unique_ptr<pitchnote::fields::FieldBase> makeField(const QString &name)
{
    using namespace pitchnote::fields;
    // Names must match exactly, including case: "Volleyball" finds its field, while "volleyball"
    // falls through every branch.
    if (name == "football1")
        return std::make_unique<FootballField1>();
    if (name == "football2")
        return std::make_unique<FootballField2>();
    if (name == "football3")
        return std::make_unique<FootballField3>();
    if (name == "futsal")
        return std::make_unique<FutsalField>();
    if (name == "american1")
        return std::make_unique<AmericanField1>();
    if (name == "american2")
        return std::make_unique<AmericanField2>();
    if (name == "Volleyball")
        return std::make_unique<VolleyballField>();
    // An unknown name gives null rather than a default field, so check before dereferencing.
    return nullptr;
}

} // namespace fieldtest
