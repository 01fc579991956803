#pragma once

namespace pitchnote::frames {

class FreeFrame;

// What draws the free strokes: the layer that holds them keeps one picture of all of them and is
// told of every change, so that a stroke never paints itself.
class StrokeCanvas
{
public:
    virtual ~StrokeCanvas() = default;

    // The stroke came into the layer (new, or back from the history).
    virtual void strokeAdded(FreeFrame &stroke) = 0;
    // The stroke left the layer; its drawing goes with it.
    virtual void strokeRemoved(FreeFrame &stroke) = 0;
    // The stroke got one more piece, its last.
    virtual void strokeGrew(FreeFrame &stroke) = 0;
    // The stroke's whole drawing is new (a picture read from a document).
    virtual void strokeChanged(FreeFrame &stroke) = 0;
    // The board was laid out again: what it shows may lie elsewhere in the layer.
    virtual void boardLaidOut() = 0;
};

} // namespace pitchnote::frames
