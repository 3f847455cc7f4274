// printf-style formatting with the verbs the plug-in's texts use:
//   %s %v %+v %d %q %x %X %t %.Nf %f %e %g %.NG %T %%
// A missing argument gives "%!d(MISSING)", an argument of the wrong kind
// "%!d(string=abc)", extra arguments "%!(EXTRA string=abc, int=1)"; never
// undefined behaviour. Text from outside is always an argument, never the
// format.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace qi::platform::fmt {

// A value that prints itself. verb is the conversion character ('v', 's', ...),
// plus is true for %+v. Records use it for their verbose form "&{Name:value}".
class Formattable {
 public:
  virtual ~Formattable() = default;
  virtual std::string Format(char verb, bool plus) const = 0;
  // Type name shown by %T and in bad-verb markers.
  virtual std::string TypeName() const { return "?"; }
};

class Arg {
 public:
  enum class Kind { String, Int, Uint, Float, Bool, Nil, Custom, StringList };

  Arg(std::string_view s) : kind_(Kind::String), s_(s) {}
  Arg(const std::string& s) : kind_(Kind::String), s_(s) {}
  Arg(const char* s) : kind_(s ? Kind::String : Kind::Nil), s_(s ? s : "") {}
  Arg(bool b) : kind_(Kind::Bool), b_(b) {}
  Arg(double d) : kind_(Kind::Float), d_(d) {}
  Arg(float d) : kind_(Kind::Float), d_(d) {}
  template <class I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool> && std::is_signed_v<I>, int> = 0>
  Arg(I i) : kind_(Kind::Int), i_(static_cast<int64_t>(i)) {}
  template <class I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool> && std::is_unsigned_v<I>, int> = 0>
  Arg(I u) : kind_(Kind::Uint), u_(static_cast<uint64_t>(u)) {}
  Arg(std::nullptr_t) : kind_(Kind::Nil) {}
  Arg(const Formattable& f) : kind_(Kind::Custom), custom_(&f) {}
  // A list of texts prints as "[a b c]".
  Arg(const std::vector<std::string>& list) : kind_(Kind::StringList), list_(&list) {}

  Kind kind() const { return kind_; }
  std::string_view str() const { return s_; }
  int64_t i() const { return i_; }
  uint64_t u() const { return u_; }
  double d() const { return d_; }
  bool b() const { return b_; }
  const Formattable* custom() const { return custom_; }
  const std::vector<std::string>* list() const { return list_; }

 private:
  Kind kind_;
  std::string_view s_;
  int64_t i_ = 0;
  uint64_t u_ = 0;
  double d_ = 0;
  bool b_ = false;
  const Formattable* custom_ = nullptr;
  const std::vector<std::string>* list_ = nullptr;
};

std::string Sprintf(std::string_view format, std::initializer_list<Arg> args);
std::string Sprintf(std::string_view format, const std::vector<Arg>& args);

template <class... A>
std::string Format(std::string_view format, const A&... args) {
  return Sprintf(format, {Arg(args)...});
}

// Go-style quoting of a text: double quotes, backslash escapes for quote,
// backslash and control characters, \u escapes for other non-printables.
std::string Quote(std::string_view s);

// %v of a float: the shortest text that reads back as d, in exponent form
// when the decimal exponent is below -4 or 6 and above ("1e-05", "1e+06",
// "123456", "0.0001").
std::string FormatFloatV(double d);

}  // namespace qi::platform::fmt
