#pragma once
// What the process's allocator does with memory the program frees. A conversion makes and drops
// buffers of megabytes at every stage; handed back to the system, they must be faulted in afresh
// by the next conversion, a page at a time (about 4,000 pages, several milliseconds, for a
// 640 px photo). The allocator's own defaults apply where these have no effect (not glibc).
namespace engine {

class MemoryPolicy {
 public:
  // For a long-lived process, the game: freed memory stays with the process for the next use,
  // so resident memory stays at its peak.
  static void keepFreedMemory();
  // For a process that converts once: large buffers go back to the system as soon as they are
  // freed, which keeps the peak low.
  static void returnFreedMemory();
};

}  // namespace engine
