/*
 * Tests the failure and JSON output helpers by running them on a UI whose output goes to in-memory
 * streams and comparing the exact text. They check that FailWithError prints the message verbatim
 * and that FailGotError picks the re-login message by status alone. They also check that the
 * status-less path escapes control characters, that WriteJSON indents by four and ends with one
 * line feed, and that it streams large output in blocks. The failure cases check that an
 * unencodable number or a failing stream fails the command with exit status 1 and leaves no
 * partial JSON on the output.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "models/host_qvm_instance.h"
#include "platform/json/json.h"
#include "platform/term/term.h"
#include "plugin/utils/utils.h"
#include "sdk/terminal/ui.h"

namespace qi::plugin::utils {
namespace {

namespace json = platform::json;

// A stream whose writes all fail, like a closed pipe.
class FailingWriter : public platform::term::Writer {
 public:
  // Every write reports failure, so WriteJSONWith sees the stream fail and must return an error
  // instead of success.
  bool Write(std::string_view) override { return false; }
};

class EmptyReader : public platform::term::Reader {
 public:
  // Supplies the input stream NewUI needs; it reports nothing read, since these helpers only
  // write.
  Result Read(char*, size_t) override { return {0, true, ""}; }
};

// Members are built in declaration order, so the streams exist before ui is made from them; out
// and err let tests read what was printed through s.out->str().
struct Screen {
  EmptyReader in;
  platform::term::StringWriter out_stream, err_stream;
  platform::term::StringWriter* out = &out_stream;
  platform::term::StringWriter* err = &err_stream;
  std::unique_ptr<UI> ui = sdk::terminal::NewUI(in, out_stream, err_stream);
};

// The expected text is "FAILED\n", the message, then "\n\n": FailWithError appends one line feed
// and Say adds another, so the empty message gives "FAILED\n\n\n".
TEST(FailWithError, PrintsFailedAndTheMessageAsItStands) {
  const std::vector<std::string> messages = {"Image ID is required", "100%d done %s", "", "two\nlines"};
  for (const auto& m : messages) {
    Screen s;
    platform::cli::Error e = FailWithError(m, *s.ui);
    EXPECT_EQ(e.exit_code, 1);
    EXPECT_EQ(e.message, "");
    EXPECT_EQ(s.out->str(), "FAILED\n" + m + "\n\n");
    EXPECT_EQ(s.err->str(), "");
  }
}

TEST(FailGotError, ReLoginMessageOnlyForAnHTTP401) {
  const std::string relogin =
      "Failed to authenticate to Kvo Cloud Quelt Infrastructure Service. Please try logging into the CLI again.";
  struct Case {
    std::string text;
    int code;
    std::string shown;
  };
  // Only a status of 401 yields the re-login text; "401" inside a message, a volume name or a port
  // leaves the text as it is.
  const std::vector<Case> cases = {
      {"[GET /qcloud/v1/x][401] unauthorized", 401, relogin},
      {"anything", 401, relogin},
      {"volume vol-4012 not found", 404, "volume vol-4012 not found"},
      {"dial tcp 10.0.0.1:4011: connection refused (port 401)", 0, "dial tcp 10.0.0.1:4011: connection refused (port 401)"},
      {"[GET /qcloud/v1/x][500] internal", 500, "[GET /qcloud/v1/x][500] internal"},
      // What a server said stays on the message's one line.
      {"[GET /qcloud/v1/x][500] boom\r\n\x1b[32;1mOK\nfine", 500, "[GET /qcloud/v1/x][500] boom\\r\\n\\x1b[32;1mOK\\nfine"},
  };
  // Lets each case set the error's text and code directly; code 0 makes StatusOf give nullopt, so
  // that case takes the plain-text path.
  struct CodedError : platform::runtime::Error {
    CodedError(std::string t, int c) : text(std::move(t)), code(c) {}
    std::string Text() const override { return text; }
    int Code() const override { return code; }
    std::string text;
    int code;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Screen s;
    platform::runtime::ErrorPtr err = std::make_shared<CodedError>(c.text, c.code);
    platform::cli::Error e = FailGotError(err, *s.ui);
    EXPECT_EQ(e.exit_code, 1);
    EXPECT_EQ(s.out->str(), "FAILED\n" + c.shown + "\n\n");
  }
}

TEST(WriteJSON, IndentedByFourBlanksWithOneFinalLineFeed) {
  struct Case {
    json::Value value;
    std::string text;
  };
  json::Value record = json::Value::MakeObject({
      {"name", json::Value::String("a<b>&c")},
      {"size", json::Value::Integer(20)},
      {"tags", json::Value::MakeArray({json::Value::String("x")})},
  });
  const std::vector<Case> cases = {
      {json::Value::MakeArray(), "[]\n"},
      {json::Value::Null(), "null\n"},
      {record,
       "{\n    \"name\": \"a\\u003cb\\u003e\\u0026c\",\n    \"size\": 20,\n    \"tags\": [\n        \"x\"\n    ]\n}\n"},
  };
  for (const auto& c : cases) {
    Screen s;
    // An empty MaybeError means success, so EXPECT_FALSE asserts that no error was returned.
    EXPECT_FALSE(WriteJSON(c.value, *s.ui));
    EXPECT_EQ(s.out->str(), c.text);
  }
}

// The model is written through the WriteJSON overload found by argument-dependent look-up; only
// the outer shape and one member are checked.
TEST(WriteJSON, RecordsOfTheAPI) {
  Screen s;
  models::HostQVMInstance server;
  server.QvmName = "web";
  EXPECT_FALSE(WriteJSON(std::vector<models::HostQVMInstance>{server}, *s.ui));
  EXPECT_TRUE(s.out->str().starts_with("[\n    {\n        \"")) << s.out->str();
  EXPECT_NE(s.out->str().find("\n        \"qvmName\": \"web\""), std::string::npos) << s.out->str();
  EXPECT_TRUE(s.out->str().ends_with("\n    }\n]\n")) << s.out->str();
}

// Keeps every write apart.
class RecordingWriter : public platform::term::Writer {
 public:
  // Keeps each call as its own entry so the test can count the blocks and check their sizes.
  bool Write(std::string_view data) override {
    writes.emplace_back(data);
    return true;
  }
  std::vector<std::string> writes;
};

// 20000 strings produce several hundred kilobytes, many times the 64 KiB block, so the output must
// reach the stream in several writes. Each write must stay below 128 KiB, and joined they must
// equal the whole document plus one line feed.
TEST(WriteJSON, LargeOutputIsWrittenInBlocksAsItIsProduced) {
  json::Value list = json::Value::MakeArray();
  for (int i = 0; i < 20000; ++i) list.array().push_back(json::Value::String("server-" + std::to_string(i) + "-\u00e9<"));
  EmptyReader in;
  RecordingWriter out;
  platform::term::StringWriter err_stream;
  auto ui = sdk::terminal::NewUI(in, out, err_stream);
  EXPECT_FALSE(WriteJSON(list, *ui));
  json::WriteOptions options;
  options.indent = 4;
  std::string whole;
  for (const auto& w : out.writes) {
    EXPECT_LT(w.size(), size_t{128} << 10);
    whole += w;
  }
  EXPECT_GT(out.writes.size(), 3u);
  EXPECT_EQ(whole, *json::Write(list, options) + "\n");
}

// The dry run with discard catches the NaN before any real write, whether it comes first or after
// roughly two megabytes of strings, so neither "null" nor the filler text may reach the output.
TEST(WriteJSON, FailureToEncodeOrWriteFailsTheCommand) {
  // The number that cannot be written comes first, or after far more text
  // than one block: either way no JSON reaches the output.
  for (size_t before : {size_t{0}, size_t{50000}}) {
    Screen s;
    auto err = WriteJSONWith(
        [&](json::Writer& w) {
          w.BeginArray();
          for (size_t i = 0; i < before; ++i) w.String("some text to fill the first blocks");
          // Number returns the writer, so EndArray chains onto it.
          w.Number(std::nan("")).EndArray();
        },
        *s.ui);
    // ASSERT stops the loop body here, so err is never dereferenced when empty.
    ASSERT_TRUE(err);
    EXPECT_EQ(err->exit_code, 1);
    EXPECT_TRUE(s.out->str().starts_with("FAILED\n")) << s.out->str().substr(0, 100);
    EXPECT_EQ(s.out->str().find("null"), std::string::npos) << "no partial JSON";
    EXPECT_EQ(s.out->str().find("some text"), std::string::npos) << "no partial JSON";
  }
  {
    // The second case fails at the stream, not at encoding: even an empty array must fail with
    // status 1 when its write is refused.
    EmptyReader in;
    FailingWriter out;
    platform::term::StringWriter err_stream;
    auto ui = sdk::terminal::NewUI(in, out, err_stream);
    auto err = WriteJSON(json::Value::MakeArray(), *ui);
    ASSERT_TRUE(err);
    EXPECT_EQ(err->exit_code, 1);
  }
}

}  // namespace
}  // namespace qi::plugin::utils
