// Sharing the busy board: the attach step inside the answer handling (the 600-pixel picture with
// its number, PNG, Base64 in lines), and a whole share against a service on loopback, request
// out to completion event; beside the encoding of a white picture of the same size and a bare
// post of the same body to the same service.
#include "BenchApp.h"
#include "BusyBoard.h"
#include "pitchnote/DocumentText.h"
#include "pitchnote/Util.h"
#include "pitchnote/boards/Board.h"
#include "pitchnote/controls/ImageControlBase.h"
#include "pitchnote/controls/PictureSize.h"
#include "pitchnote/controls/UploadControl.h"
#include "pitchnote/events/ControlEvent.h"
#include "support/FakeService.h"

#include <QCoreApplication>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <benchmark/benchmark.h>

#include <memory>

using namespace pitchnote;
using controls::UploadControl;

namespace {

boards::Board &board()
{
    return bench::shared<boards::Board>([] { return bench::busyBoard(); });
}

// A quick service on loopback: a number for every share, nothing for the rest.
testing::FakeService &service()
{
    return bench::shared<testing::FakeService>(
        [] { return std::make_unique<testing::FakeService>(); });
}

void BM_AttachStep(benchmark::State &state)
{
    UploadControl client(&board());
    for (auto _ : state)
        benchmark::DoNotOptimize(client.pictureText(QStringLiteral("42")));
    state.counters["base64 KB"] = double(client.pictureText(QStringLiteral("42")).size()) / 1024;
}
BENCHMARK(BM_AttachStep)->Unit(benchmark::kMillisecond);

void BM_BaselineEncodeWhite(benchmark::State &state)
{
    controls::PictureSize size(QSize(board().imageWidth(), board().imageHeight()));
    size.fit(UploadControl::PICTURE_SIZE);
    QImage white(size.size(), QImage::Format_ARGB32_Premultiplied);
    white.fill(Qt::white);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            UploadControl::base64Lines(controls::ImageControlBase::pngBytes(white)));
}
BENCHMARK(BM_BaselineEncodeWhite)->Unit(benchmark::kMillisecond);

void BM_ShareRoundTrip(benchmark::State &state)
{
    UploadControl client(&board());
    bool done = false;
    client.addEventListener(events::ControlEvent::ADD_FOOTBALL_COMPLETE,
                            [&done](events::Event &) { done = true; });
    for (auto _ : state) {
        done = false;
        client.addFootball(QStringLiteral("Title"), QStringLiteral("Comment"),
                           QStringLiteral("Coach"), QString());
        while (!done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    // The attach requests still out finish before the next benchmark.
    for (int i = 0; i < 50; ++i)
        QCoreApplication::processEvents();
}

void BM_BaselineBarePost(benchmark::State &state)
{
    QNetworkAccessManager manager;
    const QByteArray body(DocumentText::write(*board().getData()).size() * 3, 'x');
    for (auto _ : state) {
        QNetworkRequest request((QUrl(service().url())));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        QNetworkReply *reply = manager.post(request, body);
        while (!reply->isFinished())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        reply->deleteLater();
    }
}

} // namespace

int main(int argc, char **argv)
{
    return pitchnote::bench::runBenchmarks(argc, argv, [] {
        Util::installFonts();
        qputenv("PITCHNOTE_SERVICE_URL", service().url().toUtf8());
        benchmark::RegisterBenchmark("BM_ShareRoundTrip", BM_ShareRoundTrip)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_BaselineBarePost", BM_BaselineBarePost)
            ->Unit(benchmark::kMillisecond);
    });
}
