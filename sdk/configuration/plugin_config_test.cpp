/*
 * Drives the disk store from NewPluginConfig against real files in a temporary directory. The
 * tests cover creating the file on first use and leaving undecodable files untouched. They also
 * cover whole-file rewrites in key order, the typed getters' conversion rules and error texts, a
 * load failure reported once, a failed save that keeps its change, and concurrent stores over one
 * file. Each test builds a Store, whose handler collects load errors instead of exiting.
 */
#include "sdk/configuration/plugin_config.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "sdk/common/file_helpers/test_dir.h"

namespace qi::sdk::configuration {
namespace {

using common::file_helpers::TestDir;
namespace json = platform::json;
namespace fs = std::filesystem;

// Each Store owns its own PluginConfig; the handler lambda captures this, so a Store must stay
// where it was built.
struct Store {
  explicit Store(const TestDir& dir) : plugin_dir(dir / "plugins/quelt-iaas") {
    config = NewPluginConfig(plugin_dir, [this](const Error& e) { load_errors.push_back(e.message); });
  }
  // Repeats the path NewPluginConfig joins, so tests can inspect the file.
  std::string file() const { return plugin_dir + "/config.json"; }
  std::string plugin_dir;
  std::vector<std::string> load_errors;
  std::unique_ptr<PluginConfig> config;
};

TEST(PluginConfig, FirstUseCreatesAnEmptyStore) {
  TestDir dir;
  Store s(dir);
  // The first read loads, and with no file present creates an empty store.
  auto crn = s.config->GetString("ServiceCRN");
  EXPECT_EQ(crn.value, "");
  EXPECT_FALSE(crn.error);
  EXPECT_EQ(TestDir::Read(s.file()), "{}");
  // The file gets mode 0600 and its directory 0700.
  EXPECT_EQ(TestDir::Mode(s.file()), 0600);
  EXPECT_EQ(TestDir::Mode(s.plugin_dir), 0700);
  EXPECT_TRUE(s.load_errors.empty());
}

// A store that cannot be read is left as it is by a load: it may be a link
// to a file of the user's. Only an explicit save replaces it.
TEST(PluginConfig, InvalidFileIsNotOverwrittenByALoad) {
  // 200000 nested arrays test nesting depth inside one object member.
  const std::string deep = std::string(200000, '[') + std::string(200000, ']');
  // Cases: text that is not JSON, an empty file, an array instead of an object, trailing text
  // after a valid object, and deep nesting.
  for (const std::string& content : {std::string("not json"), std::string(), std::string("[1,2]"),
                                     std::string("{\"a\":1} trailing"), "{\"a\":" + deep + "}"}) {
    TestDir dir;
    std::string target = dir.Write("notes.txt", content);
    fs::create_directories(dir / "plugins/quelt-iaas");
    // config.json is a symlink to a user file; a load must neither write through it nor replace
    // the link.
    fs::create_symlink(target, dir / "plugins/quelt-iaas/config.json");
    Store s(dir);
    EXPECT_FALSE(s.config->Exists("a")) << content.substr(0, 20);
    // Undecodable content is not a load failure, so the handler is not called.
    EXPECT_TRUE(s.load_errors.empty());
    EXPECT_EQ(TestDir::Read(target), content) << content.substr(0, 20);
    EXPECT_TRUE(fs::is_symlink(s.file()));
    // An explicit Set writes through the link into the target, in two-space indented form.
    EXPECT_FALSE(s.config->Set("k", json::Value::String("v")));
    EXPECT_EQ(TestDir::Read(target), "{\n  \"k\": \"v\"\n}");
  }
}

TEST(PluginConfig, SetAndEraseRewriteTheWholeFile) {
  TestDir dir;
  dir.Write("plugins/quelt-iaas/config.json", R"({"zeta": null, "alpha": {"b": 1, "a": [1.50, "x"]}})");
  Store s(dir);
  // zeta holds null, so it reads as absent yet stays in the file.
  EXPECT_FALSE(s.config->Exists("zeta"));
  EXPECT_FALSE(s.config->Set("ServiceCRN", json::Value::String("crn:v1:kvocloud:public:quelt-iaas:vel12:a/abc:inst::")));
  EXPECT_EQ(s.config->GetString("ServiceCRN").value, "crn:v1:kvocloud:public:quelt-iaas:vel12:a/abc:inst::");
  // "ServiceCRN" sorts before "alpha" because 'S' (0x53) precedes 'a' (0x61) in byte order; 1.50
  // is written as read, not as 1.5.
  EXPECT_EQ(TestDir::Read(s.file()),
            "{\n"
            "  \"ServiceCRN\": \"crn:v1:kvocloud:public:quelt-iaas:vel12:a/abc:inst::\",\n"
            "  \"alpha\": {\n"
            "    \"a\": [\n"
            "      1.50,\n"
            "      \"x\"\n"
            "    ],\n"
            "    \"b\": 1\n"
            "  },\n"
            "  \"zeta\": null\n"
            "}");
  EXPECT_FALSE(s.config->Erase("alpha"));
  // Erasing a key that was never there returns no error.
  EXPECT_FALSE(s.config->Erase("never-there"));
  EXPECT_EQ(TestDir::Read(s.file()),
            "{\n  \"ServiceCRN\": \"crn:v1:kvocloud:public:quelt-iaas:vel12:a/abc:inst::\",\n  \"zeta\": null\n}");
  // An erased key falls back to the default.
  EXPECT_EQ(s.config->GetWithDefault("alpha", json::Value::Integer(7)), json::Value::Integer(7));
}

TEST(PluginConfig, ScalarReadsConvertOrFail) {
  TestDir dir;
  dir.Write("plugins/quelt-iaas/config.json", R"({
    "num": 5, "neg": -2.7, "huge": 1e30, "tiny": -1e300, "exact": 9007199254740993,
    "hex": "0x1F", "bin": "-0b101", "oct": "017", "oct2": "0o17", "under": "1_000", "badunder": "1__0",
    "half": "1.5", "sci": "-2.5e3", "inf": "1e400", "word": "yes",
    "T": "T", "False": "False", "yes": true, "big": "9223372036854775808", "min": "-9223372036854775808",
    "quarter": 0.25, "e21": 1e21, "list": [1], "obj": {}
  })");
  Store s(dir);
  auto& c = *s.config;

