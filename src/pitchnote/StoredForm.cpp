#include "pitchnote/StoredForm.h"

namespace pitchnote {

void StoredForm::toStored(pugi::xml_document &document)
{
    (void)document;
}

void StoredForm::toWorking(pugi::xml_document &document)
{
    (void)document;
}

} // namespace pitchnote
