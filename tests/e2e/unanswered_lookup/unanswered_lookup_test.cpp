// A request's time-out and its cancel end it while its name lookup goes
// unanswered, as they do everywhere else: at the transport, through the REST
// runtime's context, and on the whole road of a command of the built
// executable, whose service host is looked up through the silent resolver.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/http/curl_library.h"
#include "platform/http/http.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/test_operation.h"
#include "tests/e2e/process.h"
#include "tests/e2e/unanswered_lookup/silent_resolver.h"

namespace qi::tests::e2e {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using unanswered_lookup::kName;
using unanswered_lookup::Queries;

// Why the process's libcurl waits for a name lookup under way rather than
// leaving it behind at a time-out or a cancel, as every libcurl before 7.87
// does; empty for one that leaves it.
std::string WhyLookupIsWaitedFor() {
  void* library = ::dlopen(platform::http::kCurlLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return "";  // then the tests fail, saying why
  using VersionInfo = curl_version_info_data* (*)(CURLversion);
  auto info = reinterpret_cast<VersionInfo>(::dlsym(library, "curl_version_info"));
  const curl_version_info_data* data = info != nullptr ? info(CURLVERSION_FIRST) : nullptr;
  std::string why;
  if (data != nullptr && data->version_num < 0x075700) {
    why = std::string("libcurl ") + (data->version != nullptr ? data->version : "") +
          " waits for a name lookup under way (7.87 and later leave it behind)";
  }
  ::dlclose(library);
  return why;
}

class UnansweredLookup : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!unanswered_lookup::WhyNone().empty()) {
      GTEST_SKIP() << "no resolver of its own for the process: " << unanswered_lookup::WhyNone();
    }
    static const std::string waited_for = WhyLookupIsWaitedFor();
    if (!waited_for.empty()) GTEST_SKIP() << waited_for;
    Queries();  // those of earlier tests
  }
};

TEST_F(UnansweredLookup, TimeOutEndsTheRequest) {
  platform::http::Request request;
  request.scheme = "http";
  request.host = std::string(kName) + ":8080";
  request.timeout_ms = 2000;
  platform::http::Response response;
  const auto start = Clock::now();
  auto err = platform::http::NewCurlTransport()->RoundTrip(request, response);
  const auto took = Clock::now() - start;
  ASSERT_TRUE(err);
  EXPECT_TRUE(err->message.starts_with("Get \"http://" + std::string(kName) + ":8080/\": ")) << err->message;
  EXPECT_TRUE(err->timeout) << err->message;
  EXPECT_FALSE(err->canceled);
  EXPECT_GE(took, 2s);
  EXPECT_LT(took, 4s);
  EXPECT_GT(Queries(), 0);  // the lookup was under way
}

TEST_F(UnansweredLookup, CancelEndsTheRequest) {
  auto [transport, err] = platform::runtime::NewRestTransport(std::string(kName) + ":8080", "/", {"http"});
  ASSERT_EQ(err, nullptr);
  platform::runtime::testing::BareOperation root("root", "GET", "/");
  platform::runtime::Context caller;  // no deadline: only the cancel ends it
  root.description.Context = caller;
  const auto start = Clock::now();
  std::thread canceller([&] {
    std::this_thread::sleep_until(start + 500ms);
    caller.Cancel();
  });
  auto outcome = transport->Submit(root.description);
  const auto answered = Clock::now() - start;
  canceller.join();
  ASSERT_NE(outcome.error, nullptr);
  EXPECT_EQ(outcome.error->Text(), "context canceled");
  EXPECT_LT(answered, 1500ms);
  EXPECT_GT(Queries(), 0);
}

// The command's request is bounded by the host's HTTPTimeout: without
// QCLOUD_LOCAL its service host is a name made from the CRN's region, looked
// up through the silent resolver.
TEST_F(UnansweredLookup, CommandEndsWithTheHostsTimeOut) {
  ConfigHome home;
  home.LogIn("Bearer e30.eyJlbWFpbCI6ImRldkBleGFtcGxlLmNvbSIsImV4cCI6NDEwMjQ0NDgwMH0.c2ln", R"("HTTPTimeout": 2)");
  home.Target("crn:v1:kvocloud:public:quelt-iaas:xq-west-2:a/acc-1:cloud-1::");
  const auto start = Clock::now();
  auto r = RunProcess(QI_EXECUTABLE, {"instances"}, home.Environment());
  const auto took = Clock::now() - start;
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.out,
            "Listing instances under account Demo Account as user dev@example.com...\n"
            "FAILED\ncontext deadline exceeded\n\n");
  EXPECT_EQ(r.err, "");
  EXPECT_GE(took, 2s);
  EXPECT_LT(took, 4s);
  EXPECT_GT(Queries(), 0);
}

}  // namespace
}  // namespace qi::tests::e2e
