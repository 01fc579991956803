#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <functional>
#include <vector>

namespace pitchnote::controls {

// What the file tab asks of a session sheet, and who draws it: the home screen hands the tab a
// writer, since the drawing lives above the panels.
struct SessionSheet
{
    // The boards a page may hold.
    static constexpr std::array<int, 4> PER_PAGE { 1, 2, 4, 6 };
    static constexpr int DEFAULT_PER_PAGE = 4;

    // The boards' document texts, in the order they go on the pages.
    std::vector<QByteArray> documents;
    int perPage = DEFAULT_PER_PAGE;
    QString title;
    // The PDF file to write.
    QString path;

    // Writes the sheet whole or not at all; empty on success, else one line saying why.
    using Writer = std::function<QString(const SessionSheet &sheet)>;
};

} // namespace pitchnote::controls
