#include "platform/http/curl_library.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/http/http.h"
#include "platform/http/test_server.h"

namespace qi::platform::http {
namespace {

bool CurlInProcess() { return ::dlopen(kCurlLibraryName, RTLD_LAZY | RTLD_NOLOAD) != nullptr; }

TEST(CurlLibrary, OpensTheLibraryAndEveryFunction) {
  CurlLibrary lib;
  std::string error;
  ASSERT_TRUE(OpenCurlLibrary(kCurlLibraryName, lib, &error)) << error;
  EXPECT_TRUE(lib.global_init && lib.global_cleanup && lib.easy_init && lib.easy_cleanup && lib.easy_reset &&
              lib.easy_setopt && lib.easy_getinfo && lib.easy_strerror && lib.multi_init && lib.multi_cleanup &&
              lib.multi_add_handle && lib.multi_remove_handle && lib.multi_perform && lib.multi_poll &&
              lib.multi_info_read && lib.multi_strerror && lib.slist_append && lib.slist_free_all);
  EXPECT_STREQ(lib.easy_strerror(CURLE_OK), "No error");
}

TEST(CurlLibrary, MissingLibraryIsAClearError) {
  const struct {
    const char* file;
    const char* says;
  } cases[] = {
      {"libqi-no-such-library.so.4", "the HTTP library cannot be loaded: libqi-no-such-library.so.4"},
      // A library without the functions: the C library itself.
      {"libc.so.6", "the HTTP library libc.so.6 is not usable: "},
      // A libcurl from before curl_multi_poll says which version it is.
      {QI_FAKE_OLD_CURL,
       "the HTTP library " QI_FAKE_OLD_CURL " is version 7.64.0; the plug-in needs 7.66.0 or later"},
      // One of the needed version that still lacks a function is not usable.
      {QI_FAKE_NEEDED_CURL, "the HTTP library " QI_FAKE_NEEDED_CURL " is not usable: "},
  };
  for (const auto& c : cases) {
    CurlLibrary lib;
    std::string error;
    EXPECT_FALSE(OpenCurlLibrary(c.file, lib, &error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_EQ(lib.multi_perform, nullptr);
  }
}

// Each case runs in a fresh process (the thread-safe death-test style starts
// the test binary again), so nothing an earlier test did has loaded libcurl.
TEST(CurlLibrary, LoadedByTheFirstRequestOnly) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        bool before = CurlInProcess() || CurlIfLoaded() != nullptr;
        NewCurlTransport();
        DefaultTransport();
        CloseIdleConnections();
        bool idle = CurlInProcess() || CurlIfLoaded() != nullptr;
        {
          testing::TestServer server;
          server.Handle([](const httplib::Request&, httplib::Response& res) { res.status = 204; });
          Request req;
          req.scheme = "http";
          req.host = server.Host();
          Response res;
          auto err = DefaultTransport()->RoundTrip(req, res);
          if (err || res.status_code != 204) std::_Exit(3);
        }
        std::_Exit(before ? 1 : idle ? 2 : CurlInProcess() && CurlIfLoaded() ? 0 : 4);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace qi::platform::http
