/*
 * Tests the record engine through the models: how records read JSON, write it back, validate and
 * format themselves. Each test reads text with ReadJSON into a record. It then compares one of
 * three things: the written form from Json, the failure text from Check, or the error string the
 * read left. Every case builds its own record, so no state passes between tests. One test compares
 * the record reader with json::Parse over fixed and seeded random texts.
 */
#include "models/model.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "models/models.h"

namespace qi::models {
namespace {

namespace fmt = qi::platform::fmt;

// Writes v with the options shown, escaping HTML only when asked. ToJSON gives no value when a
// write fails, as for a NaN member; that case becomes "<unwritable>", so a comparison fails
// readably.
std::string Json(const auto& v, bool escape_html = false) {
  auto text = ToJSON(v, json::WriteOptions{0, escape_html, false});
  return text ? *text : "<unwritable>";
}

// Whether a fresh record of type R reads text.
template <class R>
bool Reads(std::string_view text, std::string* err) {
  // Matches the function-pointer type of the Typed and Case tables, so one table can mix record
  // types.
  R record;
  return ReadJSON(text, record, err);
}

// Returns the failure's full text, nested lists included, or "" when Validate finds nothing, so a
// case compares a single string.
std::string Check(const auto& r) {
  auto e = r.Validate();
  return e ? e->Text() : "";
}

// Error has only kOptional members, so an empty Error writes {}. The verbose %+v form still names
// each member when it is empty.
TEST(ModelEngine, ErrorPayload) {
  Error e;
  EXPECT_EQ(Json(e), "{}");
  EXPECT_EQ(e.Format('v', true), "&{Code:0 Description: Error: Message:}");
  std::string err;
  ASSERT_TRUE(ReadJSON(R"({"code":404,"message":"not found"})", e, &err)) << err;
  EXPECT_EQ(e.Code, 404);
  EXPECT_EQ(e.Message, "not found");
  EXPECT_EQ(e.Description, "");
  EXPECT_EQ(fmt::Sprintf("[GET /x][%d] op  %+v", {404, e}), "[GET /x][404] op  &{Code:404 Description: Error: Message:not found}");
  EXPECT_EQ(e.Validate(), nullptr);
  // Each text fails: a quoted number, a fraction or exponent for the int64 code,
  // 9223372036854775808 (one past the int64 maximum), a number for a text member, an array, a
  // truncated object, and empty input.
  for (const char* bad : {R"({"code":"404"})", R"({"code":404.5})", R"({"code":4e2})", R"({"code":9223372036854775808})",
                          R"({"message":5})", "[1]", "{", ""}) {
    Error kept;
    kept.Message = "kept";
    // A failed read must leave the record untouched, so Message still holds "kept".
    EXPECT_FALSE(ReadJSON(bad, kept, &err)) << bad;
    EXPECT_FALSE(err.empty());
    EXPECT_EQ(kept.Message, "kept") << bad;
  }
}

TEST(ModelEngine, RequiredMembers) {
  // An unset required member is written as null and reported with code 602; the list that holds
  // the failure has code 422.
  Health h;
  EXPECT_EQ(Json(h), R"({"status":null})");
  EXPECT_EQ(Check(h), "validation failure list:\nstatus in body is required");
  auto e = h.Validate();
  auto* list = dynamic_cast<ValidationFailureList*>(e.get());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->Code(), 422);
  ASSERT_EQ(list->entries.size(), 1u);
  auto* f = dynamic_cast<ValidationFailure*>(list->entries[0].get());
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->name, "status");
  EXPECT_EQ(f->in, "body");
  EXPECT_EQ(f->Code(), 602);
  // An empty text counts as set, so it is written and passes.
  h.Status = "";
  EXPECT_EQ(Json(h), R"({"status":""})");
  EXPECT_EQ(Check(h), "");

  // Two unset required members, in table order.
  OpenStackCreate o;
  // Three unset required members give three lines, in the order of the Fields table.
  EXPECT_EQ(Check(o),
            "validation failure list:\nipAddress in body is required\nname in body is required\nregion in body is required");
  // A required list set empty passes and is written as [].
  SAPProfiles p;
  EXPECT_EQ(Json(p), R"({"profiles":null})");
  p.Profiles.emplace();
  EXPECT_EQ(Json(p), R"({"profiles":[]})");
  EXPECT_EQ(Check(p), "");
}

