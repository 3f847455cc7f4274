/*
 * Renders a small template language against a tree of TemplateValue data. Parser reads the source
 * into a tree of Nodes: text runs, prints, and if/with/range blocks with a body and an else body.
 * Executor then walks that tree and appends to an output string, with a value serving as the
 * current value, or dot. Both report errors through the same error string, which RenderTemplate
 * owns. The tree is executed only if parsing succeeded. On failure the result is nullopt and the
 * message is copied out.
 */
#include "platform/cli/template.h"

#include <cctype>

namespace qi::platform::cli {

TemplateValue TemplateValue::MakeList(List items) {
  TemplateValue v;
  v.kind_ = Kind::List;
  v.list_ = std::move(items);
  return v;
}

// Each text becomes an item through the TemplateValue text constructor.
TemplateValue TemplateValue::MakeList(const std::vector<std::string>& texts) {
  List items;
  items.reserve(texts.size());
  for (const auto& t : texts) items.emplace_back(t);
  return MakeList(std::move(items));
}

TemplateValue TemplateValue::MakeRecord(Record members) {
  TemplateValue v;
  v.kind_ = Kind::Record;
  v.record_ = std::move(members);
  return v;
}

// Linear search in member order, so with duplicate names the first one wins.
const TemplateValue* TemplateValue::member(std::string_view name) const {
  if (kind_ != Kind::Record) return nullptr;
  for (const auto& [k, v] : record_) {
    if (k == name) return &v;
  }
  return nullptr;
}

bool TemplateValue::empty() const {
  switch (kind_) {
    case Kind::Text:
      return text_.empty();
    case Kind::List:
      return list_.empty();
    case Kind::Record:
      // A record counts as non-empty even with no members, so if and with always take their body
      // for it.
      return false;
  }
  return true;
}

std::string TemplateValue::Print() const {
  switch (kind_) {
    case Kind::Text:
      return text_;
    case Kind::List: {
      std::string out = "[";
      for (size_t i = 0; i < list_.size(); ++i) {
        if (i > 0) out += ' ';
        out += list_[i].Print();
      }
      return out + "]";
    }
    // Prints only the member values, not their names; for example, a record whose single member
    // holds "x" prints as "{x}".
    case Kind::Record: {
      std::string out = "{";
      for (size_t i = 0; i < record_.size(); ++i) {
        if (i > 0) out += ' ';
        out += record_[i].second.Print();
      }
      return out + "}";
    }
  }
  return "";
}

namespace {

// What an action evaluates: a quoted literal or a member chain ("." alone is
// the empty chain).
struct Operand {
  bool is_literal = false;
  std::string literal;
  // An empty path with is_literal false means the current value itself.
  std::vector<std::string> path;
};

// Text nodes use text, Print nodes use operand, and the block types use operand, body and
// else_body.
struct Node {
  enum class Type { Text, Print, If, With, Range } type = Type::Text;
  std::string text;
  Operand operand;
  std::vector<Node> body;
  std::vector<Node> else_body;
};

class Parser {
 public:
  Parser(std::string_view src, std::string& error) : src_(src), error_(error) {}

  bool Parse(std::vector<Node>& out) {
    std::string terminator;
    if (!ParseList(out, terminator)) return false;
    // At top level, ParseList must stop at the end of the input; stopping at a stray else or end
    // is an error.
    if (!terminator.empty()) return Fail("unexpected {{" + terminator + "}}");
    return true;
  }

 private:
  bool Fail(std::string message) {
    error_ = std::move(message);
    return false;
  }

  // Parses nodes until the end of the input or an {{else}} / {{end}}, whose
  // keyword is left in terminator.
  bool ParseList(std::vector<Node>& out, std::string& terminator) {
    terminator.clear();
    while (pos_ < src_.size()) {
      // Everything before the next "{{" becomes a Text node, so single braces pass through as
      // text.
      size_t open = src_.find("{{", pos_);
      if (open == std::string_view::npos) open = src_.size();
      if (open > pos_) {
        Node n;
        n.text = std::string(src_.substr(pos_, open - pos_));
        out.push_back(std::move(n));
      }
      pos_ = open;
      if (pos_ >= src_.size()) break;
      std::string action;
      if (!ReadAction(action)) return false;
      std::string_view a = action;
      // The keyword is the action up to its first space; for "if .Name", word is "if" and rest is
      // ".Name".
      std::string_view word = a.substr(0, a.find(' '));
      std::string_view rest = word.size() < a.size() ? Trim(a.substr(word.size())) : std::string_view();
      if (word == "end" || word == "else") {
        if (!rest.empty()) return Fail("unexpected text after " + std::string(word));
        terminator = std::string(word);
        return true;
      }
      Node n;
      if (word == "if" || word == "with" || word == "range") {
        n.type = word == "if" ? Node::Type::If : word == "with" ? Node::Type::With : Node::Type::Range;
        if (!ParseOperand(rest, n.operand)) return false;
        std::string term;
        if (!ParseList(n.body, term)) return false;
        if (term == "else") {
          // The else body is parsed until the next terminator, and that terminator must be end.
          if (!ParseList(n.else_body, term)) return false;
          if (term == "else") return Fail("more than one {{else}}");
        }
        if (term != "end") return Fail("missing {{end}} for {{" + std::string(word) + "}}");
      } else {
        n.type = Node::Type::Print;
        // A non-keyword action is parsed whole as an operand, so an unknown word fails there.
        if (!ParseOperand(a, n.operand)) return false;
      }
      out.push_back(std::move(n));
    }
    return true;
  }

