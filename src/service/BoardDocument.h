#pragma once

#include <QByteArrayView>

#include <optional>

namespace pitchnote::service {

// What the service reads of a shared document: whether it is a board document, and its steps.
class BoardDocument
{
public:
    BoardDocument() = delete;

    // The steps of a board document as the app reads them (1 for a board, up to the app's most
    // for a play); nothing for text that is no board document.
    static std::optional<int> steps(QByteArrayView text);
};

} // namespace pitchnote::service