  // "neg" -2.7 truncates to -2, and 1e30 and -1e300 clamp to the int64 bounds. 9007199254740993
  // (2^53 + 1) stays exact, "017" and "0o17" are both 15, "big" (2^63) fails while "min" (-2^63)
  // passes, and "absent" gives 0 without error.
  struct IntCase {
    const char* key;
    int64_t value;
    bool ok;
  } ints[] = {
      {"num", 5, true},         {"neg", -2, true},      {"huge", std::numeric_limits<int64_t>::max(), true},
      {"tiny", std::numeric_limits<int64_t>::min(), true}, {"exact", 9007199254740993, true},
      {"hex", 31, true},        {"bin", -5, true},      {"oct", 15, true},
      {"oct2", 15, true},       {"under", 1000, true},  {"badunder", 0, false},
      {"half", 0, false},       {"yes", 0, false},      {"big", 0, false},
      {"min", std::numeric_limits<int64_t>::min(), true}, {"list", 0, false}, {"absent", 0, true},
  };
  for (const auto& tc : ints) {
    auto r = c.GetInt(tc.key);
    EXPECT_EQ(r.value, tc.value) << tc.key;
    EXPECT_EQ(!r.error, tc.ok) << tc.key;
  }
  // A failed conversion returns the given default, 9 here.
  EXPECT_EQ(c.GetIntWithDefault("half", 9).value, 9);
  ASSERT_TRUE(c.GetInt("half").error);
  EXPECT_EQ(c.GetInt("half").error->ExpectedType, "int");

  // "inf" holds 1e400, which overflows a double; "hex" fails since float strings must be decimal;
  // the number 5 reads as 5.0.
  struct FloatCase {
    const char* key;
    double value;
    bool ok;
  } floats[] = {{"half", 1.5, true}, {"sci", -2500, true}, {"num", 5, true},  {"inf", 0, false},
                {"word", 0, false},  {"yes", 0, false},    {"hex", 0, false}};
  for (const auto& tc : floats) {
    auto r = c.GetFloat(tc.key);
    EXPECT_EQ(r.value, tc.value) << tc.key;
    EXPECT_EQ(!r.error, tc.ok) << tc.key;
  }

  // "yes" holds a JSON true and passes; "word" holds the string "yes", no accepted spelling, and
  // the number under "num" is refused.
  struct BoolCase {
    const char* key;
    bool value;
    bool ok;
  } bools[] = {{"T", true, true}, {"False", false, true}, {"yes", true, true}, {"word", false, false}, {"num", false, false}};
  for (const auto& tc : bools) {
    auto r = c.GetBool(tc.key);
    EXPECT_EQ(r.value, tc.value) << tc.key;
    EXPECT_EQ(!r.error, tc.ok) << tc.key;
  }

