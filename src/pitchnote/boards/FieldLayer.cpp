/*
 * Builds the field objects hidden, then switches which one is visible by name. A name's position
 * in FieldDimensions::names() is the index into _fields, so the two lists must keep the same order
 * and length. Until the first changeField with a known name nothing is shown and currentField
 * returns null.
 */
#include "pitchnote/boards/FieldLayer.h"

#include "pitchnote/fields/AmericanField1.h"
#include "pitchnote/fields/AmericanField2.h"
#include "pitchnote/fields/FieldDimensions.h"
#include "pitchnote/fields/FootballField1.h"
#include "pitchnote/fields/FootballField2.h"
#include "pitchnote/fields/FootballField3.h"
#include "pitchnote/fields/FutsalField.h"
#include "pitchnote/fields/VolleyballField.h"

#include <QStringList>

namespace pitchnote::boards {

FieldLayer::FieldLayer(QGraphicsItem *parent)
    : Container(parent)
{
    // The order is that of names(): its entry 3 shows the FutsalField.
    _fields = { new fields::FootballField1(this), new fields::FootballField2(this),
                new fields::FootballField3(this), new fields::FutsalField(this),
                new fields::AmericanField1(this), new fields::AmericanField2(this),
                new fields::VolleyballField(this) };
    for (fields::FieldBase *field : _fields) {
        field->setVisible(false);
        field->setAcceptedMouseButtons(Qt::NoButton);
    }
}

const QStringList &FieldLayer::names()
{
    return fields::FieldDimensions::names();
}

bool FieldLayer::isFieldName(const QString &name)
{
    return names().contains(name);
}

void FieldLayer::changeField(const QString &name)
{
    const qsizetype index = names().indexOf(name);
    // Leaving before anything is hidden keeps the present field on show when the name is unknown.
    if (index < 0)
        return;
    // The field shown stays as it is, its picture kept: a board loaded on the same field
    // repaints it by a blit.
    if (_current == _fields[size_t(index)])
        return;
    // Null on the first change, when there is nothing to hide.
    if (_current)
        _current->setVisible(false);
    _current = _fields[size_t(index)];
    _current->ensureCreated();
    _current->setPos(0, 0);
    _current->setVisible(true);
}

fields::IField *FieldLayer::currentField() const
{
    return _current;
}

} // namespace pitchnote::boards
