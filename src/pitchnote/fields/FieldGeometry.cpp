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

FieldGeometry::FieldGeometry(const FieldDimensions &dimensions)
    : FieldGeometry(dimensions.playingWidth, dimensions.playingLength, dimensions.sideMargin,
                    dimensions.endMargin, dimensions.fieldScale)
{
}

void FieldGeometry::setSize(const QString &size)
{
    const Window *window = findWindow(size);
    // An unknown size keeps the window in force; a field that has none yet shows itself whole.
    if (!window) {
        if (!_size.isEmpty())
            return;
        window = findWindow(QStringLiteral("full"));
    }
    _size = QString::fromLatin1(window->size);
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
    // An unknown layout keeps the turn in force; a field that has none yet stands upright.
    std::optional<int> rotation = rotationOf(layout);
    if (!rotation) {
        if (!_boardLayout.isEmpty())
            return;
        _boardLayout = QStringLiteral("vertical");
        _boardRotation = 0;
        return;
    }
    _boardLayout = layout;
    _boardRotation = *rotation;
}

std::optional<int> FieldGeometry::rotationOf(const QString &layout)
{
    for (const Turn &turn : TURNS) {
        if (layout == QLatin1String(turn.layout))
            return turn.rotation;
    }
    return std::nullopt;
}

double FieldGeometry::uprightTurn(int rotation)
{
    if (rotation == 90)
        return -90;
    if (rotation == 270)
        return 90;
    return 0;
}

QPointF FieldGeometry::screenDown(int rotation, double distance)
{
    if (rotation == 90)
        return { distance, 0 };
    if (rotation == 270)
        return { -distance, 0 };
    return { 0, distance };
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

QString FieldGeometry::displayLayout() const
{
    if (_size.isEmpty() || _boardLayout.isEmpty())
        return {};
    const bool upright = _boardRotation == 0;
    const bool whole = findWindow(_size)->parts == 1;
    return upright == whole ? QStringLiteral("portrait") : QStringLiteral("landscape");
}

} // namespace pitchnote::fields
