/*
 * Encodes frames as a GIF through giflib, staying one picture behind its input. The first frame
 * builds the palette and opens the stream; later frames are cut down to their changed rectangle
 * and mapped to palette indices. The result waits in _pending, so that a following frame with
 * nothing new can still move its end time, and goes out when the next visible change arrives or
 * the animation ends. _previous and _shown carry the state from one frame to the next. The bytes
 * leave through a callback that finds the writer in the encoder's UserData.
 */
#include "pitchnote/animation/GifWriter.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace pitchnote::animation {

namespace {

constexpr int GIF_COLOUR_BITS = 8;
// The application block that makes viewers loop: its name, then sub-block 1 with a loop count
// of 0, which means forever.
constexpr char LOOP_APPLICATION[] = "NETSCAPE2.0";
constexpr std::uint8_t LOOP_FOREVER[] = { 1, 0, 0 };

} // namespace

void GifWriter::GifCloser::operator()(GifFileType *gif) const
{
    // A deleter cannot report failure, so the result is ignored; end closes the file itself to see
    // it.
    int error = 0;
    EGifCloseFile(gif, &error);
}

GifWriter::GifWriter(const QString &fileName)
    : AnimationWriter(fileName)
{
}

GifWriter::GifWriter(QIODevice *device)
    : AnimationWriter(device)
{
}

// An unfinished writer's encoder goes with its members; the target drops what it got.
GifWriter::~GifWriter() = default;

void GifWriter::setPalette(const QList<QRgb> &fixedColours, const QList<QImage> &samples)
{
    _fixedColours = fixedColours;
    _samples = samples;
}

bool GifWriter::start(const QSize &size, int)
{
    _size = size;
    // The zeros are filler: the first frame is mapped without comparing against them and sets each
    // entry.
    _shown.assign(std::size_t(size.width()) * std::size_t(size.height()), 0);
    _hasPending = false;
    _ticksWritten = 0;
    return true;
}

bool GifWriter::encode(const QImage &frame, double, double endMs)
{
    const bool first = !_gif;
    if (first && !openGif(frame))
        return false;
    const QRect rect = first ? frame.rect() : changedRect(frame);
    _previous = frame;
    // A frame can differ in colour and still map to the indices already shown. Either way _shown
    // is untouched and the pending picture just lasts longer: one due to end at 40 ms, followed by
    // a still frame up to 80 ms, now ends at 80.
    if (rect.isEmpty() || !mapPixels(frame, rect, first)) {
        _pending.endMs = endMs;
        return true;
    }
    // The waiting picture has to go out before the swap below replaces its pixels.
    if (_hasPending && !writePending())
        return false;
    _pending.pixels.swap(_mapped);
    _pending.rect = rect;
    _pending.endMs = endMs;
    _pending.first = first;
    _hasPending = true;
    return true;
}

bool GifWriter::end()
{
    if (_hasPending && !writePending())
        return false;
    // Closing frees the handle, so ownership is given up first; otherwise the deleter would close
    // it a second time.
    GifFileType *gif = _gif.release();
    int error = 0;
    if (EGifCloseFile(gif, &error) != GIF_OK)
        return gifFailed(error);
    // Closing writes the trailer, so the target is asked once more for a failure that the close
    // did not report.
    return target().errorString().isEmpty() || fail(target().errorString());
}

void GifWriter::drop()
{
    if (_gif) {
        // The trailer that closing writes must not reach the target.
        _gif->UserData = nullptr;
        _gif.reset();
    }
    _palette.reset();
    _previous = QImage();
    _hasPending = false;
}

int GifWriter::output(GifFileType *gif, const std::uint8_t *bytes, int length)
{
    auto *writer = static_cast<GifWriter *>(gif->UserData);
    // drop has cut the link: claiming the full length lets the close run through while the bytes
    // go nowhere.
    if (!writer)
        return length;
    // giflib takes a count other than length as a write error.
    return writer->target().write(reinterpret_cast<const char *>(bytes), length) ? length : 0;
}

bool GifWriter::openGif(const QImage &firstFrame)
{
    _palette = std::make_unique<GifPalette>(
        _fixedColours, _samples.isEmpty() ? QList<QImage> { firstFrame } : _samples);
    if (!_palette->isValid())
        return fail(QStringLiteral("Out of memory for the GIF palette"));
    int error = 0;
    _gif.reset(EGifOpen(this, &GifWriter::output, &error));
    if (!_gif)
        return gifFailed(error);
    // Transparency, delays and the loop block are extensions, which need the 89a version of the
    // format.
    EGifSetGifVersion(_gif.get(), true);

    std::array<GifColorType, GifPalette::SIZE> entries {};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const QRgb colour = _palette->colours()[i];
        entries[i] = { GifByteType(qRed(colour)), GifByteType(qGreen(colour)),
                       GifByteType(qBlue(colour)) };
    }
    // EGifPutScreenDesc makes its own copy of the map, so this one can be freed on return.
    const std::unique_ptr<ColorMapObject, void (*)(ColorMapObject *)> colourMap(
        GifMakeMapObject(GifPalette::SIZE, entries.data()), &GifFreeMapObject);
    if (!colourMap)
        return fail(QStringLiteral("Out of memory for the GIF palette"));
    if (EGifPutScreenDesc(_gif.get(), _size.width(), _size.height(), GIF_COLOUR_BITS, 0,
                          colourMap.get())
        != GIF_OK)
        return gifFailed(_gif->Error);

    std::uint8_t name[sizeof LOOP_APPLICATION - 1];
    std::memcpy(name, LOOP_APPLICATION, sizeof name);
    std::uint8_t loop[sizeof LOOP_FOREVER];
    std::memcpy(loop, LOOP_FOREVER, sizeof loop);
    if (EGifPutExtensionLeader(_gif.get(), APPLICATION_EXT_FUNC_CODE) != GIF_OK
        || EGifPutExtensionBlock(_gif.get(), sizeof name, name) != GIF_OK
        || EGifPutExtensionBlock(_gif.get(), sizeof loop, loop) != GIF_OK
        || EGifPutExtensionTrailer(_gif.get()) != GIF_OK)
        return gifFailed(_gif->Error);
    return true;
}

