/*
 * Works out the rectangles of a session sheet from the page, the boards per page and the height of
 * a text line. cell() builds on heading(), columns() and rows(), while fit() and strip() need no
 * page and divide any area they are given.
 */
#include "pitchnote/views/SheetLayout.h"

#include "pitchnote/controls/SessionSheet.h"

#include <algorithm>

namespace pitchnote::views {

namespace {

// Space between cells, and between a cell's parts, in lines.
constexpr double GUTTER_LINES = 1.0;
constexpr double GAP_LINES = 0.3;
// The page's heading is a line and a half high: its text is larger.
constexpr double HEADING_LINES = 1.5;

} // namespace

const QList<int> &SheetLayout::perPageChoices()
{
    static const QList<int> choices(controls::SessionSheet::PER_PAGE.begin(),
                                    controls::SessionSheet::PER_PAGE.end());
    return choices;
}

// An unknown perPage quietly becomes the first choice, so perPage() may differ from what was
// passed.
SheetLayout::SheetLayout(const QRectF &page, int perPage, double line)
    : _page(page)
    , _perPage(perPageChoices().contains(perPage) ? perPage : perPageChoices().constFirst())
    , _line(line)
{
}

int SheetLayout::columns() const
{
    return _perPage >= 4 ? 2 : 1;
}

// For 1, 2, 4 and 6 boards this gives 1, 2, 2 and 3 rows.
int SheetLayout::rows() const
{
    return _perPage / columns();
}

QRectF SheetLayout::heading() const
{
    return QRectF(_page.left(), _page.top(), _page.width(), HEADING_LINES * _line);
}

SheetLayout::Cell SheetLayout::cell(int place) const
{
    const double gutter = GUTTER_LINES * _line;
    const double top = heading().bottom() + gutter;
    const double width = (_page.width() - gutter * (columns() - 1)) / columns();
    const double height = (_page.bottom() - top - gutter * (rows() - 1)) / rows();
    const int column = place % columns();
    const int row = (place / columns()) % rows();
    // On a page of 1000 by 1500 with a line of 50 and 4 boards, a cell is 475 by 662.5; place 3 is
    // column 1, row 1 and starts at 525, 837.5.
    const QRectF area(_page.left() + column * (width + gutter), top + row * (height + gutter),
                      width, height);

    const double gap = GAP_LINES * _line;
    Cell cell;
    cell.heading = QRectF(area.left(), area.top(), area.width(), _line);
    cell.comment = QRectF(area.left(), area.bottom() - COMMENT_LINES * _line, area.width(),
                          COMMENT_LINES * _line);
    const double pictureTop = cell.heading.bottom() + gap;
    // The picture gets what heading and comment leave over, and no negative height when the cell
    // is too short for both.
    cell.picture = QRectF(area.left(), pictureTop, area.width(),
                          std::max(0.0, cell.comment.top() - gap - pictureTop));
    return cell;
}

QRectF SheetLayout::fit(const QSizeF &picture, const QRectF &area)
{
    // Keeps the centre but has no size, so callers can test isEmpty().
    if (picture.isEmpty() || area.isEmpty())
        return QRectF(area.center(), QSizeF());
    // A picture of 800 by 400 in an area of 300 by 300 becomes 300 by 150.
    const QSizeF size = picture.scaled(area.size(), Qt::KeepAspectRatio);
    QRectF fitted(QPointF(), size);
    fitted.moveCenter(area.center());
    return fitted;
}

QList<QRectF> SheetLayout::strip(const QRectF &area, int count)
{
    QList<QRectF> columns;
    if (count <= 0)
        return columns;
    const double width = area.width() / count;
    for (int i = 0; i < count; ++i)
        columns.append(QRectF(area.left() + i * width, area.top(), width, area.height()));
    return columns;
}

} // namespace pitchnote::views
