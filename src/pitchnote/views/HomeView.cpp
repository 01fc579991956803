/*
 * Builds the app's main screen from header, stage and footer, and moves it between its states: the
 * bare board, one sheet over the wall, the text editor, or a full-screen panel. The footer entry
 * that is tapped decides which sheet opens, and _resetView closes the sheets before that. Child
 * widgets report through eventFilter, which turns taps, shows and hides into such changes. The
 * sheets are created closed and asked to build their contents after the first paint; the export
 * and import panels are created only then or at first use. Undo, redo and removal are passed on to
 * the board.
 */
#include "pitchnote/views/HomeView.h"

#include "pitchnote/Config.h"
#include "pitchnote/Lang.h"
#include "pitchnote/boards/Board.h"
#include "pitchnote/boards/BoardPlayback.h"
#include "pitchnote/controls/ControlBase.h"
#include "pitchnote/dsp/ButtonAccessible.h"
#include "pitchnote/dsp/CheckStyle.h"
#include "pitchnote/dsp/ChoiceGroup.h"
#include "pitchnote/dsp/GroupedToolButton.h"
#include "pitchnote/dsp/HeaderLabel.h"
#include "pitchnote/dsp/HeaderMenu.h"
#include "pitchnote/dsp/ScreenPart.h"
#include "pitchnote/events/ControlEvent.h"
#include "pitchnote/portraits/ActionControl.h"
#include "pitchnote/portraits/ExportControl.h"
#include "pitchnote/portraits/FieldControl.h"
#include "pitchnote/portraits/FillControl.h"
#include "pitchnote/portraits/FreeControl.h"
#include "pitchnote/portraits/ImportControl.h"
#include "pitchnote/portraits/LineControl.h"
#include "pitchnote/portraits/MarkerControl.h"
#include "pitchnote/portraits/TeamControl.h"
#include "pitchnote/portraits/TextControl.h"
#include "pitchnote/portraits/TextEditControl.h"
#include "pitchnote/views/BoardStage.h"
#include "pitchnote/views/HomeStyle.h"
#include "pitchnote/views/MenuIcon.h"
#include "pitchnote/views/SheetCommand.h"
#include "pitchnote/views/StepBar.h"
#include "pitchnote/views/WorkingBoard.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMouseEvent>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace pitchnote::views {

namespace {

constexpr int FOOTER_ICON_SIZE = MenuIcon::SIZE;

// A plain QWidget paints a style sheet's background only with WA_StyledBackground, and the object
// name is what the sheet's # selectors match. Without a parent here, the caller has to hand the
// widget on, as buildStage does with the wall.
QWidget *makePlace(const QString &name, QWidget *parent = nullptr)
{
    auto *place = new QWidget(parent);
    place->setObjectName(name);
    place->setAttribute(Qt::WA_StyledBackground);
    return place;
}

dsp::ScreenPart *makePart(const QString &name, QWidget *parent)
{
    auto *part = new dsp::ScreenPart(parent);
    part->setObjectName(name);
    part->setAttribute(Qt::WA_StyledBackground);
    return part;
}

// The release goes to the widget that took the press, even with the pointer outside it by then, so
// the position is checked: sliding off before letting go cancels the tap. The type is tested
// first, which is what makes the cast to QMouseEvent valid.
bool isTap(const QEvent *event, const QWidget *widget)
{
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    const auto *mouse = static_cast<const QMouseEvent *>(event);
    return mouse->button() == Qt::LeftButton
        && widget->rect().contains(mouse->position().toPoint());
}

} // namespace