TEST(ModelEngine, NestedFailuresKeepTheirOwnNames) {
  QVMInstanceOperation op;
  std::string err;
  // The nested record's enumeration failure comes inside a second list. Its line names bootMode,
  // not operation.
  ASSERT_TRUE(ReadJSON(R"({"operation":{"bootMode":"e"},"operationType":"boot"})", op, &err)) << err;
  EXPECT_EQ(Check(op),
            "validation failure list:\nvalidation failure list:\nbootMode in body should be one of [a b c d]");
  // Reading into the same record again unsets the members the text leaves out, so operation is now
  // missing.
  ASSERT_TRUE(ReadJSON(R"({"operationType":"boot"})", op, &err));
  EXPECT_EQ(Check(op), "validation failure list:\noperation in body is required");

  // Of a list of records, the first failing element only; null elements skipped.
  SAPProfiles p;
  // The third element {"cores":1} is the first to fail. Its four missing members are listed, and
  // the empty fourth element is never checked.
  ASSERT_TRUE(ReadJSON(
      R"({"profiles":[null,{"certified":false,"cores":0,"memory":0,"profileID":"a","type":"memory"},{"cores":1},{}]})", p,
      &err)) << err;
  EXPECT_EQ(Check(p),
            "validation failure list:\nvalidation failure list:\ncertified in body is required\nmemory in body is "
            "required\nprofileID in body is required\ntype in body is required");
  // Writing keeps every element: null stays null, and each record writes its unset required
  // members as null.
  EXPECT_EQ(Json(p),
            R"({"profiles":[null,{"certified":false,"cores":0,"memory":0,"profileID":"a","type":"memory"},)"
            R"({"certified":null,"cores":1,"memory":null,"profileID":null,"type":null},)"
            R"({"certified":null,"cores":null,"memory":null,"profileID":null,"type":null}]})");
}

TEST(ModelEngine, Enumerations) {
  struct Case {
    std::string in;
    std::string failure;
  };
  // Each case reads into a fresh QVMInstanceUpdate. Matching is case-sensitive, so "Shared" and
  // "HARD" fail.
  const Case cases[] = {
      {R"({"procType":"shared"})", ""},
      {R"({"procType":"Shared"})", "procType in body should be one of [dedicated shared capped]"},
      {R"({"procType":""})", ""},  // plain optional text: empty is not tested
      {R"({"pinPolicy":"hard"})", ""},
      {R"({"pinPolicy":"HARD"})", "pinPolicy in body should be one of [none soft hard]"},
      {R"({"pinPolicy":"hard","procType":"x"})", "procType in body should be one of [dedicated shared capped]"},
  };
  for (const auto& c : cases) {
    QVMInstanceUpdate u;
    ASSERT_TRUE(ReadJSON(c.in, u)) << c.in;
    EXPECT_EQ(Check(u), c.failure.empty() ? "" : "validation failure list:\n" + c.failure) << c.in;
  }
  // A nullable enumerated member: the explicit empty text is tested, unset is not.
  QVMInstanceCreate q;
  // Every required member is given, so the only failure left is the explicitly empty enumerated
  // member.
  ASSERT_TRUE(ReadJSON(R"({"imageID":"i","memory":2,"procType":"shared","processors":1,"serverName":"s",)"
                       R"("replicantAffinityPolicy":""})",
                       q));
  EXPECT_EQ(Check(q),
            "validation failure list:\nreplicantAffinityPolicy in body should be one of [affinity anti-affinity none]");
  auto e = q.Validate();
  // Code 606 marks an enumeration failure, and values holds the allowed texts in table order.
  auto* f = dynamic_cast<ValidationFailure*>(static_cast<ValidationFailureList*>(e.get())->entries[0].get());
  EXPECT_EQ(f->Code(), 606);
  EXPECT_EQ(f->values, (std::vector<std::string>{"affinity", "anti-affinity", "none"}));
  // Unsetting the member skips its check altogether.
  q.ReplicantAffinityPolicy.reset();
  EXPECT_EQ(Check(q), "");

  // The text enumeration model on its own: a nameless failure.
  auto p = PinPolicy::Validate("");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Text(), " in body should be one of [none soft hard]");
  EXPECT_EQ(PinPolicy::Validate("soft"), nullptr);
}

