#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/json/json.h"
#include "platform/json/reader.h"
#include "platform/model/model.h"

namespace qi::platform::model {
namespace {

// A text kept in upper case in the record, read only from a string; a
// refused value ends a ReadOver.
struct Shouted {
  static bool Null(void*) { return true; }
  static bool Str(void* t, std::string& s, std::string*) {
    if (s.empty()) return false;
    *static_cast<std::string*>(t) = s + "!";
    return true;
  }
  static constexpr json::TypeOps kOps{"shout", Null, nullptr, nullptr, nullptr, nullptr, Str, nullptr, nullptr, true};
  static void Write(json::Writer& w, const std::string& s) {
    if (s.empty()) {
      w.Fail("nothing to shout");
      w.Null();
      return;
    }
    w.String(s);
  }
};

struct Inner {
  using Self = Inner;
  std::string Name;
  static constexpr auto Fields() { return std::tuple{QI_FIELD(Name, "Name", kAlways)}; }
};

struct Outer {
  using Self = Outer;
  std::string Text = "kept";
  int64_t Count = 7;
  uint64_t Big = 0;
  Inner Nested;
  std::optional<std::vector<Inner>> List;
  std::string Loud;
  static constexpr auto Fields() {
    return std::tuple{
        QI_FIELD(Text, "Text", kAlways),          QI_FIELD(Count, "Count", kAlways),
        QI_FIELD(Big, "Big", kAlways),            QI_FIELD(Nested, "Nested", kAlways),
        QI_FIELD(List, "List", kAlways),          QI_FIELD(Loud, "Loud", kAlways, Via<Shouted>()),
    };
  }
};

TEST(RecordRules, ReadOverPassesOverValuesOfTheWrongKind) {
  struct Case {
    const char* text;
    bool fits;
    std::string text_member;
    int64_t count;
    uint64_t big;
    std::string nested;
    size_t list;
    std::string loud;
  } cases[] = {
      {R"({"text":"t","COUNT":-2,"Big":18446744073709551615,"nested":{"name":"n"},"List":[{"Name":"a"},{},null],"Loud":"hi"})",
       true, "t", -2, 18446744073709551615ull, "n", 3, "hi!"},
      {R"({"Text":5,"Count":1.5,"Big":-1,"Nested":[1,{"x":2}],"List":"no","Loud":null})", false, "kept", 7, 0, "", 0, ""},
      {R"({"Text":null,"Count":null,"List":null})", true, "kept", 7, 0, "", 0, ""},
      // An element of the wrong kind stays in the list as an empty record.
      {R"({"List":[5,{"Name":"b"}]})", false, "kept", 7, 0, "", 2, ""},
      // A refused value of a stopping codec ends the reading there.
      {R"({"Text":"before","Loud":"","Count":1})", false, "before", 7, 0, "", 0, ""},
      {R"({"Loud":3,"Text":"after"})", false, "kept", 7, 0, "", 0, ""},
      // A number beyond the double range is passed over by an unknown key,
      // and by a number member like any value it does not take.
      {R"({"Other":{"x":[1e400]},"Text":"t"})", true, "t", 7, 0, "", 0, ""},
      {R"({"Text":"t","Count":1e400,"Big":1})", false, "t", 7, 1, "", 0, ""},
      {R"({"Count":-1e400,"Big":1e400,"Text":"t"})", false, "t", 7, 0, "", 0, ""},
  };
  for (const auto& c : cases) {
    Outer o;
    EXPECT_EQ(ReadOver(c.text, o), c.fits) << c.text;
    EXPECT_EQ(o.Text, c.text_member) << c.text;
    EXPECT_EQ(o.Count, c.count) << c.text;
    EXPECT_EQ(o.Big, c.big) << c.text;
    EXPECT_EQ(o.Nested.Name, c.nested) << c.text;
    EXPECT_EQ(o.List ? o.List->size() : 0u, c.list) << c.text;
    EXPECT_EQ(o.Loud, c.loud) << c.text;
  }
  Outer o;
  EXPECT_FALSE(ReadOver(R"({"Text":"t"} trailing)", o));
}

TEST(RecordRules, WholeTextAndCodecWriting) {
  Outer o;
  EXPECT_FALSE(ReadJSON(R"({"Count":1.5})", o));
  EXPECT_FALSE(ReadJSON(R"({"Text":"a"} x)", o, nullptr, json::ReadMode::kWholeText));
  ASSERT_TRUE(ReadJSON(R"({"Text":"a","Big":42,"Loud":"x"} x)", o));
  EXPECT_EQ(ToJSON(o), R"({"Text":"a","Count":7,"Big":42,"Nested":{"Name":""},"List":null,"Loud":"x!"})");
  o.Loud.clear();
  std::string out;
  json::Writer w(out);
  WriteJSON(w, o);
  EXPECT_EQ(w.failure(), "nothing to shout");
  EXPECT_FALSE(ToJSON(o).has_value());
}

}  // namespace
}  // namespace qi::platform::model
