/*
 * Runs the panel for sharing a board and saving its picture, as a set of numbered views of which
 * changeView picks the current one. From the start view, a ticked box leads through the details to
 * an upload, whose answer ends in the shared or the failed view; an unticked box leads straight to
 * saving the picture. A single ImageControl does the saving for both routes and reports back by
 * events. _boardId links the two halves: it is empty until a share succeeds and is handed on with
 * each download. setBoard must have run before an upload can start.
 */
#include "pitchnote/portraits/ExportControl.h"

#include "pitchnote/Lang.h"
#include "pitchnote/boards/Board.h"
#include "pitchnote/controls/UploadControl.h"
#include "pitchnote/events/ControlEvent.h"
#include "pitchnote/portraits/ImageControl.h"
#include "pitchnote/portraits/ViewSheet.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <pugixml.hpp>

namespace pitchnote::portraits {

namespace {

constexpr int TITLE_LINES = 2;
constexpr int COMMENT_LINES = 4;
// The longer side of the saved picture's thumbnail.
constexpr int THUMBNAIL_SIDE = 160;
// Lets a long folder path wrap after each separator; the label reads it without.
constexpr QChar WRAP_POINT(0x200B);

// The result is for display, not for opening a file: "/pics/boards" gains an invisible character
// after both separators. showSaved therefore gives the label a plain path as its accessible name.
QString wrappablePath(const QString &path)
{
    QString text = QDir::toNativeSeparators(path);
    const QChar separator = QDir::separator();
    return text.replace(separator, QString(separator) + WRAP_POINT);
}

// Text and comments inside the node do not count, and a null node has no children, so a document
// without a root element gives false as well.
bool hasChildElements(const pugi::xml_node &node)
{
    for (const pugi::xml_node &child : node.children()) {
        if (child.type() == pugi::node_element)
            return true;
    }
    return false;
}

} // namespace

// All views are built before the first changeView, because that call already uses _imageControl,
// which buildPictureViews creates last.
ExportControl::ExportControl(QWidget *parent)
    : ExportControlBase(parent)
{
    QVBoxLayout *page = ViewSheet::build(this, Lang::headerShare());
    buildStart(page);
    buildDetails(page);
    buildOutcomes(page);
    buildPictureViews(page);
    changeView(START);
}

ExportControl::~ExportControl() = default;

void ExportControl::buildStart(QVBoxLayout *page)
{
    QWidget *view = ViewSheet::view(START, page);
    ViewSheet::message(QStringLiteral("label1_2"), Lang::shareExp(), view);
    _shareCheck = new QCheckBox(Lang::shareCheck(), view);
    _shareCheck->setObjectName(QStringLiteral("shareCheck"));
    _shareCheck->setAccessibleName(Lang::shareCheck());
    // Tab can reach the box, while a click ticks it without taking the focus.
    _shareCheck->setFocusPolicy(Qt::TabFocus);
    _shareCheck->setChecked(true);
    // As wide as its caption: a tap anywhere on it ticks it.
    ViewSheet::columnOf(view)->addWidget(_shareCheck, 0, Qt::AlignLeft);
    using Role = ViewSheet::Role;
    // Where this button leads depends on the box above, which _next reads at the moment of the
    // click.
    connect(ViewSheet::button(ViewSheet::buttonName("next", START), Lang::text("Next", "次へ"),
                              Role::Primary, view),
            &QPushButton::clicked, this, &ExportControl::_next);
    connect(ViewSheet::button(ViewSheet::buttonName("close", START), ViewSheet::closeCaption(),
                              Role::Plain, view),
            &QPushButton::clicked, this, &ExportControl::_cancel);
    connect(ViewSheet::button(ViewSheet::buttonName("site", START), ViewSheet::siteCaption(),
                              Role::Link, view),
            &QPushButton::clicked, this, &ExportControl::checkSite);
}

void ExportControl::buildDetails(QVBoxLayout *page)
{
    QWidget *view = ViewSheet::view(DETAILS, page);
    ViewSheet::message(QStringLiteral("label2"), Lang::shareInfo(), view);
    _title = textArea(QStringLiteral("title"), Lang::text("Title", "タイトル"), view);
    // The height is worked out once, from the font the input has at this moment: two lines of text
    // plus a fixed allowance. Longer text scrolls inside the input.
    _title->setFixedHeight(_title->fontMetrics().lineSpacing() * TITLE_LINES + 24);
    _comment = textArea(QStringLiteral("comment"), Lang::text("Comment", "コメント"), view);
    _comment->setFixedHeight(_comment->fontMetrics().lineSpacing() * COMMENT_LINES + 24);
    _namae = textLine(QStringLiteral("namae"), Lang::text("Your name", "お名前"), view);
    _website
        = textLine(QStringLiteral("website"), Lang::text("Your website", "ウェブサイト"), view);
    _website->setInputMethodHints(Qt::ImhUrlCharactersOnly | Qt::ImhNoAutoUppercase);
    // A placeholder is not part of the text, so an untouched field sends an empty website rather
    // than this prefix.
    _website->setPlaceholderText(QStringLiteral("https://"));
    using Role = ViewSheet::Role;
    connect(ViewSheet::button(ViewSheet::buttonName("share", DETAILS),
                              Lang::text("Share", "シェアする"), Role::Primary, view),
            &QPushButton::clicked, this, &ExportControl::_upload);
    // Going back keeps what was typed, since the inputs are emptied in setVisible and not on a
    // change of view.
    connect(ViewSheet::button(ViewSheet::buttonName("back", DETAILS), ViewSheet::backCaption(),
                              Role::Plain, view),
            &QPushButton::clicked, this, [this] { changeView(START); });
    connect(ViewSheet::button(ViewSheet::buttonName("close", DETAILS), ViewSheet::closeCaption(),
                              Role::Plain, view),
            &QPushButton::clicked, this, &ExportControl::_cancel);
}

// Puts a caption and a multi-line input into the view's column. The caption doubles as the
// accessible name, because the heading is a widget of its own and not tied to the input.
QPlainTextEdit *ExportControl::textArea(const QString &name, const QString &caption, QWidget *view)
{
    ViewSheet::heading(caption, view);
    auto *input = new QPlainTextEdit(view);
    input->setObjectName(name);
    input->setAccessibleName(caption);
    // Tab moves on to the next control rather than typing a tab into the text.
    input->setTabChangesFocus(true);
    ViewSheet::columnOf(view)->addWidget(input);
    return input;
}

QLineEdit *ExportControl::textLine(const QString &name, const QString &caption, QWidget *view)
{
    ViewSheet::heading(caption, view);
    auto *input = new QLineEdit(view);
    input->setObjectName(name);
    input->setAccessibleName(caption);
    ViewSheet::columnOf(view)->addWidget(input);
    return input;
}

void ExportControl::buildOutcomes(QVBoxLayout *page)
{
    using Role = ViewSheet::Role;
    // This view stays until the upload control reports completion, which calls _uploadComplete, or
    // until the user closes the panel.
    QWidget *sending = ViewSheet::view(SENDING, page);
    ViewSheet::message(QStringLiteral("label3"), Lang::nowProcessing(), sending);
    ViewSheet::busy(QStringLiteral("busy3"), sending);

    QWidget *empty = ViewSheet::view(EMPTY_BOARD, page);
    ViewSheet::message(QStringLiteral("label4"), Lang::noData(), empty);

    QWidget *failed = ViewSheet::view(SHARING_FAILED, page);
    ViewSheet::message(QStringLiteral("label6"), Lang::error(), failed);
    connect(ViewSheet::button(ViewSheet::buttonName("back", SHARING_FAILED),
                              ViewSheet::backCaption(), Role::Primary, failed),
            &QPushButton::clicked, this, [this] { changeView(START); });

    QWidget *shared = ViewSheet::view(SHARED, page);
    ViewSheet::message(QStringLiteral("label7"), Lang::complete(), shared);
    // The number is what others type to import the board. It stands apart from its caption:
    // digits have a heavy face in every font, the caption's script may not.
    ViewSheet::heading(Lang::text("Board number", "ボード番号"), shared)
        ->setObjectName(QStringLiteral("boardNumberCaption"));
    // Empty until _uploadComplete fills in the number; the text can be selected with the mouse so
    // that it can be copied.
    _number = ViewSheet::message(QStringLiteral("boardNumber"), QString(), shared);
    _number->setTextInteractionFlags(Qt::TextSelectableByMouse);
    _number->setProperty("role", QStringLiteral("number"));
    connect(ViewSheet::button(ViewSheet::buttonName("save", SHARED),
                              ViewSheet::savePictureCaption(), Role::Primary, shared),
            &QPushButton::clicked, this, &ExportControl::_download);

    // These four views share the same way out. On the sending view, closing also calls off the
    // upload, as _cancel passes the call on to the upload control.
    for (int n : { SENDING, EMPTY_BOARD, SHARING_FAILED, SHARED }) {
        // The new local already hides the method of the same name within its own initialiser,
        // hence the explicit this.
        QWidget *view = this->view(n);
        connect(ViewSheet::button(ViewSheet::buttonName("close", n), ViewSheet::closeCaption(),
                                  Role::Plain, view),
                &QPushButton::clicked, this, &ExportControl::_cancel);
    }
    connect(ViewSheet::button(ViewSheet::buttonName("site", SHARED), ViewSheet::siteCaption(),
                              Role::Link, shared),
            &QPushButton::clicked, this, &ExportControl::checkSite);
}

// Builds the views around saving a picture and connects the image control's events to them. The
// saved view's labels start without text, as showSaved fills them anew after each save.
void ExportControl::buildPictureViews(QVBoxLayout *page)
{
    using Role = ViewSheet::Role;
    QWidget *saved = ViewSheet::view(PICTURE_SAVED, page);
    _thumbnail = new QLabel(saved);
    _thumbnail->setObjectName(QStringLiteral("savedPicture"));
    _thumbnail->setProperty("role", QStringLiteral("thumbnail"));
    _thumbnail->setAccessibleName(Lang::text("The saved picture", "保存した画像"));
    ViewSheet::columnOf(saved)->addWidget(_thumbnail, 0, Qt::AlignLeft);
    _savedMessage = ViewSheet::message(QStringLiteral("savedMessage"), QString(), saved);
    _savedFolder = ViewSheet::message(QStringLiteral("savedFolder"), QString(), saved);
    _savedFile = ViewSheet::message(QStringLiteral("savedFile"), QString(), saved);
    _savedFile->setProperty("role", QStringLiteral("note"));
    auto *done
        = ViewSheet::button(QStringLiteral("button8"), Lang::complete(), Role::Primary, saved);
    connect(done, &QPushButton::clicked, this, &ExportControl::_cancel);

    QWidget *failed = ViewSheet::view(PICTURE_FAILED, page);
    ViewSheet::message(QStringLiteral("label9"), Lang::sorry(), failed);
    _problem = ViewSheet::message(QStringLiteral("animationProblem"), QString(), failed);
    // Hidden from the start, since a failed still picture has no further explanation to show; the
    // error listener below decides each time.
    _problem->hide();
    connect(ViewSheet::button(ViewSheet::buttonName("back", PICTURE_FAILED),
                              ViewSheet::backCaption(), Role::Primary, failed),
            &QPushButton::clicked, this, [this] { changeView(START); });
    connect(ViewSheet::button(ViewSheet::buttonName("close", PICTURE_FAILED),
                              ViewSheet::closeCaption(), Role::Plain, failed),
            &QPushButton::clicked, this, &ExportControl::_cancel);

    QWidget *only = ViewSheet::view(PICTURE_ONLY, page);
    connect(ViewSheet::button(ViewSheet::buttonName("save", PICTURE_ONLY),
                              ViewSheet::savePictureCaption(), Role::Primary, only),
            &QPushButton::clicked, this, &ExportControl::_download);
    connect(ViewSheet::button(ViewSheet::buttonName("back", PICTURE_ONLY), ViewSheet::backCaption(),
                              Role::Plain, only),
            &QPushButton::clicked, this, [this] { changeView(START); });
    connect(ViewSheet::button(ViewSheet::buttonName("close", PICTURE_ONLY),
                              ViewSheet::closeCaption(), Role::Plain, only),
            &QPushButton::clicked, this, &ExportControl::_cancel);

    // The size inputs stand where the picture is saved; changeView moves them there.
    _imageControl = new ImageControl(only);
    _imageControl->setObjectName(QStringLiteral("imageControl"));
    ViewSheet::columnOf(only)->addWidget(_imageControl);
    // Registers a completion and an error listener for still pictures and again for animations.
    // The flag is captured by value, as the listeners run long after the loop variable is gone.
    for (const bool animation : { false, true }) {
        _imageControl->addEventListener(animation ? events::ControlEvent::ADD_ANIMATION_COMPLETE
                                                  : events::ControlEvent::ADD_BMD_COMPLETE,
                                        [this, animation](events::Event &) {
                                            // The view is filled before it is shown, so the result
                                            // of an earlier save does not appear first.
                                            showSaved(animation);
                                            changeView(PICTURE_SAVED);
                                        });
        _imageControl->addEventListener(
            animation ? events::ControlEvent::ADD_ANIMATION_ERROR
                      : events::ControlEvent::ADD_BMD_ERROR,
            [this, animation](events::Event &) {
                // Setting an empty text for a still picture also removes the explanation left by
                // an earlier animation that failed.
                _problem->setText(animation ? _imageControl->animationProblem() : QString());
                _problem->setVisible(animation);
                changeView(PICTURE_FAILED);
            });
    }
}

// Binds the panel to a board. It can be called again for another board, and the image control is
// then given the new one too.
void ExportControl::setBoard(boards::Board *board)
{
    ExportControlBase::setBoard(board);
    // An upload control receives its board when constructed, so a new board needs a new control.
    // The listener goes with the old object and has to be added again.
    delete _uploadControl;
    _uploadControl = new controls::UploadControl(board, this);
    _uploadControl->addEventListener(events::ControlEvent::ADD_FOOTBALL_COMPLETE,
                                     [this](events::Event &) { _uploadComplete(); });
    _imageControl->setBoard(board);
    // The screen makes this panel once its board has a field.
    _imageControl->proposeFit();
}

// Showing the panel starts a fresh share, even if it is already visible; hiding it resets nothing.
// The reset comes before the base call, so the panel appears in its new state.
void ExportControl::setVisible(bool visible)
{
    if (visible) {
        changeView(START);
        _shareCheck->setChecked(true);
        // Without this, a picture saved without sharing would be handed the number of an earlier
        // share. The image control's label is emptied below for the same reason.
        _boardId.clear();
        _title->clear();
        _comment->clear();
        // The website is emptied like the title and comment, but the name in _namae is kept for
        // the next share.
        _website->clear();
        _imageControl->setLabel(QString());
        _imageControl->refresh();
    }
    ExportControlBase::setVisible(visible);
}

// Does the work tied to a change of view before the base class makes the change: places the shared
// image control, or stops an animation whose progress would no longer be seen.
void ExportControl::changeView(int n)
{
    if (n == SHARED || n == PICTURE_ONLY) {
        QVBoxLayout *column = ViewSheet::columnOf(view(n));
        // Adding a widget to another layout takes it out of its old one, so the one control serves
        // both views. It lands at the end of the column.
        column->addWidget(_imageControl);
    } else if (n != PICTURE_SAVED && n != PICTURE_FAILED) {
        // The animation's progress shows only beside the picture's size.
        _imageControl->cancelAnimation();
    }
    ExportControlBase::changeView(n);
}

void ExportControl::_next()
{
    changeView(_shareCheck->isChecked() ? DETAILS : PICTURE_ONLY);
}

// Checks that there is something to share, then hands the inputs to the upload control. Without a
// board or an upload control, a click does nothing.
void ExportControl::_upload()
{
    if (!board() || !_uploadControl)
        return;
    // The document is fetched just for the check below and freed on return; the upload control is
    // given the texts, not this document.
    const std::unique_ptr<pugi::xml_document> document = board()->getData();
    if (!hasChildElements(document->document_element())) {
        changeView(EMPTY_BOARD);
        return;
    }
    // Comes after the check for an empty board, so a share that is never sent is not announced.
    // Its counterparts are shareAnswered in _uploadComplete and shareDropped in _cancel.
    shareSent(_title->toPlainText(), _comment->toPlainText());
    _uploadControl->addFootball(_title->toPlainText(), _comment->toPlainText(), _namae->text(),
                                _website->text());
    changeView(SENDING);
}

// Runs when the upload control reports completion, which covers failure as well: success is told
// by the board number alone.
void ExportControl::_uploadComplete()
{
    // A missing number and an empty one are treated alike, as a failed share. Storing the empty
    // string also means that a later download carries no number.
    _boardId = _uploadControl->boardId().value_or(QString());
    shareAnswered(_boardId);
    if (_boardId.isEmpty()) {
        changeView(SHARING_FAILED);
        return;
    }
    _number->setText(_boardId);
    // The image control keeps this label until the panel is next shown, when setVisible empties
    // it.
    _imageControl->setLabel(_boardId);
    // The number stands apart from its caption, so its accessible name repeats the caption; the
    // digits alone would not tell a listener what they are.
    _number->setAccessibleName(Lang::text("Board number %1", "ボード番号 %1").arg(_boardId));
    changeView(SHARED);
}

// Serves the save buttons of both the shared and the picture view. The number is empty unless a
// share has succeeded since the panel was opened.
void ExportControl::_download()
{
    _imageControl->download(_boardId);
}

void ExportControl::showSaved(bool animation)
{
    const QImage picture = _imageControl->savedPicture();
    // The picture is scaled in device pixels and then marked with the ratio, to stay sharp on
    // dense screens. At ratio 2, a 1200 x 800 picture becomes 320 x 213 pixels and is drawn about
    // 160 wide.
    const qreal ratio = devicePixelRatioF();
    QPixmap small
        = QPixmap::fromImage(picture.scaled(QSize(THUMBNAIL_SIDE, THUMBNAIL_SIDE) * ratio,
                                            Qt::KeepAspectRatio, Qt::SmoothTransformation));
    small.setDevicePixelRatio(ratio);
    _thumbnail->setPixmap(small);
    // With no picture to show, the label is hidden rather than left as an empty space.
    _thumbnail->setVisible(!picture.isNull());
    _thumbnail->setAccessibleName(animation ? Lang::text("The saved animation's first picture",
                                                         "保存したアニメーションの最初の画像")
                                            : Lang::text("The saved picture", "保存した画像"));

    const QString place = _imageControl->savedPlace();
    // An empty place means there is no folder or file to name, so both labels are hidden. They are
    // set either way, because the view is used again for later saves.
    _savedFolder->setVisible(!place.isEmpty());
    _savedFile->setVisible(!place.isEmpty());
    if (place.isEmpty()) {
        _savedMessage->setText(Lang::text("The picture is in the photo library.",
                                          "画像をフォトライブラリに保存しました。"));
        return;
    }
    const QFileInfo file(place);
    const QString folder = QDir::toNativeSeparators(file.absolutePath());
    _savedMessage->setText(animation ? Lang::text("The animation is saved in this folder:",
                                                  "アニメーションを次のフォルダに保存しました：")
                                     : Lang::text("The picture is saved in this folder:",
                                                  "画像を次のフォルダに保存しました："));
    // The visible text carries the wrap points, while the accessible name below is the same folder
    // without them, so they do not reach a screen reader.
    _savedFolder->setText(wrappablePath(file.absolutePath()));
    _savedFolder->setAccessibleName(folder);
    _savedFile->setText(Lang::text("File name: %1", "ファイル名：%1").arg(file.fileName()));
}

// All close buttons and the saved view's final button end here, so it also runs when no animation
// or upload is under way. hide goes through setVisible(false), which leaves the inputs as they are
// until the next showing.
void ExportControl::_cancel()
{
    _imageControl->cancelAnimation();
    hide();
    shareDropped();
    // There is no upload control until setBoard has run, yet the panel can be closed before that.
    if (_uploadControl)
        _uploadControl->cancel();
}

} // namespace pitchnote::portraits
