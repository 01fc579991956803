#pragma once

#include <QPointF>
#include <QString>

namespace pitchnote::fields {
class IField;
}

namespace pitchnote::frames {
class FrameBase;
}

namespace pitchnote::boards {

// An item on the board in words, for assistive tools: its kind, its team, number and name for
// players ("Home player 7, Kenji"), its colour for lines and areas, its text for captions, then
// its place on the field.
//
// The place reads as the home team sees the field: the home team defends the bottom end of the
// upright field (the end with the larger y) and attacks upwards, whatever way the board is
// turned on the screen. Across, the playing width falls into thirds ("left wing", "centre",
// "right wing", left being the home team's left as it attacks); along, into halves ("own half"
// below the halfway line, "opponent's half" above it). A point outside the playing area is "off
// the field".
class ItemWords
{
public:
    ItemWords() = delete;

    static QString name(const frames::FrameBase &item, const fields::IField *field);
    static QString kind(const frames::FrameBase &item);
    static QString place(const QPointF &point, const fields::IField *field);
};

} // namespace pitchnote::boards
