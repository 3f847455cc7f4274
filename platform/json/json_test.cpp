#include "platform/json/json.h"

#include <gtest/gtest.h>

#include "platform/json/reader.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace qi::platform::json {
namespace {

TEST(JsonNumber, ShortestRoundTripForm) {
  struct Case {
    double v;
    const char* want;
  } cases[] = {
      {20, "20"},          {0.5, "0.5"},     {250, "250"},         {0, "0"},
      {1e21, "1e+21"},     {1e20, "100000000000000000000"},        {1e-7, "1e-7"},
      {1e-6, "0.000001"},  {-1.5e-10, "-1.5e-10"},                 {0.1, "0.1"},
      {123456789.125, "123456789.125"},   {1.7976931348623157e308, "1.7976931348623157e+308"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.v), c.want) << c.v;
  // Whole numbers below 2^53 take a quicker road to the same shortest form.
  for (double v : {1.0, -7.0, 64.0, 1e15, -123456789012.0, 9007199254740991.0, 9007199254740992.0, 4503599627370497.0,
                   -9007199254740993.0, 1e17}) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    EXPECT_EQ(FormatNumber(v), std::string(buf, end)) << v;
  }
  EXPECT_EQ(FormatNumber(-0.0), "-0");
  EXPECT_FALSE(FormatNumber(std::nan("")));
  EXPECT_FALSE(FormatNumber(INFINITY));
}

TEST(JsonString, EscapesAsThePluginWritesEverywhere) {
  struct Case {
    std::string in;
    bool html;
    std::string want;
  } cases[] = {
      {"a<b>&c", true, R"("a\u003cb\u003e\u0026c")"},
      {"a<b>&c", false, R"("a<b>&c")"},
      {"q\"b\\", true, R"("q\"b\\")"},
      {"\n\r\t\x01\x1f", true, R"("\n\r\t\u0001\u001f")"},
      {"\xe2\x80\xa8\xe2\x80\xa9", false, R"("\u2028\u2029")"},
      {"caf\xc3\xa9 \xe6\x97\xa5", true, "\"caf\xc3\xa9 \xe6\x97\xa5\""},
      {"bad\xff", true, R"("bad\ufffd")"},
      {"/", true, R"("/")"},
  };
  for (const auto& c : cases) {
    std::string out;
    WriteString(out, c.in, c.html);
    EXPECT_EQ(out, c.want) << c.in;
    // Plain text is passed over several bytes at a time: the same escapes
    // wherever the text falls among plain bytes.
    for (size_t before : {1, 7, 8, 9, 15, 16, 17}) {
      const std::string lead(before, 'a');
      for (const std::string& tail : {std::string(), std::string(9, 'z')}) {
        out.clear();
        WriteString(out, lead + c.in + tail, c.html);
        EXPECT_EQ(out, "\"" + lead + c.want.substr(1, c.want.size() - 2) + tail + "\"") << before << " " << c.in;
      }
    }
  }
}

TEST(JsonWriter, CompactAndIndentedForms) {
  auto v = Parse(R"({"b":[1,2.50,{}],"a":{"x":null,"y":[]},"c":true,"d":"s"})");
  ASSERT_TRUE(v);
  EXPECT_EQ(Write(*v), R"({"b":[1,2.50,{}],"a":{"x":null,"y":[]},"c":true,"d":"s"})");
  EXPECT_EQ(Write(*v, {.indent = 4, .escape_html = true, .sort_keys = true}),
            "{\n"
            "    \"a\": {\n"
            "        \"x\": null,\n"
            "        \"y\": []\n"
            "    },\n"
            "    \"b\": [\n"
            "        1,\n"
            "        2.50,\n"
            "        {}\n"
            "    ],\n"
            "    \"c\": true,\n"
            "    \"d\": \"s\"\n"
            "}");
  EXPECT_EQ(Write(Value::MakeObject(), {.indent = 2}), "{}");
}

