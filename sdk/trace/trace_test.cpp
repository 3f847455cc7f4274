#include "sdk/trace/trace.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace qi::sdk::trace {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Sends standard error to a file for the lifetime of the object.
class StderrCapture {
 public:
  StderrCapture() : path_(fs::temp_directory_path() / ("qi-trace-stderr-" + std::to_string(::getpid()))) {
    std::fflush(stderr);
    saved_ = ::dup(2);
    int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(fd, 2);
    ::close(fd);
  }
  ~StderrCapture() {
    Restore();
    fs::remove(path_);
  }
  std::string Text() {
    Restore();
    return ReadFile(path_);
  }

 private:
  void Restore() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, 2);
    ::close(saved_);
    saved_ = -1;
  }
  fs::path path_;
  int saved_ = -1;
};

class TempDir {
 public:
  TempDir() {
    char tmpl[] = "/tmp/qi-trace-XXXXXX";
    path_ = ::mkdtemp(tmpl);
  }
  ~TempDir() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

TEST(TraceLogger, SettingsChooseTheDestination) {
  for (const char* off : {"", "false", "FALSE", "False"}) {
    StderrCapture err;
    auto logger = NewLogger(off);
    EXPECT_FALSE(logger->Enabled()) << off;
    logger->Print("x");
    logger->Printf("%s", "y");
    EXPECT_EQ(err.Text(), "") << off;
  }
  for (const char* on : {"true", "TRUE", "True"}) {
    StderrCapture err;
    auto logger = NewLogger(on);
    EXPECT_TRUE(logger->Enabled()) << on;
    logger->Print("one");
    logger->Println("two\n");
    logger->Printf("\n%s [%d]\n%s\n", "REQUEST:", 3, "100%");
    logger->Print("");
    EXPECT_EQ(err.Text(), "one\ntwo\n\nREQUEST: [3]\n100%\n\n") << on;
  }
}

TEST(TraceLogger, FileIsAppendedAndPrivate) {
  TempDir dir;
  std::string path = (dir.path() / "Trace.LOG").string();
  NewLogger(path)->Print("first run");
  auto second = NewFileLogger(path);
  second->Printf("%s %d", "second", 2);
  EXPECT_FALSE(second->Close());
  EXPECT_EQ(ReadFile(path), "first run\nsecond 2\n");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_FALSE(fs::exists(dir.path() / "trace.log"));
}

TEST(TraceLogger, UnopenableFileFallsBackToStandardError) {
  TempDir dir;
  struct Case {
    std::string path, reason;
  };
  fs::create_directory(dir.path() / "taken");
  const Case cases[] = {
      {(dir.path() / "missing" / "trace.log").string(), "no such file or directory"},
      {(dir.path() / "taken").string(), "is a directory"},
  };
  for (const auto& c : cases) {
    StderrCapture err;
    auto logger = NewLogger(c.path);
    ASSERT_TRUE(logger->Enabled());
    logger->Print("line");
    EXPECT_EQ(err.Text(), "An error occurred when creating log file '" + c.path + "':\nopen " + c.path + ": " +
                              c.reason + "\n\nline\n");
  }
}

TEST(TraceLogger, ProcessWidePrinter) {
  EXPECT_FALSE(TraceLogger().Enabled());
  TempDir dir;
  std::string path = (dir.path() / "t").string();
  SetTraceLogger(NewFileLogger(path));
  TraceLogger().Printf("Instance CRN:%s", "crn:v1");
  SetTraceLogger(nullptr);
  EXPECT_FALSE(TraceLogger().Enabled());
  TraceLogger().Print("dropped");
  EXPECT_EQ(ReadFile(path), "Instance CRN:crn:v1\n");
}

TEST(Sanitize, MasksCredentials) {
  const std::string M = std::string(kPrivateDataPlaceholder);
  struct Case {
    std::string in, want;
  };
  const Case cases[] = {
      // Header lines: exact names, whole value and the line's CR dropped.
      {"GET / HTTP/1.1\r\nAuthorization: Bearer abc.def\r\nAccept: */*\r\n",
       "GET / HTTP/1.1\r\nAuthorization: " + M + "\nAccept: */*\r\n"},
      {"X-Auth-User-Token: Bearer t\r\nX-Auth-Refresh-Token: r\nX-Other: v",
       "X-Auth-User-Token: " + M + "\nX-Auth-Refresh-Token: " + M + "\nX-Other: v"},
      {"authorization: Bearer t", "authorization: Bearer t"},
      {"Proxy-Authorization: Basic x", "Proxy-Authorization: Basic x"},
      // Form fields: up to the next "&", or to the very end of the text.
      {"grant_type=refresh_token&refresh_token=abc&response_type=cloud_iam",
       "grant_type=refresh_token&refresh_token=" + M + "&response_type=cloud_iam"},
      {"a=1&PassWord=x\ny\nz", "a=1&PassWord=" + M},
      {"apikey=k&passcode=p&Secret=s&uaa_client_secret=&x=1",
       "apikey=" + M + "&passcode=" + M + "&Secret=" + M + "&uaa_client_secret=" + M + "&x=1"},
      {"username=u&grant_type=password", "username=u&grant_type=password"},
      // JSON members.
      {R"({"access_token":"a.b.c","refresh_token": "r","token_type":"Bearer","expiration":1})",
       R"({"access_token":")" + M + R"(","refresh_token":")" + M + R"(","token_type":"Bearer","expiration":1})"},
      {"{\n    \"password\": \"p\",\n    \"name\": \"n\"\n}", "{\n    \"password\":\"" + M + "\",\n    \"name\": \"n\"\n}"},
      {R"({"secretKey":"s3","cloudStorageSecretKey":"s4","accessKey":"a"})",
       R"({"secretKey":")" + M + R"(","cloudStorageSecretKey":")" + M + R"(","accessKey":"a"})"},
      // A value is masked whole: to its closing quote, across lines, past
      // escaped quotes and commas; one cut off by the end of the text to the end.
      {"{\"token\":\"a\nb\"}\n{\"b\":\"c\"},", "{\"token\":\"" + M + "\"}\n{\"b\":\"c\"},"},
      {R"({"password":"a,b","x":1})", R"({"password":")" + M + R"(","x":1})"},
      {R"({"cloudStorageSecretKey":"abc\",TAIL\\","x":"y"})", R"({"cloudStorageSecretKey":")" + M + R"(","x":"y"})"},
      {R"({"password":"abc\",)", R"({"password":")" + M + R"(")"},
      // Blanks around the colon; the word anywhere in the name, also before
      // "_" or letters; escapes in the name; but token_type is no credential.
      {R"({"password" : "x", "secret_key":"k","password_hash":"h","passcode":"c","pass\u0077ord":"e"})",
       R"({"password":")" + M + R"(", "secret_key":")" + M + R"(","password_hash":")" + M + R"(","passcode":")" + M +
           R"(","pass\u0077ord":")" + M + R"("})"},
      {R"({"token_type":"Bearer","tokens":"a","n":{"apikey":"k"}})",
       R"({"token_type":"Bearer","tokens":")" + M + R"(","n":{"apikey":")" + M + R"("}})"},
      // Text before the body that is not JSON does not hide a member.
      {"ETag: W/\"x\r\n\r\n{\"token\":\"t\"}", "ETag: W/\"x\r\n\r\n{\"token\":\"" + M + "\"}"},
      // Cookies and API keys in headers; credential words inside form names.
      {"Cookie: s=1\r\nSet-Cookie: id=2; Path=/\r\nX-Api-Key: k\r\nX-Api-Keys: no",
       "Cookie: " + M + "\nSet-Cookie: " + M + "\nX-Api-Key: " + M + "\nX-Api-Keys: no"},
      {"secret_key=s&token_type=bearer&x_password_hash=h", "secret_key=" + M + "&token_type=bearer&x_password_hash=" + M},
      // An escaped quote before a comma does not end the value.
      {R"({"secretKey":"ab\",cd","source":"url"})", R"({"secretKey":")" + M + R"(","source":"url"})"},
      // The codes of a device sign-in, in either spelling.
      {R"({"deviceCode":"dc","expiresIn":600,"interval":5,"userCode":"AB-CD","verificationURL":"https://v"})",
       R"({"deviceCode":")" + M + R"(","expiresIn":600,"interval":5,"userCode":")" + M +
           R"(","verificationURL":"https://v"})"},
      {"grant_type=device_code&device_code=dc&user_code=u&client_id=c",
       "grant_type=device_code&device_code=" + M + "&user_code=" + M + "&client_id=c"},
      {"no credentials here", "no credentials here"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Sanitize(c.in), c.want) << c.in;
}