TEST(ModelEngine, DateTimes) {
  struct Case {
    std::string in;
    std::string out;  // empty: the read fails
  };
  // Reading accepts a missing offset or missing seconds and any number of fraction digits. Writing
  // keeps three digits, cutting off the rest rather than rounding, so .999999 becomes .999. Empty
  // text reads as the Unix epoch. A date alone, month 13, hour 25, 29 February of 2021 and a
  // lower-case t or z all fail.
  const Case cases[] = {
      {"2020-01-02T03:04:05Z", "2020-01-02T03:04:05.000Z"},
      {"2020-01-02T03:04:05.123456789+02:00", "2020-01-02T03:04:05.123+02:00"},
      {"2020-01-02T03:04:05.999999-05:30", "2020-01-02T03:04:05.999-05:30"},
      {"2020-01-02T03:04:05.12Z", "2020-01-02T03:04:05.120Z"},
      {"2020-01-02T03:04:05.1234567891234Z", "2020-01-02T03:04:05.123Z"},
      {"2020-01-02T03:04:05", "2020-01-02T03:04:05.000Z"},
      {"2020-01-02T03:04:05.5", "2020-01-02T03:04:05.500Z"},
      {"2020-01-02T03:04Z", "2020-01-02T03:04:00.000Z"},
      {"2020-01-02T03:04", "2020-01-02T03:04:00.000Z"},
      {"", "1970-01-01T00:00:00.000Z"},
      {"2020-01-02", ""},
      {"2020-13-01T00:00:00Z", ""},
      {"2020-01-02T25:00:00Z", ""},
      {"2021-02-29T00:00:00Z", ""},
      {"2020-01-02t03:04:05z", ""},
      {"yesterday", ""},
  };
  for (const auto& c : cases) {
    QVMInstanceFault f;
    std::string err;
    // Each text is spliced in as the created member of a QVMInstanceFault.
    bool ok = ReadJSON(R"({"created":")" + c.in + R"("})", f, &err);
    if (c.out.empty()) {
      EXPECT_FALSE(ok) << c.in;
      EXPECT_NE(err, "") << c.in;
      continue;
    }
    ASSERT_TRUE(ok) << c.in << ": " << err;
    EXPECT_EQ(Json(f), R"({"created":")" + c.out + R"("})") << c.in;
    EXPECT_EQ(Check(f), "") << c.in;
  }
  // Null leaves the zero date-time, written in the write form.
  QVMInstanceFault f;
  // Null leaves a plain DateTime at its zero value of year 1, which is still written out.
  ASSERT_TRUE(ReadJSON(R"({"code":3,"created":null})", f));
  EXPECT_EQ(Json(f), R"({"code":3,"created":"0001-01-01T00:00:00.000Z"})");
  // A year beyond 9999 is written with all its digits and fails the format check.
  f.Created = platform::time::FromUnix(253402300800);  // 10000-01-01
  EXPECT_EQ(Json(f), R"({"code":3,"created":"10000-01-01T00:00:00.000Z"})");
  // The failure quotes the written text of the value.
  EXPECT_EQ(Check(f), "validation failure list:\ncreated in body must be of type date-time: \"10000-01-01T00:00:00.000Z\"");
  // A registry without "date-time".
  FormatRegistry none;
  // Validate takes a format registry. With one that lacks date-time, the failure names the missing
  // type instead of checking the value.
  auto e = f.Validate(&none);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Text(), "validation failure list:\ndate-time is an invalid type name");
  // Nullable date-times: unset is not checked, null unsets.
  SSHKey k;
  ASSERT_TRUE(ReadJSON(R"({"name":"a","sshKey":"b"})", k));
  EXPECT_EQ(Json(k), R"({"name":"a","sshKey":"b"})");
  EXPECT_EQ(Check(k), "");
}

