// The one JSON reader of the plug-in, for readers that fill their own types.
//
// One scanner goes through the text once and hands each value to the slot it
// belongs in. A slot is a target and the table of operations of its C++ type
// (TypeOps): what the type does with a null, a boolean, a number, a string,
// and how it opens an object or an array (a Frame that gives the slot of each
// member or element). No intermediate JSON value is built, unless the target
// is one (ValueOps). json::Parse is ReadInto over ValueOps; the record engine
// in platform/model adds the tables of records, lists, maps and plain values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/json/json.h"

namespace qi::platform::json {

struct ObjectOps;
struct ArrayOps;

// An open container: the object or array being filled.
struct Frame {
  void* target = nullptr;
  const ObjectOps* object = nullptr;  // set for objects
  const ArrayOps* array = nullptr;    // set for arrays
  size_t hint = 0;                    // where the next key is looked for first
};

// How one C++ type takes each kind of JSON value. A null function means the
// JSON kind does not fit the type. A function that returns false refuses the
// value (a number out of the type's range, a text it cannot read).
struct TypeOps {
  const char* kind;  // what the type holds, for error texts
  bool (*null)(void*);
  bool (*boolean)(void*, bool);
  bool (*integer)(void*, int64_t);
  bool (*unsigned_integer)(void*, uint64_t);
  // d is the text's value (the text is a valid JSON number): a zero of its
  // sign below the double range, an infinity of its sign beyond it, which a
  // type that needs the value refuses.
  bool (*floating)(void*, double d, std::string_view text);
  bool (*string)(void*, std::string&, std::string* error);
  bool (*begin_object)(void*, Frame&);
  bool (*begin_array)(void*, Frame&);
  // Under ReadMode::kKeepGoing, a value this type does not take ends the
  // reading instead of being passed over.
  bool stops = false;
  // The type keeps number texts as written (a free-form value): the integer
  // -0, whose value has no sign, goes to floating with its text.
  bool keeps_number_text = false;
};

// Which JSON kinds a type takes, for building the operations of optionals.
enum : unsigned {
  kAcceptsNull = 1,
  kAcceptsBool = 2,
  kAcceptsInt = 4,
  kAcceptsFloat = 8,
  kAcceptsString = 16,
  kAcceptsObject = 32,
  kAcceptsArray = 64,
};

struct Slot {
  void* target;
  const TypeOps* ops;
  std::string_view key;  // for error texts
};

struct ObjectOps {
  // The slot of the member of that key; key may be moved from.
  Slot (*field)(void* object, std::string& key, size_t& hint);
};
struct ArrayOps {
  Slot (*element)(void* array);
  // Makes room for the given number of elements before they are read; set
  // only for lists of large elements, whose growth by doubling would
  // otherwise hold the list twice while it moves.
  void (*reserve)(void* array, size_t count) = nullptr;
};

// Takes any value and keeps nothing.
extern const TypeOps kSkipOps;

// A Value built in place (number texts kept, members in their order).
struct ValueOps {
  static bool Null(void*);
  static bool Bool(void*, bool);
  static bool Int(void*, int64_t);
  static bool Uint(void*, uint64_t);
  static bool Float(void*, double, std::string_view text);
  static bool Str(void*, std::string&, std::string*);
  static bool Obj(void*, Frame&);
  static bool Arr(void*, Frame&);
  static constexpr unsigned kAccepts = 127;
  static constexpr TypeOps kOps{"free-form", Null, Bool, Int, Uint, Float, Str, Obj, Arr, false, true};
};

enum class ReadMode {
  // One value from the start of the text, whatever follows it ignored;
  // invalid UTF-8 and lone surrogate escapes inside strings read as U+FFFD;
  // a value a slot does not take fails the reading.
  kFirstValue,
  // As kFirstValue, but the text must be one value with nothing but white
  // space after it, and invalid UTF-8 or a lone surrogate escape fails it.
  kWholeText,
  // As kWholeText, but a value a slot does not take is passed over (its
  // target keeps what it held) and the reading goes on; the result tells.
  kKeepGoing,
};

struct ReadResult {
  bool ok = false;          // the text was read to its end
  bool passed_over = false;  // kKeepGoing: at least one value did not fit
};

// Reads the text into the root slot. On failure error (when given) says why;
// the targets keep what was read up to there.
ReadResult ReadInto(std::string_view text, Slot root, std::string* error = nullptr,
                    ReadMode mode = ReadMode::kFirstValue);

}  // namespace qi::platform::json
