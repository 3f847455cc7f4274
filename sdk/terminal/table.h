// The aligned text table behind every listing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/term/term.h"

namespace qi::sdk::terminal {

class Table {
 public:
  virtual ~Table() = default;
  // Adds one row; a cell with line breaks makes the row several lines high.
  virtual void Add(std::vector<std::string> cells) = 0;
  // Writes the heading line (the first time only) and the rows added since
  // the last Print, aligned by display width with colour sequences ignored.
  virtual void Print() = 0;
};

class PrintableTable : public Table {
 public:
  PrintableTable(platform::term::Writer& writer, std::vector<std::string> headers);
  void Add(std::vector<std::string> cells) override;
  void Print() override;

 private:
  void CalculateMaxSize(const std::vector<std::string>& row);
  void AppendRow(std::string& out, const std::vector<std::string>& row, bool header) const;
  void AppendCell(std::string& out, size_t column, const std::string& text) const;

  platform::term::Writer& writer_;
  std::vector<std::string> headers_;
  bool header_printed_ = false;
  std::vector<size_t> max_sizes_;
  std::vector<std::vector<std::string>> rows_;
};

std::unique_ptr<Table> NewTable(platform::term::Writer& writer, std::vector<std::string> headers);

}  // namespace qi::sdk::terminal
