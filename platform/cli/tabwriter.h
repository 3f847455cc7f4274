// Column alignment of tab-separated text, as help output uses it.
#pragma once

#include <string>
#include <string_view>

namespace qi::platform::cli {

// Aligns the tab-terminated cells of text into columns padded with blanks.
// A cell is the text before a tab; the text after a line's last tab is not a
// cell and is never padded. A column spans a block of consecutive lines that
// all have a cell in it; its width is the widest cell of the block (counted in
// characters) plus padding, at least min_width. Line breaks are kept.
std::string AlignColumns(std::string_view text, size_t min_width = 1, size_t padding = 2);

}  // namespace qi::platform::cli
