/*
 * Formats values printf-style from a format string and a sequence of Arg values. Run scans the
 * format, reads the flags, width, precision and verb of each directive into a Spec, and passes it
 * with the next Arg to FormatOne. Problems do not stop formatting; they are written into the
 * output as "%!" markers for a missing verb, a missing or extra argument, or a verb that does not
 * fit the type. FormatFloatV gives the shortest text of a double, and Quote gives an escaped,
 * double-quoted string. Both are also used inside FormatOne.
 */
#include "platform/fmt/fmt.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/ascii/ascii.h"
#include "platform/json/json.h"

namespace qi::platform::fmt {
namespace {

struct Spec {
  bool plus = false;
  bool minus = false;
  bool sharp = false;
  bool zero = false;
  bool space = false;
  // -1 in width or precision means it was not given.
  int width = -1;
  int precision = -1;
  char verb = 0;
};

std::string TypeName(const Arg& a) {
  switch (a.kind()) {
    case Arg::Kind::String:
      return "string";
    case Arg::Kind::Int:
      return "int";
    case Arg::Kind::Uint:
      return "uint";
    case Arg::Kind::Float:
      return "float64";
    case Arg::Kind::Bool:
      return "bool";
    case Arg::Kind::Nil:
      return "<nil>";
    case Arg::Kind::Custom:
      return a.custom()->TypeName();
    case Arg::Kind::StringList:
      return "[]string";
  }
  return "?";
}

std::string Decimal(int64_t v) {
  // 24 bytes holds any int64 in decimal, sign included.
  char buf[24];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, p);
}

std::string Unsigned(uint64_t v, int base = 10, bool upper = false) {
  // 72 bytes holds a 64-bit value in base 2, the longest case for to_chars.
  char buf[72];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v, base);
  std::string s(buf, p);
  return upper ? ascii::Upper(s) : s;
}

std::string List(const std::vector<std::string>& list, bool quote) {
  std::string out = "[";
  for (size_t i = 0; i < list.size(); ++i) {
    if (i) out += ' ';
    out += quote ? Quote(list[i]) : list[i];
  }
  return out + "]";
}

// The value as %v prints it.
std::string PlainValue(const Arg& a, bool plus) {
  switch (a.kind()) {
    case Arg::Kind::String:
      return std::string(a.str());
    case Arg::Kind::Int:
      return Decimal(a.i());
    case Arg::Kind::Uint:
      return Unsigned(a.u());
    case Arg::Kind::Float:
      return FormatFloatV(a.d());
    case Arg::Kind::Bool:
      return a.b() ? "true" : "false";
    case Arg::Kind::Nil:
      return "<nil>";
    case Arg::Kind::Custom:
      return a.custom()->Format('v', plus);
    case Arg::Kind::StringList:
      return List(*a.list(), false);
  }
  return "";
}

// For example, %d with the string "hi" gives "%!d(string=hi)", and with a nil gives "%!d(<nil>)".
std::string BadVerb(char verb, const Arg& a) {
  std::string out = "%!";
  out += verb;
  out += '(';
  if (a.kind() == Arg::Kind::Nil) {
    out += "<nil>";
  } else {
    out += TypeName(a);
    out += '=';
    out += PlainValue(a, false);
  }
  return out + ')';
}

std::string Pad(std::string s, const Spec& spec, bool numeric) {
  // Width counts bytes, not characters.
  if (spec.width < 0 || static_cast<int>(s.size()) >= spec.width) return s;
  size_t n = static_cast<size_t>(spec.width) - s.size();
  if (spec.minus) return s + std::string(n, ' ');
  // Zero padding goes after a leading sign: "-5" at width 4 becomes "-005". A minus flag wins over
  // zero.
  if (spec.zero && numeric) {
    size_t sign = (!s.empty() && (s[0] == '-' || s[0] == '+' || s[0] == ' ')) ? 1 : 0;
    return s.substr(0, sign) + std::string(n, '0') + s.substr(sign);
  }
  return std::string(n, ' ') + s;
}

std::string CFloat(double d, const Spec& spec) {
  if (std::isnan(d)) return "NaN";
  if (std::isinf(d)) return d > 0 ? (spec.plus ? "+Inf" : "+Inf") : "-Inf";
  char fmtbuf[16];
  std::string f = "%";
  if (spec.plus) f += '+';
  if (spec.sharp) f += '#';
  f += '.';
  // Builds a C format such as "%+.3f", with precision 6 when none is given.
  f += std::to_string(spec.precision < 0 ? 6 : spec.precision);
  f += spec.verb;
  std::snprintf(fmtbuf, sizeof fmtbuf, "%s", f.c_str());
  // The first snprintf only measures; the second writes into a string of exactly that size, whose
  // buffer has room for the terminator.
  int n = std::snprintf(nullptr, 0, fmtbuf, d);
  std::string out(static_cast<size_t>(n), '\0');
  std::snprintf(out.data(), out.size() + 1, fmtbuf, d);
  return out;
}

