/*
 * Tests RenderTemplate against one shared record. The record holds a text, an empty text, a
 * two-item list, an empty list and a nested record. The first test checks the exact output for
 * each template, covering trimming, escapes, member chains, nested blocks and else branches. The
 * second checks that malformed templates and missing or mistyped members fail. A failure must both
 * return no value and set a non-empty error.
 */
#include "platform/cli/template.h"

#include <gtest/gtest.h>

namespace qi::platform::cli {
namespace {

// Built anew for each call, so no case can see another case's data.
TemplateValue Data() {
  return TemplateValue::MakeRecord({
      {"Name", "image"},
      {"Empty", ""},
      {"Aliases", TemplateValue::MakeList(std::vector<std::string>{"img", "i"})},
      {"None", TemplateValue::MakeList(std::vector<std::string>{})},
      {"Inner", TemplateValue::MakeRecord({{"Deep", "x"}})},
  });
}

TEST(Template, Renders) {
  struct Case {
    const char* templ;
    const char* want;
  } cases[] = {
      {"plain text", "plain text"},
      {"{{.Name}}!", "image!"},
      {"{{ .Name }}", "image"},
      {"{{.Inner.Deep}}", "x"},
      {"{{.Aliases}}", "[img i]"},
      {"{{\"\\t\"}}|{{\"a}}b\"}}", "\t|a}}b"},
      {"{{with .Aliases}}{{range .}}, {{.}}{{end}}{{end}}", ", img, i"},
      {"{{with .None}}x{{else}}none{{end}}", "none"},
      {"{{with .Empty}}x{{end}}-", "-"},
      {"{{with .Inner}}{{.Deep}}{{end}}", "x"},
      {"{{range .None}}x{{else}}empty{{end}}", "empty"},
      {"{{if .Name}}yes{{else}}no{{end}} {{if .Empty}}yes{{else}}no{{end}}", "yes no"},
      {"{{range .Aliases}}[{{.}}{{if .}}+{{end}}]{{end}}", "[img+][i+]"},
      {"a { b } {c}", "a { b } {c}"},
  };
  for (const auto& c : cases) {
    std::string error;
    auto out = RenderTemplate(c.templ, Data(), &error);
    // ASSERT stops the test at the first failure, so an error message is shown before the output
    // is dereferenced.
    ASSERT_TRUE(out.has_value()) << c.templ << ": " << error;
    EXPECT_EQ(*out, c.want) << c.templ;
  }
}

TEST(Template, RejectsMalformedTemplatesAndMissingMembers) {
  const char* cases[] = {
      "{{.Name",                      // unclosed action
      "{{if .Name}}x",                // missing end
      "{{end}}",                      // end without block
      "{{with .Name}}a{{else}}b{{else}}c{{end}}",
      "{{.Missing}}",                 // no such member
      "{{.Name.Deep}}",               // member of a text
      "{{range .Name}}x{{end}}",      // range over a text
      "{{Name}}",                     // not an action of the language
      "{{\"\\q\"}}",                  // bad escape
      "{{}}",
  };
  for (const char* t : cases) {
    std::string error;
    EXPECT_FALSE(RenderTemplate(t, Data(), &error).has_value()) << t;
    // Checks that the error string is filled as well, not only that nullopt comes back.
    EXPECT_FALSE(error.empty()) << t;
  }
}

}  // namespace
}  // namespace qi::platform::cli