  // 1e21 prints as a 1 followed by 21 zeros, never in exponent form; arrays and objects fail with
  // "".
  struct StringCase {
    const char* key;
    const char* value;
    bool ok;
  } strings[] = {{"num", "5", true},       {"quarter", "0.25", true}, {"e21", "1000000000000000000000", true},
                 {"yes", "true", true},    {"neg", "-2.7", true},     {"list", "", false},
                 {"obj", "", false}};
  for (const auto& tc : strings) {
    auto r = c.GetString(tc.key);
    EXPECT_EQ(r.value, tc.value) << tc.key;
    EXPECT_EQ(!r.error, tc.ok) << tc.key;
  }
}

TEST(PluginConfig, WrongKindErrorNamesKeyExpectationAndStoredKind) {
  TestDir dir;
  dir.Write("plugins/quelt-iaas/config.json", R"({"ServiceCRN": 5, "l": [], "m": {}, "s": "x", "b": false})");
  Store s(dir);
  auto r = s.config->GetBool("ServiceCRN");
  EXPECT_FALSE(r.value);
  ASSERT_TRUE(r.error);
  // A stored integer is still named float64.
  EXPECT_EQ(r.error->Error(), "plugin config: invalid type of value for key 'ServiceCRN', expected type bool, but got float64");
  // The same number reads as the string "5".
  EXPECT_EQ(s.config->GetString("ServiceCRN").value, "5");
  // The expected-type text is each getter's own ("map[string]interface{}" has no space), while
  // KindName spells the stored kind with a space.
  EXPECT_EQ(s.config->GetInt("l").error->Error(),
            "plugin config: invalid type of value for key 'l', expected type int, but got []interface {}");
  EXPECT_EQ(s.config->GetFloat("m").error->Error(),
            "plugin config: invalid type of value for key 'm', expected type float, but got map[string]interface {}");
  EXPECT_EQ(s.config->GetStringSlice("s").error->Error(),
            "plugin config: invalid type of value for key 's', expected type []string, but got string");
  EXPECT_EQ(s.config->GetStringMap("b").error->Error(),
            "plugin config: invalid type of value for key 'b', expected type map[string]interface{}, but got bool");
}

TEST(PluginConfig, ListAndMapReadsConvertEveryElementOrFailWhole) {
  TestDir dir;
  dir.Write("plugins/quelt-iaas/config.json",
            R"({"mixed": [1, "2", true], "nums": [1, "0x10", 2.9], "withnull": ["a", null],
                "m": {"a": 1, "b": null, "c": "x"}, "deep": {"a": [1]}, "floats": [0.5, "2"]})");
  Store s(dir);
  auto& c = *s.config;
  // Elements of any scalar kind render as strings.
  auto strs = c.GetStringSlice("mixed");
  EXPECT_EQ(strs.value, (std::vector<std::string>{"1", "2", "true"}));
  EXPECT_FALSE(strs.error);
  // true is not an int, so the whole list fails and comes back empty.
  auto ints = c.GetIntSlice("mixed");
  EXPECT_TRUE(ints.value.empty());
  ASSERT_TRUE(ints.error);
  EXPECT_EQ(ints.error->ExpectedType, "[]int");
  // "0x10" parses as 16 and 2.9 truncates to 2.
  EXPECT_EQ(c.GetIntSlice("nums").value, (std::vector<int64_t>{1, 16, 2}));
  // A null element becomes "" as a string but fails as an int.
  EXPECT_EQ(c.GetStringSlice("withnull").value, (std::vector<std::string>{"a", ""}));
  EXPECT_EQ(c.GetFloatSlice("floats").value, (std::vector<double>{0.5, 2}));
  EXPECT_TRUE(c.GetIntSlice("withnull").error);
  EXPECT_EQ(c.GetStringMapString("m").value, (std::map<std::string, std::string>{{"a", "1"}, {"b", ""}, {"c", "x"}}));
  // "deep" holds a nested array, so the string-map read fails whole, while GetStringMap returns
  // the members untouched.
  EXPECT_TRUE(c.GetStringMapString("deep").error);
  EXPECT_TRUE(c.GetStringMapString("deep").value.empty());
  EXPECT_EQ(c.GetStringMap("deep").value.at("a"), json::Value::MakeArray({json::Value::Integer(1)}));
  EXPECT_TRUE(c.GetStringMap("absent").value.empty());
  EXPECT_FALSE(c.GetStringMap("absent").error);
}

