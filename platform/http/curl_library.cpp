#include "platform/http/curl_library.h"

#include <dlfcn.h>

#include <atomic>
#include <charconv>
#include <iterator>
#include <string_view>

namespace qi::platform::http {
namespace {

template <class F>
bool Resolve(void* handle, const char* name, F& fn) {
  void* symbol = ::dlsym(handle, name);
  fn = reinterpret_cast<F>(symbol);
  return symbol != nullptr;
}

std::string LastError(const char* fallback) {
  const char* reason = ::dlerror();
  return reason ? reason : fallback;
}

// RTLD_DEEPBIND: libcurl and its dependencies find each other's symbols in
// their own set first, as a program linked with them does, instead of looking
// through this program and its libraries before every one of them: a tenth
// less work in loading. The program overrides none of their symbols. The
// address sanitizer replaces the allocator for the whole process and refuses
// such a library, so it is not asked for there.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kOwnSymbolsFirst = 0;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int kOwnSymbolsFirst = 0;
#else
constexpr int kOwnSymbolsFirst = RTLD_DEEPBIND;
#endif
#else
constexpr int kOwnSymbolsFirst = RTLD_DEEPBIND;
#endif

// The oldest libcurl with every function of CurlLibrary: curl_multi_poll
// came with 7.66.0.
constexpr int kNeededVersion[] = {7, 66, 0};
constexpr const char* kNeededVersionText = "7.66.0";

// The version a libcurl says it is through curl_version, which every libcurl
// has: "7.64.0" of "libcurl/7.64.0 OpenSSL/1.1.1n ...". "" when the library
// has no such function or names no version.
std::string ReportedVersion(void* handle) {
  const char* (*version)() = nullptr;
  if (!Resolve(handle, "curl_version", version)) return "";
  const char* said = version();
  std::string_view text = said != nullptr ? said : "";
  constexpr std::string_view kPrefix = "libcurl/";
  if (!text.starts_with(kPrefix)) return "";
  text.remove_prefix(kPrefix.size());
  size_t end = 0;
  while (end < text.size() && ((text[end] >= '0' && text[end] <= '9') || (text[end] >= 'a' && text[end] <= 'z') ||
                               (text[end] >= 'A' && text[end] <= 'Z') || text[end] == '.' || text[end] == '-')) {
    ++end;
  }
  return std::string(text.substr(0, end));
}

// Whether a version ("7.64.0", "7.65.3-DEV") is older than kNeededVersion;
// false when its numbers cannot be read.
bool OlderThanNeeded(std::string_view version) {
  const char* at = version.data();
  const char* const end = at + version.size();
  for (size_t i = 0; i < std::size(kNeededVersion); ++i) {
    if (i > 0) {
      if (at == end || *at != '.') return false;
      ++at;
    }
    int number = 0;
    auto [next, error] = std::from_chars(at, end, number);
    if (error != std::errc()) return false;
    if (number != kNeededVersion[i]) return number < kNeededVersion[i];
    at = next;
  }
  return false;
}

struct Loaded {
  CurlLibrary lib;
  std::string error;
  bool ok = false;
};

std::atomic<const CurlLibrary*> loaded_library{nullptr};

Loaded Load() {
  Loaded loaded;
  if (!OpenCurlLibrary(kCurlLibraryName, loaded.lib, &loaded.error)) return loaded;
  if (loaded.lib.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    loaded.error = "the HTTP library cannot be started";
    return loaded;
  }
  loaded.ok = true;
  return loaded;
}

}  // namespace

bool OpenCurlLibrary(const char* file_name, CurlLibrary& lib, std::string* error) {
  // RTLD_LOCAL: libcurl's own dependencies stay out of the global scope.
  // RTLD_LAZY: of the thousands of functions libcurl and its dependencies
  // call, a request needs few; each is bound on its first call, as when a
  // program is linked with them. Binding them all at once costs more than
  // the whole request.
  void* handle = ::dlopen(file_name, RTLD_LAZY | RTLD_LOCAL | kOwnSymbolsFirst);
  if (handle == nullptr) {
    *error = "the HTTP library cannot be loaded: " + LastError(file_name) +
             " (it comes with the package libcurl4)";
    return false;
  }
  CurlLibrary found;
  ::dlerror();
  const bool ok = Resolve(handle, "curl_global_init", found.global_init) &&
                  Resolve(handle, "curl_global_cleanup", found.global_cleanup) &&
                  Resolve(handle, "curl_easy_init", found.easy_init) &&
                  Resolve(handle, "curl_easy_cleanup", found.easy_cleanup) &&
                  Resolve(handle, "curl_easy_reset", found.easy_reset) &&
                  Resolve(handle, "curl_easy_setopt", found.easy_setopt) &&
                  Resolve(handle, "curl_easy_getinfo", found.easy_getinfo) &&
                  Resolve(handle, "curl_easy_strerror", found.easy_strerror) &&
                  Resolve(handle, "curl_multi_init", found.multi_init) &&
                  Resolve(handle, "curl_multi_cleanup", found.multi_cleanup) &&
                  Resolve(handle, "curl_multi_add_handle", found.multi_add_handle) &&
                  Resolve(handle, "curl_multi_remove_handle", found.multi_remove_handle) &&
                  Resolve(handle, "curl_multi_perform", found.multi_perform) &&
                  Resolve(handle, "curl_multi_poll", found.multi_poll) &&
                  Resolve(handle, "curl_multi_info_read", found.multi_info_read) &&
                  Resolve(handle, "curl_multi_strerror", found.multi_strerror) &&
                  Resolve(handle, "curl_slist_append", found.slist_append) &&
                  Resolve(handle, "curl_slist_free_all", found.slist_free_all);
  if (!ok) {
    *error = "the HTTP library " + std::string(file_name) + " is not usable: " + LastError("a function is missing");
    // A library from before one of the functions: the versions say more.
    const std::string version = ReportedVersion(handle);
    if (OlderThanNeeded(version)) {
      *error = "the HTTP library " + std::string(file_name) + " is version " + version + "; the plug-in needs " +
               kNeededVersionText + " or later";
    }
    ::dlclose(handle);
    return false;
  }
  lib = found;
  return true;
}

const CurlLibrary* Curl(std::string* error) {
  // Loaded once; the library stays for the life of the process.
  static const Loaded loaded = Load();
  if (!loaded.ok) {
    if (error != nullptr) *error = loaded.error;
    return nullptr;
  }
  loaded_library.store(&loaded.lib, std::memory_order_release);
  return &loaded.lib;
}

const CurlLibrary* CurlIfLoaded() { return loaded_library.load(std::memory_order_acquire); }

}  // namespace qi::platform::http
