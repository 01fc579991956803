#include "pitchnote/dsp/HeaderMenu.h"

#include "pitchnote/dsp/HeaderLabel.h"

#include <QEvent>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>

namespace pitchnote::dsp {

namespace {

int sum(const QList<int> &values)
{
    return std::accumulate(values.cbegin(), values.cend(), 0);
}

// Widths that fill the room: columns as even as the wider captions allow, never narrower than a
// caption's own width. Without room for every caption, each gives up the same share.
QList<double> columnWidths(const QList<int> &natural, int room)
{
    const int needed = sum(natural);
    QList<double> widths;
    if (needed >= room || natural.isEmpty()) {
        // Natural widths of 200 and 100 in a room of 240 give a share of 0.8, so columns of 160
        // and 80. With a needed width of 0 the share is 0, which avoids dividing by zero.
        const double share = needed > 0 ? double(room) / needed : 0.0;
        for (int width : natural)
            widths.append(width * share);
        return widths;
    }
    QList<int> widestFirst = natural;
    std::sort(widestFirst.begin(), widestFirst.end(), std::greater<>());
    double free = room;
    qsizetype even = widestFirst.size();
    // Captions wider than an even column keep their own width and leave the sharing. For 100, 40,
    // 40 in a room of 240, 100 exceeds 80 and leaves 140 for two, so the others get 70 each. The
    // captions together are narrower than the room here, so the loop breaks before even reaches 0.
    for (int width : std::as_const(widestFirst)) {
        if (width <= free / even)
            break;
        free -= width;
        --even;
    }
    const double column = free / even;
    for (int width : natural)
        widths.append(std::max<double>(width, column));
    return widths;
}

} // namespace

HeaderMenu::HeaderMenu(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void HeaderMenu::addCaption(HeaderLabel *caption)
{
    caption->setParent(this);
    _captions.append(caption);
    // A hidden menu fits its captions once it has its size: at each width short of that, every
    // caption would be measured at every font size on the way down.
    if (isVisible())
        fit();
    updateGeometry();
}

QSize HeaderMenu::sizeHint() const
{
    return { sum(naturalWidths(FONT_PIXEL_SIZE)), 0 };
}

QSize HeaderMenu::minimumSizeHint() const
{
    return { sum(naturalWidths(MIN_FONT_PIXEL_SIZE)), 0 };
}

bool HeaderMenu::event(QEvent *event)
{
    // A caption without a parent layout asks for room this way when its text changes.
    if (event->type() == QEvent::LayoutRequest)
        fit();
    return QWidget::event(event);
}

void HeaderMenu::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fit();
}

QList<int> HeaderMenu::naturalWidths(int pixelSize) const
{
    QList<int> widths;
    for (const HeaderLabel *caption : _captions)
        widths.append(caption->textWidth(pixelSize) + 2 * HeaderLabel::SIDE_MARGIN);
    return widths;
}

// Tries sizes downwards from the largest until the captions fit. At the smallest size it stops
// even if they do not, and columnWidths then narrows the columns below their natural widths.
void HeaderMenu::fit()
{
    _pixelSize = FONT_PIXEL_SIZE;
    while (_pixelSize > MIN_FONT_PIXEL_SIZE && sum(naturalWidths(_pixelSize)) > width())
        --_pixelSize;

    const QList<double> widths = columnWidths(naturalWidths(_pixelSize), width());
    double right = 0;
    for (qsizetype i = 0; i < _captions.size(); ++i) {
        // Rounding the running edge rather than each width keeps neighbours touching. Three
        // columns of 33.33 get edges at 0, 33, 67 and 100, with no gap or lost pixel.
        const int left = int(std::lround(right));
        right += widths.at(i);
        _captions.at(i)->setPixelSize(_pixelSize);
        _captions.at(i)->setGeometry(left, 0, int(std::lround(right)) - left, height());
    }
}

} // namespace pitchnote::dsp
