/*
 * Exports the board's picture to a photo library or a PNG file, and the board's play as an
 * animation. A picture for the library waits in _pendingPicture until the library signals added or
 * failed, while an animation reports back through progressed and finished. Both ways end by
 * filling the same saved members or by reporting an error. Results are stored before the control
 * event goes out, so a listener can read them while handling it.
 */
#include "pitchnote/controls/MobileImageControl.h"

#include "pitchnote/Lang.h"
#include "pitchnote/StorageFile.h"
#include "pitchnote/boards/Board.h"
#include "pitchnote/controls/DesktopPhotoLibrary.h"
#include "pitchnote/events/ControlEvent.h"

#include <QFileInfo>

#include <utility>

namespace pitchnote::controls {

namespace {

// Why an animation could not be written into the file, as far as the user can act on it.
QString writeProblem(const QString &file, QFileDevice::FileError error)
{
    if (error == QFileDevice::ResourceError)
        return Lang::text("The animation was not saved: the disk is full.",
                          "アニメーションを保存できませんでした：ディスクがいっぱいです。");
    // The folder is examined after the failure, so one that has vanished or become read-only gets
    // the folder message even when the error code says something else.
    const QFileInfo folder(QFileInfo(file).absolutePath());
    if (error == QFileDevice::OpenError || error == QFileDevice::PermissionsError || !folder.isDir()
        || !folder.isWritable())
        return Lang::text("The animation was not saved: the folder cannot be written to.",
                          "アニメーションを保存できませんでした：フォルダーに書き込めません。");
    return Lang::text("The animation was not saved: the file could not be written.",
                      "アニメーションを保存できませんでした：ファイルを書き込めませんでした。");
}

} // namespace

MobileImageControl::MobileImageControl(QWidget *parent)
    : MobileImageControl(nullptr, parent)
{
}

// A null library is replaced by a DesktopPhotoLibrary, so the other methods use _photoLibrary
// unchecked. The signals are connected here, before a picture can be handed over, so even an
// answer given at once is heard.
MobileImageControl::MobileImageControl(std::unique_ptr<PhotoLibrary> library, QWidget *parent)
    : ImageControlBase(parent)
    , _photoLibrary(library ? std::move(library) : std::make_unique<DesktopPhotoLibrary>())
{
    connect(_photoLibrary.get(), &PhotoLibrary::added, this, [this](const QString &place) {
        // Takes the waiting picture and leaves a null one behind, so the picture is not held
        // twice.
        _savedPicture = std::exchange(_pendingPicture, QImage());
        _savedPlace = place;
        announce(events::ControlEvent::ADD_BMD_COMPLETE);
    });
    connect(&_animation, &AnimationExport::progressed, this,
            &MobileImageControl::animationProgress);
    connect(&_animation, &AnimationExport::finished, this, &MobileImageControl::animationFinished);
    connect(_photoLibrary.get(), &PhotoLibrary::failed, this, [this] {
        // Only the waiting picture is dropped; savedPicture() still returns the last one that
        // succeeded.
        _pendingPicture = QImage();
        announce(events::ControlEvent::ADD_BMD_ERROR);
    });
}

MobileImageControl::~MobileImageControl() = default;

void MobileImageControl::download(const QString &label)
{
    const QImage picture = getBitmapData(label);
    if (picture.isNull()) {
        announce(events::ControlEvent::ADD_BMD_ERROR);
        return;
    }
    // This must come before addPicture: the library may answer within that call, and the handler
    // for added takes the picture from here.
    _pendingPicture = picture;
    _photoLibrary->addPicture(picture);
}

void MobileImageControl::saveImage(const QString &label)
{
    const QByteArray bytes = getPng(label);
    if (bytes.isEmpty())
        return;
    StorageFile file(PhotoLibrary::pictureName(now()));
    if (!file.write([&bytes] { return bytes; }))
        qWarning("%s", qUtf8Printable(file.error()));
}

bool MobileImageControl::hasAnimation() const
{
    return board() && board()->stepCount() > 1;
}

void MobileImageControl::saveAnimation(const QString &label, AnimationExport::Format format)
{
    // A second start is ignored because _animationFile must go on naming the file being written
    // until animationFinished reads it.
    if (_animation.isRunning())
        return;
    const std::optional<PictureSize> size = renderSize();
    // hasAnimation() is also the test for a board, which the start below dereferences.
    if (!size || !hasAnimation()) {
        animationFailed(Lang::text("There is no play to save: the board has one step.",
                                   "保存するプレーがありません：ボードのステップは一つです。"));
        return;
    }
    // Kept in a member because the outcome comes later and needs the path, either as the saved
    // place or to choose the error message.
    _animationFile = _photoLibrary->animationFile(AnimationExport::suffix(format));
    if (_animationFile.isEmpty()) {
        animationFailed(Lang::text(
            "The animation was not saved: this device keeps no files.",
            "アニメーションを保存できませんでした：この端末にはファイルを保存できません。"));
        return;
    }
    _animation.start(*board(), { size->size(), size->scale(), label }, format, _animationFile);
}

void MobileImageControl::cancelAnimation()
{
    _animation.cancel();
}

void MobileImageControl::animationFinished(bool written)
{
    if (!written) {
        // The log gets the exporter's own wording; the user gets a translated line chosen from the
        // error code.
        qWarning("%s", qUtf8Printable(_animation.errorString()));
        animationFailed(writeProblem(_animationFile, _animation.fileError()));
        return;
    }
    // A saved animation replaces the last saved picture, since both use these two members.
    _savedPicture = _animation.firstFrame();
    _savedPlace = _animationFile;
    announce(events::ControlEvent::ADD_ANIMATION_COMPLETE);
}

void MobileImageControl::animationFailed(const QString &problem)
{
    _animationProblem = problem;
    announce(events::ControlEvent::ADD_ANIMATION_ERROR);
}

void MobileImageControl::changeWidth()
{
    // Under any layout but WIDTH_LAYOUT the call does nothing, so a change of the width cannot
    // drive the height while the height is leading.
    if (imageLayout() == WIDTH_LAYOUT)
        ImageControlBase::changeWidth();
}

void MobileImageControl::changeHeight()
{
    if (imageLayout() == HEIGHT_LAYOUT)
        ImageControlBase::changeHeight();
}

// saveImage names its file by this clock; a subclass can override it to supply a fixed time.
QDateTime MobileImageControl::now() const
{
    return QDateTime::currentDateTime();
}

void MobileImageControl::announce(const QString &type)
{
    events::ControlEvent event(type, true);
    dispatchEvent(event);
}

} // namespace pitchnote::controls