HomeView::HomeView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("homeView"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(HomeStyle::styleSheet());
    setMinimumSize(MINIMUM_WIDTH, MINIMUM_HEIGHT);
    // The screen itself holds the focus at start, so no control wears a ring until Tab moves it.
    setFocusPolicy(Qt::ClickFocus);
    dsp::ButtonAccessible::install();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The order matters beyond the layout: giveBoardToPanels needs the board and panels made by
    // buildStage, and _resetView needs the wall as well.
    buildHeader(column);
    buildStage(column);
    buildFooter(column);
    giveBoardToPanels();

    _resetView(false);
    addEventListener(events::ControlEvent::CHANGE_ACTION,
                     [this](events::Event &) { _resetMenu(); });
    addEventListener(events::ControlEvent::TEXT_EDIT,
                     [this](events::Event &) { _portraitTextEdit->show(); });

    if (!Config::isMobile())
        addDesktopShortcuts();
    setFocus();

    _headerTimer = new QTimer(this);
    _headerTimer->setObjectName(QStringLiteral("_headerTimer"));
    _headerTimer->setSingleShot(true);
    _headerTimer->setTimerType(Qt::PreciseTimer);
    _headerTimer->setInterval(HEADER_HIGHLIGHT_MS);
    connect(_headerTimer, &QTimer::timeout, this, &HomeView::_headerTimerComplete);
}

// Defaulted here, where WorkingBoard is a complete type, as deleting it through the unique_ptr
// requires.
HomeView::~HomeView() = default;

void HomeView::keepWorkingBoard()
{
    if (!_workingBoard)
        _workingBoard = std::make_unique<WorkingBoard>(_board);
}

QSize HomeView::sizeHint() const
{
    // CommandBoard derives its display limits from the same constants, so a new default size also
    // changes the board of the command-line tools.
    return { DEFAULT_WIDTH, DEFAULT_HEIGHT };
}

// Serves the wall, the header row, the sheets, the edit panels, the text editor and the
// full-screen panels. Only presses and taps on the wall are swallowed here; other events go on to
// their widgets once they have been noted.
bool HomeView::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == _portraitExport || watched == _portraitImport)
        && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        // The early return also skips keepFocusForTheKeyboard, which buildFullScreenPanels has run
        // once for these two.
        coverUnderneath();
        return false;
    }
    if (watched == _wall) {
        // The press is taken too, so that it does not pass on to the stage. The menu resets on the
        // release, and only if that is still inside the wall.
        if (event->type() == QEvent::MouseButtonPress)
            return true;
        if (isTap(event, _wall)) {
            _resetMenu();
            return true;
        }
    } else if (watched == _headerMenu && isTap(event, _headerMenu)) {
        headerMenuClick();
    } else if ((event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
               && _editPanels.contains(static_cast<QWidget *>(watched))) {
        // ShowToParent and HideToParent arrive even while the sheet around the panel is closed, so
        // the hint is already right when the sheet opens.
        updateEditHint();
    } else if (event->type() == QEvent::Show && watched->isWidgetType()) {
        keepFocusForTheKeyboard(static_cast<QWidget *>(watched));
    }
    return QWidget::eventFilter(watched, event);
}

void HomeView::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (_panelsAsked)
        return;
    _panelsAsked = true;
    // After this frame has reached the screen: a timer, as the paint is already queued work.
    QTimer::singleShot(0, this, &HomeView::buildPanels);
}

void HomeView::buildPanels()
{
    for (controls::ControlBase *panel : findChildren<controls::ControlBase *>())
        panel->ensureBuilt();
    _textEditor->ensureBuilt();
    buildFullScreenPanels();
}

void HomeView::buildHeader(QVBoxLayout *column)
{
    _header = makePart(QStringLiteral("header"), this);
    _header->setFixedHeight(HEADER_HEIGHT);
    // Highlight and captions share the one grid cell. The menu is made after the highlight, so it
    // lies above it, and its transparent background lets the highlight show through between the
    // captions.
    auto *stack = new QGridLayout(_header);
    stack->setContentsMargins(0, 0, 0, 0);
    _headerBg = makePlace(QStringLiteral("headerBg"), _header);
    _headerBg->hide();
    stack->addWidget(_headerBg, 0, 0);
    auto *menu = new dsp::HeaderMenu(_header);
    menu->setObjectName(QStringLiteral("headerMenu"));
    menu->setAttribute(Qt::WA_StyledBackground);
    menu->installEventFilter(this);
    stack->addWidget(menu, 0, 0);
    _headerMenu = menu;

    struct Caption
    {
        const char *name;
        QString text;
        void (HomeView::*operation)();
    };
    const std::array<Caption, 5> captions { {
        { "exportCaption", Lang::headerShare(), &HomeView::_export },
        { "importCaption", Lang::headerImport(), &HomeView::_import },
        { "undoCaption", Lang::headerUndo(), &HomeView::_undo },
        { "redoCaption", Lang::headerRedo(), &HomeView::_redo },
        { "removeCaption", Lang::headerRemove(), &HomeView::_remove },
    } };
    for (const Caption &caption : captions) {
        auto *label = new dsp::HeaderLabel;
        label->setObjectName(QString::fromLatin1(caption.name));
        label->setText(caption.text);
        label->setCursor(Qt::PointingHandCursor);
        // The caption's own operation first, then the header row's highlight.
        connect(label, &dsp::HeaderLabel::clicked, this, caption.operation);
        connect(label, &dsp::HeaderLabel::clicked, this, &HomeView::headerMenuClick);
        menu->addCaption(label);
    }
    column->addWidget(_header);
}