TEST(ModelEngine, Numbers) {
  struct Case {
    std::string in;
    std::string out;
  };
  // Numbers are written in their shortest form: whole values without a fraction, and an exponent
  // from 1e21 up and below 1e-6. So 0.0000001 becomes 1e-7, while 1e-6 stays 0.000001.
  const Case cases[] = {
      {"20", "20"},   {"20.0", "20"},     {"1e21", "1e+21"}, {"1E21", "1e+21"}, {"0.0000001", "1e-7"},
      {"1e-6", "0.000001"}, {"0.5", "0.5"}, {"-2.5e3", "-2500"}, {"123456789012", "123456789012"},
  };
  for (const auto& c : cases) {
    HostResource r;
    ASSERT_TRUE(ReadJSON(R"({"free":)" + c.in + "}", r)) << c.in;
    EXPECT_EQ(Json(r), R"({"free":)" + c.out + R"(,"total":null,"used":null})") << c.in;
  }
  HostResource r;
  // 1e400 overflows a double, so the read fails.
  EXPECT_FALSE(ReadJSON(R"({"free":1e400})", r));
  // A NaN cannot be written as JSON, so ToJSON and MarshalBinary both give no value, and
  // MarshalBinary also sets err.
  r.Free = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE(ToJSON(r).has_value());
  std::string err;
  EXPECT_FALSE(r.MarshalBinary(&err).has_value());
  EXPECT_NE(err, "");
}

// A number beyond the double range fails a read only where its value is
// taken: a number member, floating or integer, refuses it with the reader's
// message. Elsewhere it is a number like any other: a free-form value keeps
// its text and writes it back as it was, an unknown member is passed over.
// Below the range a number member reads zero.
TEST(ModelEngine, NumbersBeyondTheDoubleRange) {
  // Builds numbers of over 500 digits, well beyond the 100 that an error quotes.
  const std::string zeros(500, '0');
  struct Typed {
    bool (*read)(std::string_view, std::string*);
    std::string key, number;
  } typed[] = {
      {Reads<HostResource>, "free", "1e400"},      {Reads<HostResource>, "used", "-1e400"},
      {Reads<HostResource>, "free", "1" + zeros + "e-50"},
      {Reads<QVMInstance>, "maxmem", "1E+400"},    {Reads<QVMInstance>, "memory", "1e400"},
      {Reads<Error>, "code", "1e400"},             {Reads<Event>, "timestamp", "-1e400"},
      {Reads<Event>, "timestamp", "1" + zeros},
  };
  for (const auto& c : typed) {
    // The number follows a message member, so the read gets past one member before it fails on the
    // number.
    std::string text = R"({"message":"m",")" + c.key + "\":" + c.number + "}";
    std::string err;
    EXPECT_FALSE(c.read(text, &err)) << text;
    // A long number is quoted by its first hundred digits.
    const std::string quoted =
        c.number.size() <= 100 ? c.number : c.number.substr(0, 100) + "\u2026(+" + std::to_string(c.number.size() - 100) + ")";
    EXPECT_EQ(err, "number " + quoted + " is out of range") << text;
  }

  struct Below {
    std::string number, written;
  } below[] = {{"1e-400", "0"}, {"-1e-400", "-0"}, {"0." + zeros + "1e50", "0"}};
  for (const auto& c : below) {
    HostResource r;
    std::string err;
    ASSERT_TRUE(ReadJSON(R"({"free":)" + c.number + "}", r, &err)) << c.number << ": " << err;
    EXPECT_EQ(Json(r), R"({"free":)" + c.written + R"(,"total":null,"used":null})") << c.number;
  }

  // An unknown member holding huge numbers, nested or not, is passed over, and the members around
  // it still read.
  for (const std::string& unknown : {std::string("1e400"), std::string(R"({"x":[-1e400,{"y":1E400}]})")}) {
    QVMInstance r;
    std::string err;
    ASSERT_TRUE(ReadJSON(R"({"serverName":"s","unknown":)" + unknown + R"(,"memory":2})", r, &err)) << err;
    EXPECT_EQ(r.ServerName, "s");
    EXPECT_EQ(r.Memory, 2);
    Error e;
    ASSERT_TRUE(ReadJSON(R"({"code":7,"extra":)" + unknown + "}", e, &err)) << err;
    EXPECT_EQ(e.Code, 7);
  }

  // Free-form values keep the number texts as written, so 1e400 and 1E+400 come back unchanged.
  const std::string free_form = R"({"b":[1e400,-1e400,1e-400],"n":{"x":{"y":[1E+400]}}})";
  Event ev;
  std::string err;
  ASSERT_TRUE(ReadJSON(R"({"eventID":"e","metadata":)" + free_form + "}", ev, &err)) << err;
  ASSERT_TRUE(ev.Metadata);
  EXPECT_EQ(Json(*ev.Metadata), free_form);
  // Event's unset required members are written as null around the free-form metadata.
  EXPECT_EQ(Json(ev), R"({"action":null,"eventID":"e","level":null,"message":null,"metadata":)" + free_form +
                          R"(,"resource":null,"time":null,"timestamp":null})");
  VolumesCloneResponse clone;
  ASSERT_TRUE(ReadJSON(R"({"clonedVolumes":)" + free_form + "}", clone, &err)) << err;
  EXPECT_EQ(Json(clone), R"({"clonedVolumes":)" + free_form + "}");
  Object whole;
  // An Object read of a whole payload also takes a top-level array.
  ASSERT_TRUE(ReadJSON("[1e400]", whole, &err)) << err;
  EXPECT_EQ(Json(whole), "[1e400]");
}

