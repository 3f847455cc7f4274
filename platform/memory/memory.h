// Page-level help: memory a process is about to fill made present in one
// call, huge pages for a large buffer and the heap room above it, and giving
// back the pages of a text as it is read.
#pragma once

#include <cstddef>
#include <string_view>

namespace qi::platform::memory {

// Makes the whole pages of [data, data + size) present and writable at once,
// as if each had been written: filling them later takes no page fault. The
// memory must be writable and owned by the caller. Best effort; nothing
// changes where the kernel does not offer it.
void Prefault(void* data, size_t size);

// Makes the first `size` bytes of free heap room present (see Prefault): the
// allocations that follow take their memory from there.
void PrefaultHeap(size_t size);

// Asks the kernel to back [data, data + size), and when it lies on the heap
// the free room above it too, with huge pages where it can: a large buffer
// and what is made after it then fault in a few large pages instead of
// thousands of small ones. The part of the buffer below its first huge page
// boundary is made present at once (see Prefault). Best effort; nothing
// changes where the kernel does not offer it.
void PreferHugePages(void* data, size_t size);

// Marks, for its lifetime and on this thread, a text whose pages may be given
// back to the system as a reader goes through it. The owner of the text must
// not look at it again once the reading has begun: the parts already read may
// read as zeros. Texts shorter than a few huge pages are not marked.
class ReleasableText {
 public:
  explicit ReleasableText(std::string_view text);
  ~ReleasableText();
  ReleasableText(const ReleasableText&) = delete;
  ReleasableText& operator=(const ReleasableText&) = delete;

 private:
  bool marked_ = false;
};

// Called by a reader of a text: everything of it before `upto` has been read
// and is needed no more. Gives back the whole huge pages of the marked text
// below `upto`; does nothing for any other text.
void ReleaseReadText(const char* upto);

}  // namespace qi::platform::memory
