// The record engine: one declaration per record drives its JSON reading and
// writing, its validation, its binary form and its verbose text. It serves
// the API's records (models/), the host's configuration records, the claims
// of access tokens and the plug-in's metadata answer.
//
// Declaring a record
// ------------------
//   struct SAPProfileReference : Record<SAPProfileReference> {
//     std::optional<std::string> Href;       // required: set or unset
//     std::optional<std::string> ProfileID;
//
//     static constexpr std::string_view kName = "SAPProfileReference";
//     static constexpr auto Fields() {
//       return std::tuple{
//           QI_FIELD(Href, "href", kRequired),
//           QI_FIELD(ProfileID, "profileID", kRequired),
//       };
//     }
//   };
//
// Fields() lists the members in the order they are written. Each entry names
// the member, its JSON key and its presence class; options follow:
//   Enum(kValues)      the member's allowed texts (a static constexpr array of
//                      std::string_view); checked when set, letter case counts
//   FailureName("x.y") the name its failures carry (members of inline objects)
//   Via<Codec>()       the member is read and written by Codec instead of by
//                      its type (a date-time in another form, say); see
//                      "Codecs" below
// The member's C++ type says the rest:
//   std::optional<T>   set or unset (required and nullable members; records,
//                      lists, maps and free-form values that may be absent)
//   std::string, double, int64_t, bool
//                      plain values whose zero is "unset"
//   DateTime           a date-time; std::optional<DateTime> when nullable
//   std::vector<std::optional<R>>, std::map<std::string, V>
//                      lists (null elements kept) and maps (byte order)
//   Object             a free-form JSON value (numbers keep their texts)
// Presence classes:
//   kRequired  always written (null when unset); Validate fails when unset
//   kOptional  left out when unset or zero (a list: unset or empty)
//   kAlways    always written (null when unset; a zero DateTime as year 1)
// Nested records, lists of records and date-times are checked automatically.
// A type that travels as a JSON text (a CRN) plugs in through TextCodec.
// Deriving from Record<T> adds Validate, MarshalBinary, UnmarshalBinary and
// the verbose form; a plain record (using Self = T; kName; Fields()) is only
// read and written.
//
// List and map models are ListModel<E> (a std::vector<std::optional<E>>) and
// MapModel<V> (a std::map<std::string, V>); both offer Validate only.
//
// Reading and writing
// -------------------
//   ReadJSON(text, value, &error)    one JSON value (trailing text ignored)
//                                    into a record, list or map model, Object
//                                    or std::optional of those; on failure
//                                    value is left untouched and false returned
//   WriteJSON(writer, value)         onto a json::Writer (its options decide
//                                    indentation and HTML escaping); check
//                                    writer.failed() for unwritable numbers
//   ToJSON(value, options)           the text, nullopt when unwritable
//   ReadJSON(text, value, &error, rules)
//                                    the same under other reading rules
//                                    (ReadRules below): the host's files and
//                                    the claims of tokens are read so
// An empty or blank text fails ReadJSON; a caller for which an empty body is
// no error checks for it first.
// Every record also has Validate(formats), MarshalBinary(), UnmarshalBinary()
// and prints itself in the verbose form "&{Name:value ...}" for %v and %+v.
//
// Reading rules
// -------------
// The API's answers (ReadJSON): one value, trailing text ignored, invalid
// UTF-8 read as U+FFFD, a value of the wrong kind fails the read. The claims
// of a token (ReadJSON, json::ReadMode::kWholeText): the same, but the text
// must be that one value in valid UTF-8. The host's files (ReadOver): read
// over the record as it is, a value of the wrong kind passed over while the
// others are read. Keys match exactly, else without regard to letter case,
// under every rule.
//
// Codecs
// ------
// Via<Codec>() reads and writes a member by Codec instead of by its type:
//   static constexpr json::TypeOps kOps;   reads into the member (void* is
//                                          the member's address); kOps.stops
//                                          makes a refused value end a
//                                          ReadOver
//   static void Write(json::Writer&, const Member&);
//                                          writes it; json::Writer::Fail
//                                          reports a value without a form
// Write is needed only where the record is written.
#pragma once

#include <array>
#include <charconv>
#include <concepts>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/fmt/fmt.h"
#include "platform/json/json.h"
#include "platform/json/reader.h"
#include "platform/memory/memory.h"
#include "platform/runtime/formats.h"
#include "platform/time/time.h"

namespace qi::platform::model {

namespace json = qi::platform::json;

// A point in time with the zone offset it was read or made in.
using DateTime = qi::platform::time::DateTime;

// A free-form JSON value, held as read (number texts kept).
using Object = json::Value;

// ---------------------------------------------------------------------------
// Validation failures

class ValidationError {
 public:
  virtual ~ValidationError() = default;
  // The error text.
  virtual std::string Text() const = 0;
  virtual int Code() const = 0;
  virtual bool IsList() const { return false; }
};

using ValidationResult = std::unique_ptr<ValidationError>;

// One failed check.
class ValidationFailure : public ValidationError {
 public:
  static constexpr int kFormatCode = 601;
  static constexpr int kRequiredCode = 602;
  static constexpr int kEnumCode = 606;

