// The trace masker. Any text is masked without crashing; and a request dump
// built from the input, with secrets as the values of credential members
// (strings, numbers, literals, arrays and objects, nested), form and query
// fields and headers wherever the input puts them, and perhaps cut off
// anywhere, never shows any of a secret.
//
// A secret text is the only text of the dump with the letter Z in it (every
// other text has its Zs turned into Ys), so a masked dump must hold no Z.
// Numbers and literals hold no Z: the dump is built twice from the input,
// the second time with every secret number and literal replaced by another
// one of the same length, and the two must mask to the same text.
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
// Secret literals, and what stands for each in the second dump.
constexpr std::array<std::string_view, 3> kLiterals = {"true", "false", "null"};
constexpr std::array<std::string_view, 3> kOtherLiterals = {"null", "-0.25", "true"};

class Dump {
 public:
  // second: the dump with the other secret numbers and literals.
  Dump(FuzzedDataProvider& in, bool second) : in_(in), second_(second) {}

  std::string Build() {
    std::string out = "POST /v1/x";
    if (in_.ConsumeBool()) out += "?" + Form();
    out += " HTTP/1.1\r\nHost: h\r\n";
    for (int n = in_.ConsumeIntegralInRange(0, 3); n > 0; --n) {
      bool secret = in_.ConsumeBool();
      // Header values hold no quotes, as none of those the plug-in sends do.
      std::string name = !secret          ? Plain(8, "\r\n:\"")
                         : in_.ConsumeBool() ? std::string(in_.PickValueInArray(kHeaders))
                                             : CredentialHeaderName();
      out += name + ": " + (secret ? Secret("\r\n") : Plain(20, "\r\n\"")) + "\r\n";
    }
    out += "\r\n";
    out += in_.ConsumeBool() ? Form() : Value(0);
    // A dump may end anywhere, in the middle of a secret too.
    if (in_.ConsumeBool()) out.resize(in_.ConsumeIntegralInRange<size_t>(0, out.size()));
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
  // A header name (only characters HTTP allows in one) holding a
  // credential word.
  std::string CredentialHeaderName() {
    std::string name = CredentialName();
    for (char& c : name) {
      if (!url::IsTokenChar(static_cast<unsigned char>(c))) c = '-';
    }
    return name;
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
      case 4: return Array(depth, [this](int d) { return Value(d); });
      default: return Object(depth, [this](int d) { return Value(d); });
    }
  }

  // The value of a credential member: every part of it is secret, whatever
  // its type.
  std::string SecretValue(int depth) {
    switch (depth < 5 ? in_.ConsumeIntegralInRange(0, 5) : in_.ConsumeIntegralInRange(0, 2)) {
      case 0: return Quoted(Secret());
      case 1: return SecretNumber();
      case 2: return std::string(in_.PickValueInArray(second_ ? kOtherLiterals : kLiterals));
      case 3: return Array(depth, [this](int d) { return SecretValue(d); });
      case 4: return Object(depth, [this](int d) { return SecretValue(d); });
      default: {
        // Deep nesting, also around the depth bound of JSON readers.
        size_t n = in_.ConsumeBool() ? in_.ConsumeIntegralInRange<size_t>(json::kMaxDepth - 2, json::kMaxDepth + 2)
                                     : in_.ConsumeIntegralInRange<size_t>(6, 64);
        return std::string(n, '[') + SecretValue(5) + std::string(n, ']');
      }
    }
  }

  // A JSON number; in the second dump each of its digits is another one.
  std::string SecretNumber() {
    std::string n = in_.ConsumeBool() ? "-" : "";
    n += static_cast<char>('1' + in_.ConsumeIntegralInRange(0, 8));
    for (int k = in_.ConsumeIntegralInRange(0, 6); k > 0; --k) n += Digit();
    if (in_.ConsumeBool()) n += "." + std::string(1, Digit());
    if (in_.ConsumeBool()) n += in_.PickValueInArray({"e", "E+", "e-"}) + std::string(1, Digit());
    if (second_) {
      for (char& c : n) {
        if (c >= '0' && c <= '9') c = c == '9' ? '1' : static_cast<char>(c + 1);
      }
    }
    return n;
  }
  char Digit() { return static_cast<char>('0' + in_.ConsumeIntegralInRange(0, 9)); }

  template <class Member>
  std::string Array(int depth, Member member) {
    std::string out = "[";
    for (int n = in_.ConsumeIntegralInRange(0, 3); n > 0; --n) {
      if (out.size() > 1) out += "," + Blanks();
      out += member(depth + 1);
    }
    return out + "]";
  }

  // An object whose members hold member(depth) values, or secret ones where
  // their names are credentials.
  template <class Member>
  std::string Object(int depth, Member member) {
    std::string out = "{" + Blanks();
    for (int n = in_.ConsumeIntegralInRange(0, 4), first = 1; n > 0; --n, first = 0) {
      if (!first) out += "," + Blanks();
      bool secret = in_.ConsumeBool();
      out += Quoted(secret ? CredentialName() : Plain(8)) + Blanks() + ":" + Blanks();
      out += secret ? SecretValue(depth + 1) : member(depth + 1);
      out += Blanks();
    }
    return out + "}";
  }

  FuzzedDataProvider& in_;
  bool second_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)qi::sdk::trace::Sanitize(std::string_view(reinterpret_cast<const char*>(data), size));
  FuzzedDataProvider in(data, size);
  FuzzedDataProvider in_second(data, size);
  const std::string dump = Dump(in, false).Build();
  const std::string second = Dump(in_second, true).Build();
  const std::string masked = qi::sdk::trace::Sanitize(dump);
  const std::string masked_second = qi::sdk::trace::Sanitize(second);
  if (masked.find('Z') != std::string::npos || masked != masked_second) {
    std::fprintf(stderr, "secret shown:\n--- dump\n%s\n--- masked\n%s\n--- second dump\n%s\n--- masked\n%s\n",
                 dump.c_str(), masked.c_str(), second.c_str(), masked_second.c_str());
    std::abort();
  }
  return 0;
}
