#include "pitchnote/fields/FieldGeometry.h"

namespace pitchnote::fields {

namespace {

struct Window
{
    const char *size;
    int parts; // the window shows 1/parts of the playing length
    int firstPart; // how many parts lie above the window
    int ofParts; // the shift counts in 1/ofParts of the length
};

// "half-middle" is centred on the halfway line: it starts a quarter down the field.
constexpr Window WINDOWS[] = {
    { "full", 1, 0, 1 },         { "half", 2, 0, 2 },
    { "half-top", 2, 0, 2 },     { "half-middle", 2, 1, 4 },
    { "half-bottom", 2, 1, 2 },  { "attacking-third", 3, 0, 3 },
    { "middle-third", 3, 1, 3 }, { "defensive-third", 3, 2, 3 },
};

const Window *findWindow(const QString &size)
{
    for (const Window &window : WINDOWS) {
        if (size == QLatin1String(window.size))
            return &window;
    }
    return nullptr;
}

} // namespace

FieldGeometry::FieldGeometry(int playingWidth, int playingLength, int sideMargin, int endMargin,
                             int fieldScale)
    : _fieldScale(fieldScale)
    , _fieldWidth(playingWidth * fieldScale)
    , _fieldHeight(playingLength * fieldScale)
    , _marginX(sideMargin * fieldScale + BLEED)
    , _marginY(endMargin * fieldScale + BLEED)
    , _width(_fieldWidth + 2 * _marginX)
    , _height(_fieldHeight + 2 * _marginY)
{
}

void FieldGeometry::setSize(const QString &size)
{
    _size = size;
    const Window *window = findWindow(size);
    if (!window)
        return;
    const double h = _fieldHeight;
    _displayWidth = _width;
    _offsetLeft = 0;
    if (window->parts == 1) {
        _displayHeight = _height;
        _offsetTop = 0;
        return;
    }
    _displayHeight = h / window->parts + 2 * _marginY;
    _offsetTop = int(-h * window->firstPart / window->ofParts);
}

void FieldGeometry::setBoardLayout(const QString &layout)
{
    _boardLayout = layout;
    if (layout == QLatin1String("vertical"))
        _boardRotation = 0;
    else if (layout == QLatin1String("right") || layout == QLatin1String("horizontal"))
        _boardRotation = 90;
    else if (layout == QLatin1String("left"))
        _boardRotation = 270;
}

bool FieldGeometry::sizeIsKnown() const
{
    return findWindow(_size) != nullptr;
}

QString FieldGeometry::displayLayout() const
{
    if (!sizeIsKnown() || _boardLayout.isEmpty())
        return {};
    const bool upright = _boardLayout == QLatin1String("vertical");
    const bool whole = _size == QLatin1String("full");
    return upright == whole ? QStringLiteral("portrait") : QStringLiteral("landscape");
}

} // namespace pitchnote::fields