  std::string name;
  std::string in;
  std::string value;                // the value tested, as text
  std::vector<std::string> values;  // allowed values (enumeration failures)
  int code = 0;
  std::string message;

  std::string Text() const override { return message; }
  int Code() const override { return code; }

  // Names a nameless failure: sets the name and puts it in front of the message.
  void GiveName(std::string_view n);

  static std::unique_ptr<ValidationFailure> Required(std::string_view name, std::string_view in);
  static std::unique_ptr<ValidationFailure> Enum(std::string_view name, std::string_view in, std::string_view value,
                                                 std::span<const std::string_view> allowed);
  static std::unique_ptr<ValidationFailure> Format(std::string_view name, std::string_view in,
                                                   std::string_view format, std::string_view value);
  static std::unique_ptr<ValidationFailure> InvalidTypeName(std::string_view format);
};

// What a record's Validate returns when at least one check failed.
class ValidationFailureList : public ValidationError {
 public:
  static constexpr int kCode = 422;
  static constexpr std::string_view kMessage = "validation failure list";

  std::vector<ValidationResult> entries;

  std::string Text() const override;
  int Code() const override { return kCode; }
  bool IsList() const override { return true; }
};

// Named text formats for the format checks; the records use "date-time".
using FormatRegistry = qi::platform::runtime::FormatRegistry;

// ---------------------------------------------------------------------------
// Date-times

// Reads a date-time by the seven accepted forms; "" is the Unix epoch.
std::optional<DateTime> ParseDateTime(std::string_view text, std::string* error = nullptr);
// 2006-01-02T15:04:05.000Z07:00
std::string FormatDateTime(const DateTime& t);

// ---------------------------------------------------------------------------
// Member declarations

enum Presence { kRequired, kOptional, kAlways };

struct EnumValues {
  std::span<const std::string_view> values;
};
template <size_t N>
constexpr EnumValues Enum(const std::string_view (&values)[N]) {
  return EnumValues{std::span<const std::string_view>(values, N)};
}

// Via<Codec>(): the member is read and written by Codec (see "Codecs").
template <class C>
struct Via {
  using Codec = C;
};

template <class... Opts>
struct CodecOf {
  using type = void;
};
template <class C, class... Rest>
struct CodecOf<Via<C>, Rest...> {
  using type = C;
};
template <class First, class... Rest>
struct CodecOf<First, Rest...> : CodecOf<Rest...> {};

struct FailureName {
  // A constructor, not aggregate initialisation: FailureName("x") builds on
  // compilers without parenthesised aggregate initialisation too.
  constexpr explicit FailureName(std::string_view n) : name(n) {}
  std::string_view name;
};

template <class R, class M, class C = void>
struct FieldDesc {
  using Record = R;
  using Member = M;
  using Codec = C;  // void: the member's type reads and writes it
  std::string_view name;  // member name (verbose form)
  std::string_view key;   // JSON key
  M R::*member;
  Presence presence;
  std::span<const std::string_view> enums{};
  std::string_view failure_name{};  // default: the key

