// libcurl, loaded when the first request is made rather than linked into the
// executable: the library and the thirty-odd libraries it needs would
// otherwise be mapped and bound at every start, also by the runs that send
// no request at all (the metadata answer, help, a failed check).
#pragma once

#include <curl/curl.h>

#include <string>

namespace qi::platform::http {

// The library Debian's libcurl4 installs.
inline constexpr const char* kCurlLibraryName = "libcurl.so.4";

// The libcurl functions the transport calls.
struct CurlLibrary {
  CURLcode (*global_init)(long flags) = nullptr;
  void (*global_cleanup)() = nullptr;
  CURL* (*easy_init)() = nullptr;
  void (*easy_cleanup)(CURL* easy) = nullptr;
  void (*easy_reset)(CURL* easy) = nullptr;
  CURLcode (*easy_setopt)(CURL* easy, CURLoption option, ...) = nullptr;
  CURLcode (*easy_getinfo)(CURL* easy, CURLINFO info, ...) = nullptr;
  const char* (*easy_strerror)(CURLcode code) = nullptr;
  CURLM* (*multi_init)() = nullptr;
  CURLMcode (*multi_cleanup)(CURLM* multi) = nullptr;
  CURLMcode (*multi_add_handle)(CURLM* multi, CURL* easy) = nullptr;
  CURLMcode (*multi_remove_handle)(CURLM* multi, CURL* easy) = nullptr;
  CURLMcode (*multi_perform)(CURLM* multi, int* running) = nullptr;
  CURLMcode (*multi_poll)(CURLM* multi, curl_waitfd extra_fds[], unsigned int extra_nfds, int timeout_ms,
                          int* ready) = nullptr;
  CURLMsg* (*multi_info_read)(CURLM* multi, int* left) = nullptr;
  const char* (*multi_strerror)(CURLMcode code) = nullptr;
  curl_slist* (*slist_append)(curl_slist* list, const char* line) = nullptr;
  void (*slist_free_all)(curl_slist* list) = nullptr;
};

// Opens the shared library of that name and resolves every function of
// CurlLibrary. On failure returns false, leaves the library unopened and puts
// a message for the user in *error; for a libcurl older than 7.66.0 (the
// first with curl_multi_poll) it names the version found and the one needed.
bool OpenCurlLibrary(const char* file_name, CurlLibrary& lib, std::string* error);

// The process's libcurl (kCurlLibraryName), opened and initialised on the
// first call; nullptr and the reason in *error when it cannot be loaded.
const CurlLibrary* Curl(std::string* error);

// The process's libcurl when an earlier call of Curl has loaded it, else
// nullptr: nothing is loaded.
const CurlLibrary* CurlIfLoaded();

}  // namespace qi::platform::http
