#pragma once

#include "pitchnote/controls/FieldControlBase.h"
#include "pitchnote/controls/SessionSheet.h"

class QLabel;

namespace pitchnote::dsp {
class ChoiceGroup;
}

namespace pitchnote::portraits {

class FileControl;

// Upright-phone layout of the field panel: the field, the part shown and its turn, the face of
// the texts, and the board's files.
class FieldControl : public controls::FieldControlBase
{
    Q_OBJECT

public:
    static constexpr int FIELD_COLUMNS = 1;
    static constexpr int SIZE_COLUMNS = 1;
    static constexpr int LAYOUT_COLUMNS = 3;
    static constexpr int FONT_COLUMNS = 2;

    explicit FieldControl(QWidget *parent = nullptr);

    // The board files receive the same board.
    void setBoard(boards::Board *board) override;
    // The data tab's session sheets are drawn by this writer.
    void setSessionSheetWriter(controls::SessionSheet::Writer writer);

protected:
    void build() override;
    void catchUpWithBoard() override;

private:
    QWidget *buildFieldGroup();
    QWidget *buildLayoutGroup();
    QWidget *buildFontGroup();
    QWidget *buildDataGroup();

    FileControl *_files = nullptr;
    controls::SessionSheet::Writer _sheetWriter;
};

} // namespace pitchnote::portraits