// A credential member hides its whole value whatever its JSON type, written
// as the masked string is: the name, a colon and the quoted mask.
TEST(Sanitize, MasksCredentialValuesOfEveryType) {
  const std::string Q = "\"" + std::string(kPrivateDataPlaceholder) + "\"";
  struct Case {
    std::string in, want;
  };
  const Case cases[] = {
      // Arrays and objects, also nested under a member that is no credential.
      {R"({"secretKey":["S1"],"x":{"secretKey":{"value":"S2"}}})",
       R"({"secretKey":)" + Q + R"(,"x":{"secretKey":)" + Q + "}}"},
      {R"({"tokens":[],"n":1})", R"({"tokens":)" + Q + R"(,"n":1})"},
      // Numbers and literals, to the blank or separator after them.
      {R"({"apiKey":null,"userToken":42,"pin":7})", R"({"apiKey":)" + Q + R"(,"userToken":)" + Q + R"(,"pin":7})"},
      {R"({"password" : -1.5e+3 , "n":1})", R"({"password":)" + Q + R"( , "n":1})"},
      {R"({"token":true,"secret":false,"passcode":null})",
       R"({"token":)" + Q + R"(,"secret":)" + Q + R"(,"passcode":)" + Q + "}"},
      {"{\n  \"token\": 123\n}", "{\n  \"token\":" + Q + "\n}"},
      // Brackets and escaped quotes in strings inside the value do not end it.
      {R"({"secret":[["a]","b\"]}"],{"k":"}\\"}],"x":"y"})", R"({"secret":)" + Q + R"(,"x":"y"})"},
      {R"({"token":{"a":{"b":"}}}"},"c":[1,{"d":"]"}]},"after":"kept"})", R"({"token":)" + Q + R"(,"after":"kept"})"},
      // A closing bracket of the wrong kind does not end the value.
      {R"({"token":[1}],"x":"y"})", R"({"token":)" + Q + R"(,"x":"y"})"},
      // A value cut off by the end of the text is masked to the end.
      {R"({"secret":["a","b)", R"({"secret":)" + Q},
      {R"({"secret":["a\)", R"({"secret":)" + Q},
      {R"({"token":{"a":{"b":1}, "tail")", R"({"token":)" + Q},
      {R"({"token":12)", R"({"token":)" + Q},
      // No credential: the kind of a credential, or no value at all.
      {R"({"token_type":["Bearer"],"expires_in":3600})", R"({"token_type":["Bearer"],"expires_in":3600})"},
      {R"({"token":,"x":1})", R"({"token":,"x":1})"},
  };
  for (const auto& c : cases) EXPECT_EQ(Sanitize(c.in), c.want) << c.in;

  // Nesting is tracked to the JSON depth bound; deeper, the rest goes.
  const auto nested = [](size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  EXPECT_TRUE(Sanitize(R"({"secret":)" + nested(10000) + R"(,"x":"y"})") == R"({"secret":)" + Q + R"(,"x":"y"})");
  EXPECT_TRUE(Sanitize(R"({"secret":)" + nested(10001) + R"(,"x":"y"})") == R"({"secret":)" + Q);
}

// A header whose name holds a credential word is masked like Authorization.
TEST(Sanitize, MasksCredentialNamedHeaders) {
  const std::string M = std::string(kPrivateDataPlaceholder);
  EXPECT_EQ(Sanitize("HTTP/1.1 200 OK\r\nX-Secret-Key: S3\r\nX-Amz-Security-Token: S4\r\nX-Request-Id: r1\r\n"
                     "x-user-password: p\r\nToken_type: Bearer\r\nWww-Authenticate: Bearer realm=\"r\"\r\n\r\n{}"),
            "HTTP/1.1 200 OK\r\nX-Secret-Key: " + M + "\nX-Amz-Security-Token: " + M + "\nX-Request-Id: r1\r\n" +
                "x-user-password: " + M + "\nToken_type: Bearer\r\nWww-Authenticate: Bearer realm=\"r\"\r\n\r\n{}");
}

}  // namespace
}  // namespace qi::sdk::trace
