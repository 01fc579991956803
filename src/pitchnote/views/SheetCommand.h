#pragma once

#include "pitchnote/controls/SessionSheet.h"
#include "pitchnote/models/PlayModel.h"
#include "pitchnote/views/CommandBase.h"

#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QPainter;
class QSaveFile;
class QTextStream;

namespace pitchnote::boards {
class Board;
}

namespace pitchnote::views {

class CommandBoard;
class SheetLayout;

// "pitchnote sheet": boards laid out on the pages of a PDF file, each with its number, title
// and comment, drawn as vectors; the free drawing goes in as a picture, since a PDF cannot
// erase.
class SheetCommand : public CommandBase
{
public:
    SheetCommand();

    static const QStringList &papers();
    // The free drawing's resolution on paper.
    static constexpr int FREE_DRAWING_DPI = 300;
    // The PDF's own units per inch.
    static constexpr int RESOLUTION = 300;

    struct Request
    {
        QStringList documents;
        QString output;
        int perPage = controls::SessionSheet::DEFAULT_PER_PAGE;
        QString title;
        QString paper = QStringLiteral("a4");
        bool steps = false;
    };

    // A board of the sheet: its play (one step unless it is a play) and its fields.
    struct Entry
    {
        models::PlayModel play;
        QString title;
        QString comment;
        QString number;
    };

    bool parse(const QStringList &arguments);
    const Request &request() const { return _request; }

    using Startup = std::function<void()>;
    // Parses, reads every document, draws and writes the file; returns the exit status.
    int run(const QStringList &arguments, QTextStream &out, QTextStream &err,
            const Startup &startup = {});

    static QString usage();
    // The file tab's session sheet, on A4 with the first step of each play: empty when written,
    // else one line saying why.
    static QString writeSessionSheet(const controls::SessionSheet &sheet);
    // The board shown by `board` drawn into `area` (painter units), as large as fits; gives the
    // rectangle it took.
    static QRectF drawBoard(QPainter &painter, CommandBoard &board, const QRectF &area);

private:
    bool readEntries(std::vector<Entry> &entries);
    static Entry entryOf(const pugi::xml_document &document);
    int pageCount(size_t entries) const;
    // Draws the entries into the file and commits it.
    bool write(QSaveFile &file, const std::vector<Entry> &entries);
    void drawEntry(QPainter &painter, CommandBoard &board, const SheetLayout &layout, int place,
                   const Entry &entry) const;
    void drawHeading(QPainter &painter, const SheetLayout &layout, int page, int pages) const;
    static QImage freeDrawing(boards::Board &board, const QRectF &target, const QSize &pixels);

    Request _request;
};

} // namespace pitchnote::views