// Compares whole rows first and searches the differing ones for their edges. If row 2 differs at
// columns 3 to 5 and row 4 at columns 1 to 2, the result spans columns 1 to 5 and rows 2 to 4.
// Both images must have the same size and 32-bit pixels.
QRect GifWriter::changedRect(const QImage &frame) const
{
    const int width = frame.width();
    const auto rowBytes = std::size_t(width) * sizeof(QRgb);
    int top = -1;
    int bottom = -1;
    int left = width;
    int right = -1;
    for (int y = 0; y < frame.height(); ++y) {
        const auto *now = reinterpret_cast<const QRgb *>(frame.constScanLine(y));
        const auto *before = reinterpret_cast<const QRgb *>(_previous.constScanLine(y));
        if (std::memcmp(now, before, rowBytes) == 0)
            continue;
        if (top < 0)
            top = y;
        bottom = y;
        int x = 0;
        // The row is known to differ, so both scans stop inside it without a bounds check.
        while (now[x] == before[x])
            ++x;
        left = std::min(left, x);
        x = width - 1;
        while (now[x] == before[x])
            --x;
        right = std::max(right, x);
    }
    if (top < 0)
        return {};
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

bool GifWriter::mapPixels(const QImage &frame, const QRect &rect, bool first)
{
    _mapped.resize(std::size_t(rect.width()) * std::size_t(rect.height()));
    std::uint8_t *out = _mapped.data();
    bool showsAny = false;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(frame.constScanLine(y));
        std::uint8_t *shown = _shown.data() + std::size_t(y) * std::size_t(_size.width());
        // The last pixel of the row written as a colour, relative to the rectangle; -1: none.
        int lastShown = -1;
        for (int x = rect.left(); x <= rect.right(); ++x, ++out) {
            const std::uint8_t index = _palette->indexOf(row[x]);
            // Without the test for the first frame, index 0 would match the initial zeros in
            // _shown and leave transparent holes with no earlier picture beneath.
            if (!first && index == shown[x]) {
                *out = GifPalette::TRANSPARENT_INDEX;
                continue;
            }
            // A short gap of unchanged pixels costs fewer codes as the colours it shows than
            // as transparency: the inside of a player who moved a little is one run again.
            const int at = x - rect.left();
            // With the last colour at 2 and this one at 5, out[-2] and out[-1] turn from
            // transparent into the indices shown at 3 and 4. Gaps before the first or after the
            // last changed pixel of a row stay transparent.
            if (lastShown >= 0 && at - lastShown - 1 <= MAX_FILLED_GAP) {
                for (int gap = lastShown + 1; gap < at; ++gap)
                    out[gap - at] = shown[rect.left() + gap];
            }
            lastShown = at;
            shown[x] = index;
            *out = index;
            showsAny = true;
        }
    }
    return showsAny;
}

bool GifWriter::writePending()
{
    _hasPending = false;
    // The delay is the rounded end time less the ticks already written, so rounding errors do not
    // add up: ends at 33.3, 66.7 and 100 ms give delays of 3, 4 and 3 ticks. Time cut off by the
    // upper limit is not counted as written and carries over to the next picture.
    const int ticks = std::clamp(int(std::lround(_pending.endMs / MS_PER_TICK)) - _ticksWritten, 0,
                                 MAX_DELAY_TICKS);
    _ticksWritten += ticks;
    GraphicsControlBlock control {};
    // The picture must stay on screen, since transparent pixels of later frames rely on what lies
    // beneath.
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = ticks;
    control.TransparentColor
        = _pending.first ? NO_TRANSPARENT_COLOR : int(GifPalette::TRANSPARENT_INDEX);
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    const QRect &rect = _pending.rect;
    // The control block applies to the image that follows it, so it goes first. Passing no colour
    // map makes the image use the global palette.
    if (EGifPutExtension(_gif.get(), GRAPHICS_EXT_FUNC_CODE, sizeof extension, extension) != GIF_OK
        || EGifPutImageDesc(_gif.get(), rect.left(), rect.top(), rect.width(), rect.height(), false,
                            nullptr)
            != GIF_OK)
        return gifFailed(_gif->Error);
    for (int row = 0; row < rect.height(); ++row) {
        GifPixelType *line = _pending.pixels.data() + std::size_t(row) * std::size_t(rect.width());
        if (EGifPutLine(_gif.get(), line, rect.width()) != GIF_OK)
            return gifFailed(_gif->Error);
    }
    return true;
}

bool GifWriter::gifFailed(int error)
{
    // When the callback could not write, the target knows the real cause, so its message wins over
    // giflib's.
    if (!target().errorString().isEmpty())
        return fail(target().errorString());
    const char *reason = GifErrorString(error);
    return fail(QStringLiteral("Cannot encode the GIF: %1")
                    .arg(QString::fromUtf8(reason ? reason : "unknown error")));
}

} // namespace pitchnote::animation
