#pragma once
// The settings that hold for a whole process, made by every program first thing in main(),
// before it allocates much, starts a thread or makes a GL context. Settings the user gave
// through the environment are left as they are.

namespace process_tuning {

// A match frees and makes again megabytes of duel records, frozen builds and fighters every
// round: freed heap is kept for reuse instead of going back to the system each round. Every
// program that plays matches (the game, the host, the headless tools, tests and benchmarks).
void keep_freed_heap();

// For the programs that draw the world, before the first GL context: asks Mesa to run its GL
// driver on a thread of its own, so the driver's work for a frame (a software rasteriser's
// vertex shading and triangle setup above all) runs beside the interface's thread instead of on
// it, and keeps the memory a frame's driver work frees for the next frame. A mesa_glthread or
// GLIBC_TUNABLES of the user's is left as it is; other drivers do not read mesa_glthread.
void use_gl_driver_thread();

}  // namespace process_tuning
