#pragma once

#include "pitchnote/controls/FrameControl.h"

#include <QString>

namespace pitchnote::dsp {
class ChoiceGroup;
}

namespace pitchnote::portraits {

// Property panel of players and balls: the look every new marker takes while the marker tool is
// active, and the selected marker's own values. Number and name are only shown here; a tap on
// them opens the text editor.
class MarkerControl : public controls::FrameControl
{
    Q_OBJECT

public:
    inline static const QString MARKER_COLOR = QStringLiteral("markerColor");
    inline static const QString PIECE_TYPE = QStringLiteral("pieceType");
    inline static const QString TRANSPARENT = QStringLiteral("transparent");
    inline static const QString NUMBER_TEXT = QStringLiteral("numberText");
    inline static const QString NAME_TEXT = QStringLiteral("nameText");
    inline static const QString NAME_POSITION = QStringLiteral("namePosition");
    inline static const QString DISPLAY = QStringLiteral("display");
    inline static const QString TEAM = QStringLiteral("team");
    // The group that a tap opens the editor with, and the widget the name places lie in.
    inline static const QString TEXT_CARD = QStringLiteral("textCard");
    inline static const QString POSITION_BUTTONS = QStringLiteral("positionButtons");

    inline static const QString ON = QStringLiteral("on");
    inline static const QString OFF = QStringLiteral("off");
    inline static const QString COUNTER = QStringLiteral("piece");
    inline static const QString BALL = QStringLiteral("ball");
    // The name below the piece, as a new marker has it.
    static constexpr int START_POSITION = 8;
    static constexpr int POSITION_COLUMNS = 3;
    static constexpr int POSITION_BUTTON_WIDTH = 64;
    static constexpr int POSITION_BUTTON_HEIGHT = 52;
    static constexpr int SHAPE_COLUMNS = 6;
    static constexpr int PAIR_COLUMNS = 2;

    explicit MarkerControl(QWidget *parent = nullptr);

protected:
    void build() override;
    QStringList frames() const override;
    void getProperty(const QString &type) override;
    void setProperty(const QString &type) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildColorGroup();
    QWidget *buildTextGroup();
    QWidget *buildTypeGroup();
    QWidget *buildTeamGroup();
    // A radio group whose taps go into the selected marker.
    dsp::ChoiceGroup *makeGroup(const QString &name, int columns, QWidget *parent);
    void openEditor();
    // The piece drawings follow the chosen colour and shape.
    void refreshPieces();
    quint32 chosenColor() const;

    dsp::ChoiceGroup *_markerColor = nullptr;
    dsp::ChoiceGroup *_pieceType = nullptr;
    dsp::ChoiceGroup *_transparent = nullptr;
    QWidget *_textCard = nullptr;
};

} // namespace pitchnote::portraits
