#include "sdk/terminal/table.h"

#include <algorithm>

#include "sdk/terminal/color.h"

namespace qi::sdk::terminal {

namespace {

size_t Width(std::string_view text) { return platform::term::DisplayWidth(Decolorize(text)); }

// The lines of a cell, each made printable: a carriage return at the end of
// a line would otherwise send the rest of the row back over the cell.
std::vector<std::string> SplitLines(const std::string& cell) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    size_t nl = cell.find('\n', start);
    lines.push_back(Printable(std::string_view(cell).substr(start, nl == std::string::npos ? std::string::npos : nl - start)));
    if (nl == std::string::npos) return lines;
    start = nl + 1;
  }
}

}  // namespace

PrintableTable::PrintableTable(platform::term::Writer& writer, std::vector<std::string> headers)
    : writer_(writer), headers_(std::move(headers)), max_sizes_(headers_.size(), 0) {}

std::unique_ptr<Table> NewTable(platform::term::Writer& writer, std::vector<std::string> headers) {
  return std::make_unique<PrintableTable>(writer, std::move(headers));
}

void PrintableTable::Add(std::vector<std::string> cells) {
  std::vector<std::vector<std::string>> split;
  size_t height = 0;
  for (const auto& cell : cells) {
    split.push_back(SplitLines(cell));
    height = std::max(height, split.back().size());
  }
  for (size_t k = 0; k < height; ++k) {
    std::vector<std::string> row;
    row.reserve(split.size());
    for (auto& lines : split) row.push_back(k < lines.size() ? std::move(lines[k]) : std::string());
    rows_.push_back(std::move(row));
  }
}

namespace {

// Lines are written in blocks of about this size: one write per line would
// cost a system call for every row of a long listing.
constexpr size_t kWriteBlock = 64 << 10;

}  // namespace

void PrintableTable::Print() {
  for (const auto& row : rows_) CalculateMaxSize(row);
  CalculateMaxSize(headers_);
  std::string out;
  if (!header_printed_) {
    AppendRow(out, headers_, true);
    header_printed_ = true;
  }
  for (const auto& row : rows_) {
    AppendRow(out, row, false);
    if (out.size() >= kWriteBlock) {
      writer_.Write(out);
      out.clear();
    }
  }
  if (!out.empty()) writer_.Write(out);
  rows_.clear();
}

void PrintableTable::CalculateMaxSize(const std::vector<std::string>& row) {
  for (size_t i = 0; i < row.size() && i < max_sizes_.size(); ++i) {
    max_sizes_[i] = std::max(max_sizes_[i], Width(row[i]));
  }
}

// One line: the header in the header colour, a row with its first cell in
// the content-header colour; every cell but the last padded to its column's
// width, each followed by three blanks.
void PrintableTable::AppendRow(std::string& out, const std::vector<std::string>& row, bool header) const {
  for (size_t i = 0; i < row.size(); ++i) {
    if (header) {
      AppendCell(out, i, HeaderColor(row[i]));
    } else if (i == 0) {
      AppendCell(out, i, TableContentHeaderColor(row[i]));
    } else {
      AppendCell(out, i, row[i]);
    }
  }
  out += '\n';
}

void PrintableTable::AppendCell(std::string& out, size_t column, const std::string& text) const {
  out += text;
  if (column + 1 < headers_.size()) {
    size_t width = Width(text);
    if (max_sizes_[column] > width) out.append(max_sizes_[column] - width, ' ');
  }
  out += "   ";
}

}  // namespace qi::sdk::terminal