// A read error quotes a head of what it could not read: a number of ten
// thousand digits, or a date-time text or a key as long, gives a line of a
// few hundred characters at most, which says how much was left out.
TEST(ModelEngine, ReadErrorsQuoteAHeadOfTheInput) {
  // Four inputs of about ten thousand characters each. Every message quotes up to 100 characters
  // and counts the rest.
  const std::string digits = "1" + std::string(9999, '0'), fraction = "1." + std::string(9998, '0');
  const std::string date = "2020-01-02T03:04:05Z" + std::string(10000, 'x'), key(200, 'k');
  struct Case {
    bool (*read)(std::string_view, std::string*);
    std::string text, err;
  } cases[] = {
      {Reads<HostResource>, R"({"free":)" + digits + "}",
       "number 1" + std::string(99, '0') + "\u2026(+9900) is out of range"},
      {Reads<Event>, R"({"timestamp":)" + fraction + "}",
       "json: cannot read number 1." + std::string(98, '0') + "\u2026(+9900) into integer member \"timestamp\""},
      {Reads<Event>, R"({"time":")" + date + R"("})",
       "parsing time \"2020-01-02T03:04:05Z" + std::string(80, 'x') + "\u2026(+9920)\": extra text: \":05Z" +
           std::string(96, 'x') + "\u2026(+9904)\""},
      {Reads<HardwarePlatforms>, R"({")" + key + R"(":5})",
       "json: cannot read number into object member \"" + std::string(100, 'k') + "\u2026(+100)\""},
  };
  for (const auto& c : cases) {
    std::string err;
    EXPECT_FALSE(c.read(c.text, &err));
    EXPECT_EQ(err, c.err);
  }
}

