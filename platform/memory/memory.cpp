#include "platform/memory/memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace qi::platform::memory {

namespace {

constexpr uintptr_t kHuge = uintptr_t{2} << 20;

uintptr_t Up(uintptr_t p) { return (p + kHuge - 1) & ~(kHuge - 1); }
uintptr_t Down(uintptr_t p) { return p & ~(kHuge - 1); }

// The marked text of this thread, and how far its pages have been given back.
struct Marked {
  uintptr_t begin = 0;
  uintptr_t end = 0;
  uintptr_t released = 0;
};
thread_local Marked marked;

}  // namespace

void PreferHugePages(const void* data, size_t size) {
#ifdef MADV_HUGEPAGE
  uintptr_t begin = reinterpret_cast<uintptr_t>(data);
  uintptr_t end = begin + size;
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
