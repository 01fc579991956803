/*
 * Runs the import of a shared board as a set of numbered views, with changeView() showing the one
 * that fits the current step. _download() passes the typed number to the download control and
 * shows the waiting view; the completion event leads to _downloadComplete(), which puts the result
 * on the board. Success closes the panel, while a missing board or a failure shows a view with a
 * way back to the input. The close buttons all go through _cancel(), which also stops a download.
 */
#include "pitchnote/portraits/ImportControl.h"

#include "pitchnote/Lang.h"
#include "pitchnote/boards/Board.h"
#include "pitchnote/controls/DownloadControl.h"
#include "pitchnote/dsp/ChoiceGroup.h"
#include "pitchnote/events/ControlEvent.h"
#include "pitchnote/portraits/TeamChoice.h"
#include "pitchnote/portraits/ViewSheet.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pitchnote::portraits {

ImportControl::ImportControl(QWidget *parent)
    : ExportControlBase(parent)
    , _downloadControl(new controls::DownloadControl(this))
{
    QVBoxLayout *page = ViewSheet::build(this, Lang::headerImport());
    buildInput(page);
    buildOutcomes(page);
    // The event says only that the download has ended; importInto() tells success from failure
    // afterwards.
    _downloadControl->addEventListener(events::ControlEvent::GET_FOOTBALL_COMPLETE,
                                       [this](events::Event &) { _downloadComplete(); });
    // Comes after buildInput() and buildOutcomes(), which create the views it chooses from.
    changeView(INPUT);
}

ImportControl::~ImportControl() = default;

void ImportControl::buildInput(QVBoxLayout *page)
{
    using Role = ViewSheet::Role;
    QWidget *view = ViewSheet::view(INPUT, page);
    ViewSheet::message(QStringLiteral("label1_1"), Lang::importNumber(), view);
    _postId = new QLineEdit(view);
    _postId->setObjectName(QStringLiteral("postId"));
    _postId->setAccessibleName(Lang::text("Board number", "ボード番号"));
    // Asks touch keyboards for their digit layout; it is a hint to the input method and no
    // validator.
    _postId->setInputMethodHints(Qt::ImhDigitsOnly);
    ViewSheet::columnOf(view)->addWidget(_postId);
    // Return in the number field does the same as the Import button.
    connect(_postId, &QLineEdit::returnPressed, this, &ImportControl::_download);
    ViewSheet::message(QStringLiteral("label1_2"), Lang::importTeam(), view);
    _team = TeamChoice::makeDestination(QStringLiteral("team"), view);
    ViewSheet::columnOf(view)->addWidget(_team);

    connect(ViewSheet::button(ViewSheet::buttonName("import", INPUT),
                              Lang::text("Import", "インポート"), Role::Primary, view),
            &QPushButton::clicked, this, &ImportControl::_download);
    connect(ViewSheet::button(ViewSheet::buttonName("close", INPUT), ViewSheet::closeCaption(),
                              Role::Plain, view),
            &QPushButton::clicked, this, &ImportControl::_cancel);
    connect(ViewSheet::button(ViewSheet::buttonName("site", INPUT), ViewSheet::siteCaption(),
                              Role::Link, view),
            &QPushButton::clicked, this, &ImportControl::checkSite);
}

void ImportControl::buildOutcomes(QVBoxLayout *page)
{
    using Role = ViewSheet::Role;
    QWidget *fetching = ViewSheet::view(FETCHING, page);
    ViewSheet::message(QStringLiteral("label2"), Lang::nowProcessing(), fetching);
    ViewSheet::busy(QStringLiteral("busy2"), fetching);
    // Closing here abandons the fetch as well, since _cancel() cancels the download control.
    connect(ViewSheet::button(ViewSheet::buttonName("close", FETCHING), ViewSheet::closeCaption(),
                              Role::Plain, fetching),
            &QPushButton::clicked, this, &ImportControl::_cancel);

    QWidget *noBoard = ViewSheet::view(NO_BOARD, page);
    ViewSheet::message(QStringLiteral("label3"), Lang::noData(), noBoard);
    QWidget *failed = ViewSheet::view(FETCH_FAILED, page);
    ViewSheet::message(QStringLiteral("label5"), Lang::error(), failed);
    // Both dead ends get the same Back and Close buttons; the view number passed to buttonName()
    // tells the two sets apart.
    for (int n : { NO_BOARD, FETCH_FAILED }) {
        // The new variable hides the method of the same name from its own initialiser on, so the
        // call needs this->.
        QWidget *view = this->view(n);
        connect(ViewSheet::button(ViewSheet::buttonName("back", n), ViewSheet::backCaption(),
                                  Role::Primary, view),
                &QPushButton::clicked, this, [this] { changeView(INPUT); });
        connect(ViewSheet::button(ViewSheet::buttonName("close", n), ViewSheet::closeCaption(),
                                  Role::Plain, view),
                &QPushButton::clicked, this, &ImportControl::_cancel);
    }
    connect(ViewSheet::button(ViewSheet::buttonName("site", NO_BOARD), ViewSheet::siteCaption(),
                              Role::Link, noBoard),
            &QPushButton::clicked, this, &ImportControl::checkSite);
}

void ImportControl::setVisible(bool visible)
{
    // Resets on opening, not on closing, and before the base class shows the panel, so the last
    // number and team are not seen again.
    if (visible) {
        changeView(INPUT);
        _postId->clear();
        _team->selectValue(TeamChoice::WHOLE_BOARD);
    }
    ExportControlBase::setVisible(visible);
}

void ImportControl::_download()
{
    _downloadControl->getFootball(_postId->text());
    changeView(FETCHING);
}

void ImportControl::_downloadComplete()
{
    using Import = controls::DownloadControl::Import;
    // The team is read when the download ends, not when it starts. The choice sits on the input
    // view, which the waiting view has replaced by then.
    const QString choice = _team->selectedValue().toString();
    // The whole-board choice is passed on as an empty team name; a team's value goes through
    // unchanged.
    const QString team = choice == TeamChoice::WHOLE_BOARD ? QString() : choice;
    switch (_downloadControl->importInto(board(), team)) {
    case Import::Failed:
        changeView(FETCH_FAILED);
        return;
    case Import::NoBoard:
        changeView(NO_BOARD);
        return;
    case Import::Imported:
        // Closes the panel by the same path as the close buttons.
        _cancel();
        return;
    }
}

void ImportControl::_cancel()
{
    // hide() arrives in setVisible(false), which skips the reset, so the fields keep their values
    // until the next opening.
    hide();
    _downloadControl->cancel();
}

} // namespace pitchnote::portraits
