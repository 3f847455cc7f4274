// The trace masker. Any text is masked without crashing; and a request dump
// built from the input, with a secret as the value of credential members,
// form and query fields and headers wherever the input puts them, never shows
// any of the secret.
//
// The secret is the only text of the dump with the letter Z in it (every
// other text has its Zs turned into Ys), so a masked dump must hold no Z.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/ascii/ascii.h"
#include "platform/json/json.h"
#include "platform/url/url.h"
#include "sdk/trace/trace.h"

namespace {

namespace json = qi::platform::json;
namespace url = qi::platform::url;

constexpr std::array<std::string_view, 5> kWords = {"password", "token", "apikey", "passcode", "secret"};
constexpr std::array<std::string_view, 5> kHeaders = {"Authorization", "Cookie", "Set-Cookie", "X-Api-Key",
                                                      "X-Auth-Refresh-Token"};

class Dump {
 public:
  explicit Dump(FuzzedDataProvider& in) : in_(in) {}

  std::string Build() {
    std::string out = "POST /v1/x";
    if (in_.ConsumeBool()) out += "?" + Form();
    out += " HTTP/1.1\r\nHost: h\r\n";
    for (int n = in_.ConsumeIntegralInRange(0, 3); n > 0; --n) {
      bool secret = in_.ConsumeBool();
      // Header values hold no quotes, as none of those the plug-in sends do.
      std::string name = secret ? std::string(in_.PickValueInArray(kHeaders)) : Plain(8, "\r\n:\"");
      out += name + ": " + (secret ? Secret("\r\n") : Plain(20, "\r\n\"")) + "\r\n";
    }
    out += "\r\n";
    out += in_.ConsumeBool() ? Form() : Value(0);
    return out;
  }

 private:
  // Text from the input without Z and without the given bytes.
  std::string Plain(size_t max, std::string_view banned = {}) {
    std::string s = in_.ConsumeRandomLengthString(max);
    for (char& c : s) {
      if (c == 'Z') c = 'Y';
      if (banned.find(c) != std::string_view::npos) c = '_';
    }
    return s;
  }
  std::string Secret(std::string_view banned = {}) {
    std::string s = in_.ConsumeRandomLengthString(16);
    for (char& c : s) {
      if (banned.find(c) != std::string_view::npos) c = 'Z';
    }
    return "Z" + s + "Z";
  }
  // A name holding a credential word in any letter case, with text around
  // it; never a "<word>_type" name, which is not a credential.
  std::string CredentialName() {
    std::string word(in_.PickValueInArray(kWords));
    for (char& c : word) {
      if (in_.ConsumeBool()) c = static_cast<char>(c - 'a' + 'A');
    }
    std::string before = Plain(4);
    std::string after = Plain(4);
    if (qi::platform::ascii::Lower(after).starts_with("_type")) after.clear();
    return before + word + after;
  }
  std::string Blanks() { return std::string(in_.ConsumeIntegralInRange(0, 2), in_.ConsumeBool() ? ' ' : '\n'); }

  std::string Form() {
    std::string out;
    for (int n = in_.ConsumeIntegralInRange(1, 4); n > 0; --n) {
      if (!out.empty()) out += '&';
      if (in_.ConsumeBool()) {
        out += url::QueryEscape(CredentialName()) + "=" + url::QueryEscape(Secret());
      } else {
        out += url::QueryEscape(Plain(8)) + "=" + url::QueryEscape(Plain(12));
      }
    }
    return out;
  }

  std::string Quoted(const std::string& s) {
    std::string out;
    json::WriteString(out, s, in_.ConsumeBool());
    return out;
  }

  std::string Value(int depth) {
    switch (depth < 5 ? in_.ConsumeIntegralInRange(0, 5) : in_.ConsumeIntegralInRange(0, 3)) {
      case 0: return Quoted(Plain(12));
      case 1: return std::to_string(in_.ConsumeIntegral<int>());
      case 2: return in_.ConsumeBool() ? "true" : "null";
      case 3: return "\"\"";
      case 4: {
        std::string out = "[";
        for (int n = in_.ConsumeIntegralInRange(0, 3); n > 0; --n) {
          if (out.size() > 1) out += "," + Blanks();
          out += Value(depth + 1);
        }
        return out + "]";
      }
      default: {
        std::string out = "{" + Blanks();
        for (int n = in_.ConsumeIntegralInRange(0, 4), first = 1; n > 0; --n, first = 0) {
          if (!first) out += "," + Blanks();
          bool secret = in_.ConsumeBool();
          out += Quoted(secret ? CredentialName() : Plain(8)) + Blanks() + ":" + Blanks();
          out += secret && in_.ConsumeBool() ? Quoted(Secret()) : Value(depth + 1);
          out += Blanks();
        }
        return out + "}";
      }
    }
  }

  FuzzedDataProvider& in_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)qi::sdk::trace::Sanitize(std::string_view(reinterpret_cast<const char*>(data), size));
  FuzzedDataProvider in(data, size);
  const std::string dump = Dump(in).Build();
  const std::string masked = qi::sdk::trace::Sanitize(dump);
  if (masked.find('Z') != std::string::npos) {
    std::fprintf(stderr, "secret shown:\n--- dump\n%s\n--- masked\n%s\n", dump.c_str(), masked.c_str());
    std::abort();
  }
  return 0;
}
