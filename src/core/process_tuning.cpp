#include "core/process_tuning.h"

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

bool is_set(const char* name) { return std::getenv(name) != nullptr; }

// A software rasteriser builds each frame's command lists in blocks it frees again once the frame
// is drawn. With glibc's default padding the freed top of the heap goes back to the kernel after
// every frame and the next frame faults the same megabytes in anew (tens of thousands of page
// faults a second in a match). Keeping 16 MB of slack at the top of each heap stops that.
void keep_frame_memory() {
#if defined(__GLIBC__)
    if (is_set("GLIBC_TUNABLES")) return;
    mallopt(M_TOP_PAD, 16 * 1024 * 1024);
#endif
}

}  // namespace

namespace process_tuning {

// With the allocator's defaults the freed top of the heap past 128 KiB goes back to the system
// each round and every page of it faults in again on the next, a quarter of an unwatched match;
// up to 64 MiB of freed heap are kept for reuse instead, and blocks up to 32 MiB come from the
// heap, not from a mapping of their own. Set once for the process.
void keep_freed_heap() {
#if defined(__GLIBC__)
    static const bool kept = mallopt(M_TRIM_THRESHOLD, 64 << 20) == 1 &&
                             mallopt(M_MMAP_THRESHOLD, 32 << 20) == 1;
    (void)kept;
#endif
}

void use_gl_driver_thread() {
    keep_frame_memory();
    if (is_set("mesa_glthread")) return;
    setenv("mesa_glthread", "true", 1);
    // Mesa announces every option taken from the environment on the console at each start;
    // "silent" keeps that back and, with no MESA_DEBUG of the user's, hides nothing else.
    if (!is_set("MESA_DEBUG")) setenv("MESA_DEBUG", "silent", 1);
}

}  // namespace process_tuning
