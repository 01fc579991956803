#include "pitchnote/portraits/FieldControl.h"

#include <QVBoxLayout>

namespace pitchnote::portraits {

FieldControl::FieldControl(QWidget *parent)
    : FieldControlBase(parent)
{
    new QVBoxLayout(this);
}

} // namespace pitchnote::portraits
