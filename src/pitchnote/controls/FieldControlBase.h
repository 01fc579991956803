#pragma once

#include "pitchnote/controls/ControlBase.h"

#include <QString>

namespace pitchnote::controls {

// Logic of the field panel: what the board is drawn on and in which face its texts are.
class FieldControlBase : public ControlBase
{
    Q_OBJECT

public:
    inline static const QString START_FIELD = QStringLiteral("football1");
    inline static const QString START_LAYOUT = QStringLiteral("vertical");
    inline static const QString START_SIZE = QStringLiteral("full");
    inline static const QString START_FONT_FAMILY = QStringLiteral("sazanami-gothic");

    explicit FieldControlBase(QWidget *parent = nullptr);
    ~FieldControlBase() override;

    // Puts the first field and face on the board: receiving the board is what starts it.
    void setBoard(boards::Board *board) override;

private:
    // Runs after the board has laid itself out for a new field.
    void mirrorBoard();
    void stopListening();

    int _fieldUpdateListener = 0;
};

} // namespace pitchnote::controls
