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
    inline static const QString OLD_HALF = QStringLiteral("half");
    inline static const QString HALF_TOP = QStringLiteral("half-top");
    inline static const QString OLD_HORIZONTAL = QStringLiteral("horizontal");
    inline static const QString RIGHT = QStringLiteral("right");

    // Member names the layout provides.
    inline static const QString FIELD_TYPE = QStringLiteral("fieldType");
    inline static const QString FIELD_SIZE = QStringLiteral("fieldSize");
    inline static const QString FIELD_LAYOUT = QStringLiteral("fieldLayout");
    inline static const QString FONT_FAMILY = QStringLiteral("fontFamily");

    explicit FieldControlBase(QWidget *parent = nullptr);
    ~FieldControlBase() override;

    // Puts the first field and face on the board: receiving the board is what starts it.
    void setBoard(boards::Board *board) override;

protected:
    void catchUpWithBoard() override;
    // A new field keeps the size and layout chosen before.
    void changeFieldType();
    void changeFieldSize();
    void changeFieldLayout();
    void changeFontFamily();

private:
    // Runs after the board has laid itself out for a new field.
    void mirrorBoard();
    QString selected(const QString &member) const;
};

} // namespace pitchnote::controls
