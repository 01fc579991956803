#include "pitchnote/controls/ImageControlBase.h"

#include "pitchnote/graphics/PngEncoder.h"

#include "pitchnote/boards/Board.h"
#include "pitchnote/events/BoardEvent.h"

#include <QBuffer>
#include <QEvent>
#include <QLineEdit>

#include <algorithm>
#include <cmath>

namespace pitchnote::controls {

namespace {

// Far beyond any board, yet a side read from the input stays an integer: a typed "1e30" is as
// good as the board's own size.
constexpr double LARGEST_READ = 1 << 20;

// The text as a number cut to an integer; text that is not a number is 0.
int readSide(const QLineEdit *input)
{
    bool ok = false;
    const double value = input->text().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return 0;
    return int(std::trunc(std::clamp(value, -LARGEST_READ, LARGEST_READ)));
}

} // namespace

ImageControlBase::ImageControlBase(QWidget *parent)
    : ControlBase(parent)
    , _widthInput(new QLineEdit(this))
    , _heightInput(new QLineEdit(this))
{
    _widthInput->setObjectName(WIDTH_INPUT);
    _heightInput->setObjectName(HEIGHT_INPUT);
    for (QLineEdit *input : { _widthInput, _heightInput }) {
        input->setInputMethodHints(Qt::ImhDigitsOnly);
        input->installEventFilter(this);
    }
    connect(_widthInput, &QLineEdit::textChanged, this, [this] { edited(_widthInput); });
    connect(_heightInput, &QLineEdit::textChanged, this, [this] { edited(_heightInput); });
}

ImageControlBase::~ImageControlBase()
{
    // The inputs outlive this part of the object; their last focus change must not reach it.
    _widthInput->removeEventFilter(this);
    _heightInput->removeEventFilter(this);
}

void ImageControlBase::setBoard(boards::Board *board)
{
    ControlBase::setBoard(board);
    listenToBoard(events::BoardEvent::FIELD_UPDATE,
                  [this](events::Event &) { _fieldChange = true; });
}

void ImageControlBase::update()
{
    if (_fieldChange) {
        fit(PictureSize::DEFAULT_SIZE);
        _fieldChange = false;
        return;
    }
    if (_imageLayout == WIDTH_LAYOUT)
        changeWidth();
    else
        changeHeight();
    checkSize();
}

void ImageControlBase::changeLayout(const QString &side)
{
    _imageLayout = side;
}

std::optional<PictureSize> ImageControlBase::pictureSize() const
{
    if (!board() || board()->imageWidth() <= 0 || board()->imageHeight() <= 0)
        return std::nullopt;
    const PictureSize::Side side
        = _imageLayout == WIDTH_LAYOUT ? PictureSize::Side::Width : PictureSize::Side::Height;
    return PictureSize(QSize(board()->imageWidth(), board()->imageHeight()),
                       QSize(readSide(_widthInput), readSide(_heightInput)), side);
}

void ImageControlBase::show(const PictureSize &size)
{
    changeLayout(size.side() == PictureSize::Side::Width ? WIDTH_LAYOUT : HEIGHT_LAYOUT);
    // A side that already holds its value keeps the text as typed.
    if (readSide(_widthInput) != size.size().width())
        writeSide(_widthInput, size.size().width());
    if (readSide(_heightInput) != size.size().height())
        writeSide(_heightInput, size.size().height());
}

void ImageControlBase::fit(int longer)
{
    std::optional<PictureSize> size = pictureSize();
    if (!size)
        return;
    size->fit(longer);
    show(*size);
}

void ImageControlBase::changeWidth()
{
    std::optional<PictureSize> size = pictureSize();
    if (!size)
        return;
    size->changeWidth(readSide(_widthInput));
    show(*size);
}

void ImageControlBase::changeHeight()
{
    std::optional<PictureSize> size = pictureSize();
    if (!size)
        return;
    size->changeHeight(readSide(_heightInput));
    show(*size);
}

void ImageControlBase::checkSize()
{
    std::optional<PictureSize> size = pictureSize();
    if (!size)
        return;
    size->checkSize();
    show(*size);
}

void ImageControlBase::edited(QLineEdit *input)
{
    if (_writing)
        return;
    // Typing into the input that has the focus drives its side, even when the focus came before
    // a refresh chose the other side.
    if (input->hasFocus())
        changeLayout(input == _widthInput ? WIDTH_LAYOUT : HEIGHT_LAYOUT);
    if (input == _widthInput)
        changeWidth();
    else
        changeHeight();
}

void ImageControlBase::writeSide(QLineEdit *input, int value)
{
    const QString text = QString::number(value);
    if (input->text() == text)
        return;
    _writing = true;
    input->setText(text);
    _writing = false;
}

std::optional<PictureSize> ImageControlBase::renderSize()
{
    checkSize();
    return pictureSize();
}

QImage ImageControlBase::getBitmapData(const QString &label)
{
    const std::optional<PictureSize> size = renderSize();
    if (!size)
        return {};
    return board()->getBitmapData(size->size().width(), size->size().height(), size->scale(),
                                  label);
}

QByteArray ImageControlBase::getPng(const QString &label)
{
    return pngBytes(getBitmapData(label));
}

QByteArray ImageControlBase::getJpg(const QString &label)
{
    return jpgBytes(getBitmapData(label));
}

QByteArray ImageControlBase::encode(const QImage &picture, const char *format, int quality)
{
    if (picture.isNull())
        return {};
    // Pictures start opaque white, so the alpha channel says nothing: written as RGB the file is
    // smaller and the encoder has less to do. The same pixels are read as opaque, not copied.
    const bool opaque = picture.format() == QImage::Format_ARGB32_Premultiplied;
    const QImage source = opaque ? QImage(picture.constBits(), picture.width(), picture.height(),
                                          picture.bytesPerLine(), QImage::Format_RGB32)
                                 : picture;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!source.save(&buffer, format, quality))
        return {};
    return bytes;
}

QByteArray ImageControlBase::pngBytes(const QImage &picture)
{
    // Pictures start opaque white, so the alpha channel says nothing.
    return graphics::PngEncoder::encode(picture, true);
}

QByteArray ImageControlBase::jpgBytes(const QImage &picture)
{
    return encode(picture, "JPEG", JPEG_QUALITY);
}

bool ImageControlBase::eventFilter(QObject *watched, QEvent *event)
{
    const bool width = watched == _widthInput;
    if (!width && watched != _heightInput)
        return ControlBase::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn)
        changeLayout(width ? WIDTH_LAYOUT : HEIGHT_LAYOUT);
    else if (event->type() == QEvent::FocusOut)
        checkSize();
    return ControlBase::eventFilter(watched, event);
}

} // namespace pitchnote::controls