void HomeView::buildStage(QVBoxLayout *column)
{
    _stage = new BoardStage(this);
    _stage->setObjectName(QStringLiteral("stage"));

    _board = new boards::Board(_stage);
    _board->setObjectName(QStringLiteral("board"));
    _board->setAccessibleName(Lang::boardName());
    // Hover effects need pointer moves without a button held to reach the items.
    if (!Config::isMobile())
        _board->viewport()->setMouseTracking(true);
    _stage->setBoard(_board);
    _stepBar = new StepBar(_board);
    _stage->setStepBar(_stepBar, StepBar::STRIP_HEIGHT);

    _wall = makePlace(QStringLiteral("wall"));
    _wall->setAccessibleName(Lang::wallClose());
    _wall->installEventFilter(this);
    auto *wallColumn = new QVBoxLayout(_wall);
    wallColumn->setContentsMargins(0, WALL_HINT_TOP, 0, 0);
    auto *hint = new QLabel(Lang::wallClose(), _wall);
    hint->setObjectName(QStringLiteral("wallHint"));
    // Without this the label would take a tap on the hint text; now the tap lands on the wall,
    // where eventFilter sees it and closes the sheet.
    hint->setAttribute(Qt::WA_TransparentForMouseEvents);
    wallColumn->addWidget(hint, 0, Qt::AlignHCenter | Qt::AlignTop);
    _stage->setWall(_wall);

    auto *action = new portraits::ActionControl;
    action->setObjectName(QStringLiteral("portraitAction"));
    _portraitAction = action;
    // One object under two names: _portraitAction is shown and hidden with the other sheets,
    // _toolPanel takes setAction.
    _toolPanel = action;
    buildEditPanels();
    _portraitTeam = new portraits::TeamControl;
    _portraitTeam->setObjectName(QStringLiteral("portraitTeam"));
    auto *field = new portraits::FieldControl;
    field->setSessionSheetWriter(&SheetCommand::writeSessionSheet);
    _portraitField = field;
    _portraitField->setObjectName(QStringLiteral("portraitField"));
    for (QWidget *panel : { _portraitAction, _portraitEdit, _portraitTeam, _portraitField }) {
        // Closed at start: a sheet is measured and placed as it opens.
        panel->hide();
        panel->installEventFilter(this);
        _stage->addSheet(panel);
    }

    _textEditor = new portraits::TextEditControl;
    _textEditor->setObjectName(QStringLiteral("portraitTextEdit"));
    _portraitTextEdit = _textEditor;
    _textEditor->hide();
    _textEditor->installEventFilter(this);
    // Added last, so the editor lies above board, wall and sheets. It still leaves header and
    // footer in view, unlike the full-screen panels.
    _stage->addCover(_textEditor);
    column->addWidget(_stage, 1);
}

