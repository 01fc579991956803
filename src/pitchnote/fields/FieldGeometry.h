#pragma once

#include "pitchnote/fields/FieldDimensions.h"

#include <QPointF>
#include <QString>
#include <QStringList>

#include <optional>

namespace pitchnote::fields {

// The numbers of a field: its size in field units, the visible window of each size and the turn
// of each board layout. No drawing here.
class FieldGeometry
{
public:
    static constexpr int BLEED = 3;

    // Playing width and length, side and end margin (metres or yards), field units per metre.
    FieldGeometry(int playingWidth, int playingLength, int sideMargin, int endMargin,
                  int fieldScale);
    explicit FieldGeometry(const FieldDimensions &dimensions);

    int fieldWidth() const { return _fieldWidth; }
    int fieldHeight() const { return _fieldHeight; }
    int fieldScale() const { return _fieldScale; }
    int marginX() const { return _marginX; }
    int marginY() const { return _marginY; }
    double width() const { return _width; }
    double height() const { return _height; }

    // A size outside the known ones leaves the size in force (whole, if there was none yet).
    QString size() const { return _size; }
    void setSize(const QString &size);
    double displayWidth() const { return _displayWidth; }
    double displayHeight() const { return _displayHeight; }
    int offsetTop() const { return _offsetTop; }
    int offsetLeft() const { return _offsetLeft; }

    // A layout outside the known ones leaves the layout in force (upright, if there was none).
    QString boardLayout() const { return _boardLayout; }
    void setBoardLayout(const QString &layout);
    int boardRotation() const { return _boardRotation; }

    // "portrait" or "landscape" by the turn and the window in force; empty before both are set.
    QString displayLayout() const;

    // The one table of board layouts: the clockwise turn of a known layout on the screen, the
    // turn that keeps an item upright against it, and the layer-unit vector that points to the
    // bottom of the screen under it.
    static std::optional<int> rotationOf(const QString &layout);
    static double uprightTurn(int rotation);
    static QPointF screenDown(int rotation, double distance);

    // Every size and board layout a field knows, in a stable order.
    static QStringList sizes();
    static QStringList layouts();

private:
    int _fieldScale;
    int _fieldWidth;
    int _fieldHeight;
    int _marginX;
    int _marginY;
    double _width;
    double _height;

    QString _size;
    double _displayWidth = 0;
    double _displayHeight = 0;
    int _offsetTop = 0;
    int _offsetLeft = 0;
    QString _boardLayout;
    int _boardRotation = 0;
};

} // namespace pitchnote::fields
