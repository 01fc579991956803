#pragma once

namespace pitchnote::views {

// How the process takes memory from the system, set once at start before anything is allocated.
class ProcessMemory
{
public:
    // At a phone's density a picture of the board or the screen is several megabytes.
    static constexpr int OWN_MAPPING_BYTES = 4 * 1024 * 1024;

    ProcessMemory() = delete;

    // Such pictures get mappings of their own, given back to the system when they are freed;
    // otherwise the allocator keeps each freed one in its heap after the first and the footprint
    // keeps the largest it ever was, scattered over what is still in use.
    static void giveBackLargeBlocks();
};

} // namespace pitchnote::views