// Called from buildPanels and also from _export and _import, since a caption can be tapped before
// the timer has fired. The two panels are made together, so testing one pointer answers for both.
// Their parent is the view and not the stage, which lets them cover header and footer.
void HomeView::buildFullScreenPanels()
{
    if (_portraitExport)
        return;
    _portraitExport = new portraits::ExportControl(this);
    _portraitExport->setObjectName(QStringLiteral("portraitExport"));
    _portraitImport = new portraits::ImportControl(this);
    _portraitImport->setObjectName(QStringLiteral("portraitImport"));
    for (controls::ExportControlBase *panel : { _portraitExport, _portraitImport }) {
        panel->hide();
        keepFocusForTheKeyboard(panel);
        drawCheckBoxesInPanelColours(panel);
        panel->installEventFilter(this);
        panel->setBoard(_board);
        panel->setGeometry(rect());
    }
}

void HomeView::coverUnderneath()
{
    // What a full-screen panel hides takes neither taps nor the keyboard's focus.
    // Assistive tools are told the header and footer are not showing.
    const bool covered = openFullScreenPanel() != nullptr;
    _stage->setEnabled(!covered);
    for (dsp::ScreenPart *part : { _header, _footer })
        part->setCovered(covered);
}

controls::ExportControlBase *HomeView::openFullScreenPanel() const
{
    for (controls::ExportControlBase *panel : { _portraitExport, _portraitImport }) {
        if (panel && panel->isVisible())
            return panel;
    }
    return nullptr;
}

void HomeView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    for (controls::ExportControlBase *panel : { _portraitExport, _portraitImport }) {
        if (panel)
            panel->setGeometry(rect());
    }
}

// Stacks the five panels and the hint in one column with equal stretch. Hidden widgets take no
// room there, so the hint fills the sheet when no panel is shown. eventFilter, updateEditHint and
// giveBoardToPanels go by _editPanels: a panel left out of it would get no board and would not
// count for the hint.
void HomeView::buildEditPanels()
{
    _portraitEdit = makePlace(QStringLiteral("portraitEdit"));
    auto *editColumn = new QVBoxLayout(_portraitEdit);
    editColumn->setContentsMargins(0, 0, 0, 0);
    editColumn->setSpacing(0);
    const QList<QPair<const char *, controls::FrameControl *>> panels {
        { "portraitMarker", new portraits::MarkerControl },
        { "portraitLine", new portraits::LineControl },
        { "portraitFill", new portraits::FillControl },
        { "portraitText", new portraits::TextControl },
        { "portraitFree", new portraits::FreeControl },
    };
    for (const auto &[name, panel] : panels) {
        panel->setObjectName(QString::fromLatin1(name));
        panel->setParent(_portraitEdit);
        // A panel that shows or hides itself changes what the container must say.
        panel->installEventFilter(this);
        editColumn->addWidget(panel, 1);
        _editPanels.append(panel);
    }
    _editHint = new QLabel(Lang::editHint(), _portraitEdit);
    _editHint->setObjectName(QStringLiteral("editHint"));
    _editHint->setWordWrap(true);
    _editHint->setAlignment(Qt::AlignCenter);
    editColumn->addWidget(_editHint, 1);
}

void HomeView::keepFocusForTheKeyboard(QWidget *panel)
{
    // A tap on a button must not leave a focus ring behind; Tab still reaches every button.
    for (QAbstractButton *button : panel->findChildren<QAbstractButton *>()) {
        // StrongFocus is focus by Tab and by click; TabFocus drops the click half. Buttons with
        // another policy stay as they are, so one set to NoFocus does not enter the tab order
        // here.
        if (button->focusPolicy() == Qt::StrongFocus)
            button->setFocusPolicy(Qt::TabFocus);
    }
}

void HomeView::drawCheckBoxesInPanelColours(QWidget *panel)
{
    // setStyle does not take ownership of the style, so the boxes can share one instance, which
    // has to outlive them.
    for (QCheckBox *box : panel->findChildren<QCheckBox *>())
        box->setStyle(dsp::CheckStyle::instance());
}

void HomeView::updateEditHint()
{
    // isHidden and not isVisible: while the sheet is closed no panel in it is visible, and the
    // hint would be set to show beside a panel that is due to appear.
    const bool anyShown = std::any_of(_editPanels.begin(), _editPanels.end(),
                                      [](QWidget *panel) { return !panel->isHidden(); });
    _editHint->setVisible(!anyShown);
}