TEST(JsonWriter, StreamingCallsAndNonFiniteNumbers) {
  std::string out;
  Writer w(out, {.indent = 2});
  w.BeginObject().Key("n").Int(-3).Key("u").Uint(18446744073709551615ull).Key("f").Number(0.25);
  w.Key("list").BeginArray().String("x").EndArray().EndObject();
  EXPECT_EQ(out, "{\n  \"n\": -3,\n  \"u\": 18446744073709551615,\n  \"f\": 0.25,\n  \"list\": [\n    \"x\"\n  ]\n}");
  EXPECT_FALSE(w.failed());
  std::string bad;
  Writer w2(bad);
  w2.Number(NAN);
  EXPECT_TRUE(w2.failed());

  // Discarding: no text, but the same calls find the same failures.
  for (double f : {0.25, static_cast<double>(INFINITY)}) {
    std::string none;
    Writer check(none, {.indent = 2, .discard = true});
    check.BeginObject().Key("n").Int(-3).Key("s").String("a<\x01").Key("f").Number(f).Key("l").BeginArray();
    check.Write(*Parse(R"([1.50,{"x":null}])")).Null().Bool(true).Uint(7).EndArray().EndObject();
    EXPECT_EQ(none, "");
    EXPECT_EQ(check.failed(), !std::isfinite(f));
  }
}

TEST(JsonWriter, DrainedPiecesMakeTheWholeText) {
  auto v = Parse(R"({"b":[1,2.50,{}],"a":{"x":null,"y":[]},"c":true,"d":"s<"})");
  ASSERT_TRUE(v);
  for (size_t block : {size_t{0}, size_t{1}, size_t{16}, size_t{1} << 20}) {
    std::string out, drained;
    size_t drains = 0;
    Writer w(out, {.indent = 4});
    w.DrainEvery(block, [&](std::string_view text) {
      drained += text;
      ++drains;
    });
    w.Write(*v);
    EXPECT_EQ(drained + out, *Write(*v, {.indent = 4})) << block;
    EXPECT_EQ(drains > 0, block < 100) << block;
  }
}

TEST(JsonReader, KeepsNumberTextsAndIgnoresTrailingText) {
  auto v = Parse(R"({"big":123456789012345678901234567890,"f":1.50,"e":1E+2,"i":-7,"z":[-0,0,-0.0]} trailing {)");
  ASSERT_TRUE(v);
  EXPECT_EQ(Write(*v), R"({"big":123456789012345678901234567890,"f":1.50,"e":1E+2,"i":-7,"z":[-0,0,-0.0]})");
  EXPECT_EQ(v->find("z")->array()[0].as_int64(), 0);
  EXPECT_EQ(v->find("i")->as_int64(), -7);
  EXPECT_FALSE(v->find("f")->as_int64());
  EXPECT_EQ(v->find("f")->as_double(), 1.5);
  EXPECT_FALSE(v->find("big")->as_int64());
}

// A number beyond the double range, or below it, is a JSON number like any
// other: a value keeps its text wherever it stands and writes it back as it
// was; only its double value is an infinity (beyond) or a zero (below). Which
// of the two is decided by the number's magnitude, whatever its notation.
TEST(JsonReader, NumbersOutsideTheDoubleRangeKeepTheirText) {
  const std::string zeros(500, '0');
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    std::string text;
    double value;
  } cases[] = {
      {"1e400", inf},
      {"-1e400", -inf},
      {"1E+400", inf},
      {"1e99999999999999999999999", inf},
      {"1" + zeros, inf},
      {"1" + zeros + "e-50", inf},
      {"1e-400", 0.0},
      {"-1e-400", -0.0},
      {"0." + zeros + "1", 0.0},
      {"0." + zeros + "1e50", 0.0},
  };
  for (const auto& c : cases) {
    for (const std::string& text : {c.text, "[" + c.text + "]", R"({"b":[)" + c.text + R"(],"n":{"x":[1,)" + c.text + "]}}"}) {
      std::string err;
      auto v = Parse(text, &err);
      ASSERT_TRUE(v) << text << ": " << err;
      EXPECT_EQ(Write(*v), text);
      auto indented = Write(*v, WriteOptions{4, false, true});
      ASSERT_TRUE(indented) << text;
      EXPECT_EQ(Parse(*indented), v) << *indented;
      EXPECT_TRUE(IsValid(text)) << text;
    }
    auto v = Parse(c.text);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->text(), c.text);
    auto d = v->as_double();
    ASSERT_TRUE(d) << c.text;
    EXPECT_EQ(*d, c.value) << c.text;
    EXPECT_EQ(std::signbit(*d), std::signbit(c.value)) << c.text;
  }
}