  // Reads "{{ ... }}" at pos_ into action (trimmed); a "}}" inside a quoted
  // literal does not close the action.
  bool ReadAction(std::string& action) {
    size_t i = pos_ + 2;
    bool quoted = false;
    for (; i < src_.size(); ++i) {
      char c = src_[i];
      if (quoted) {
        // A backslash inside a literal skips the next character, so an escaped quote does not end
        // the literal.
        if (c == '\\') {
          ++i;
        } else if (c == '"') {
          quoted = false;
        }
        continue;
      }
      if (c == '"') {
        quoted = true;
      } else if (c == '}' && i + 1 < src_.size() && src_[i + 1] == '}') {
        // For {{"a}}b"}}, the closing pair inside the quotes is skipped, and the action becomes
        // the literal "a}}b".
        action = std::string(Trim(src_.substr(pos_ + 2, i - pos_ - 2)));
        pos_ = i + 2;
        return true;
      }
    }
    // pos_ is not advanced, and parsing stops because every caller returns false.
    return Fail("unclosed action");
  }

  bool ParseOperand(std::string_view s, Operand& op) {
    if (s.empty()) return Fail("missing value in action");
    if (s.front() == '"') {
      if (s.size() < 2 || s.back() != '"') return Fail("bad literal " + std::string(s));
      op.is_literal = true;
      for (size_t i = 1; i + 1 < s.size(); ++i) {
        char c = s[i];
        if (c != '\\') {
          op.literal += c;
          continue;
        }
        // The escape must leave the closing quote in place: for a literal that is just a quote, a
        // backslash and a quote, i + 2 equals the size, so it fails.
        if (i + 2 >= s.size()) return Fail("bad escape in " + std::string(s));
        char e = s[++i];
        switch (e) {
          case 'n': op.literal += '\n'; break;
          case 't': op.literal += '\t'; break;
          case '"': op.literal += '"'; break;
          case '\\': op.literal += '\\'; break;
          default: return Fail("bad escape in " + std::string(s));
        }
      }
      return true;
    }
    if (s.front() != '.') return Fail("unknown action " + std::string(s));
    // A lone "." is the empty chain.
    if (s == ".") return true;
    size_t i = 0;
    while (i < s.size()) {
      if (s[i] != '.') return Fail("bad member chain " + std::string(s));
      size_t j = i + 1;
      while (j < s.size() && (std::isalnum(static_cast<unsigned char>(s[j])) || s[j] == '_')) ++j;
      // Each segment needs at least one letter, digit or underscore after its dot; ".A.B" gives
      // path {A, B}, while ".A." and "..A" fail.
      if (j == i + 1) return Fail("bad member chain " + std::string(s));
      op.path.emplace_back(s.substr(i + 1, j - i - 1));
      i = j;
    }
    return true;
  }

  // Trims only spaces, not tabs or newlines.
  static std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
  }

  std::string_view src_;
  std::string& error_;
  size_t pos_ = 0;
};

class Executor {
 public:
  explicit Executor(std::string& error) : error_(error) {}

  bool Run(const std::vector<Node>& nodes, const TemplateValue& dot, std::string& out) {
    for (const auto& n : nodes) {
      if (n.type == Node::Type::Text) {
        out += n.text;
        continue;
      }
      // Holds the value of a literal operand; Eval may return a pointer to it, so it must live
      // until the switch ends.
      TemplateValue literal;
      const TemplateValue* v = Eval(n.operand, dot, literal);
      if (v == nullptr) return false;
      switch (n.type) {
        case Node::Type::Print:
          out += v->Print();
          break;
        case Node::Type::If:
          // if keeps the current value for whichever body runs.
          if (!Run(v->empty() ? n.else_body : n.body, dot, out)) return false;
          break;
        case Node::Type::With:
          // with runs its body with the evaluated value as dot, but its else body with the old
          // dot.
          if (!(v->empty() ? Run(n.else_body, dot, out) : Run(n.body, *v, out))) return false;
          break;
        case Node::Type::Range:
          if (v->kind() != TemplateValue::Kind::List) {
            // An empty text is allowed and acts like an empty list, running the else body.
            if (!v->empty()) {
              error_ = "range over a value that is not a list";
              return false;
            }
            if (!Run(n.else_body, dot, out)) return false;
            break;
          }
          // An empty list runs the else body, and the loop below then runs zero times.
          if (v->list().empty() && !Run(n.else_body, dot, out)) return false;
          for (const auto& item : v->list()) {
            if (!Run(n.body, item, out)) return false;
          }
          break;
        case Node::Type::Text:
          break;
      }
    }
    return true;
  }

 private:
  const TemplateValue* Eval(const Operand& op, const TemplateValue& dot, TemplateValue& literal) {
    if (op.is_literal) {
      literal = TemplateValue(op.literal);
      return &literal;
    }
    const TemplateValue* v = &dot;
    for (const auto& name : op.path) {
      const TemplateValue* next = v->member(name);
      // A step fails when the value is not a record or lacks the member, for example .Name.Deep
      // where Name is a text.
      if (next == nullptr) {
        error_ = "can't evaluate member " + name;
        return nullptr;
      }
      v = next;
    }
    return v;
  }

  std::string& error_;
};

}  // namespace

std::optional<std::string> RenderTemplate(std::string_view templ, const TemplateValue& data,
                                          std::string* error) {
  std::string err;
  std::vector<Node> nodes;
  Parser parser(templ, err);
  std::string out;
  if (parser.Parse(nodes)) {
    Executor exec(err);
    if (exec.Run(nodes, data, out)) return out;
  }
  // error is optional; on success it is left untouched.
  if (error != nullptr) *error = err;
  return std::nullopt;
}

}  // namespace qi::platform::cli
