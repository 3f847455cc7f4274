/*
 * Tests LiteralIds, which scans C++ source for calls to the named functions and yields each call's
 * first argument as the string the compiler would build from it, together with where that literal
 * starts. A table of snippets fixes which spellings give one id and which give none, and a second
 * test checks the "file:line" position reported for each id.
 */
#include "platform/i18n/catalogue_testing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qi::platform::i18n::testing {
namespace {

// Runs LiteralIds with the two call names the table cases use, "T" and "Text", and keeps only the
// id strings, so each case compares against a plain vector whose order is the order in the source.
std::vector<std::string> Ids(std::string_view source) {
  std::vector<std::string> out;
  for (const auto& id : LiteralIds(source, {"T", "Text"})) out.push_back(id.id);
  return out;
}

// The id is the literal as the compiler reads it, whatever form the source
// gives it; what is not a literal first argument of a named call is no id.
TEST(LiteralIds, ReadsEachIdAsTheCompilerDoes) {
  struct Case {
    const char* name;
    std::string source;
    std::vector<std::string> ids;
  } cases[] = {
      {"plain and with values", R"src(T("Delete a key"); T("Hi {{.Name}}", {{"Name", n}});)src",
       {"Delete a key", "Hi {{.Name}}"}},
      {"qualified and member calls", R"src(i18n::T("a"); app_->Text("b"); app.Text("c", values);)src",
       {"a", "b", "c"}},
      {"split over lines, comments between", "T(\"one \"  // first half\n  /* more */ \"two\")", {"one two"}},
      {"escapes", R"src(T("\n\n   ID: \"x\"\tq\\ \x41\101\u00e9\?"))src", {"\n\n   ID: \"x\"\tq\\ AA\xC3\xA9?"}},
      {"raw strings", R"src(T(R"(a "quoted" \n)"); T(R"x(b)")x" "c"))src", {"a \"quoted\" \\n", "b)\"c"}},
      {"u8 prefix", R"src(T(u8"caf\u00e9"))src", {"caf\xC3\xA9"}},
      {"line joined by a backslash", "T(\"ab\\\ncd\")", {"abcd"}},
      {"not a literal, or not only one", R"src(T(kText); T("a" + b); T(x ? "a" : "b"); T(std::string("c"));)src",
       {}},
      {"other functions and names", R"src(Tx("a"); NT("b"); T2("c"); int T = 1; Say("d");)src", {}},
      {"wide literals", R"src(T(L"a"); T(u"b"); T(U"c");)src", {}},
      {"in comments", "// T(\"a\")\n/* T(\"b\") */ T(\"c\")", {"c"}},
      {"inside another literal", R"src(Say("T(\"a\")"); T("b"))src", {"b"}},
      {"after quote characters and digit separators", R"src(c = '"'; d = '\''; n = 1'000'000; T("e"))src", {"e"}},
  };
  // The case name goes into the failure message, so a mismatch says which snippet broke.
  for (const auto& c : cases) EXPECT_EQ(Ids(c.source), c.ids) << c.name;
}

TEST(LiteralIds, SaysWhere) {
  auto ids = LiteralIds("// one\n\nT(\n  \"a\"\n  \"b\");\nT(R\"(x\ny)\");\nT(\"c\")", {"T"}, "f.cpp");
  ASSERT_EQ(ids.size(), 3u);
  EXPECT_EQ(ids[0].where, "f.cpp:4");
  EXPECT_EQ(ids[1].where, "f.cpp:6");
  EXPECT_EQ(ids[2].where, "f.cpp:8");
}

}  // namespace
}  // namespace qi::platform::i18n::testing
