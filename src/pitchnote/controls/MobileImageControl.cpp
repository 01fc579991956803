#include "pitchnote/controls/MobileImageControl.h"

#include "pitchnote/StorageFile.h"
#include "pitchnote/controls/DesktopPhotoLibrary.h"
#include "pitchnote/events/ControlEvent.h"

#include <utility>

namespace pitchnote::controls {

MobileImageControl::MobileImageControl(QWidget *parent)
    : MobileImageControl(nullptr, parent)
{
}

MobileImageControl::MobileImageControl(std::unique_ptr<PhotoLibrary> library, QWidget *parent)
    : ImageControlBase(parent)
    , _photoLibrary(library ? std::move(library) : std::make_unique<DesktopPhotoLibrary>())
{
    connect(_photoLibrary.get(), &PhotoLibrary::added, this, [this](const QString &place) {
        _savedPicture = std::exchange(_pendingPicture, QImage());
        _savedPlace = place;
        announce(events::ControlEvent::ADD_BMD_COMPLETE);
    });
    connect(_photoLibrary.get(), &PhotoLibrary::failed, this, [this] {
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

void MobileImageControl::changeWidth()
{
    if (imageLayout() == WIDTH_LAYOUT)
        ImageControlBase::changeWidth();
}

void MobileImageControl::changeHeight()
{
    if (imageLayout() == HEIGHT_LAYOUT)
        ImageControlBase::changeHeight();
}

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