TEST(ModelEngine, FreeFormValues) {
  VolumesCloneResponse v;
  std::string err;
  // Object keys are written sorted, inner objects included. Numbers keep their exact text, so
  // 1.50, 1e2 and -0.0 come back unchanged and the 23-digit integer keeps every digit.
  ASSERT_TRUE(ReadJSON(R"({"clonedVolumes":{"b":[1.50,1e2,-0.0,-0,0,{"z":null,"a":true}],"a":"x","b2":12345678901234567890123}})",
                       v, &err))
      << err;
  EXPECT_EQ(Json(v), R"({"clonedVolumes":{"a":"x","b":[1.50,1e2,-0.0,-0,0,{"a":true,"z":null}],"b2":12345678901234567890123}})");
  // -0 keeps its sign in a free-form value, held as an optional too; a
  // number or integer member reads it as the zero it is.
  Event ev;
  // timestamp is an int64 member, where -0 reads as the plain 0.
  ASSERT_TRUE(ReadJSON(R"({"metadata":-0,"timestamp":-0})", ev, &err)) << err;
  ASSERT_TRUE(ev.Metadata && ev.Timestamp);
  EXPECT_EQ(Json(*ev.Metadata), "-0");
  EXPECT_EQ(*ev.Timestamp, 0);
  HostResource host;
  ASSERT_TRUE(ReadJSON(R"({"free":-0})", host, &err)) << err;
  EXPECT_EQ(Json(host), R"({"free":0,"total":null,"used":null})");
  // A null clonedVolumes leaves the member unset, so it is not written. additionalProperties is
  // not written back either.
  ASSERT_TRUE(ReadJSON(R"({"clonedVolumes":null,"additionalProperties":""})", v));
  EXPECT_EQ(Json(v), "{}");
  // A free-form member takes any JSON value, including a text.
  ASSERT_TRUE(ReadJSON(R"({"clonedVolumes":"text"})", v));
  EXPECT_EQ(Json(v), R"({"clonedVolumes":"text"})");
  // A whole payload read as a free-form value.
  Object o;
  // The text after the first value is ignored, and spacing inside the value is dropped on write.
  ASSERT_TRUE(ReadJSON(R"( [ {"k":1} , 2, -0 ] trailing)", o));
  EXPECT_EQ(Json(o), R"([{"k":1},2,-0])");
}

TEST(ModelEngine, KeysMatchExactlyElseWithoutCase) {
  QVMInstanceUpdateResponse r;
  // STATUSURL matches statusUrl only without case, so the exact key wins whichever comes first.
  // SERVERNAME is the only match for serverName, so it fills that member. The nested unknown
  // member is skipped.
  ASSERT_TRUE(ReadJSON(R"({"STATUSURL":"folded","statusUrl":"exact","SERVERNAME":"n","unknown":{"deep":[1,{"x":2}]}})", r));
  EXPECT_EQ(r.StatusURL, "exact");
  EXPECT_EQ(r.ServerName, "n");
  EXPECT_EQ(Json(r), R"({"serverName":"n","statusUrl":"exact"})");
}

TEST(ModelEngine, InvalidUTF8ReadsAsReplacement) {
  QVMInstanceHealth h;
  std::string err;
  // The byte 0xff is not valid UTF-8. It reads as U+FFFD, the bytes EF BF BD, instead of failing
  // the read.
  ASSERT_TRUE(ReadJSON("{\"reason\":\"a\xff" "b\"}", h, &err)) << err;
  EXPECT_EQ(h.Reason, "a\xEF\xBF\xBD" "b");
}

// Nesting is bounded as in the JSON layer, also where the reader only skips.
TEST(ModelEngine, NestingIsBounded) {
  // Writes depth openers and then as many closers, so depth 2 with "[" and "]" gives [[]].
  auto nested = [](size_t depth, std::string_view open, std::string_view close) {
    std::string out;
    for (size_t i = 0; i < depth; ++i) out += open;
    for (size_t i = 0; i < depth; ++i) out += close;
    return out;
  };
  struct Case {
    std::string text;
    bool ok;
  } cases[] = {
      {nested(json::kMaxDepth, "[", "]"), true},
      {nested(json::kMaxDepth + 1, "[", "]"), false},
      {nested(500000, "{\"a\":", "}"), false},
      {std::string(500000, '['), false},
  };
  for (const auto& c : cases) {
    Object free_form;
    std::string err;
    EXPECT_EQ(ReadJSON(c.text, free_form, &err), c.ok) << c.text.size();
    if (!c.ok) {
      EXPECT_EQ(err, json::kTooDeep);
    }
    // Inside a record, under a key it skips: one level deeper than the text.
    QVMInstanceHealth record;
    err.clear();
    // Every case fails here, the kMaxDepth one included, because the enclosing object adds one
    // more level.
    EXPECT_FALSE(ReadJSON(R"({"unknown":)" + c.text + "}", record, &err)) << c.text.size();
    EXPECT_EQ(err, json::kTooDeep);
  }
}

