#include "service/BoardDocument.h"

#include "pitchnote/DocumentText.h"
#include "pitchnote/models/PlayModel.h"

#include <algorithm>

namespace pitchnote::service {

std::optional<int> BoardDocument::steps(QByteArrayView text)
{
    pugi::xml_document document;
    if (!DocumentText::read(text, document) || !DocumentText::isBoardDocument(document))
        return std::nullopt;
    // The root holds the first step; a "play" after the items holds one "step" for each.
    const pugi::xml_node play = document.document_element().child("play");
    int count = 0;
    for (auto step = play.child("step"); step && count < models::PlayModel::MAX_STEPS;
         step = step.next_sibling("step"))
        ++count;
    return std::max(count, 1);
}

} // namespace pitchnote::service
