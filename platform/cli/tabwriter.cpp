/*
 * Splits the text into lines and each line into tab-separated cells, then rebuilds it with blanks
 * after the cells so that columns line up. Aligner::Format recurses one column deeper for each
 * block of consecutive lines that has a cell in the current column. While it handles a block, it
 * keeps that block's width pushed onto widths. WriteLines pads each non-last cell from widths.
 */
#include "platform/cli/tabwriter.h"

#include <vector>

namespace qi::platform::cli {
namespace {

// Counts UTF-8 characters by skipping continuation bytes (top bits 10), so a two-byte character
// counts as one.
size_t CharCount(std::string_view s) {
  size_t n = 0;
  for (unsigned char c : s) {
    if ((c & 0xC0) != 0x80) ++n;
  }
  return n;
}

struct Aligner {
  // lines[i] holds the line's cells; the last entry is the text after the
  // last tab.
  std::vector<std::vector<std::string_view>> lines;
  // Widths of the columns open at the current recursion depth; entry j is the padded width of cell
  // j.
  std::vector<size_t> widths;
  size_t min_width;
  size_t padding;
  std::string out;

  void WriteLines(size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) {
      const auto& line = lines[i];
      for (size_t j = 0; j < line.size(); ++j) {
        out.append(line[j]);
        // The last entry of a line is never padded, and a cell past the open columns is written as
        // it is.
        if (j + 1 < line.size() && j < widths.size()) {
          size_t w = CharCount(line[j]);
          if (widths[j] > w) out.append(widths[j] - w, ' ');
        }
      }
      // No newline after the very last line, so a text without a final newline gets none.
      if (i + 1 < lines.size()) out += '\n';
    }
  }

  void Format(size_t line0, size_t line1) {
    size_t column = widths.size();
    for (size_t cur = line0; cur < line1; ++cur) {
      // Lines without a cell in this column are not written here; they go out later in one run
      // that uses only the outer columns' widths.
      if (column + 1 >= lines[cur].size()) continue;
      // A block of lines with a cell in this column starts here.
      WriteLines(line0, cur);
      line0 = cur;
      // Example: cells "a" and "bbb" with padding 2 and min_width 1 give width max(1, 3, 5) = 5,
      // so "a" gets four blanks.
      size_t width = min_width;
      for (; cur < line1 && column + 1 < lines[cur].size(); ++cur) {
        width = std::max(width, CharCount(lines[cur][column]) + padding);
      }
      widths.push_back(width);
      Format(line0, cur);
      widths.pop_back();
      line0 = cur;
      // Lines after a block lack a cell in this column, so the loop's step past cur skips nothing
      // that needs a check.
      if (cur == line1) break;
    }
    WriteLines(line0, line1);
  }
};

}  // namespace

std::string AlignColumns(std::string_view text, size_t min_width, size_t padding) {
  Aligner a;
  a.min_width = min_width;
  a.padding = padding;
  size_t start = 0;
  while (true) {
    size_t end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    std::vector<std::string_view> cells;
    size_t cs = 0;
    while (true) {
      size_t tab = line.find('\t', cs);
      if (tab == std::string_view::npos) {
        cells.push_back(line.substr(cs));
        break;
      }
      cells.push_back(line.substr(cs, tab - cs));
      cs = tab + 1;
    }
    a.lines.push_back(std::move(cells));
    // A final newline leaves an empty last line, which WriteLines uses to restore that newline; an
    // empty text gives one empty line and an empty result.
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  a.out.reserve(text.size() + 64);
  a.Format(0, a.lines.size());
  return std::move(a.out);
}

}  // namespace qi::platform::cli