// The record reader has its own JSON scanner; on any text it must accept and
// reject exactly what the JSON layer does, and read the same value.
TEST(ModelEngine, ReaderAgreesWithTheJSONLayer) {
  // Hand-picked edge cases: a duplicate key, trailing commas, leading zeros, bare fractions and
  // exponents, escapes and a surrogate pair, a raw tab, a byte-order mark, invalid UTF-8, and
  // integers around 2^64 and -2^63.
  std::vector<std::string> texts = {
      "", " ", "{}", "[]", "{\"a\":1,\"a\":2}", "[1,]", "{\"a\" 1}", "{,}", "[01]", "[1.]", "[.5]", "[-]", "[1e]",
      "[1e+]", "[-0.0e-0]", "\"\\u00e9\\ud83d\\ude00\"", "\"a\tb\"", "\"a\\qb\"", "[true,false,null]", "[nul]",
      "{\"k\":[{\"x\":{}}]} tail", "\xEF\xBB\xBF{\"bom\":1}", "\"\xff\xc3\"", "[1e400,-1e400,1e-400]",
      "[18446744073709551615,18446744073709551616,-9223372036854775808,-9223372036854775809]", "{\"a\":}", "[\"\\u12\"]",
  };
  // Fragments, valid and not, that the loop joins at random into texts of one to ten pieces.
  const char* pieces[] = {"{",   "}",     "[",      "]",     ",",     ":",           "\"a\"",  "\"b\\n\"",
                          "1",   "-0",    "1.5e3",  "01",    "1.",    "-",           "true",   "false",
                          "null", "nul",  " ",      "\t",    "\"\xc3\xa9\"", "\"\\u0041\"", "2e-3",  "\"\\x\""};
  // The fixed seed 7 means each run tries the same 20000 texts, so a failing text can be replayed.
  std::mt19937 rng(7);
  for (int i = 0; i < 20000; ++i) {
    std::string t;
    int n = 1 + static_cast<int>(rng() % 10);
    for (int k = 0; k < n; ++k) t += pieces[rng() % std::size(pieces)];
    texts.push_back(t);
  }
  for (const auto& t : texts) {
    Object mine;
    std::string err;
    bool ok = ReadJSON(t, mine, &err);
    auto theirs = json::Parse(t);
    // Both readers must accept or reject each text alike. When the text is accepted, the written
    // forms must match; when it is rejected, the record reader must give an error.
    ASSERT_EQ(ok, theirs.has_value()) << t << " / " << err;
    if (ok) {
      EXPECT_EQ(Json(mine), Json(*theirs)) << t;
    } else {
      EXPECT_NE(err, "") << t;
    }
  }
}

TEST(ModelEngine, BinaryForm) {
  // A null record pointer marshals to an empty text, not to null.
  EXPECT_EQ(MarshalBinary<Health>(nullptr), std::optional<std::string>(""));
  Health h;
  h.Status = "a<b>&c";
  EXPECT_EQ(*h.MarshalBinary(), R"({"status":"a\u003cb\u003e\u0026c"})");
  EXPECT_EQ(Json(h), R"({"status":"a<b>&c"})");

  Health read;
  // NUL bytes before and after the object do not stop the read.
  std::string input = std::string("\0\0", 2) + R"({"status":"ok"})" + std::string("\0", 1);
  ASSERT_TRUE(read.UnmarshalBinary(input));
  EXPECT_EQ(read.Status, "ok");
  std::string err;
  // A truncated text fails and leaves Status as it was.
  EXPECT_FALSE(read.UnmarshalBinary("{\"status\":", &err));
  EXPECT_EQ(read.Status, "ok");
  // Members the input does not set become unset.
  ASSERT_TRUE(read.UnmarshalBinary("{}"));
  EXPECT_FALSE(read.Status.has_value());
}

