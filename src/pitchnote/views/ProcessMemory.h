#pragma once

#include <cstddef>

namespace pitchnote::views {

// How the process takes memory from the system, set once at start before anything is allocated.
class ProcessMemory
{
public:
    // At a phone's density a picture of the board or the screen is several megabytes.
    static constexpr int OWN_MAPPING_BYTES = 4 * 1024 * 1024;
    // Heaps shared by all threads: the main thread's and one for the workers.
    static constexpr int ARENAS = 2;
    // Threads of Qt's own pool: what its fills may run on beside the painting thread.
    static constexpr int PAINTING_THREADS = 2;
    // Freed memory worth handing back to the system once the screen is idle.
    static constexpr size_t GIVE_BACK_BYTES = 2 * 1024 * 1024;

    ProcessMemory() = delete;

    // Such pictures get mappings of their own, given back to the system when they are freed;
    // otherwise the allocator keeps each freed one in its heap after the first and the footprint
    // keeps the largest it ever was, scattered over what is still in use.
    static void giveBackLargeBlocks();
    // Pictures let go of (a field left, a panel's pages, a saved drawing's buffers) leave
    // freed pages in the heap between blocks still in use; when enough have gathered, they go
    // back to the system once the event loop has nothing left to do. Needs the application.
    static void giveBackWhenIdle();
    static void fewPaintingThreads();
};

} // namespace pitchnote::views