  constexpr std::string_view FailName() const { return failure_name.empty() ? key : failure_name; }
};

template <class R, class M, class... Opts>
constexpr auto MakeField(std::string_view name, std::string_view key, M R::*member, Presence presence,
                         Opts... opts) {
  FieldDesc<R, M, typename CodecOf<Opts...>::type> f{name, key, member, presence};
  auto apply = [&f](auto opt) {
    if constexpr (std::is_same_v<decltype(opt), EnumValues>) {
      f.enums = opt.values;
    } else if constexpr (std::is_same_v<decltype(opt), FailureName>) {
      f.failure_name = opt.name;
    }
  };
  (apply(opts), ...);
  (void)apply;
  return f;
}

// QI_FIELD(Member, "key", presence[, Enum(list)][, FailureName("x")]
//          [, Via<Codec>()]) inside a record's Fields().
#define QI_FIELD(member, key, ...) ::qi::platform::model::MakeField(#member, key, &Self::member, __VA_ARGS__)

// A type that travels as a JSON text (a CRN, say) specialises TextCodec:
//   static bool Read(std::string& text, T& out, std::string* error);
//   static std::string Write(const T& value);
template <class T>
struct TextCodec;

template <class T>
concept TextType = requires(const T& v) {
  { TextCodec<T>::Write(v) } -> std::convertible_to<std::string>;
};

// ---------------------------------------------------------------------------
// Type traits

template <class T>
concept RecordType = requires { T::Fields(); };

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsStringMap : std::false_type {};
template <class V, class C, class A>
struct IsStringMap<std::map<std::string, V, C, A>> : std::true_type {};

template <class E>
class ListModel;
template <class V>
class MapModel;

template <class T>
struct IsListModel : std::false_type {};
template <class E>
struct IsListModel<ListModel<E>> : std::true_type {};
template <class T>
struct IsMapModel : std::false_type {};
template <class V>
struct IsMapModel<MapModel<V>> : std::true_type {};

// ---------------------------------------------------------------------------
// Set, zero and "left out" tests

template <class T>
bool IsZeroValue(const T& v);

template <RecordType R>
bool IsZeroRecord(const R& r) {
  return std::apply([&r](const auto&... f) { return (IsZeroValue(r.*(f.member)) && ...); }, R::Fields());
}

// True when a value is unset or zero: nothing to check, left out when optional.
template <class T>
bool IsZeroValue(const T& v) {
  if constexpr (IsOptional<T>::value) {
    return !v.has_value();
  } else if constexpr (std::is_same_v<T, std::string>) {
    return v.empty();
  } else if constexpr (std::is_same_v<T, bool>) {
    return !v;
  } else if constexpr (std::is_arithmetic_v<T>) {
    return v == 0;
  } else if constexpr (std::is_same_v<T, DateTime>) {
    return v.IsZero();
  } else if constexpr (RecordType<T>) {
    return IsZeroRecord(v);
  } else if constexpr (std::is_same_v<T, Object>) {
    return v.is_null();
  } else if constexpr (TextType<T>) {
    return TextCodec<T>::Write(v).empty();
  } else {
    return v.empty();  // lists and maps held by value
  }
}

// Left out of the JSON text under kOptional.
template <class T>
bool IsOmitted(const T& v) {
  if constexpr (IsOptional<T>::value) {
    using Inner = typename T::value_type;
    if (!v.has_value()) return true;
    if constexpr (IsVector<Inner>::value || IsStringMap<Inner>::value || IsListModel<Inner>::value ||
                  IsMapModel<Inner>::value) {
      return v->empty();
    } else {
      return false;
    }
  } else {
    return IsZeroValue(v);
  }
}

// ---------------------------------------------------------------------------
// Writing

void WriteDateTime(json::Writer& w, const DateTime& t);
// A free-form value with object members in byte order of their names.
void WriteObject(json::Writer& w, const Object& v);

template <class T>
void WriteValue(json::Writer& w, const T& v);

template <RecordType R>
void WriteRecord(json::Writer& w, const R& r) {
  w.BeginObject();
  std::apply(
      [&](const auto&... f) {
        auto one = [&](const auto& field) {
          const auto& m = r.*(field.member);
          if (field.presence == kOptional && IsOmitted(m)) return;
          w.Key(field.key);
          using Codec = typename std::remove_cvref_t<decltype(field)>::Codec;
          if constexpr (std::is_void_v<Codec>) {
            WriteValue(w, m);
          } else {
            Codec::Write(w, m);
          }
        };
        (one(f), ...);
      },
      R::Fields());
  w.EndObject();
}

template <class T>
void WriteValue(json::Writer& w, const T& v) {
  if constexpr (IsOptional<T>::value) {
    if (v) {
      WriteValue(w, *v);
    } else {
      w.Null();
    }
  } else if constexpr (std::is_same_v<T, std::string>) {
    w.String(v);
  } else if constexpr (std::is_same_v<T, bool>) {
    w.Bool(v);
  } else if constexpr (std::is_same_v<T, double>) {
    w.Number(v);
  } else if constexpr (std::is_unsigned_v<T>) {
    w.Uint(static_cast<uint64_t>(v));
  } else if constexpr (std::is_integral_v<T>) {
    w.Int(static_cast<int64_t>(v));
  } else if constexpr (std::is_same_v<T, DateTime>) {
    WriteDateTime(w, v);
  } else if constexpr (std::is_same_v<T, Object>) {
    WriteObject(w, v);
  } else if constexpr (TextType<T>) {
    w.String(TextCodec<T>::Write(v));
  } else if constexpr (RecordType<T>) {
    WriteRecord(w, v);
  } else if constexpr (IsVector<T>::value || IsListModel<T>::value) {
    w.BeginArray();
    for (const auto& e : v) WriteValue(w, e);
    w.EndArray();
  } else if constexpr (IsStringMap<T>::value || IsMapModel<T>::value) {
    w.BeginObject();
    for (const auto& [k, e] : v) {
      w.Key(k);
      WriteValue(w, e);
    }
    w.EndObject();
  } else {
    static_assert(sizeof(T) == 0, "no JSON form for this type");
  }
}

// Writes a record, list or map model, free-form value or optional of those.
template <class T>
void WriteJSON(json::Writer& w, const T& value) {
  WriteValue(w, value);
}

// The JSON text of a value; nullopt when it holds a number without JSON form.
template <class T>
std::optional<std::string> ToJSON(const T& value, json::WriteOptions options = {}) {
  std::string out;
  json::Writer w(out, options);
  WriteValue(w, value);
  if (w.failed()) return std::nullopt;
  return out;
}

// ---------------------------------------------------------------------------
// Reading: the JSON layer's one reader fills the target directly as it goes,
// driven by one table of operations per C++ type (no intermediate JSON value
// is built).

namespace detail {

using json::ArrayOps;
using json::Frame;
using json::ObjectOps;
using json::Slot;
using json::TypeOps;
using json::kAcceptsArray;
using json::kAcceptsBool;
using json::kAcceptsFloat;
using json::kAcceptsInt;
using json::kAcceptsNull;
using json::kAcceptsObject;
using json::kAcceptsString;

template <class T>
struct Ops;

template <class T>
constexpr const TypeOps* OpsOf() {
  return &Ops<T>::kOps;
}

inline bool NullIgnored(void*) { return true; }

template <>
struct Ops<std::string> {
  static bool Str(void* t, std::string& s, std::string*) {
    *static_cast<std::string*>(t) = std::move(s);
    return true;
  }
  static constexpr unsigned kAccepts = kAcceptsNull | kAcceptsString;
  static constexpr TypeOps kOps{"text", NullIgnored, nullptr, nullptr, nullptr, nullptr, Str, nullptr, nullptr};
};

template <>
struct Ops<bool> {
  static bool Bool(void* t, bool b) {
    *static_cast<bool*>(t) = b;
    return true;
  }
  static constexpr unsigned kAccepts = kAcceptsNull | kAcceptsBool;
  static constexpr TypeOps kOps{"boolean", NullIgnored, Bool, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
};

template <>
struct Ops<double> {
  static bool Int(void* t, int64_t i) {
    *static_cast<double*>(t) = static_cast<double>(i);
    return true;
  }
  static bool Uint(void* t, uint64_t u) {
    *static_cast<double*>(t) = static_cast<double>(u);
    return true;
  }
  static bool Float(void* t, double d, std::string_view text) {
    // The reader gives an infinity for a text beyond the double range; such
    // a number does not fit a 64-bit float.
    if (d - d != 0) return false;
    (void)text;
    *static_cast<double*>(t) = d;
    return true;
  }
  static constexpr unsigned kAccepts = kAcceptsNull | kAcceptsInt | kAcceptsFloat;
  static constexpr TypeOps kOps{"number", NullIgnored, nullptr, Int, Uint, Float, nullptr, nullptr, nullptr};
};

template <>
struct Ops<int64_t> {
  static bool Int(void* t, int64_t i) {
    *static_cast<int64_t*>(t) = i;
    return true;
  }
  static bool Uint(void* t, uint64_t u) {
    if (u > static_cast<uint64_t>(INT64_MAX)) return false;
    *static_cast<int64_t*>(t) = static_cast<int64_t>(u);
    return true;
  }
  static constexpr unsigned kAccepts = kAcceptsNull | kAcceptsInt;
  static constexpr TypeOps kOps{"integer", NullIgnored, nullptr, Int, Uint, nullptr, nullptr, nullptr, nullptr};
};

template <>
struct Ops<uint64_t> {
  static bool Int(void* t, int64_t i) {
    if (i < 0) return false;
    *static_cast<uint64_t*>(t) = static_cast<uint64_t>(i);
    return true;
  }
  static bool Uint(void* t, uint64_t u) {
    *static_cast<uint64_t*>(t) = u;
    return true;
  }
  static constexpr unsigned kAccepts = kAcceptsNull | kAcceptsInt;
  static constexpr TypeOps kOps{"integer", NullIgnored, nullptr, Int, Uint, nullptr, nullptr, nullptr, nullptr};
};

template <>
struct Ops<DateTime> {
  static bool Str(void* t, std::string& s, std::string* error) {
    auto d = ParseDateTime(s, error);
    if (!d) return false;
    *static_cast<DateTime*>(t) = *d;
    return true;
  }
  static constexpr unsigned kAccepts = kAcceptsNull | kAcceptsString;
  static constexpr TypeOps kOps{"date-time", NullIgnored, nullptr, nullptr, nullptr, nullptr, Str, nullptr, nullptr};
};

template <>
struct Ops<Object> : json::ValueOps {};

template <TextType T>
struct Ops<T> {
  static bool Str(void* t, std::string& s, std::string* error) {
    return TextCodec<T>::Read(s, *static_cast<T*>(t), error);
  }
  static constexpr unsigned kAccepts = kAcceptsNull | kAcceptsString;
  static constexpr TypeOps kOps{"text", NullIgnored, nullptr, nullptr, nullptr, nullptr, Str, nullptr, nullptr};
};

template <class T>
struct Ops<std::optional<T>> {
  static std::optional<T>* Self(void* t) { return static_cast<std::optional<T>*>(t); }
  static T* Fresh(void* t) {
    auto* o = Self(t);
    o->emplace();
    return &**o;
  }
  static bool Null(void* t) {
    Self(t)->reset();
    return true;
  }
  static bool Bool(void* t, bool b) { return OpsOf<T>()->boolean(Fresh(t), b); }
  static bool Int(void* t, int64_t i) { return OpsOf<T>()->integer(Fresh(t), i); }
  static bool Uint(void* t, uint64_t u) { return OpsOf<T>()->unsigned_integer(Fresh(t), u); }
  static bool Float(void* t, double d, std::string_view s) { return OpsOf<T>()->floating(Fresh(t), d, s); }
  static bool Str(void* t, std::string& s, std::string* e) { return OpsOf<T>()->string(Fresh(t), s, e); }
  static bool Obj(void* t, Frame& f) { return OpsOf<T>()->begin_object(Fresh(t), f); }
  static bool Arr(void* t, Frame& f) { return OpsOf<T>()->begin_array(Fresh(t), f); }
  using In = Ops<T>;
  static constexpr unsigned kAccepts = In::kAccepts | kAcceptsNull;
  static constexpr TypeOps kOps{In::kOps.kind,
                                Null,
                                (kAccepts & kAcceptsBool) ? Bool : nullptr,
                                (kAccepts & kAcceptsInt) ? Int : nullptr,
                                (kAccepts & kAcceptsInt) ? Uint : nullptr,
                                (kAccepts & kAcceptsFloat) ? Float : nullptr,
                                (kAccepts & kAcceptsString) ? Str : nullptr,
                                (kAccepts & kAcceptsObject) ? Obj : nullptr,
                                (kAccepts & kAcceptsArray) ? Arr : nullptr,
                                In::kOps.stops,
                                In::kOps.keeps_number_text};
};

// Lists: std::vector and list models.
inline constexpr size_t kReserveElementSize = 128;
template <class L>
struct ListOps {
  using E = typename L::value_type;
  static bool Null(void* t) {
    static_cast<L*>(t)->clear();
    return true;
  }
  static Slot Element(void* t) {
    auto* l = static_cast<L*>(t);
    l->emplace_back();
    return Slot{&l->back(), OpsOf<E>(), {}};
  }
  // Room for the whole list at once, made present in one call: the elements
  // then fill it without a page fault each few of them.
  static void Reserve(void* t, size_t n) {
    auto* l = static_cast<L*>(t);
    l->reserve(n);
    if (n > l->size()) memory::Prefault(l->data() + l->size(), (n - l->size()) * sizeof(E));
  }
  static constexpr ArrayOps kArray{Element, sizeof(E) >= kReserveElementSize ? Reserve : nullptr};
  static bool Arr(void* t, Frame& f) {
    static_cast<L*>(t)->clear();
    f = Frame{t, nullptr, &kArray};
    return true;
  }
  static constexpr unsigned kAccepts = kAcceptsNull | kAcceptsArray;
  static constexpr TypeOps kOps{"list", Null, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, Arr};
};

template <class E, class A>
struct Ops<std::vector<E, A>> : ListOps<std::vector<E, A>> {};
template <class E>
struct Ops<ListModel<E>> : ListOps<ListModel<E>> {};

// Maps: std::map from text and map models. A repeated key keeps its last value.
template <class M>
struct MapOps {
  using V = typename M::mapped_type;
  static bool Null(void* t) {
    static_cast<M*>(t)->clear();
    return true;
  }
  static Slot Field(void* t, std::string& key, size_t&) {
    auto* m = static_cast<M*>(t);
    if (auto old = m->find(key); old != m->end()) m->erase(old);
    auto it = m->try_emplace(std::move(key)).first;
    return Slot{&it->second, OpsOf<V>(), it->first};
  }
  static constexpr ObjectOps kObject{Field};
  static bool Obj(void* t, Frame& f) {
    static_cast<M*>(t)->clear();
    f = Frame{t, &kObject, nullptr};
    return true;
  }
  static constexpr unsigned kAccepts = kAcceptsNull | kAcceptsObject;
  static constexpr TypeOps kOps{"map", Null, nullptr, nullptr, nullptr, nullptr, nullptr, Obj, nullptr};
};

template <class V, class C, class A>
struct Ops<std::map<std::string, V, C, A>> : MapOps<std::map<std::string, V, C, A>> {};
template <class V>
struct Ops<MapModel<V>> : MapOps<MapModel<V>> {};

// Records: keys matched exactly, else without regard to letter case.
struct FieldEntry {
  std::string_view key;
  void* (*get)(void* record);
  const TypeOps* ops;
};

Slot FindField(void* record, std::span<const FieldEntry> fields, std::string_view key, size_t& hint);

// The operations that read a member: its codec's, else its type's.
template <class F>
constexpr const TypeOps* FieldOps() {
  if constexpr (std::is_void_v<typename F::Codec>) {
    return OpsOf<typename F::Member>();
  } else {
    return &F::Codec::kOps;
  }
}

template <RecordType R, size_t I>
void* GetMember(void* record) {
  constexpr auto f = std::get<I>(R::Fields());
  return &(static_cast<R*>(record)->*(f.member));
}

template <RecordType R, size_t... I>
constexpr auto MakeFieldTable(std::index_sequence<I...>) {
  constexpr auto fields = R::Fields();
  using Fields = decltype(fields);
  return std::array<FieldEntry, sizeof...(I)>{FieldEntry{
      std::get<I>(fields).key, &GetMember<R, I>, FieldOps<std::tuple_element_t<I, std::remove_const_t<Fields>>>()}...};
}

template <RecordType R>
struct RecordOps {
  static constexpr auto kTable =
      MakeFieldTable<R>(std::make_index_sequence<std::tuple_size_v<decltype(R::Fields())>>());
  static Slot Field(void* t, std::string& key, size_t& hint) { return FindField(t, kTable, key, hint); }
  static constexpr ObjectOps kObject{Field};
  static bool Obj(void* t, Frame& f) {
    f = Frame{t, &kObject, nullptr};
    return true;
  }
  static constexpr unsigned kAccepts = kAcceptsNull | kAcceptsObject;
  static constexpr TypeOps kOps{"object", NullIgnored, nullptr, nullptr, nullptr, nullptr, nullptr, Obj, nullptr};
};

template <RecordType R>
struct Ops<R> : RecordOps<R> {};

}  // namespace detail

// Reads one JSON value from the start of text into value; whatever follows
// it is ignored (mode kWholeText: the text must be that one value, in valid
// UTF-8). Keys are matched exactly, else without regard to letter case;
// unknown keys are ignored; a value a member does not take fails the read.
// On failure value is left as it was.
template <class T>
bool ReadJSON(std::string_view text, T& value, std::string* error = nullptr,
              json::ReadMode mode = json::ReadMode::kFirstValue) {
  T fresh{};
  if (!json::ReadInto(text, detail::Slot{&fresh, detail::OpsOf<T>(), {}}, error, mode).ok) return false;
  value = std::move(fresh);
  return true;
}

// Reads the text, which must be one JSON value in valid UTF-8, over value as
// it is: members the text does not name keep theirs. Keys match as in
// ReadJSON. A value of the wrong kind leaves its member as it is while the
// other members are still read; a value a codec whose operations stop the
// reading refuses (TypeOps::stops) ends the reading there, keeping what was
// read. True when every value fitted.
template <class T>
bool ReadOver(std::string_view text, T& value) {
  auto r = json::ReadInto(text, detail::Slot{&value, detail::OpsOf<T>(), {}}, nullptr, json::ReadMode::kKeepGoing);
  return r.ok && !r.passed_over;
}

// ---------------------------------------------------------------------------
// Validation

namespace detail {

std::string IndexName(std::string_view key, size_t index);
bool CheckDateTime(std::vector<ValidationResult>& out, std::string_view name, const DateTime& t,
                   const FormatRegistry& formats);

// Names a single nameless failure; lists pass unchanged.
inline ValidationResult Named(ValidationResult r, std::string_view name) {
  if (r && !r->IsList()) {
    auto* f = static_cast<ValidationFailure*>(r.get());
    if (f->name.empty()) f->GiveName(name);
  }
  return r;
}

template <class T>
constexpr bool HasChecks();

template <RecordType R>
constexpr bool RecordHasChecks() {
  return std::apply(
      [](const auto&... f) {
        auto one = [](const auto& field) {
          using M = typename std::remove_cvref_t<decltype(field)>::Member;
          return field.presence == kRequired || !field.enums.empty() || HasChecks<M>();
        };
        return (one(f) || ...);
      },
      R::Fields());
}

// Whether a value of type T can ever fail (so it must be walked).
template <class T>
constexpr bool HasChecks() {
  if constexpr (IsOptional<T>::value) {
    return HasChecks<typename T::value_type>();
  } else if constexpr (IsVector<T>::value || IsListModel<T>::value) {
    return HasChecks<typename T::value_type>();
  } else if constexpr (IsStringMap<T>::value || IsMapModel<T>::value) {
    return HasChecks<typename T::mapped_type>();
  } else if constexpr (std::is_same_v<T, DateTime>) {
    return true;
  } else if constexpr (RecordType<T>) {
    return RecordHasChecks<T>();
  } else {
    return false;
  }
}

// The checks of nested values: records, lists of them, date-times inside
// lists. Returns the first failure, named after name (and index) when it
// is a single nameless failure.
template <class T>
ValidationResult ValidateNested(const T& v, std::string_view name, const FormatRegistry& formats) {
  if constexpr (!HasChecks<T>()) {
    return nullptr;
  } else if constexpr (IsOptional<T>::value) {
    if (!v) return nullptr;
    return ValidateNested(*v, name, formats);
  } else if constexpr (RecordType<T>) {
    return Named(v.Validate(&formats), name);
  } else if constexpr (IsVector<T>::value || IsListModel<T>::value) {
    for (size_t i = 0; i < v.size(); ++i) {
      if constexpr (IsOptional<typename T::value_type>::value) {
        if (!v[i]) continue;
      }
      if (auto r = ValidateNested(v[i], {}, formats)) return Named(std::move(r), IndexName(name, i));
    }
    return nullptr;
  } else if constexpr (std::is_same_v<T, DateTime>) {
    std::vector<ValidationResult> out;
    if (!v.IsZero()) CheckDateTime(out, name, v, formats);
    return out.empty() ? nullptr : std::move(out.front());
  } else {
    return nullptr;
  }
}

template <class M>
void CheckEnum(std::vector<ValidationResult>& out, std::string_view name, const M& m,
               std::span<const std::string_view> allowed) {
  auto in_list = [&](std::string_view s) {
    for (auto a : allowed)
      if (a == s) return true;
    return false;
  };
  if constexpr (IsOptional<M>::value) {
    CheckEnum(out, name, *m, allowed);
  } else if constexpr (std::is_same_v<M, std::string>) {
    if (!in_list(m)) out.push_back(ValidationFailure::Enum(name, "body", m, allowed));
  } else if constexpr (std::is_same_v<M, std::vector<std::string>>) {
    for (size_t i = 0; i < m.size(); ++i) {
      if (!in_list(m[i])) {
        out.push_back(ValidationFailure::Enum(IndexName(name, i), "body", m[i], allowed));
        return;
      }
    }
  }
}

template <class M>
const DateTime* AsDateTime(const M& m) {
  if constexpr (std::is_same_v<M, DateTime>) {
    return &m;
  } else if constexpr (std::is_same_v<M, std::optional<DateTime>>) {
    return m ? &*m : nullptr;
  } else {
    return nullptr;
  }
}

template <RecordType R>
ValidationResult ValidateRecord(const R& r, const FormatRegistry* formats) {
  if constexpr (!RecordHasChecks<R>()) {
    (void)r;
    (void)formats;
    return nullptr;
  } else {
    const FormatRegistry& reg = formats ? *formats : qi::platform::runtime::DefaultFormats();
    std::vector<ValidationResult> out;
    std::apply(
        [&](const auto&... f) {
          auto one = [&](const auto& field) {
            using M = typename std::remove_cvref_t<decltype(field)>::Member;
            const M& m = r.*(field.member);
            if (field.presence == kRequired && IsOptional<M>::value && IsZeroValue(m)) {
              out.push_back(ValidationFailure::Required(field.FailName(), "body"));
              return;
            }
            if (IsZeroValue(m)) return;
            if (!field.enums.empty()) {
              CheckEnum(out, field.FailName(), m, field.enums);
              return;
            }
            if (const DateTime* t = AsDateTime(m)) {
              CheckDateTime(out, field.FailName(), *t, reg);
              return;
            }
            if constexpr (HasChecks<M>()) {
              if (auto e = ValidateNested(m, field.key, reg)) out.push_back(std::move(e));
            }
          };
          (one(f), ...);
        },
        R::Fields());
    if (out.empty()) return nullptr;
    auto list = std::make_unique<ValidationFailureList>();
    list->entries = std::move(out);
    return list;
  }
}

// ---------------------------------------------------------------------------
// Verbose form "&{Name:value ...}"

void AppendFloat(std::string& out, double d);
void AppendDateTime(std::string& out, const DateTime& t);
void AppendObject(std::string& out, const Object& v);

template <class T>
void AppendVerbose(std::string& out, const T& v, bool names = true);

template <RecordType R>
void AppendRecord(std::string& out, const R& r, bool names = true) {
  out += "&{";
  bool first = true;
  std::apply(
      [&](const auto&... f) {
        auto one = [&](const auto& field) {
          if (!first) out += ' ';
          first = false;
          if (names) {
            out += field.name;
            out += ':';
          }
          AppendVerbose(out, r.*(field.member), names);
        };
        (one(f), ...);
      },
      R::Fields());
  out += '}';
}

template <class T>
void AppendVerbose(std::string& out, const T& v, bool names) {
  if constexpr (IsOptional<T>::value) {
    if (v) {
      AppendVerbose(out, *v, names);
    } else {
      out += "<nil>";
    }
  } else if constexpr (std::is_same_v<T, std::string>) {
    out += v;
  } else if constexpr (std::is_same_v<T, bool>) {
    out += v ? "true" : "false";
  } else if constexpr (std::is_same_v<T, double>) {
    AppendFloat(out, v);
  } else if constexpr (std::is_integral_v<T>) {
    out += std::to_string(v);
  } else if constexpr (std::is_same_v<T, DateTime>) {
    AppendDateTime(out, v);
  } else if constexpr (std::is_same_v<T, Object>) {
    AppendObject(out, v);
  } else if constexpr (TextType<T>) {
    out += TextCodec<T>::Write(v);
  } else if constexpr (RecordType<T>) {
    AppendRecord(out, v, names);
  } else if constexpr (IsVector<T>::value || IsListModel<T>::value) {
    out += '[';
    for (size_t i = 0; i < v.size(); ++i) {
      if (i) out += ' ';
      AppendVerbose(out, v[i], names);
    }
    out += ']';
  } else if constexpr (IsStringMap<T>::value || IsMapModel<T>::value) {
    out += "map[";
    bool first = true;
    for (const auto& [k, e] : v) {
      if (!first) out += ' ';
      first = false;
      out += k;
      out += ':';
      AppendVerbose(out, e, names);
    }
    out += ']';
  }
}

// Binary form helpers.
std::string_view TrimNul(std::string_view bytes);
std::optional<std::string> Marshal(const std::string& text, bool failed, std::string* error);

}  // namespace detail

// The verbose form of any value, as %+v prints it.
template <class T>
std::string VerboseText(const T& v) {
  std::string out;
  detail::AppendVerbose(out, v);
  return out;
}

// ---------------------------------------------------------------------------
// The record base: Validate, MarshalBinary, UnmarshalBinary and the verbose
// form for every record.

template <class T>
class Record : public qi::platform::fmt::Formattable {
 public:
  using Self = T;