TEST(ModelEngine, MapAndListModels) {
  struct Case {
    std::string in;
    std::string failure;
  };
  // In a map model each key is checked, and a null or empty record under a key is reported under
  // that key's name.
  const Case pools[] = {
      {R"({"p1":{"type":"x"}})", ""},
      {R"({"east":null})", "east in body is required"},
      {R"({"p1":{"type":"x"},"p2":{}})", "p2 in body is required"},
      {R"({"p":{"systems":[]}})", ""},
      {R"({"p":{"capacity":{"memory":1}}})", "validation failure list:\nvalidation failure list:\ncores in body is required"},
  };
  for (const auto& c : pools) {
    SystemPools p;
    ASSERT_TRUE(ReadJSON(c.in, p)) << c.in;
    auto e = p.Validate();
    EXPECT_EQ(e ? e->Text() : "", c.failure) << c.in;
  }
  SystemPools p;
  ASSERT_TRUE(ReadJSON(R"({"z":null,"a":{"type":"t"}})", p));
  // Keys are written sorted, and the null under z is written as a record with its own members.
  EXPECT_EQ(Json(p), R"({"a":{"systems":null,"type":"t"},"z":{"systems":null}})");

  const Case types[] = {
      {R"({"east":[]})", ""},
      {R"({"east":null})", "east in body is required"},
      {R"({"east":[null,{"type":"x"}]})", ""},
      {R"({"east":[{"state":"retired"},{"state":"x"}]})",
       "validation failure list:\nstate in body should be one of [active inactive]"},
  };
  for (const auto& c : types) {
    StorageTypes t;
    ASSERT_TRUE(ReadJSON(c.in, t)) << c.in;
    auto e = t.Validate();
    EXPECT_EQ(e ? e->Text() : "", c.failure) << c.in;
  }
  StorageTypes t;
  // The list under west keeps its null element, and the null list under east stays null.
  ASSERT_TRUE(ReadJSON(R"({"west":[null,{"type":"x","default":true}],"east":null})", t));
  EXPECT_EQ(Json(t), R"({"east":null,"west":[null,{"default":true,"type":"x"}]})");

  HardwarePlatforms hp;
  ASSERT_TRUE(ReadJSON(R"({"a":{"hostsResources":[{"cores":1,"memory":2}]}})", hp));
  auto e = hp.Validate();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Text(), "validation failure list:\nvalidation failure list:\nid in body is required");
  ASSERT_TRUE(ReadJSON(R"({"a":{}})", hp));
  EXPECT_EQ(hp.Validate()->Text(), "a in body is required");

  QVMInstanceList list;
  // The top-level list keeps its null element, and Validate returns a list of 12 entries for these
  // three elements. An empty list validates to nullptr.
  ASSERT_TRUE(ReadJSON(R"([null,{},{"diskSize":1}])", list));
  ASSERT_EQ(list.size(), 3u);
  e = list.Validate();
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(e->IsList());
  EXPECT_EQ(static_cast<ValidationFailureList*>(e.get())->entries.size(), 12u);
  QVMInstanceList empty;
  EXPECT_EQ(empty.Validate(), nullptr);
  std::optional<QVMInstanceList> absent;
  // An unset optional list writes null.
  EXPECT_EQ(Json(absent), "null");
}

TEST(ModelEngine, VerboseForm) {
  SAPProfileReference r;
  r.Href = "h";
  // With the flag set, the verbose form names each member; without it, only the values show. An
  // unset optional shows <nil>.
  EXPECT_EQ(r.Format('v', true), "&{Href:h ProfileID:<nil>}");
  EXPECT_EQ(r.Format('v', false), "&{h <nil>}");
  QVMInstanceNetworks n;
  ASSERT_TRUE(ReadJSON(R"({"networks":[{"ip":"1.2.3.4","version":4},null]})", n));
  // VerboseText also names the members of nested elements, and a null element shows <nil>.
  EXPECT_EQ(VerboseText(n),
            "&{Networks:[&{ExternalIP: Href: IP:1.2.3.4 IPAddress: MacAddress: NetworkID: NetworkName: Type: Version:4} "
            "<nil>]}");
  // TypeName gives a pointer-style name qualified by package, not the C++ type name.
  EXPECT_EQ(r.TypeName(), "*models.SAPProfileReference");
}

}  // namespace
}  // namespace qi::models