TEST(JsonReader, MalformedTextAndInvalidUtf8) {
  std::string err;
  EXPECT_FALSE(Parse("{\"a\":", &err));
  EXPECT_FALSE(err.empty());
  EXPECT_FALSE(Parse("", &err));
  EXPECT_FALSE(Parse("   ", &err));
  auto v = Parse("\"a\xff\xfe b\"");
  ASSERT_TRUE(v);
  EXPECT_EQ(v->text(), "a\xEF\xBF\xBD\xEF\xBF\xBD b");
  EXPECT_TRUE(IsValid(" [1] "));
  EXPECT_FALSE(IsValid("[1] x"));
}

// Plain string bytes are passed over several at a time: whatever ends the
// plain run (the closing quote, an escape, a control character, a
// multi-byte character, a byte that is no UTF-8) reads alike at every offset
// and whatever follows it.
TEST(JsonReader, StringsReadAlikeWhereverTheirSpecialBytesFall) {
  struct Case {
    std::string raw;   // as written in the JSON text
    std::string read;  // as read; empty: the text is refused
  };
  const Case cases[] = {
      {"", ""},
      {R"(\")", "\""},
      {R"(\\)", "\\"},
      {R"(\n)", "\n"},
      {R"(\u00e9)", "\xC3\xA9"},
      {R"(\ud83d\ude00)", "\xF0\x9F\x98\x80"},
      {"\xC3\xA9", "\xC3\xA9"},
      {"\xE2\x82\xAC", "\xE2\x82\xAC"},
      {"\xFF", "\xEF\xBF\xBD"},
      {"\x01", ""},
      {"\x1F", ""},
  };
  for (const auto& c : cases) {
    for (size_t before = 0; before < 18; ++before) {
      for (size_t after : {0, 1, 7, 8, 9}) {
        const std::string lead(before, 'a'), tail(after, 'z');
        const std::string text = "[\"" + lead + c.raw + tail + "\",\"" + lead + "\"," + std::to_string(before) + "]";
        SCOPED_TRACE(text);
        auto v = Parse(text);
        if (c.read.empty() && !c.raw.empty()) {
          EXPECT_FALSE(v);
          continue;
        }
        ASSERT_TRUE(v);
        ASSERT_EQ(v->array().size(), 3u);
        EXPECT_EQ(v->array()[0].text(), lead + c.read + tail);
        EXPECT_EQ(v->array()[1].text(), lead);
        EXPECT_EQ(v->array()[2].as_int64(), static_cast<int64_t>(before));
      }
    }
  }
}

std::string Nested(size_t depth, std::string_view open, std::string_view close, std::string_view middle = "") {
  std::string out;
  for (size_t i = 0; i < depth; ++i) out += open;
  out += middle;
  for (size_t i = 0; i < depth; ++i) out += close;
  return out;
}