  // Nothing when every check passes, else a ValidationFailureList. formats
  // null: the default registry.
  ValidationResult Validate(const FormatRegistry* formats = nullptr) const {
    return detail::ValidateRecord(static_cast<const T&>(*this), formats);
  }

  // The compact JSON text with "<", ">" and "&" escaped; nullopt and error
  // when a number has no JSON form.
  std::optional<std::string> MarshalBinary(std::string* error = nullptr) const {
    std::string out;
    json::Writer w(out, json::WriteOptions{0, true, false});
    WriteRecord(w, static_cast<const T&>(*this));
    return detail::Marshal(out, w.failed(), error);
  }

  // Replaces every member with what the JSON text holds (NUL bytes at both
  // ends ignored); on failure the record is left untouched.
  bool UnmarshalBinary(std::string_view bytes, std::string* error = nullptr) {
    return ReadJSON(detail::TrimNul(bytes), static_cast<T&>(*this), error);
  }

  // "&{Name:value ...}" for %+v, "&{value ...}" otherwise.
  std::string Format(char verb, bool plus) const override {
    (void)verb;
    std::string out;
    detail::AppendRecord(out, static_cast<const T&>(*this), plus);
    return out;
  }
  // The API's records print their type as the package "models" names it.
  std::string TypeName() const override { return "*models." + std::string(T::kName); }

