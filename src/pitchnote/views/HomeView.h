#pragma once

#include "pitchnote/events/EventDispatcher.h"

#include <QSize>
#include <QString>
#include <QWidget>

#include <memory>

class QButtonGroup;
class QLabel;
class QTimer;
class QVBoxLayout;

namespace pitchnote::boards {
class Board;
}

namespace pitchnote::controls {
class ActionControlBase;
class ExportControlBase;
class FrameControl;
} // namespace pitchnote::controls

namespace pitchnote::dsp {
class ScreenPart;
}

namespace pitchnote::portraits {
class TextEditControl;
}

namespace pitchnote::views {

class BoardStage;
class StepBar;
class WorkingBoard;

// The one screen: header captions above the board, the footer menu below it, and the panels
// that open over it. It decides which panel is visible and forwards header commands.
class HomeView : public QWidget, public events::EventDispatcher
{
    Q_OBJECT

public:
    inline static const QString HOME = QStringLiteral("home");
    inline static const QString ITEM = QStringLiteral("item");
    inline static const QString EDIT = QStringLiteral("edit");
    inline static const QString TEAM = QStringLiteral("team");
    inline static const QString FILE = QStringLiteral("file");

    // Name of the dynamic property that carries a footer entry's value.
    static constexpr const char *VALUE_PROPERTY = "value";
    static constexpr int HEADER_HIGHLIGHT_MS = 120;

    static constexpr int DEFAULT_WIDTH = 420;
    static constexpr int DEFAULT_HEIGHT = 860;
    static constexpr int MINIMUM_WIDTH = 320;
    static constexpr int MINIMUM_HEIGHT = 560;
    static constexpr int HEADER_HEIGHT = 56;
    static constexpr int FOOTER_HEIGHT = 68;
    // Space above the hint that the wall shows.
    static constexpr int WALL_HINT_TOP = 14;

    explicit HomeView(QWidget *parent = nullptr);
    ~HomeView() override;

    QSize sizeHint() const override;

    // Brings back the board that the last run left and keeps every step from now on: the app
    // does this at start; tests and benchmarks that build the screen start from an empty board.
    void keepWorkingBoard();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildHeader(QVBoxLayout *column);
    void buildStage(QVBoxLayout *column);
    void buildFooter(QVBoxLayout *column);
    void buildEditPanels();
    // The share and import panels: full screen, over the header and footer too; made when
    // first asked for or when the screen is idle after its first frame.
    void buildFullScreenPanels();
    // The share or import panel that is open, if any.
    controls::ExportControlBase *openFullScreenPanel() const;
    void coverUnderneath();
    // With a mouse and keyboard: undo, redo, remove and Escape.
    void addDesktopShortcuts();
    void closeOpenPanel();
    void giveBoardToPanels();
    // The edit container says how to reach an item's panel while none of them is shown.
    void updateEditHint();
    void keepFocusForTheKeyboard(QWidget *panel);
    void drawCheckBoxesInPanelColours(QWidget *panel);
    // The panels not opened yet, built in the first idle moment after the first frame.
    void buildPanels();

    void _resetView(bool showWall);
    void _resetMenu();
    void _changeFooterMenu();
    void _export();
    void _import();
    void _undo();
    void _redo();
    void _remove();
    void headerMenuClick();
    void _headerTimerComplete();
    void showFullScreen(QWidget *panel);

    void selectFooterEntry(const QString &value);
    QString selectedFooterValue() const;

    boards::Board *_board = nullptr;
    dsp::ScreenPart *_header = nullptr;
    QWidget *_headerBg = nullptr;
    QWidget *_headerMenu = nullptr;
    dsp::ScreenPart *_footer = nullptr;
    QWidget *_footerMenu = nullptr;
    QButtonGroup *_footerGroup = nullptr;
    BoardStage *_stage = nullptr;
    StepBar *_stepBar = nullptr;
    QWidget *_wall = nullptr;
    QWidget *_portraitAction = nullptr;
    QWidget *_portraitEdit = nullptr;
    QWidget *_portraitTeam = nullptr;
    QWidget *_portraitField = nullptr;
    controls::ExportControlBase *_portraitExport = nullptr;
    controls::ExportControlBase *_portraitImport = nullptr;
    QWidget *_portraitTextEdit = nullptr;
    QTimer *_headerTimer = nullptr;
    controls::ActionControlBase *_toolPanel = nullptr;
    portraits::TextEditControl *_textEditor = nullptr;
    QList<controls::FrameControl *> _editPanels;
    QLabel *_editHint = nullptr;
    bool _panelsAsked = false;
    // Goes before the board does, so a step still waiting is written from the whole board.
    std::unique_ptr<WorkingBoard> _workingBoard;
};

} // namespace pitchnote::views
