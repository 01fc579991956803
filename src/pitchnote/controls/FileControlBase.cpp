/*
 * Passes both requests on to the attached board; while no board is set, each of them does nothing.
 */
#include "pitchnote/controls/FileControlBase.h"

#include "pitchnote/boards/Board.h"

namespace pitchnote::controls {

FileControlBase::FileControlBase(QWidget *parent)
    : ControlBase(parent)
{
}

FileControlBase::~FileControlBase() = default;

void FileControlBase::reset()
{
    if (board())
        board()->reset();
}

void FileControlBase::clear()
{
    if (board())
        board()->clear();
}

} // namespace pitchnote::controls
