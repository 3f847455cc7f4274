#include "platform/memory/memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace qi::platform::memory {

namespace {

constexpr uintptr_t kHuge = uintptr_t{2} << 20;

uintptr_t Up(uintptr_t p) { return (p + kHuge - 1) & ~(kHuge - 1); }
uintptr_t Down(uintptr_t p) { return p & ~(kHuge - 1); }

constexpr uintptr_t kPage = 4096;

// The marked text of this thread, and how far its pages have been given back.
struct Marked {
  uintptr_t begin = 0;
  uintptr_t end = 0;
  uintptr_t released = 0;
};
thread_local Marked marked;

}  // namespace

void Prefault(void* data, size_t size) {
#ifndef MADV_POPULATE_WRITE
  constexpr int MADV_POPULATE_WRITE = 23;  // Linux 5.14; older C libraries lack the name
#endif
  uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + kPage - 1) & ~(kPage - 1);
  uintptr_t end = (reinterpret_cast<uintptr_t>(data) + size) & ~(kPage - 1);
  if (end <= begin) return;
  // One call instead of a page fault for every page the caller then fills.
  // An older kernel refuses it (EINVAL): the pages then fault in as written.
  ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
}

void PrefaultHeap(size_t size) {
  // A block from the top of the heap, made present and given back: the free
  // room it leaves serves the next allocations.
  void* room = std::malloc(size);
  if (room == nullptr) return;
  Prefault(room, size);
  std::free(room);
}

void PreferHugePages(void* data, size_t size) {
#ifdef MADV_HUGEPAGE
  uintptr_t begin = reinterpret_cast<uintptr_t>(data);
  uintptr_t end = begin + size;
  // Below the first huge page boundary the buffer stays on small pages.
  Prefault(data, std::min(Up(begin), end) - begin);
  uintptr_t top = reinterpret_cast<uintptr_t>(::sbrk(0));
  if (begin < top && top > end) end = top;
  begin = Up(begin);
  end = Down(end);
  if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
  (void)data;
  (void)size;
#endif
}

ReleasableText::ReleasableText(std::string_view text) {
  uintptr_t begin = reinterpret_cast<uintptr_t>(text.data());
  uintptr_t end = begin + text.size();
  // Only whole huge pages inside the text are ever given back, so the memory
  // around it (the allocator's own records) is never touched.
  if (marked.begin != 0 || Down(end) < Up(begin) + 2 * kHuge) return;
  marked = {begin, end, Up(begin)};
  marked_ = true;
}

ReleasableText::~ReleasableText() {
  if (marked_) marked = {};
}

void ReleaseReadText(const char* upto) {
  uintptr_t p = reinterpret_cast<uintptr_t>(upto);
  if (marked.begin == 0 || p < marked.begin || p > marked.end) return;
  uintptr_t until = Down(p);
  if (until <= marked.released) return;
  ::madvise(reinterpret_cast<void*>(marked.released), until - marked.released, MADV_DONTNEED);
  marked.released = until;
}

}  // namespace qi::platform::memory
