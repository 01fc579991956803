/*
 * Renders an item's drawing into an image once and afterwards copies that image to the device.
 * paint reuses the image while the device transform, its shift aside, stays the same; otherwise it
 * calls draw for a new one, and falls back to rendering straight onto the painter where no image
 * can serve. prepare runs the same draw step earlier and on several threads, so that a later paint
 * finds its image ready.
 */
#include "pitchnote/graphics/DevicePicture.h"

#include "pitchnote/graphics/DevicePixels.h"

#include <QPainter>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <utility>
#include <vector>

namespace pitchnote::graphics {

namespace {

// Transforms closer than this draw the same pixels.
constexpr double TURN_TOLERANCE = 1e-9;

bool sameTurn(const QTransform &a, const QTransform &b)
{
    return std::abs(a.m11() - b.m11()) < TURN_TOLERANCE
        && std::abs(a.m12() - b.m12()) < TURN_TOLERANCE
        && std::abs(a.m21() - b.m21()) < TURN_TOLERANCE
        && std::abs(a.m22() - b.m22()) < TURN_TOLERANCE;
}

// Accepts a matrix whose diagonal or whose off-diagonal is zero, mirrored ones included; a turn by
// 45 degrees has neither.
bool isQuarterTurned(const QTransform &transform)
{
    if (transform.type() == QTransform::TxProject)
        return false;
    const bool straight = qFuzzyIsNull(transform.m12()) && qFuzzyIsNull(transform.m21());
    const bool quarter = qFuzzyIsNull(transform.m11()) && qFuzzyIsNull(transform.m22());
    return straight || quarter;
}

void drawDirect(QPainter &painter, const DevicePicture::Renderer &render)
{
    painter.save();
    render(painter);
    painter.restore();
}

// Without the shift, a moved item still matches its kept picture.
QTransform turnOf(const QTransform &device)
{
    return QTransform(device.m11(), device.m12(), device.m21(), device.m22(), 0, 0);
}

} // namespace

bool DevicePicture::isReady(const QTransform &device) const
{
    return !_image.isNull() && sameTurn(turnOf(device), _turn);
}

bool DevicePicture::draw(const QTransform &device, QPainter::RenderHints hints,
                         const QRectF &bounds, const Renderer &render)
{
    const QTransform turn = turnOf(device);
    // Judged before it becomes whole pixels: huge bounds would not fit a QRect.
    const QRectF mapped = turn.mapRect(bounds);
    // Negated so that a NaN area is refused too. The old picture goes as well, since it no longer
    // fits.
    if (!(mapped.width() * mapped.height() <= double(MAX_PIXELS))) {
        _image = QImage();
        return false;
    }
    const QRect covered = mapped.toAlignedRect();
    QImage image(covered.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter onPicture(&image);
    onPicture.setRenderHints(hints);
    // The turn applies first, then the shift that brings the covered corner to pixel (0, 0). An
    // area from -2.3 to 7.7 covers -3 to 8, so it is shifted by 3 into a picture 11 wide.
    onPicture.setTransform(turn * QTransform::fromTranslate(-covered.x(), -covered.y()));
    render(onPicture);
    onPicture.end();
    _image = std::move(image);
    _turn = turn;
    _covered = covered;
    return true;
}

void DevicePicture::paint(QPainter &painter, const QRectF &bounds, const Renderer &render)
{
    if (bounds.isEmpty())
        return;
    const QTransform device = painter.deviceTransform();
    if (!DevicePixels::isPixelDevice(painter) || !isQuarterTurned(device)) {
        drawDirect(painter, render);
        return;
    }
    // Changed bounds or a changed drawing are not noticed here; only drop() forces a new picture
    // then.
    if (!isReady(device) && !draw(device, painter.renderHints(), bounds, render)) {
        drawDirect(painter, render);
        return;
    }
    // The item's origin snapped to the nearest device pixel.
    const QPointF origin = device.map(QPointF(0, 0));
    const QPoint corner(int(std::lround(origin.x())), int(std::lround(origin.y())));
    if (!DevicePixels::blit(painter, corner + _covered.topLeft(), { { _image, QPoint(0, 0) } }))
        drawDirect(painter, render);
}

void DevicePicture::prepare(std::vector<Job> jobs)
{
    std::erase_if(jobs, [](const Job &job) {
        return job.bounds.isEmpty() || !isQuarterTurned(job.device)
            || job.picture->isReady(job.device);
    });
    // hardware_concurrency may return 0 when the count is unknown.
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t count = std::min({ cores, size_t(MAX_WORKERS), jobs.size() });
    if (count == 0)
        return;
    std::atomic<size_t> next = 0;
    const auto work = [&jobs, &next] {
        // The atomic counter hands out each index once, but draw writes to its picture without a
        // lock, so no two jobs may share one.
        for (size_t index = next++; index < jobs.size(); index = next++) {
            const Job &job = jobs[index];
            job.picture->draw(job.device, job.hints, job.bounds, job.render);
        }
    };
    // Declared after what the workers use: the jthreads join on destruction, before the counter
    // and the lambda go. With 3 jobs on 8 cores, two threads start and the caller is the third
    // worker.
    std::vector<std::jthread> workers;
    for (size_t worker = 1; worker < count; ++worker)
        workers.emplace_back(work);
    work();
}

} // namespace pitchnote::graphics
