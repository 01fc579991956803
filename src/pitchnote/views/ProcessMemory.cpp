#include "pitchnote/views/ProcessMemory.h"

// Names the C library, so that the test below can see which one it is.
#include <cstdlib>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace pitchnote::views {

void ProcessMemory::giveBackLargeBlocks()
{
#ifdef __GLIBC__
    // A fixed threshold also stops glibc from raising it after each large block is freed.
    mallopt(M_MMAP_THRESHOLD, OWN_MAPPING_BYTES);
#endif
}

} // namespace pitchnote::views