// A hostile answer nested far deeper than any real document is refused with a
// clear error instead of exhausting the stack.
TEST(JsonReader, NestingIsBounded) {
  struct Case {
    std::string text;
    bool ok;
  } cases[] = {
      {Nested(kMaxDepth, "[", "]"), true},
      {Nested(kMaxDepth, "{\"a\":", "}", "0"), true},
      {Nested(kMaxDepth + 1, "[", "]"), false},
      {Nested(kMaxDepth + 1, "{\"a\":", "}", "0"), false},
      {Nested(500000, "[", "]"), false},
      {std::string(500000, '['), false},
      {Nested(500000, "{\"a\":[", "]}"), false},
  };
  for (const auto& c : cases) {
    std::string error;
    auto v = Parse(c.text, &error);
    EXPECT_EQ(v.has_value(), c.ok) << c.text.size();
    if (!c.ok) {
      EXPECT_EQ(error, kTooDeep);
    }
    if (v) {
      auto written = Write(*v);
      ASSERT_TRUE(written);
      EXPECT_EQ(*written, c.text);
    }
  }
}

// A value built in code may nest without limit: taking it apart must not
// recurse once per level.
TEST(JsonValue, DeepValuesAreDestroyedWithoutRecursion) {
  Value v;
  for (int i = 0; i < 300000; ++i) {
    Value outer = i % 2 ? Value::MakeArray() : Value::MakeObject();
    if (i % 2) {
      outer.push(std::move(v));
    } else {
      outer.add("k", std::move(v));
    }
    v = std::move(outer);
  }
  Value kept = Value::MakeArray();
  kept.push(Value::String("x"));
  v = kept;  // the deep value goes through the assignment
  EXPECT_EQ(v, kept);
}

TEST(JsonReader, FindMatchesExactlyElseIgnoringCase) {
  auto v = Parse(R"({"Name":"a","name":"b","ID":"c"})");
  ASSERT_TRUE(v);
  EXPECT_EQ(v->find("name")->text(), "b");
  EXPECT_EQ(v->find("Name")->text(), "a");
  EXPECT_EQ(v->find("NAME")->text(), "b");  // last case-insensitive match
  EXPECT_EQ(v->find("id")->text(), "c");
  EXPECT_EQ(v->find("other"), nullptr);
  EXPECT_TRUE(EqualFold("\xc3\x89t\xc3\xa9", "\xc3\xa9T\xc3\x89"));
  EXPECT_FALSE(EqualFold("ab", "abc"));
}

// The first value of a text is read leniently (what follows ignored, bad
// UTF-8 and lone surrogates replaced); the whole text only when it is one
// clean value.
TEST(JsonReader, FirstValueAndWholeText) {
  struct Case {
    std::string text;
    bool first, whole;
  } cases[] = {
      {" [1] \n", true, true},
      {"[1] x", true, false},
      {"\"a\xff\"", true, false},
      {R"("\ud800")", true, false},
      {R"("\udc00x")", true, false},
      {R"("\ud83d\ude00")", true, true},
      {"\xEF\xBB\xBF{}", true, true},
      {"[1e400]", true, true},
      {"", false, false},
  };
  for (const auto& c : cases) {
    Value v;
    EXPECT_EQ(ReadInto(c.text, Slot{&v, &ValueOps::kOps, {}}).ok, c.first) << c.text;
    EXPECT_EQ(ReadInto(c.text, Slot{&v, &ValueOps::kOps, {}}, nullptr, ReadMode::kWholeText).ok, c.whole) << c.text;
    EXPECT_EQ(IsValid(c.text), c.whole) << c.text;
  }
  auto v = Parse(R"(["\ud800x"])");
  ASSERT_TRUE(v);
  EXPECT_EQ(v->array()[0].text(), "\xEF\xBF\xBDx");
}

TEST(JsonWriter, FailureKeepsTheFirstReason) {
  std::string out;
  Writer w(out);
  w.BeginArray().Number(NAN);
  EXPECT_TRUE(w.failed());
  EXPECT_EQ(w.failure(), "");
  w.Fail("first");
  w.Fail("second");
  w.EndArray();
  EXPECT_EQ(out, "[null]");
  EXPECT_EQ(w.failure(), "first");
}

}  // namespace
}  // namespace qi::platform::json
