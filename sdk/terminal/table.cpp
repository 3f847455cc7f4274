#include "sdk/terminal/table.h"

#include <algorithm>

#include "sdk/terminal/color.h"

namespace qi::sdk::terminal {

namespace {

size_t Width(std::string_view text) { return platform::term::DisplayWidth(Decolorize(text)); }

std::vector<std::string> SplitLines(const std::string& cell) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    size_t nl = cell.find('\n', start);
    lines.push_back(cell.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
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
    for (const auto& lines : split) row.push_back(k < lines.size() ? lines[k] : std::string());
    rows_.push_back(std::move(row));
  }
}

void PrintableTable::Print() {
  for (const auto& row : rows_) CalculateMaxSize(row);
  CalculateMaxSize(headers_);
  if (!header_printed_) {
    PrintHeader();
    header_printed_ = true;
  }
  for (const auto& row : rows_) PrintRow(row);
  rows_.clear();
}

void PrintableTable::CalculateMaxSize(const std::vector<std::string>& row) {
  for (size_t i = 0; i < row.size() && i < max_sizes_.size(); ++i) {
    max_sizes_[i] = std::max(max_sizes_[i], Width(row[i]));
  }
}

void PrintableTable::PrintHeader() {
  std::string line;
  for (size_t i = 0; i < headers_.size(); ++i) line += CellValue(i, HeaderColor(headers_[i]));
  line += '\n';
  writer_.Write(line);
}

void PrintableTable::PrintRow(const std::vector<std::string>& row) {
  std::string line;
  for (size_t i = 0; i < row.size(); ++i) {
    line += CellValue(i, i == 0 ? TableContentHeaderColor(row[i]) : row[i]);
  }
  line += '\n';
  writer_.Write(line);
}

std::string PrintableTable::CellValue(size_t column, const std::string& text) const {
  std::string out = text;
  if (column + 1 < headers_.size()) {
    size_t width = Width(text);
    if (max_sizes_[column] > width) out.append(max_sizes_[column] - width, ' ');
  }
  out += "   ";
  return out;
}

}  // namespace qi::sdk::terminal