TEST(PluginConfig, LoadFailureReachesTheHandlerOnce) {
  TestDir dir;
  // A directory where config.json should be makes the load fail.
  fs::create_directories(dir / "plugins/quelt-iaas/config.json");
  Store s(dir);
  EXPECT_FALSE(s.config->Exists("ServiceCRN"));
  // The second read does not reload, because loaded_ was set by the failed load.
  EXPECT_FALSE(s.config->Exists("ServiceCRN"));
  ASSERT_EQ(s.load_errors.size(), 1u);
  // The handler gets the persistor's message without a prefix.
  EXPECT_EQ(s.load_errors[0], "read " + s.file() + ": is a directory");
}

TEST(PluginConfig, SaveFailureIsReturnedAndTheChangeKept) {
  TestDir dir;
  Store s(dir);
  EXPECT_FALSE(s.config->Exists("k"));  // loads and creates the file
  fs::remove(s.file());
  // Replacing the file with a directory after the load makes only the save fail.
  fs::create_directories(s.file());
  auto err = s.config->Set("k", json::Value::String("v"));
  ASSERT_TRUE(err);
  EXPECT_EQ(err->message, "Unable to save plugin config: write " + s.file() + ": is a directory");
  // The change stays in memory despite the failed save.
  EXPECT_EQ(s.config->GetString("k").value, "v");
  EXPECT_TRUE(s.load_errors.empty());
}

// Whether text is want; a failure says where they part instead of printing them.
::testing::AssertionResult SameText(const std::string& text, const std::string& want) {
  if (text == want) return ::testing::AssertionSuccess();
  // Offset of the first differing byte; when one text is a prefix of the other, it is the shorter
  // length.
  const auto differ = std::mismatch(text.begin(), text.end(), want.begin(), want.end()).first - text.begin();
  return ::testing::AssertionFailure() << "a text of " << text.size() << " bytes where " << want.size()
                                       << " were expected, the first differing at offset " << differ;
}

// Runs that target a service at once, each loading the store and saving it
// with its own target, on a store with a second name, which every save
// rewrites in place: no load meets a save half-way, so the member no run
// writes is never lost.
TEST(PluginConfig, SavesAtOnceIntoAStoreRewrittenInPlaceKeepEveryMember) {
  TestDir dir;
  // 65536 bytes, so every save rewrites a large file.
  const std::string kept(64 << 10, 'k');
  {
    Store s(dir);
    ASSERT_FALSE(s.config->Set("Kept", json::Value::String(kept)));
    ASSERT_FALSE(s.config->Set("ServiceCRN", json::Value::String("crn:v1:kvocloud:public:quelt-iaas:vel04:a/acc-1:i::")));
    // A second name for the file; a save that replaced the file instead of rewriting it would drop
    // its link count to 1.
    fs::create_hard_link(s.file(), dir / "other.json");
  }
  // 8 runs of 100 rounds, 800 loads and 800 saves in all.
  constexpr int kRuns = 8, kRounds = 100;
  std::atomic<int> unseen = 0, failed = 0;
  std::vector<std::thread> runs;
  for (int run = 0; run < kRuns; ++run) {
    runs.emplace_back([&, run] {
      for (int round = 0; round < kRounds; ++round) {
        // A fresh Store per round has its own locks, so nothing in DiskPluginConfig serializes the
        // runs against each other.
        Store s(dir);
        // A load that misses Kept or reports an error counts as unseen.
        if (s.config->GetString("Kept").value != kept || !s.load_errors.empty()) ++unseen;
        // Targets of different lengths: the store grows and shrinks.
        std::string instance(1 + (run * 7 + round) % 40, 'i');
        // Lengths run from 1 to 40: run 3, round 5 gives (21 + 5) % 40 + 1 = 27 characters.
        std::string crn = "crn:v1:kvocloud:public:quelt-iaas:vel04:a/acc-1:" + instance + "::";
        if (s.config->Set("ServiceCRN", json::Value::String(crn))) ++failed;
      }
    });
  }
  for (auto& run : runs) run.join();
  EXPECT_EQ(unseen, 0) << "loads that did not see the kept member";
  EXPECT_EQ(failed, 0) << "saves that failed";
  Store after(dir);
  EXPECT_TRUE(SameText(after.config->GetString("Kept").value, kept));
  // Two links remain, so every save rewrote the original file in place.
  EXPECT_EQ(fs::hard_link_count(after.file()), 2u);
}

}  // namespace
}  // namespace qi::sdk::configuration
