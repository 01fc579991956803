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

struct Turn
{
    const char *layout;
    int rotation;
};

// "horizontal" is the older name of "right".
constexpr Turn TURNS[] = {
    { "vertical", 0 },
    { "right", 90 },
    { "left", 270 },
    { "horizontal", 90 },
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
    for (const Turn &turn : TURNS) {
        if (layout == QLatin1String(turn.layout))
            _boardRotation = turn.rotation;
    }
}

QStringList FieldGeometry::sizes()
{
    QStringList names;
    for (const Window &window : WINDOWS)
        names << QString::fromLatin1(window.size);
    return names;
}

QStringList FieldGeometry::layouts()
{
    QStringList names;
    for (const Turn &turn : TURNS)
        names << QString::fromLatin1(turn.layout);
    return names;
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