std::string FormatOne(const Spec& spec, const Arg& a) {
  char verb = spec.verb;
  switch (verb) {
    case 'v':
      // With %+v, non-negative ints get a '+', so 5 prints as "+5".
      if (a.kind() == Arg::Kind::Int && spec.plus) return Pad((a.i() >= 0 ? "+" : "") + Decimal(a.i()), spec, true);
      return Pad(PlainValue(a, spec.plus), spec, a.kind() == Arg::Kind::Int || a.kind() == Arg::Kind::Float);
    case 's':
      switch (a.kind()) {
        case Arg::Kind::String:
          // Precision cuts a %s string to that many bytes.
          return Pad(std::string(spec.precision >= 0 ? a.str().substr(0, spec.precision) : a.str()), spec, false);
        case Arg::Kind::Custom:
          return Pad(a.custom()->Format('s', spec.plus), spec, false);
        case Arg::Kind::StringList:
          return Pad(List(*a.list(), false), spec, false);
        default:
          return BadVerb(verb, a);
      }
    case 'q':
      switch (a.kind()) {
        case Arg::Kind::String:
          return Pad(Quote(a.str()), spec, false);
        case Arg::Kind::StringList:
          return Pad(List(*a.list(), true), spec, false);
        case Arg::Kind::Custom:
          // A custom value is quoted from its %s form.
          return Pad(Quote(a.custom()->Format('s', false)), spec, false);
        default:
          return BadVerb(verb, a);
      }
    case 'd':
      if (a.kind() == Arg::Kind::Int) {
        std::string s = Decimal(a.i());
        if (spec.plus && a.i() >= 0) s = "+" + s;
        return Pad(s, spec, true);
      }
      if (a.kind() == Arg::Kind::Uint) return Pad((spec.plus ? "+" : "") + Unsigned(a.u()), spec, true);
      if (a.kind() == Arg::Kind::Custom) return Pad(a.custom()->Format('d', spec.plus), spec, true);
      return BadVerb(verb, a);
    case 'x':
    case 'X': {
      bool upper = verb == 'X';
      if (a.kind() == Arg::Kind::Int) {
        // Negating in unsigned arithmetic keeps the most negative int64 correct; -255 prints as
        // "-ff".
        std::string s = a.i() < 0 ? "-" + Unsigned(0 - static_cast<uint64_t>(a.i()), 16, upper)
                                  : Unsigned(static_cast<uint64_t>(a.i()), 16, upper);
        return Pad(s, spec, true);
      }
      if (a.kind() == Arg::Kind::Uint) return Pad(Unsigned(a.u(), 16, upper), spec, true);
      if (a.kind() == Arg::Kind::String) {
        static const char* kLower = "0123456789abcdef";
        static const char* kUpper = "0123456789ABCDEF";
        const char* digits = upper ? kUpper : kLower;
        std::string s;
        // Each byte becomes two hex digits, high half first, so a three-byte string gives six
        // digits.
        for (unsigned char c : a.str()) {
          s += digits[c >> 4];
          s += digits[c & 15];
        }
        return Pad(s, spec, false);
      }
      return BadVerb(verb, a);
    }
    case 't':
      if (a.kind() == Arg::Kind::Bool) return Pad(a.b() ? "true" : "false", spec, false);
      return BadVerb(verb, a);
    case 'f':
    case 'F':
    case 'e':
    case 'E':
    case 'g':
    case 'G': {
      if (a.kind() != Arg::Kind::Float) return BadVerb(verb, a);
      // %g and %G without a precision use the shortest form; for example, %G of 1e6 gives "1E+06".
      if ((verb == 'g' || verb == 'G') && spec.precision < 0) {
        std::string s = FormatFloatV(a.d());
        if (verb == 'G') s = ascii::Upper(s);
        if (spec.plus && a.d() >= 0) s = "+" + s;
        return Pad(s, spec, true);
      }
      Spec s = spec;
      // Callers pass F as f, so it is turned into the lowercase C conversion.
      if (s.verb == 'F') s.verb = 'f';
      return Pad(CFloat(a.d(), s), spec, true);
    }
    case 'T':
      return Pad(TypeName(a), spec, false);
    default:
      return BadVerb(verb, a);
  }
}