// Makes one checkable button per entry in an exclusive group. The entry's value is kept as a
// property on the button, which selectFooterEntry searches and selectedFooterValue reads back, so
// the logic does not depend on the translated captions.
void HomeView::buildFooter(QVBoxLayout *column)
{
    _footer = makePart(QStringLiteral("footer"), this);
    _footer->setFixedHeight(FOOTER_HEIGHT);
    auto *footerBox = new QHBoxLayout(_footer);
    footerBox->setContentsMargins(0, 0, 0, 0);
    _footerMenu = makePlace(QStringLiteral("footerMenu"), _footer);
    footerBox->addWidget(_footerMenu);

    struct Entry
    {
        const QString &value;
        QString text;
        MenuIcon::Shape shape;
    };
    // "home" and "item" come first: the selection after a reset depends on it.
    const std::array<Entry, 5> entries { {
        { HOME, Lang::footerHome(), MenuIcon::Home },
        { ITEM, Lang::footerItem(), MenuIcon::Item },
        { EDIT, Lang::footerEdit(), MenuIcon::Edit },
        { TEAM, Lang::footerTeam(), MenuIcon::Team },
        { FILE, Lang::footerFile(), MenuIcon::File },
    } };
    _footerGroup = new QButtonGroup(_footerMenu);
    _footerGroup->setExclusive(true);
    auto *row = new QHBoxLayout(_footerMenu);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (const Entry &entry : entries) {
        auto *button = new dsp::GroupedToolButton(_footerMenu);
        button->setObjectName(entry.value + QStringLiteral("Entry"));
        button->setProperty(VALUE_PROPERTY, entry.value);
        button->setText(entry.text);
        button->setAccessibleName(entry.text);
        button->setIcon(MenuIcon::make(entry.shape, HomeStyle::muted(), HomeStyle::accent()));
        button->setIconSize(QSize(FOOTER_ICON_SIZE, FOOTER_ICON_SIZE));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setCheckable(true);
        button->setFocusPolicy(Qt::TabFocus);
        button->setCursor(Qt::PointingHandCursor);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        _footerGroup->addButton(button);
        row->addWidget(button, 1);
    }
    selectFooterEntry(HOME);
    // Clicked, not toggled: a tap on the selected entry must run again.
    connect(_footerGroup, &QButtonGroup::buttonClicked, this, [this] { _changeFooterMenu(); });
    // An assistive toggle clicks the entry, as a tap does (ButtonAccessible).
    connect(_footerGroup, &QButtonGroup::buttonToggled, this,
            [](QAbstractButton *button) { dsp::ChoiceGroup::keepGroupInTabOrder(button); });
    column->addWidget(_footer);
}

void HomeView::giveBoardToPanels()
{
    QList<QWidget *> places { _portraitAction, _portraitTeam, _portraitField };
    for (QWidget *panel : std::as_const(_editPanels))
        places.append(panel);
    for (QWidget *place : places) {
        if (auto *panel = qobject_cast<controls::ControlBase *>(place))
            panel->setBoard(_board);
    }
    _textEditor->setBoard(_board);
    // Receiving the board may already have shown or hidden edit panels, so the hint is set once
    // from the state they end in.
    updateEditHint();
}

void HomeView::addDesktopShortcuts()
{
    const QList<QPair<QKeySequence, void (HomeView::*)()>> keys {
        { QKeySequence(Qt::CTRL | Qt::Key_Z), &HomeView::_undo },
        { QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), &HomeView::_redo },
        { QKeySequence(Qt::CTRL | Qt::Key_Y), &HomeView::_redo },
        { QKeySequence(Qt::Key_Delete), &HomeView::_remove },
        { QKeySequence(Qt::Key_Backspace), &HomeView::_remove },
        { QKeySequence(Qt::Key_Escape), &HomeView::closeOpenPanel },
    };
    for (const auto &[sequence, operation] : keys) {
        // Text inputs keep their own editing keys: they take these before the window does.
        auto *shortcut = new QShortcut(sequence, this);
        // The binding is copied into the lambda, because keys is gone by the time a shortcut
        // fires.
        connect(shortcut, &QShortcut::activated, this, [this, operation = operation] {
            // The board lies hidden under a full-screen panel: only Escape reaches past it.
            if (operation != &HomeView::closeOpenPanel && openFullScreenPanel())
                return;
            (this->*operation)();
        });
    }
}