 protected:
  Record() = default;
  Record(const Record&) = default;
  Record(Record&&) noexcept = default;
  Record& operator=(const Record&) = default;
  Record& operator=(Record&&) noexcept = default;
  ~Record() override = default;
};

// The binary form of a record that may be absent: no bytes for none.
template <class R>
std::optional<std::string> MarshalBinary(const R* record, std::string* error = nullptr) {
  if (record == nullptr) return std::string();
  return record->MarshalBinary(error);
}

// A list model: a JSON array of records, null elements kept.
template <class E>
class ListModel : public std::vector<std::optional<E>> {
 public:
  using std::vector<std::optional<E>>::vector;

  // The first failing element's failure, unchanged (a nameless single
  // failure named by its index); nothing when none fails.
  ValidationResult Validate(const FormatRegistry* formats = nullptr) const {
    const FormatRegistry& reg = formats ? *formats : qi::platform::runtime::DefaultFormats();
    for (size_t i = 0; i < this->size(); ++i) {
      const auto& e = (*this)[i];
      if (!e) continue;
      if (auto r = e->Validate(&reg)) return detail::Named(std::move(r), std::to_string(i));
    }
    return nullptr;
  }
};

// A map model: a JSON object from free keys to one kind of value, written in
// byte order of the keys.
template <class V>
class MapModel : public std::map<std::string, V> {
 public:
  using std::map<std::string, V>::map;

  // Entries in byte order of their keys: the required check named by the key
  // (a null entry, an unset list or a record with nothing set fails), then
  // the entry's own Validate; the first failure, unchanged.
  ValidationResult Validate(const FormatRegistry* formats = nullptr) const {
    const FormatRegistry& reg = formats ? *formats : qi::platform::runtime::DefaultFormats();
    for (const auto& [key, value] : *this) {
      if (IsZeroValue(value)) return ValidationFailure::Required(key, "body");
      ValidationResult r;
      if constexpr (IsOptional<V>::value) {
        r = value->Validate(&reg);
      } else {
        r = value.Validate(&reg);
      }
      if (r) {
        if constexpr (IsOptional<V>::value) r = detail::Named(std::move(r), key);
        return r;
      }
    }
    return nullptr;
  }
};

}  // namespace qi::platform::model