std::string Run(std::string_view format, const Arg* args, size_t nargs) {
  std::string out;
  out.reserve(format.size() + 16 * nargs);
  size_t argi = 0;
  size_t i = 0;
  while (i < format.size()) {
    size_t pct = format.find('%', i);
    if (pct == std::string_view::npos) {
      out.append(format.substr(i));
      break;
    }
    out.append(format.substr(i, pct - i));
    i = pct + 1;
    if (i >= format.size()) {
      out += "%!(NOVERB)";
      break;
    }
    Spec spec;
    for (; i < format.size(); ++i) {
      char c = format[i];
      if (c == '+') spec.plus = true;
      else if (c == '-') spec.minus = true;
      else if (c == '#') spec.sharp = true;
      else if (c == '0') spec.zero = !spec.minus;
      else if (c == ' ') spec.space = true;
      else break;
    }
    if (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i]))) {
      spec.width = 0;
      // Reading stops at 100000, which keeps the int from overflowing; the digits left over are
      // read as the next part of the directive.
      while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i])) && spec.width < 100000)
        spec.width = spec.width * 10 + (format[i++] - '0');
    }
    if (i < format.size() && format[i] == '.') {
      ++i;
      spec.precision = 0;
      while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i])) && spec.precision < 100000)
        spec.precision = spec.precision * 10 + (format[i++] - '0');
    }
    if (i >= format.size()) {
      out += "%!(NOVERB)";
      break;
    }
    spec.verb = format[i++];
    if (spec.verb == '%') {
      // "%%" writes one percent sign and uses no argument.
      out += '%';
      continue;
    }
    if (argi >= nargs) {
      out += "%!";
      out += spec.verb;
      // An extra directive with no argument left gives, for example, "%!d(MISSING)".
      out += "(MISSING)";
      continue;
    }
    out += FormatOne(spec, args[argi++]);
  }
  if (argi < nargs) {
    // Unused arguments are listed at the end, as in "%!(EXTRA int=1, string=a)".
    out += "%!(EXTRA ";
    for (size_t k = argi; k < nargs; ++k) {
      if (k > argi) out += ", ";
      out += TypeName(args[k]);
      out += '=';
      out += PlainValue(args[k], false);
    }
    out += ')';
  }
  return out;
}

}  // namespace

std::string Sprintf(std::string_view format, std::initializer_list<Arg> args) {
  return Run(format, args.begin(), args.size());
}

std::string Sprintf(std::string_view format, const std::vector<Arg>& args) {
  return Run(format, args.data(), args.size());
}

std::string FormatFloatV(double d) {
  if (std::isnan(d)) return "NaN";
  if (std::isinf(d)) return d > 0 ? "+Inf" : "-Inf";
  // Zero is handled apart so that a negative zero keeps its sign.
  if (d == 0) return std::signbit(d) ? "-0" : "0";
  char buf[64];
  // to_chars gives the shortest scientific form that reads back to the same double; its digits and
  // exponent are then laid out again.
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
  std::string sci(buf, p);  // [-]d[.ddd]e±XX
  size_t e = sci.find('e');
  int exp = std::atoi(sci.c_str() + e + 1);
  bool neg = sci[0] == '-';
  std::string digits;
  for (size_t k = neg ? 1 : 0; k < e; ++k)
    if (sci[k] != '.') digits += sci[k];
  std::string out = neg ? "-" : "";
  // Large or small magnitudes stay scientific with at least two exponent digits: 1e6 gives digits
  // "1" and exp 6, which becomes "1e+06".
  if (exp < -4 || exp >= 6) {
    out += digits[0];
    if (digits.size() > 1) {
      out += '.';
      out += digits.substr(1);
    }
    out += 'e';
    out += exp < 0 ? '-' : '+';
    int a = exp < 0 ? -exp : exp;
    if (a < 10) out += '0';
    out += std::to_string(a);
    return out;
  }
  // 0.001 has exp -3, so it becomes "0." + "00" + "1".
  if (exp < 0) {
    out += "0.";
    out += std::string(static_cast<size_t>(-exp - 1), '0');
    out += digits;
    return out;
  }
  // 123.45 has digits "12345" and exp 2, so the point goes after three digits; 1500 has digits
  // "15" and exp 3, so it is padded to "1500".
  size_t point = static_cast<size_t>(exp) + 1;
  if (digits.size() <= point) {
    out += digits;
    out += std::string(point - digits.size(), '0');
  } else {
    out += digits.substr(0, point);
    out += '.';
    out += digits.substr(point);
  }
  return out;
}

std::string Quote(std::string_view s) {
  static const char* kHex = "0123456789abcdef";
  std::string out = "\"";
  for (size_t i = 0; i < s.size();) {
    unsigned char c = s[i];
    if (c < 0x80) {
      switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\a': out += "\\a"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\v': out += "\\v"; break;
        default:
          // Other control bytes and DEL become two-digit \x escapes.
          if (c < 0x20 || c == 0x7F) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
          } else {
            out += static_cast<char>(c);
          }
      }
      ++i;
      continue;
    }
    // One UTF-8 sequence; invalid bytes are shown as \x escapes.
    uint32_t cp = 0;
    size_t n = json::UTF8Length(s, i, &cp);
    // A length of 0 marks a byte that does not start a valid sequence. It is escaped alone, and
    // scanning resumes at the next byte.
    if (n == 0) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
      ++i;
      continue;
    }
    bool printable = !(cp >= 0x80 && cp <= 0xA0) && cp != 0xAD && cp != 0x2028 && cp != 0x2029 && cp != 0xFEFF;
    if (printable) {
      out.append(s.substr(i, n));
    } else {
      char buf[12];
      std::snprintf(buf, sizeof buf, "\\u%04x", cp);
      out += buf;
    }
    i += n;
  }
  return out + "\"";
}

}  // namespace qi::platform::fmt
