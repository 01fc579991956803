#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>

namespace pitchnote::views {

// Where a session sheet puts things on a page, in the page's own units: a heading line, then a
// grid of cells, each with a line for the board's number and title, the board's picture and a
// few lines of comment under it. Knows no painter, so the same rules serve drawing and checks.
class SheetLayout
{
public:
    // What a cell holds, top to bottom.
    struct Cell
    {
        QRectF heading;
        QRectF picture;
        QRectF comment;
    };

    // Boards per page the layout knows.
    static const QList<int> &perPageChoices();

    // page: the printable area; line: the height of one line of text.
    SheetLayout(const QRectF &page, int perPage, double line);

    QRectF heading() const;
    int perPage() const { return _perPage; }
    // The cell of the board at that place on its page, from 0.
    Cell cell(int place) const;

    // The largest rectangle of the picture's proportions, centred in the area.
    static QRectF fit(const QSizeF &picture, const QRectF &area);
    // The area cut into that many equal columns, left to right.
    static QList<QRectF> strip(const QRectF &area, int count);

    // Lines of comment under each picture.
    static constexpr int COMMENT_LINES = 3;

private:
    int columns() const;
    int rows() const;

    QRectF _page;
    int _perPage;
    double _line;
};

} // namespace pitchnote::views
