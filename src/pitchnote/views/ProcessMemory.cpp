#include "pitchnote/views/ProcessMemory.h"

// Names the C library, so that the test below can see which one it is.
#include <cstdlib>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>

#include <memory>

namespace pitchnote::views {

void ProcessMemory::giveBackLargeBlocks()
{
#ifdef __GLIBC__
    // A fixed threshold also stops glibc from raising it after each large block is freed.
    mallopt(M_MMAP_THRESHOLD, OWN_MAPPING_BYTES);
    // Every thread that allocates would otherwise get a heap of its own, which keeps what the
    // thread freed (a band's buffers, a picture drawn on a worker) for the rest of the run.
    mallopt(M_ARENA_MAX, ARENAS);
#endif
}

void ProcessMemory::fewPaintingThreads()
{
    // Qt's raster engine hands a large translucent or resampled fill to the global pool in
    // slices, one thread for each core, each started at its first slice with a stack and a heap
    // of its own; the app's fills are made once and kept as pictures, where starting a dozen
    // threads costs more than it saves.
    QThreadPool::globalInstance()->setMaxThreadCount(PAINTING_THREADS);
}

void ProcessMemory::giveBackWhenIdle()
{
#ifdef __GLIBC__
    auto *dispatcher = QAbstractEventDispatcher::instance(QCoreApplication::instance()->thread());
    if (!dispatcher)
        return;
    // What the heap holds free is counted from the last time it was given back, so that pages
    // already given back are not walked again at every idle moment.
    auto lastFree = std::make_shared<size_t>(mallinfo2().fordblks);
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher, [lastFree] {
        const size_t freed = mallinfo2().fordblks;
        if (freed < *lastFree) {
            *lastFree = freed;
        } else if (freed - *lastFree >= GIVE_BACK_BYTES) {
            malloc_trim(0);
            *lastFree = freed;
        }
    });
#endif
}

} // namespace pitchnote::views
