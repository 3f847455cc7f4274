// A small text-template renderer for help output.
//
// The language is a subset of the usual "{{ }}" template form:
//   {{.}}                 the current value
//   {{.Name}} {{.A.B}}    a member of the current record (a chain of members)
//   {{"text"}}            a quoted literal, with \n \t \" \\ escapes
//   {{if X}}..{{else}}..{{end}}
//   {{with X}}..{{else}}..{{end}}    runs its body with X as the current value
//   {{range X}}..{{else}}..{{end}}   runs its body once per element of list X
// A value is empty (false for if/with, nothing for range) when it is an empty
// text or an empty list; a record is never empty.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qi::platform::cli {

class TemplateValue {
 public:
  using List = std::vector<TemplateValue>;
  using Record = std::vector<std::pair<std::string, TemplateValue>>;
  enum class Kind { Text, List, Record };

  TemplateValue() = default;  // the empty text
  TemplateValue(std::string text) : text_(std::move(text)) {}
  TemplateValue(const char* text) : text_(text) {}
  static TemplateValue MakeList(List items);
  static TemplateValue MakeList(const std::vector<std::string>& texts);
  static TemplateValue MakeRecord(Record members);

  Kind kind() const { return kind_; }
  const std::string& text() const { return text_; }
  const List& list() const { return list_; }
  const Record& record() const { return record_; }

  // nullptr when this is not a record or has no member of that name.
  const TemplateValue* member(std::string_view name) const;
  bool empty() const;
  // How {{.}} prints the value: a text as it is, a list as "[a b c]".
  std::string Print() const;

 private:
  Kind kind_ = Kind::Text;
  std::string text_;
  List list_;
  Record record_;
};

// Renders the template with data as the current value. On a malformed
// template or a member that does not exist, returns nullopt and the reason.
std::optional<std::string> RenderTemplate(std::string_view templ, const TemplateValue& data,
                                          std::string* error = nullptr);

}  // namespace qi::platform::cli
