#include "pitchnote/controls/FieldControlBase.h"

#include "pitchnote/boards/Board.h"
#include "pitchnote/events/BoardEvent.h"

namespace pitchnote::controls {

FieldControlBase::FieldControlBase(QWidget *parent)
    : ControlBase(parent)
{
}

FieldControlBase::~FieldControlBase() = default;

void FieldControlBase::setBoard(boards::Board *board)
{
    ControlBase::setBoard(board);
    if (!board)
        return;
    listenToBoard(events::BoardEvent::FIELD_UPDATE, [this](events::Event &) { mirrorBoard(); });
    board->changeField(START_FIELD, START_LAYOUT, START_SIZE);
    board->setFontFamily(START_FONT_FAMILY);
    if (isBuilt())
        catchUpWithBoard();
}

void FieldControlBase::catchUpWithBoard()
{
    // The face is only ever changed here, so the board still has the one given at the start.
    setSelectedValue(member(FONT_FAMILY), START_FONT_FAMILY);
    mirrorBoard();
}

QString FieldControlBase::selected(const QString &name) const
{
    return getSelectedValue(member(name)).toString();
}

void FieldControlBase::changeFieldType()
{
    if (board())
        board()->changeField(selected(FIELD_TYPE), selected(FIELD_LAYOUT), selected(FIELD_SIZE));
}

void FieldControlBase::changeFieldSize()
{
    if (board())
        board()->setFieldSize(selected(FIELD_SIZE));
}

void FieldControlBase::changeFieldLayout()
{
    if (board())
        board()->setFieldLayout(selected(FIELD_LAYOUT));
}

void FieldControlBase::changeFontFamily()
{
    if (board())
        board()->setFontFamily(selected(FONT_FAMILY));
}

void FieldControlBase::mirrorBoard()
{
    // Unbuilt controls take the board's values when they are made.
    if (!board() || !isBuilt())
        return;
    setSelectedValue(member(FIELD_TYPE), board()->fieldName());
    // The older names are offered under their current ones, so the choice shows what is drawn.
    const QString size = board()->fieldSize();
    setSelectedValue(member(FIELD_SIZE), size == OLD_HALF ? HALF_TOP : size);
    const QString layout = board()->fieldLayout();
    setSelectedValue(member(FIELD_LAYOUT), layout == OLD_HORIZONTAL ? RIGHT : layout);
}

} // namespace pitchnote::controls