// Closes one thing per call, in a fixed order: the text editor, then a full-screen panel, and
// otherwise the sheets and the wall through _resetMenu. With nothing open it still resets, which
// pauses a running play.
void HomeView::closeOpenPanel()
{
    // The editor and the full-screen panels close themselves, by their own cancel.
    if (_textEditor->isVisible()) {
        _textEditor->cancel();
        return;
    }
    if (controls::ExportControlBase *panel = openFullScreenPanel()) {
        panel->_cancel();
        return;
    }
    _resetMenu();
}

// Hides all four sheets and leaves the choice of what to open to the caller. showWall is true only
// from _changeFooterMenu. The text editor and the full-screen panels are not touched.
void HomeView::_resetView(bool showWall)
{
    // A panel, a header command or a tool changes the board: a play stops on a step first.
    _board->playback().pause();
    _wall->setVisible(showWall);
    for (QWidget *panel : { _portraitAction, _portraitEdit, _portraitField, _portraitTeam })
        panel->hide();
}

void HomeView::showFullScreen(QWidget *panel)
{
    // Sized and raised before it shows, so its first frame already covers header, stage and
    // footer. The show then reaches eventFilter, which has coverUnderneath disable the stage.
    panel->setGeometry(rect());
    panel->raise();
    panel->show();
}

void HomeView::_resetMenu()
{
    _resetView(false);
    // The tool decides, not the entry tapped last: closing the team sheet with the move tool in
    // use selects HOME, and with another tool ITEM.
    selectFooterEntry(_board->currentAction() == boards::Board::MOVE_ACTION ? HOME : ITEM);
}

// Closes before it opens, so at most one sheet is up. A tap on TEAM while the edit sheet is open
// hides all four sheets, shows the wall and then shows the team sheet alone.
void HomeView::_changeFooterMenu()
{
    _resetView(true);
    const QString value = selectedFooterValue();
    if (value == HOME) {
        // HOME means the bare board, so the wall that _resetView has just shown is taken away
        // again and the move tool is selected.
        _wall->hide();
        _toolPanel->setAction(boards::Board::MOVE_ACTION);
    } else if (value == ITEM) {
        _portraitAction->show();
    } else if (value == EDIT) {
        _portraitEdit->show();
    } else if (value == TEAM) {
        _portraitTeam->show();
    } else if (value == FILE) {
        _portraitField->show();
    }
}

void HomeView::_export()
{
    // Closes the sheets and pauses a play first, so the bare board is what lies under the panel.
    // The build does nothing once buildPanels has run.
    _resetMenu();
    buildFullScreenPanels();
    showFullScreen(_portraitExport);
}

void HomeView::_import()
{
    _resetMenu();
    buildFullScreenPanels();
    showFullScreen(_portraitImport);
}

void HomeView::_undo()
{
    _board->undo();
}

void HomeView::_redo()
{
    _board->redo();
}

void HomeView::_remove()
{
    _board->removeFrame(_board->selectedFrame());
}

void HomeView::headerMenuClick()
{
    _headerBg->show();
    // Quick taps make one highlight that ends a fixed time after the first of them.
    if (!_headerTimer->isActive())
        _headerTimer->start();
}

void HomeView::_headerTimerComplete()
{
    _headerBg->hide();
    _headerTimer->stop();
}

// setChecked emits toggled and not clicked, so selecting an entry in code does not run
// _changeFooterMenu and opens no sheet. The exclusive group unchecks the former entry. A value
// that no button carries leaves the selection as it is.
void HomeView::selectFooterEntry(const QString &value)
{
    for (QAbstractButton *button : _footerGroup->buttons()) {
        if (button->property(VALUE_PROPERTY).toString() == value) {
            button->setChecked(true);
            return;
        }
    }
}

QString HomeView::selectedFooterValue() const
{
    const QAbstractButton *button = _footerGroup->checkedButton();
    return button ? button->property(VALUE_PROPERTY).toString() : QString();
}

} // namespace pitchnote::views
