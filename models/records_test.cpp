// Each record family as a table: JSON in, JSON out, validation text. A case
// whose input sets every member and whose output equals its input is the
// round trip that catches a member missing from a declaration.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "models/models.h"
#include "platform/memory/memory.h"

namespace qi::models {
namespace {

// One row of a table: the JSON to read, the exact compact JSON expected back, and the expected
// validation text. The validation text is empty when the record is valid.
struct Case {
  std::string in;
  std::string out;  // "=": the same as in
  // Compared with the Text() of the Validate() result. Nested records and list elements add their
  // own "validation failure list:" blocks inside this one.
  std::string validation;
};

// The message for a missing required member: Req("name") gives "name in body is required".
std::string Req(std::string_view name) { return std::string(name) + " in body is required"; }
// The enum failure message, where values is the space-separated allowed list. OneOf("mode", "r
// rw") gives "mode in body should be one of [r rw]".
std::string OneOf(std::string_view name, std::string_view values) {
  return std::string(name) + " in body should be one of [" + std::string(values) + "]";
}
// Puts each entry under the list header, one per line. An entry that is itself a List keeps its
// own header, which is how a nested record's failures appear inside its parent's list.
std::string List(std::initializer_list<std::string> entries) {
  std::string out = "validation failure list:";
  for (const auto& e : entries) out += "\n" + e;
  return out;
}
// Shorthand for a List of Req messages. Reqs({"a", "b"}) gives "validation failure list:\na in
// body is required\nb in body is required".
std::string Reqs(std::initializer_list<std::string_view> names) {
  std::string out = "validation failure list:";
  for (auto n : names) out += "\n" + Req(n);
  return out;
}

// Runs each case against a freshly built record of type R, so no member read in one case carries
// into the next.
template <class R>
void RunCases(const char* name, const std::vector<Case>& cases) {
  for (const auto& c : cases) {
    // Tags any failure with the record name and the input, since one table holds many cases.
    SCOPED_TRACE(std::string(name) + " " + c.in);
    R r;
    std::string err;
    // Every table case must read. Inputs that are expected to fail reading are checked outside the
    // tables with EXPECT_FALSE.
    ASSERT_TRUE(ReadJSON(c.in, r, &err)) << err;
    // The written form is checked for every case, including cases that go on to fail validation.
    // The same write options are used for each table, so the expected texts share one compact
    // style.
    auto text = ToJSON(r, json::WriteOptions{0, false, false});
    ASSERT_TRUE(text.has_value());
    // "=" stands for the input itself. These round-trip cases give their input already in written
    // form and key order.
    EXPECT_EQ(*text, c.out == "=" ? c.in : c.out);
    auto v = r.Validate();
    // A record with no failures gives no value, which is compared here as the empty string.
    EXPECT_EQ(v ? v->Text() : "", c.validation);
  }
}

// Covers the full and short virtual server records, their nested fault, health, network and SRC
// records, and the list wrappers.
TEST(InstanceRecords, Table) {
  // The empty object writes the kAlways and kRequired members, with dates as year one, and reports
  // the twelve kRequired names. The full case sets every member, including a null address entry
  // and empty and null inner srcs lists. The last case fails "Shared", drops the empty pinPolicy,
  // and reports the sapProfile lacking profileID after procType.
  RunCases<QVMInstance>(
      "QVMInstance",
      {
          {"{}",
           R"({"addresses":null,"creationDate":"0001-01-01T00:00:00.000Z","diskSize":null,"imageID":null,"memory":null,)"
           R"("networkIDs":null,"networks":null,"osType":null,"procType":null,"processors":null,"qvmInstanceID":null,)"
           R"("serverName":null,"srcs":null,"status":null,"storageType":null,"updatedDate":"0001-01-01T00:00:00.000Z",)"
           R"("volumeIDs":null})",
           Reqs({"diskSize", "imageID", "memory", "networkIDs", "osType", "procType", "processors", "qvmInstanceID",
                 "serverName", "status", "storageType", "volumeIDs"})},
          {R"({"addresses":[{"externalIP":"192.0.2.9","href":"/n","ip":"10.0.0.2","ipAddress":"10.0.0.2","macAddress":"fa:16",)"
           R"("networkID":"n1","networkName":"net","type":"fixed","version":4},null],)"
           R"("creationDate":"2020-01-02T03:04:05.120+02:00","diskSize":20,)"
           R"("fault":{"code":500,"created":"2020-01-02T03:04:05.000Z","details":"d","message":"m"},)"
           R"("health":{"lastUpdate":"yesterday","reason":"r","status":"OK"},"imageID":"img","maxmem":64,"maxproc":4,)"
           R"("memory":2.5,"migratable":false,"minmem":1,"minproc":0.25,"networkIDs":["n1"],)"
           R"("networks":[{"ip":"10.0.0.2","networkID":"n1"}],"operatingSystem":"rado 7","osType":"rado",)"
           R"("pinPolicy":"whatever","procType":"shared","processors":0.5,"progress":12.5,"qvmInstanceID":"q1",)"
           R"("sapProfile":{"href":"/sap/p","profileID":"p"},"serverName":"srv",)"
           R"("softwareLicenses":{"radoXQT":false,"radoVZD":true,"radoJRW":false,"radoFYN":true,"radoFYNUsers":3},)"
           R"("srcs":[[{"src":"Q7001","timestamp":"t"}],[],null],"status":"ACTIVE","storageType":"brisk",)"
           R"("sysType":"t707","updatedDate":"2021-06-07T08:09:10.000Z","volumeIDs":["v1","v2"]})",
           "=", ""},
          {R"({"diskSize":1,"imageID":"i","memory":1,"networkIDs":[],"osType":"o","procType":"Shared","processors":1,)"
           R"("qvmInstanceID":"q","serverName":"s","status":"x","storageType":"t","volumeIDs":[],)"
           R"("sapProfile":{"href":"h"},"pinPolicy":""})",
           R"({"addresses":null,"creationDate":"0001-01-01T00:00:00.000Z","diskSize":1,"imageID":"i","memory":1,)"
           R"("networkIDs":[],"networks":null,"osType":"o","procType":"Shared","processors":1,"qvmInstanceID":"q",)"
           R"("sapProfile":{"href":"h","profileID":null},"serverName":"s","srcs":null,"status":"x","storageType":"t",)"
           R"("updatedDate":"0001-01-01T00:00:00.000Z","volumeIDs":[]})",
           List({OneOf("procType", "dedicated shared capped"), List({Req("profileID")})})},
      });
  // The short form's empty object writes href and has no networkIDs, storageType or volumeIDs. Its
  // failure list names ten members, href among them. The second case sets every written member and
  // round trips.
  RunCases<QVMInstanceReference>(
      "QVMInstanceReference",
      {
          {"{}",
           R"({"addresses":null,"creationDate":"0001-01-01T00:00:00.000Z","diskSize":null,"href":null,"imageID":null,)"
           R"("memory":null,"networks":null,"osType":null,"procType":null,"processors":null,"qvmInstanceID":null,)"
           R"("serverName":null,"srcs":null,"status":null,"updatedDate":"0001-01-01T00:00:00.000Z"})",
           Reqs({"diskSize", "href", "imageID", "memory", "osType", "procType", "processors", "qvmInstanceID",
                 "serverName", "status"})},
          {R"({"addresses":[],"creationDate":"2020-01-02T03:04:05.000Z","diskSize":20,"fault":{"code":1,)"
           R"("created":"0001-01-01T00:00:00.000Z"},"health":{"status":"OK"},"href":"/q","imageID":"i","maxmem":8,)"
           R"("maxproc":2,"memory":4,"minmem":2,"minproc":1,"networks":[],"operatingSystem":"os","osType":"rado",)"
           R"("pinPolicy":"soft","procType":"capped","processors":1,"progress":1,"qvmInstanceID":"q",)"
           R"("sapProfile":{"href":"h","profileID":"p"},"serverName":"s","softwareLicenses":{},)"
           R"("srcs":[],"status":"BUILD","sysType":"t404","updatedDate":"2020-01-02T03:04:05.000Z"})",
           "=", ""},
      });
  // The kAlways created date is written with its year-one default even though the input left it
  // out.
  RunCases<QVMInstanceFault>("QVMInstanceFault",
                        {{R"({"code":7})", R"({"code":7,"created":"0001-01-01T00:00:00.000Z"})", ""}});
  // A null list fails as required, while an empty list passes. In the last case the null element
  // passes and the next one, missing nine required members, adds one nested list.
  RunCases<QVMInstances>("QVMInstances", {
                                        {R"({"qvmInstances":null})", "=", Reqs({"qvmInstances"})},
                                        {R"({"qvmInstances":[]})", "=", ""},
                                        {R"({"qvmInstances":[null,{"diskSize":1}]})",
                                         R"({"qvmInstances":[null,{"addresses":null,"creationDate":"0001-01-01T00:00:00.000Z",)"
                                         R"("diskSize":1,"href":null,"imageID":null,"memory":null,"networks":null,)"
                                         R"("osType":null,"procType":null,"processors":null,"qvmInstanceID":null,)"
                                         R"("serverName":null,"srcs":null,"status":null,)"
                                         R"("updatedDate":"0001-01-01T00:00:00.000Z"}]})",
                                         List({Reqs({"href", "imageID", "memory", "osType", "procType", "processors",
                                                     "qvmInstanceID", "serverName", "status"})})},
                                    });
  // Network elements have no required members, so [{}] reads and writes back unchanged. A missing
  // list is written as null and reported.
  RunCases<QVMInstanceNetworks>("QVMInstanceNetworks",
                           {{"{}", R"({"networks":null})", Reqs({"networks"})}, {R"({"networks":[{}]})", "=", ""}});
  // An empty string counts as present for a required member. Only a missing key fails.
  RunCases<QVMInstanceConsole>("QVMInstanceConsole", {{"{}", R"({"consoleURL":null})", Reqs({"consoleURL"})},
                                                 {R"({"consoleURL":""})", "=", ""}});
  // The SRC timestamp is kept as text, so a value that is not a date reads, writes back and
  // validates.
  RunCases<SRC>("SRC", {{R"({"src":"a","timestamp":"not a date"})", "=", ""}});
  // Health members are plain text, written back as read with no checks.
  RunCases<QVMInstanceHealth>("QVMInstanceHealth", {{R"({"lastUpdate":"x","reason":"r","status":"s"})", "=", ""}});
}

// Covers the create, multiple-create, update and update-answer records for virtual servers.
TEST(InstanceRequestRecords, Table) {
  // The five members a create request must have to pass validation, shared by the failure cases
  // below.
  const std::string base = R"("imageID":"i","memory":2,"procType":"shared","processors":1,"serverName":"s")";
  // In the third case, networks report only the element missing networkID, not the empty one after
  // it. Then come the uppercase pinPolicy and the empty but present replicantAffinityPolicy.
  // replicants 0 is dropped from the output.
  RunCases<QVMInstanceCreate>(
      "QVMInstanceCreate",
      {
          {"{}",
           R"({"imageID":null,"memory":null,"networkIDs":null,"networks":null,"procType":null,"processors":null,)"
           R"("serverName":null,"volumeIDs":null})",
           Reqs({"imageID", "memory", "procType", "processors", "serverName"})},
          {R"({"imageID":"i","keyPairName":"k","memory":2,"migratable":false,"networkIDs":["n"],)"
           R"("networks":[{"ipAddress":"10.0.0.9","networkID":"n"},null],"pinPolicy":"hard","procType":"dedicated",)"
           R"("processors":1.25,"replicantAffinityPolicy":"anti-affinity","replicantNamingScheme":"suffix",)"
           R"("replicants":2,"serverName":"s","softwareLicenses":{"radoFYN":false},"storageType":"ample",)"
           R"("sysType":"t707","userData":"ZWNobw==","volumeIDs":["v"]})",
           "=", ""},
          {"{" + base + R"(,"pinPolicy":"HARD","replicants":0,"replicantAffinityPolicy":"",)"
                        R"("networks":[{"networkID":"a"},{"ipAddress":"x"},{}]})",
           R"({"imageID":"i","memory":2,"networkIDs":null,"networks":[{"networkID":"a"},{"ipAddress":"x","networkID":null},)"
           R"({"networkID":null}],"pinPolicy":"HARD","procType":"shared","processors":1,"replicantAffinityPolicy":"",)"
           R"("serverName":"s","volumeIDs":null})",
           List({List({Req("networkID")}), OneOf("pinPolicy", "none soft hard"),
                 OneOf("replicantAffinityPolicy", "affinity anti-affinity none")})},
          {"{" + base + R"(,"replicantNamingScheme":"middle"})",
           R"({"imageID":"i","memory":2,"networkIDs":null,"networks":null,"procType":"shared","processors":1,)"
           R"("replicantNamingScheme":"middle","serverName":"s","volumeIDs":null})",
           List({OneOf("replicantNamingScheme", "prefix suffix")})},
      });
  // A zero count is left out, so {"count":0} reads back as {}. Both enum members fail together,
  // affinityPolicy first by field order.
  RunCases<QVMInstanceMultiCreate>("QVMInstanceMultiCreate",
                              {
                                  {R"({"affinityPolicy":"none","count":3,"numerical":"prefix"})", "=", ""},
                                  {R"({"count":0})", "{}", ""},
                                  {R"({"affinityPolicy":"spread","numerical":"middle"})", "=",
                                   List({OneOf("affinityPolicy", "affinity anti-affinity none"),
                                         OneOf("numerical", "prefix suffix")})},
                              });
  // Nothing is required, so {} is valid. Zero memory and null migratable are dropped. An empty
  // procType is dropped without an enum failure, while "Dedicated" is written and fails.
  RunCases<QVMInstanceUpdate>(
      "QVMInstanceUpdate",
      {
          {"{}", "=", ""},
          {R"({"memory":4,"migratable":false,"pinPolicy":"none","procType":"capped","processors":2,)"
           R"("sapProfileID":"p","serverName":"s","softwareLicenses":{"radoXQT":true}})",
           "=", ""},
          {R"({"procType":"Dedicated","memory":0,"migratable":null})", R"({"procType":"Dedicated"})",
           List({OneOf("procType", "dedicated shared capped")})},
          {R"({"procType":""})", "{}", ""},
      });
  // Only pinPolicy fails here. The unset members are left out rather than written as null.
  RunCases<QVMInstanceUpdateResponse>(
      "QVMInstanceUpdateResponse",
      {
          {R"({"memory":4,"pinPolicy":"soft","procType":"shared","processors":1,"serverName":"s","statusUrl":"/u"})", "=",
           ""},
          {R"({"pinPolicy":"medium"})", "=", List({OneOf("pinPolicy", "none soft hard")})},
      });
}

// Covers the action, capture, clone, network and volume change requests, and the operation record
// with its nested Operations.
TEST(InstanceActionRecords, Table) {
  // An unset action writes as null and fails. "reboot" is not one of the six exact values, while
  // "soft-reboot" is.
  RunCases<QVMInstanceAction>("QVMInstanceAction",
                         {
                             {"{}", R"({"action":null})", Reqs({"action"})},
                             {R"({"action":"reboot"})", "=",
                              List({OneOf("action", "start stop immediate-shutdown hard-reboot soft-reboot reset-state")})},
                             {R"({"action":"soft-reboot"})", "=", ""},
                         });
  // captureVolumeIDs is always written, as null when absent and [] when empty, and is never
  // required. The cloud storage keys are optional even with the cloud-storage destination.
  RunCases<QVMInstanceCapture>(
      "QVMInstanceCapture",
      {
          {"{}", R"({"captureDestination":null,"captureName":null,"captureVolumeIDs":null})",
           Reqs({"captureDestination", "captureName"})},
          {R"({"captureDestination":"both","captureName":"c","captureVolumeIDs":["v"],"cloudStorageAccessKey":"a",)"
           R"("cloudStorageImagePath":"b/p","cloudStorageRegion":"r","cloudStorageSecretKey":"s"})",
           "=", ""},
          {R"({"captureDestination":"cloud-storage","captureName":"c"})",
           R"({"captureDestination":"cloud-storage","captureName":"c","captureVolumeIDs":null})", ""},
          {R"({"captureDestination":"disk","captureName":"c","captureVolumeIDs":[]})", "=",
           List({OneOf("captureDestination", "image-catalog cloud-storage both")})},
      });
  // Explicit zeros in the optional memory and processors are written back. In the last case an
  // empty optional procType is written and fails, after the missing networks.
  RunCases<QVMInstanceClone>(
      "QVMInstanceClone",
      {
          {R"({"keyPairName":"k","memory":0,"name":"n","networks":[{"networkID":"x"}],"procType":"capped",)"
           R"("processors":0,"softwareLicenses":{"radoFYNUsers":2},"volumeIDs":[]})",
           "=", ""},
          {R"({"name":"n","networks":[]})", R"({"name":"n","networks":[],"volumeIDs":null})", ""},
          {R"({"name":"n","procType":""})", R"({"name":"n","networks":null,"procType":"","volumeIDs":null})",
           List({Req("networks"), OneOf("procType", "dedicated shared capped")})},
      });
  // An empty networkID counts as present. A missing one is written as null and reported.
  RunCases<QVMInstanceAddNetwork>("QVMInstanceAddNetwork",
                             {{R"({"networkID":""})", "=", ""},
                              {R"({"ipAddress":"1.2.3.4"})", R"({"ipAddress":"1.2.3.4","networkID":null})",
                               Reqs({"networkID"})}});
  // An empty MAC address is left out, so the first case writes {}.
  RunCases<QVMInstanceRemoveNetwork>("QVMInstanceRemoveNetwork",
                                {{R"({"macAddress":""})", "{}", ""}, {R"({"macAddress":"m"})", "=", ""}});
  // An explicit false is written back. A missing value writes as null and fails as required.
  RunCases<QVMInstanceVolumeUpdate>("QVMInstanceVolumeUpdate", {{R"({"deleteOnTermination":false})", "=", ""},
                                                           {"{}", R"({"deleteOnTermination":null})",
                                                            Reqs({"deleteOnTermination"})}});
  // In the second case the nested operation's bootMode and task failures form their own list,
  // ahead of the operationType failure. The last case writes a missing operation as null and
  // reports it.
  RunCases<QVMInstanceOperation>(
      "QVMInstanceOperation",
      {
          {R"({"operation":{"bootMode":"a","operatingMode":"manual","task":"rotatelogs"},"operationType":"job"})", "=", ""},
          {R"({"operation":{"bootMode":"e","task":"reboot"},"operationType":"reset"})", "=",
           List({List({OneOf("bootMode", "a b c d"),
                       OneOf("task", "drain warmup rekey rotatelogs selftest flushcache")}),
                 OneOf("operationType", "job boot")})},
          {R"({"operationType":"boot"})", R"({"operation":null,"operationType":"boot"})", Reqs({"operation"})},
      });
  // An empty Operations record is valid and writes back as {}. "auto" is not an allowed
  // operatingMode.
  RunCases<Operations>("Operations", {{"{}", "=", ""}, {R"({"operatingMode":"auto"})", "=",
                                                   List({OneOf("operatingMode", "normal manual")})}});
}

// Covers the SAP create request with its nested instances settings, and the SAP profile records.
TEST(SAPRecords, Table) {
  // In the third case the nested instances list fails on its own, before the top-level pinPolicy.
  // A volumeIDs written as null reads back as null.
  RunCases<SAPCreate>(
      "SAPCreate",
      {
          {"{}", R"({"imageID":null,"name":null,"networks":null,"profileID":null,"volumeIDs":null})",
           Reqs({"imageID", "name", "networks", "profileID"})},
          {R"({"imageID":"i","instances":{"affinityPolicy":"affinity","count":2,"numerical":"suffix"},"name":"n",)"
           R"("networks":[{"networkID":"x"}],"pinPolicy":"soft","profileID":"p","sshKeyName":"k","userData":"u",)"
           R"("volumeIDs":["v"]})",
           "=", ""},
          {R"({"imageID":"i","instances":{"affinityPolicy":"spread"},"name":"n","networks":[],"pinPolicy":"medium",)"
           R"("profileID":"p","volumeIDs":null})",
           "=", List({List({OneOf("affinityPolicy", "affinity anti-affinity none")}), OneOf("pinPolicy", "none soft hard")})},
      });
  // certified false and cores and memory 0 are written back. type is matched exactly, so "Memory"
  // fails.
  RunCases<SAPProfile>("SAPProfile",
                  {
                      {R"({"certified":false,"cores":0,"memory":0,"profileID":"p","type":"balanced"})", "=", ""},
                      {R"({"certified":true,"cores":4,"memory":32,"profileID":"p","type":"Memory"})", "=",
                       List({OneOf("type", "balanced compute memory")})},
                  });
  // Both members of a profile reference are required and written as null when missing.
  RunCases<SAPProfileReference>("SAPProfileReference",
                           {{"{}", R"({"href":null,"profileID":null})", Reqs({"href", "profileID"})}});
  // Of the two incomplete profiles only the first is reported. Its four missing names form one
  // nested list, while the one with only memory is written but not told.
  RunCases<SAPProfiles>("SAPProfiles", {{R"({"profiles":null})", "=", Reqs({"profiles"})},
                                   {R"({"profiles":[{"certified":true,"cores":1,"memory":2,"profileID":"a",)"
                                    R"("type":"compute"},{"cores":1},{"memory":1}]})",
                                    R"({"profiles":[{"certified":true,"cores":1,"memory":2,"profileID":"a",)"
                                    R"("type":"compute"},{"certified":null,"cores":1,"memory":null,"profileID":null,)"
                                    R"("type":null},{"certified":null,"cores":null,"memory":1,"profileID":null,)"
                                    R"("type":null}]})",
                                    List({Reqs({"certified", "memory", "profileID", "type"})})}});
  // cores takes only whole numbers, so 2.5 makes the whole read fail rather than giving a
  // validation error.
  SAPProfile p;
  EXPECT_FALSE(ReadJSON(R"({"cores":2.5})", p));
}

// Covers event records, with free-form metadata, date-times and the 64-bit timestamp, and the
// reads that must fail.
TEST(EventRecords, Table) {
  // A nested user shared by the event text below.
  const std::string user = R"("user":{"email":"u@example.com","name":"U","userID":"u1"})";
  // A valid event whose time keeps its +02:00 offset and milliseconds, and whose metadata keeps
  // 1.50 as read.
  const std::string event = R"({"action":"create","eventID":"e1","level":"warning","message":"m",)"
                            R"("metadata":{"a":[1.50,{"c":null,"d":"x"}],"b":true},"resource":"r",)"
                            R"("time":"2020-01-02T03:04:05.120+02:00","timestamp":1577927045,)" + user + "}";
  // The fourth case shows that a negative timestamp is accepted. In the fifth the level is
  // missing, and the largest 64-bit value, 9223372036854775807, reads and writes back unchanged.
  RunCases<Event>(
      "Event",
      {
          {event, "=", ""},
          // Free-form members in byte order; a date-time in its write form.
          {R"({"action":"","eventID":"","level":"notice","message":"","metadata":{"b":1,"a":{"z":0,"y":0}},)"
           R"("resource":"","time":"2020-01-02T03:04:05Z","timestamp":0})",
           R"({"action":"","eventID":"","level":"notice","message":"","metadata":{"a":{"y":0,"z":0},"b":1},)"
           R"("resource":"","time":"2020-01-02T03:04:05.000Z","timestamp":0})",
           ""},
          {"{}",
           R"({"action":null,"eventID":null,"level":null,"message":null,"resource":null,"time":null,"timestamp":null})",
           Reqs({"action", "eventID", "level", "message", "resource", "time", "timestamp"})},
          // A null metadata is left out; an empty user fails on its own.
          {R"({"action":"a","eventID":"e","level":"ERROR","message":"m","metadata":null,"resource":"r",)"
           R"("time":"2020-01-02T03:04:05.000Z","timestamp":-1,"user":{}})",
           R"({"action":"a","eventID":"e","level":"ERROR","message":"m","resource":"r",)"
           R"("time":"2020-01-02T03:04:05.000Z","timestamp":-1,"user":{"userID":null}})",
           List({OneOf("level", "notice info warning error"), List({Req("userID")})})},
          {R"({"action":"a","eventID":"e","message":"m","resource":"r","time":"2020-01-02T03:04:05.000Z",)"
           R"("timestamp":9223372036854775807})",
           R"({"action":"a","eventID":"e","level":null,"message":"m","resource":"r","time":"2020-01-02T03:04:05.000Z",)"
           R"("timestamp":9223372036854775807})",
           Reqs({"level"})},
      });
  // An empty userID counts as present. A missing one is written as null.
  RunCases<EventUser>("EventUser", {{"{}", R"({"userID":null})", Reqs({"userID"})}, {R"({"userID":""})", "=", ""}});
  // In the last case the null entry and the valid event pass, so the "fatal" level is what is
  // told. The trailing {} is still written out with nulls.
  RunCases<Events>("Events", {
                                 {"{}", R"({"events":null})", Reqs({"events"})},
                                 {R"({"events":[]})", "=", ""},
                                 // Only the first failing event is reported.
                                 {R"({"events":[null,)" + event + "," + R"({"action":"a","eventID":"e","level":"fatal",)"
                                  R"("message":"m","resource":"r","time":"2020-01-02T03:04:05.000Z","timestamp":1},{}]})",
                                  R"({"events":[null,)" + event + "," + R"({"action":"a","eventID":"e","level":"fatal",)"
                                  R"("message":"m","resource":"r","time":"2020-01-02T03:04:05.000Z","timestamp":1},)"
                                  R"({"action":null,"eventID":null,"level":null,"message":null,"resource":null,)"
                                  R"("time":null,"timestamp":null}]})",
                                  List({List({OneOf("level", "notice info warning error")})})},
                             });
  // The timestamp takes only integer literals of the 64-bit range; the time
  // only the date-time forms.
  for (const char* bad : {R"({"timestamp":1.5e9})", R"({"timestamp":1e9})", R"({"timestamp":1577927045.0})",
                          R"({"timestamp":"1577927045"})", R"({"timestamp":9223372036854775808})",
                          R"({"time":"2020-01-02"})", R"({"user":"u1"})"}) {
    // A fresh record for each bad input, with a member set beforehand that the input does not
    // mention.
    Event e;
    e.Action = "kept";
    // A failed read must leave that member as it was. 9223372036854775808 is 2^63, one past the
    // largest 64-bit value, and it fails like the fractional and exponent forms.
    EXPECT_FALSE(ReadJSON(bad, e)) << bad;
    EXPECT_EQ(e.Action, "kept") << bad;
  }
}

// Covers cloud instance records, their usage limits and the update request.
TEST(CloudInstanceRecords, Table) {
  // One limits object with all eleven members set, used for both limits and usage.
  const std::string limits =
      R"({"instanceMemory":1,"instanceProcUnits":2,"instances":3,"memory":4,"peeringBandwidth":5,"peeringNetworks":6,)"
      R"("procUnits":7,"processors":8,"storage":9,"storageSSD":10,"storageStandard":11})";
  // In the second case limits and usage each lack instances, so the same one-name list appears
  // twice, once for each nested record. capabilities is written as null without failing.
  RunCases<CloudInstance>(
      "CloudInstance",
      {
          {R"({"capabilities":["sap"],"cloudInstanceID":"c","enabled":true,"initialized":false,"limits":)" + limits +
               R"(,"name":"n","openstackID":"o","qvmInstances":[],"region":"r","tenantID":"t","usage":)" + limits + "}",
           "=", ""},
          {R"({"cloudInstanceID":"c","enabled":true,"initialized":true,"limits":{"memory":1,"procUnits":1,)"
           R"("processors":1,"storage":1},"name":"n","openstackID":"o","qvmInstances":[],"region":"r","tenantID":"t",)"
           R"("usage":{"memory":1,"procUnits":1,"processors":1,"storage":1}})",
           R"({"capabilities":null,"cloudInstanceID":"c","enabled":true,"initialized":true,"limits":{"instances":null,)"
           R"("memory":1,"procUnits":1,"processors":1,"storage":1},"name":"n","openstackID":"o","qvmInstances":[],)"
           R"("region":"r","tenantID":"t","usage":{"instances":null,"memory":1,"procUnits":1,"processors":1,"storage":1}})",
           List({Reqs({"instances"}), Reqs({"instances"})})},
          {"{}",
           R"({"capabilities":null,"cloudInstanceID":null,"enabled":null,"initialized":null,"limits":null,"name":null,)"
           R"("openstackID":null,"qvmInstances":null,"region":null,"tenantID":null,"usage":null})",
           Reqs({"cloudInstanceID", "enabled", "initialized", "limits", "name", "openstackID", "qvmInstances", "region",
                 "tenantID", "usage"})},
      });
  // The reference writes its required members as null from an empty object and reports seven
  // names. capabilities is written but not required.
  RunCases<CloudInstanceReference>(
      "CloudInstanceReference",
      {
          {R"({"capabilities":[],"cloudInstanceID":"c","enabled":false,"href":"/c","initialized":true,"limits":)" + limits +
               R"(,"name":"n","region":"r"})",
           "=", ""},
          {"{}",
           R"({"capabilities":null,"cloudInstanceID":null,"enabled":null,"href":null,"initialized":null,"limits":null,)"
           R"("name":null,"region":null})",
           Reqs({"cloudInstanceID", "enabled", "href", "initialized", "limits", "name", "region"})},
      });
  // Every member is optional, and an explicit processors 0 is written back.
  RunCases<CloudInstanceUpdate>("CloudInstanceUpdate",
                           {{"{}", "=", ""},
                            {R"({"processors":0})", "=", ""},
                            {R"({"instances":1,"memory":2,"procUnits":0.25,"processors":4,"storage":500})", "=", ""}});
  // Zeros are written back in the limits record, and storageSSD takes a fraction.
  RunCases<CloudInstanceUsageLimits>("CloudInstanceUsageLimits", {{R"({"instances":0,"memory":0,"procUnits":0,)"
                                                               R"("processors":0,"storage":0,"storageSSD":1.5})",
                                                               "=", ""}});
  // Zeros count as present for the three required members.
  RunCases<MinMaxDefault>("MinMaxDefault", {{R"({"default":0,"max":0,"min":0})", "=", ""},
                                       {"{}", R"({"default":null,"max":null,"min":null})", Reqs({"default", "max", "min"})}});
  // peeringBandwidth takes only whole numbers, so 1.5 fails the read.
  CloudInstanceUsageLimits l;
  EXPECT_FALSE(ReadJSON(R"({"peeringBandwidth":1.5})", l));
}

// Covers host records: OpenStack entries, host resources, the servers on a host and their owners.
TEST(HostRecords, Table) {
  // Owner keys in written order, which puts glintbaseIDs after name rather than in alphabetical
  // order.
  const std::string owner =
      R"({"countryCode":"DE","currencyCode":"EUR","email":"a@b","iamID":"i","isKvoer":false,"name":"n",)"
      R"("glintbaseIDs":["g"],"userID":"u"})";
  // A server on a host, with the owner above nested in it.
  const std::string server = R"({"cloudInstanceID":"c","owner":)" + owner +
                             R"(,"qvmInstanceID":"q","qvmName":"v","state":"ACTIVE","tenantID":"t"})";
  // A host whose memory counts are all zero, which still round trips.
  const std::string host = R"({"cores":{"free":1,"total":2,"used":1},"hostname":"h","ipAddress":"10.0.0.1",)"
                           R"("memory":{"free":0,"total":0,"used":0},"qvmInstances":[)" +
                           server + "]}";
  // A null entry passes. An entry with only id reports its four missing names in one nested list.
  RunCases<OpenStacks>("OpenStacks", {{R"({"openStacks":[{"id":"o","ipAddress":"198.51.100.7","name":"n","nextVLANID":7,)"
                                  R"("region":"r"},null]})",
                                  "=", ""},
                                 {R"({"openStacks":[{"id":"o"}]})",
                                  R"({"openStacks":[{"id":"o","ipAddress":null,"name":null,"nextVLANID":null,"region":null}]})",
                                  List({Reqs({"ipAddress", "name", "nextVLANID", "region"})})}});
  // The create request round trips with all three members set.
  RunCases<OpenStackCreate>("OpenStackCreate", {{R"({"ipAddress":"198.51.100.7","name":"n","region":"r"})", "=", ""}});
  // Both hosts and region are required and written as null when missing.
  RunCases<OpenStackInfo>("OpenStackInfo", {{R"({"hosts":[)" + host + R"(],"region":"r"})", "=", ""},
                                       {"{}", R"({"hosts":null,"region":null})", Reqs({"hosts", "region"})}});
  // The second server has no owner: it is written as null, and its list names only owner.
  RunCases<HostInfo>("HostInfo",
                {
                    {host, "=", ""},
                    {R"({"cores":{"free":1,"total":2,"used":1},"hostname":"h","ipAddress":"i",)"
                     R"("memory":{"free":1,"total":2,"used":1},"qvmInstances":[)" +
                         server + R"(,{"cloudInstanceID":"c","qvmInstanceID":"q","qvmName":"v","state":"s","tenantID":"t"}]})",
                     R"({"cores":{"free":1,"total":2,"used":1},"hostname":"h","ipAddress":"i",)"
                     R"("memory":{"free":1,"total":2,"used":1},"qvmInstances":[)" +
                         server +
                         R"(,{"cloudInstanceID":"c","owner":null,"qvmInstanceID":"q","qvmName":"v","state":"s","tenantID":"t"}]})",
                     List({Reqs({"owner"})})},
                });
  // The second case gives the keys out of order, and they are written back in the record's own
  // order.
  RunCases<OwnerInfo>("OwnerInfo",
                 {
                     {owner, "=", ""},
                     {R"({"userID":"u","glintbaseIDs":[],"name":"n","isKvoer":true,"iamID":"i","email":"e",)"
                      R"("currencyCode":"c","countryCode":"d"})",
                      R"({"countryCode":"d","currencyCode":"c","email":"e","iamID":"i","isKvoer":true,"name":"n",)"
                      R"("glintbaseIDs":[],"userID":"u"})",
                      ""},
                     {"{}",
                      R"({"countryCode":null,"currencyCode":null,"email":null,"iamID":null,"isKvoer":null,"name":null,)"
                      R"("glintbaseIDs":null,"userID":null})",
                      Reqs({"countryCode", "currencyCode", "email", "iamID", "isKvoer", "name", "glintbaseIDs", "userID"})},
                 });
  // A zero memory is left out, while the unset hostsResources list is written as null.
  RunCases<HardwarePlatform>("HardwarePlatform",
                        {
                            {R"({"description":"d","hostsResources":[{"cores":1,"id":2,"memory":3},null],"memory":4,)"
                             R"("processorMemoryRatio":0.5,"processors":8,"sharedProcessorStep":0.05,"type":"t707"})",
                             "=", ""},
                            {R"({"memory":0})", R"({"hostsResources":null})", ""},
                        });
  // Host resource memory takes only whole numbers, so 1.5 fails the read.
  HostResources r;
  EXPECT_FALSE(ReadJSON(R"({"memory":1.5})", r));
}

// Covers the image import, export and description records.
TEST(ImageRecords, Table) {
  // In the third case an empty osType is left out and not checked. In the fourth, "windows" and
  // the uppercase "URL" both fail, osType first by field order.
  RunCases<CreateImage>(
      "CreateImage",
      {
          {R"({"imageID":"cat-1","source":"root-project"})", "=", ""},
          {R"({"accessKey":"a","bucketName":"b","diskType":"d","imageFilename":"f","imageID":"i","imageName":"n",)"
           R"("imagePath":"p","osType":"sles","region":"r","secretKey":"s","source":"url"})",
           "=", ""},
          {R"({"osType":"","imageName":"n"})", R"({"imageName":"n","source":null})", Reqs({"source"})},
          {R"({"osType":"windows","source":"URL"})", "=",
           List({OneOf("osType", "vyr rado redhat sles"), OneOf("source", "root-project url")})},
      });
  // Empty keys count as present. An empty region is left out.
  RunCases<ExportImage>("ExportImage", {{R"({"accessKey":"","bucketName":""})", "=", ""},
                                        {R"({"accessKey":"a","bucketName":"b","region":"r","secretKey":"s"})", "=", ""},
                                        {R"({"region":""})", R"({"accessKey":null,"bucketName":null})",
                                         Reqs({"accessKey", "bucketName"})}});
  // The empty object reports six missing names, even though servers and volumes are written as
  // null as well.
  RunCases<Image>(
      "Image",
      {
          {"{}",
           R"({"creationDate":null,"imageID":null,"lastUpdateDate":null,"name":null,"servers":null,"size":null,)"
           R"("storageType":null,"volumes":null})",
           Reqs({"creationDate", "imageID", "lastUpdateDate", "name", "size", "storageType"})},
          {R"({"creationDate":"2020-01-02T03:04:05.000Z","description":"d","imageID":"i",)"
           R"("lastUpdateDate":"2020-01-02T03:04:05.120+02:00","name":"n","servers":["s1"],"size":1536,)"
           R"("specifications":{"architecture":"x","containerFormat":"bare","diskFormat":"raw","endianness":"big",)"
           R"("hypervisorType":"zelt","imageType":"stock","operatingSystem":"rado"},"state":"active",)"
           R"("storageType":"brisk","taskref":{"href":"/t","taskID":"t"},)"
           R"("volumes":[{"bootable":true,"name":"v","size":20},null]})",
           "=", ""},
          // The date-times read from the empty text are the Unix epoch; only the
          // first failing volume is told.
          {R"({"creationDate":"","imageID":"i","lastUpdateDate":"","name":"n","servers":[],"size":0,)"
           R"("specifications":{},"storageType":"","taskref":{"href":"/t"},)"
           R"("volumes":[{"bootable":false,"name":"a","size":1},{"name":"b","size":1},{"size":1}]})",
           R"({"creationDate":"1970-01-01T00:00:00.000Z","imageID":"i","lastUpdateDate":"1970-01-01T00:00:00.000Z",)"
           R"("name":"n","servers":[],"size":0,"specifications":{},"storageType":"","taskref":{"href":"/t",)"
           R"("taskID":null},"volumes":[{"bootable":false,"name":"a","size":1},{"bootable":null,"name":"b",)"
           R"("size":1},{"bootable":null,"name":null,"size":1}]})",
           List({Reqs({"taskID"}), Reqs({"bootable"})})},
      });
  // The second image reports seven missing names in one nested list, while its specifications {}
  // passes.
  RunCases<Images>("Images", {{R"({"images":[]})", "=", ""},
                              {"{}", R"({"images":null})", Reqs({"images"})},
                              {R"({"images":[null,{"imageID":"i","specifications":{}}]})",
                               R"({"images":[null,{"creationDate":null,"description":null,"href":null,"imageID":"i",)"
                               R"("lastUpdateDate":null,"name":null,"specifications":{},"state":null,)"
                               R"("storageType":null}]})",
                               List({Reqs({"creationDate", "description", "href", "lastUpdateDate", "name", "state",
                                           "storageType"})})}});
  // specifications is required in the short form and written as null when missing.
  RunCases<ImageReference>(
      "ImageReference",
      {{R"({"creationDate":"2020-01-02T03:04:05.000Z","description":"","href":"/i","imageID":"i",)"
        R"("lastUpdateDate":"2020-01-02T03:04:05.000Z","name":"n","specifications":{},"state":"s","storageType":"t"})",
        "=", ""},
       {R"({"creationDate":"2020-01-02T03:04:05.000Z","description":"","href":"/i","imageID":"i",)"
        R"("lastUpdateDate":"2020-01-02T03:04:05.000Z","name":"n","state":"s","storageType":"t"})",
        R"({"creationDate":"2020-01-02T03:04:05.000Z","description":"","href":"/i","imageID":"i",)"
        R"("lastUpdateDate":"2020-01-02T03:04:05.000Z","name":"n","specifications":null,"state":"s","storageType":"t"})",
        Reqs({"specifications"})}});
}

// Covers snapshots, software licenses, SSH keys, storage types and system pools.
TEST(SnapshotKeyStorageAndPoolRecords, Table) {
  // Unset dates are written with the year-one default and are not reported. name, qvmInstanceID
  // and snapshotID fail.
  RunCases<Snapshot>("Snapshot",
                {
                    {"{}",
                     R"({"creationDate":"0001-01-01T00:00:00.000Z","lastUpdateDate":"0001-01-01T00:00:00.000Z",)"
                     R"("name":null,"qvmInstanceID":null,"snapshotID":null,"volumeSnapshots":null})",
                     Reqs({"name", "qvmInstanceID", "snapshotID"})},
                    {R"({"action":"snapshot","creationDate":"2020-01-02T03:04:05.000Z","description":"d",)"
                     R"("lastUpdateDate":"2020-01-02T03:04:06.000Z","name":"n","percentComplete":50,"qvmInstanceID":"q",)"
                     R"("snapshotID":"s","status":"available","volumeSnapshots":{"a":"1","b":"2"}})",
                     "=", ""},
                });
  // volumeIDs is written as null when missing, but only name is required.
  RunCases<SnapshotCreate>("SnapshotCreate", {{R"({"description":"d","name":"n","volumeIDs":["v"]})", "=", ""},
                                         {"{}", R"({"name":null,"volumeIDs":null})", Reqs({"name"})}});
  // The create answer round trips its one member.
  RunCases<SnapshotCreateResponse>("SnapshotCreateResponse", {{R"({"snapshotID":"s"})", "=", ""}});
  // An explicit false is written, and {} stays {}.
  RunCases<SnapshotRestore>("SnapshotRestore", {{R"({"force":false})", "=", ""}, {"{}", "=", ""}});
  // Empty strings are left out, so both members vanish.
  RunCases<SnapshotUpdate>("SnapshotUpdate", {{R"({"description":"","name":""})", "{}", ""},
                                         {R"({"description":"d","name":"n"})", "=", ""}});
  // An empty list passes, while a missing one is written as null and fails.
  RunCases<Snapshots>("Snapshots", {{R"({"snapshots":[]})", "=", ""},
                               {"{}", R"({"snapshots":null})", Reqs({"snapshots"})}});
  // Keys come back in the record's own order whatever order they were read in. A zero user count
  // is left out.
  RunCases<SoftwareLicenses>("SoftwareLicenses",
                        {{R"({"radoFYNUsers":5,"radoFYN":true,"radoJRW":false,"radoVZD":true,"radoXQT":false})",
                          R"({"radoXQT":false,"radoVZD":true,"radoJRW":false,"radoFYN":true,"radoFYNUsers":5})", ""},
                         {R"({"radoFYNUsers":0})", "{}", ""}});
  // The creation date round trips. name and sshKey are required.
  RunCases<SSHKey>("SSHKey", {{R"({"creationDate":"2020-01-02T03:04:05.000Z","name":"k","sshKey":"ssh-rsa AAAA"})", "=", ""},
                         {"{}", R"({"name":null,"sshKey":null})", Reqs({"name", "sshKey"})}});
  RunCases<SSHKeys>("SSHKeys", {{R"({"sshKeys":[{"name":"a","sshKey":"b"}]})", "=", ""}});
  // default false is left out, and state is matched exactly, so "Active" fails. An empty object is
  // valid.
  RunCases<StorageType>("StorageType", {{R"({"default":true,"description":"d","state":"active","type":"brisk"})", "=", ""},
                                   {R"({"default":false,"state":"Active"})", R"({"state":"Active"})",
                                    List({OneOf("state", "active inactive")})},
                                   {"{}", "=", ""}});
  // id 0 is left out, and cores takes a fraction such as 1.5.
  RunCases<System>("System", {{R"({"cores":1.5,"id":3,"memory":16})", "=", ""},
                         {R"({"id":0})", R"({"cores":null,"memory":null})", Reqs({"cores", "memory"})}});
  // In the second case capacity and sharedCoreRatio each give a nested list, in field order. The
  // unset systems list is written as null.
  RunCases<SystemPool>("SystemPool",
                  {
                      {R"({"capacity":{"cores":1,"id":1,"memory":2},"coreMemoryRatio":0.5,"maxAvailable":{"cores":1,)"
                       R"("memory":2},"maxCoresAvailable":{"cores":1,"memory":2},"maxMemoryAvailable":{"cores":1,)"
                       R"("memory":2},"sharedCoreRatio":{"default":1,"max":2,"min":0.5},"systems":[{"cores":1,)"
                       R"("memory":2}],"type":"t707"})",
                       "=", ""},
                      {R"({"capacity":{"memory":2},"sharedCoreRatio":{}})",
                       R"({"capacity":{"cores":null,"memory":2},"sharedCoreRatio":{"default":null,"max":null,)"
                       R"("min":null},"systems":null})",
                       List({Reqs({"cores"}), Reqs({"default", "max", "min"})})},
                  });
}

// Covers tasks, tenants, tokens, user, version, volumes and peering networks.
TEST(TaskTenantTokenVolumeRecords, Table) {
  // A cloud instance reference written with a null capabilities list, which passes.
  const std::string ref =
      R"({"capabilities":null,"cloudInstanceID":"c","enabled":true,"href":"/c","initialized":true,"limits":{)"
      R"("instances":1,"memory":1,"procUnits":1,"processors":1,"storage":1},"name":"n","region":"r"})";
  // lastUpdateDate keeps its +01:00 offset on the round trip. An empty object reports all nine
  // members.
  RunCases<Task>("Task",
            {
                {R"({"cloudInstanceID":"c","componentID":"i","componentType":"image","creationDate":)"
                 R"("2020-01-02T03:04:05.000Z","lastUpdateDate":"2020-01-02T03:04:05.000+01:00","operation":"import",)"
                 R"("status":"done","statusDetail":"ok","taskID":"t"})",
                 "=", ""},
                {"{}",
                 R"({"cloudInstanceID":null,"componentID":null,"componentType":null,"creationDate":null,)"
                 R"("lastUpdateDate":null,"operation":null,"status":null,"statusDetail":null,"taskID":null})",
                 Reqs({"cloudInstanceID", "componentID", "componentType", "creationDate", "lastUpdateDate", "operation",
                       "status", "statusDetail", "taskID"})},
            });
  RunCases<TaskReference>("TaskReference", {{"{}", R"({"href":null,"taskID":null})", Reqs({"href", "taskID"})}});
  // In the second case an empty ozr and peeringNetworks are left out, sshKeys is written as null,
  // and only creationDate fails. In the third, only the first incomplete SSH key is reported,
  // after the peering network's list.
  RunCases<Tenant>(
      "Tenant",
      {
          {R"({"cloudInstances":[)" + ref + R"(],"creationDate":"2020-01-02T03:04:05.000Z","enabled":true,"ozr":"z",)"
           R"("peeringNetworks":[{"cidr":"10.0.0.0/24","dnsServers":["198.51.100.53"],"projectName":"p"}],)"
           R"("sshKeys":[{"name":"a","sshKey":"b"}],"tenantID":"t"})",
           "=", ""},
          {R"({"cloudInstances":[],"enabled":false,"ozr":"","peeringNetworks":[],"tenantID":"t"})",
           R"({"cloudInstances":[],"creationDate":null,"enabled":false,"sshKeys":null,"tenantID":"t"})",
           Reqs({"creationDate"})},
          {R"({"cloudInstances":[],"creationDate":"2020-01-02T03:04:05Z","enabled":true,"tenantID":"t",)"
           R"("sshKeys":[{"name":"a","sshKey":"b"},null,{"name":"c"},{}],"peeringNetworks":[{"cidr":"c"}]})",
           R"({"cloudInstances":[],"creationDate":"2020-01-02T03:04:05.000Z","enabled":true,)"
           R"("peeringNetworks":[{"cidr":"c","projectName":null}],"sshKeys":[{"name":"a","sshKey":"b"},null,)"
           R"({"name":"c","sshKey":null},{"name":null,"sshKey":null}],"tenantID":"t"})",
           List({Reqs({"projectName"}), Reqs({"sshKey"})})},
      });
  // Nothing is required here. An empty ozr is written, while an empty dnsServers list inside a
  // peering network is dropped.
  RunCases<TenantUpdate>("TenantUpdate", {{"{}", R"({"peeringNetworks":null})", ""},
                                     {R"({"ozr":""})", R"({"ozr":"","peeringNetworks":null})", ""},
                                     {R"({"peeringNetworks":[{"cidr":"c","dnsServers":[],"projectName":"p"}]})",
                                      R"({"peeringNetworks":[{"cidr":"c","projectName":"p"}]})", ""}});
  // A token shared by the token and token-extra cases.
  const std::string token =
      R"({"accessToken":"a","expires":"2020-01-02T03:04:05.000Z","refreshToken":"r","type":"bearer"})";
  RunCases<Token>("Token", {{token, "=", ""}});
  // expiresIn 0 is written. The nested token missing type adds its own list.
  RunCases<TokenExtra>("TokenExtra", {{R"({"expiresIn":3600,"serverTime":"2020-01-02T03:04:05.000Z","token":)" + token +
                                      R"(,"valid":true})",
                                  "=", ""},
                                 {R"({"expiresIn":0,"serverTime":"2020-01-02T03:04:05.000Z","token":{"accessToken":"a",)"
                                  R"("expires":"2020-01-02T03:04:05.000Z","refreshToken":"r"},"valid":false})",
                                  R"({"expiresIn":0,"serverTime":"2020-01-02T03:04:05.000Z","token":{"accessToken":"a",)"
                                  R"("expires":"2020-01-02T03:04:05.000Z","refreshToken":"r","type":null},"valid":false})",
                                  List({Reqs({"type"})})}});
  // source is required and matched exactly, so "CLI" fails.
  RunCases<TokenRequest>("TokenRequest", {{R"({"refreshToken":"r","source":"cli"})", "=", ""},
                                     {R"({"refreshToken":"r","source":"CLI"})", "=", List({OneOf("source", "web cli")})},
                                     {R"({"refreshToken":"r"})", R"({"refreshToken":"r","source":null})", Reqs({"source"})}});
  // size 0 is left out. An empty name and a false shareable are written.
  RunCases<UpdateVolume>("UpdateVolume", {{R"({"bootable":false,"size":0})", R"({"bootable":false})", ""},
                                     {R"({"bootable":true,"name":"","shareable":false,"size":20})", "=", ""}});
  // Only email, id and name are required. memberOf is written as null but not reported.
  RunCases<UserInfo>("UserInfo", {{R"({"email":"e","id":"i","imageURL":"u","memberOf":["g"],"name":"n"})", "=", ""},
                             {"{}", R"({"email":null,"id":null,"memberOf":null,"name":null})", Reqs({"email", "id", "name"})}});
  RunCases<Version>("Version", {{R"({"buildDate":"b","goVersion":"g","hostname":"h","version":"v"})", "=", ""}});
  // The full record requires five members and round trips every member set.
  RunCases<Volume>("Volume",
              {
                  {R"({"bootVolume":false,"bootable":true,"creationDate":"2020-01-02T03:04:05.000Z",)"
                   R"("deleteOnTermination":true,"diskType":"brisk","lastUpdateDate":"2020-01-02T03:04:05.000Z","name":"n",)"
                   R"("qvmInstanceIDs":[],"shareable":false,"size":20,"state":"in-use","volumeID":"v","wwn":"w"})",
                   "=", ""},
                  {"{}",
                   R"({"creationDate":null,"lastUpdateDate":null,"name":null,"qvmInstanceIDs":null,"size":null,)"
                   R"("volumeID":null})",
                   Reqs({"creationDate", "lastUpdateDate", "name", "size", "volumeID"})},
              });
  // The short form requires eleven members, including state, wwn and diskType, which the full
  // record leaves optional.
  RunCases<VolumeReference>(
      "VolumeReference",
      {
          {R"({"bootVolume":true,"bootable":true,"creationDate":"2020-01-02T03:04:05.000Z","deleteOnTermination":false,)"
           R"("diskType":"","href":"/v","lastUpdateDate":"2020-01-02T03:04:05.000Z","name":"n","qvmInstanceIDs":["q"],)"
           R"("shareable":false,"size":0,"state":"","volumeID":"v","wwn":""})",
           "=", ""},
          {"{}",
           R"({"bootable":null,"creationDate":null,"diskType":null,"href":null,"lastUpdateDate":null,"name":null,)"
           R"("qvmInstanceIDs":null,"shareable":null,"size":null,"state":null,"volumeID":null,"wwn":null})",
           Reqs({"bootable", "creationDate", "diskType", "href", "lastUpdateDate", "name", "shareable", "size", "state",
                 "volumeID", "wwn"})},
      });
  // An empty list passes, while a missing one is written as null and fails.
  RunCases<Volumes>("Volumes", {{R"({"volumes":[]})", "=", ""}, {"{}", R"({"volumes":null})", Reqs({"volumes"})}});
  // volumeIDs is required, so an empty list passes but a missing one fails.
  RunCases<VolumesCloneRequest>("VolumesCloneRequest", {{R"({"displayName":"d","volumeIDs":[]})", "=", ""},
                                                   {R"({"displayName":"d"})", R"({"displayName":"d","volumeIDs":null})",
                                                    Reqs({"volumeIDs"})}});
  // clonedVolumes holds free-form values that come back as read.
  RunCases<VolumesCloneResponse>("VolumesCloneResponse",
                            {{R"({"additionalProperties":"a","clonedVolumes":{"x":[1,"y"]}})", "=", ""}});
  // cidr and projectName are required, while dnsServers is not.
  RunCases<PeeringNetwork>("PeeringNetwork", {{R"({"cidr":"c","dnsServers":["d"],"projectName":"p"})", "=", ""},
                                         {"{}", R"({"cidr":null,"projectName":null})", Reqs({"cidr", "projectName"})}});
}

// Covers network records, where each record carries its own set of allowed types.
TEST(NetworkRecords, Table) {
  // The null form of every required network member, in written order. The last case cuts it just
  // before "type".
  const std::string nulls =
      R"("cidr":null,"dnsServers":null,"ipAddressMetrics":null,"ipAddressRanges":null,"jumbo":null,"name":null,)"
      R"("networkID":null,"type":null,"vlanID":null)";
  // The last case adds a public range missing its start, and an uppercase type. Failures follow
  // field order, with the public range list between networkID and type.
  RunCases<Network>(
      "Network",
      {
          {"{}", "{" + nulls + "}",
           Reqs({"cidr", "dnsServers", "ipAddressMetrics", "ipAddressRanges", "jumbo", "name", "networkID", "type",
                 "vlanID"})},
          {R"({"cidr":"10.0.0.0/24","dnsServers":["192.0.2.53","198.51.100.53"],"gateway":"10.0.0.1",)"
           R"("ipAddressMetrics":{"available":250,"total":253,"used":3,"utilization":1.19},)"
           R"("ipAddressRanges":[{"endingIPAddress":"10.0.0.9","startingIPAddress":"10.0.0.2"},null],"jumbo":false,)"
           R"("name":"n","networkID":"id","publicIPAddressRanges":[{"endingIPAddress":"b","startingIPAddress":"a"}],)"
           R"("type":"vxlan","vlanID":12})",
           "=", ""},
          // Empty texts and lists pass; an empty public list is left out; a
          // public network read back fails the type check; the metrics
          // failure keeps its dotted name in the metrics' own list.
          {R"({"cidr":"","dnsServers":[],"ipAddressMetrics":{"available":1,"used":1,"utilization":0},)"
           R"("ipAddressRanges":[null,{"startingIPAddress":"a"},{}],"jumbo":true,"name":"","networkID":"",)"
           R"("publicIPAddressRanges":[],"type":"pub-vlan","vlanID":0})",
           R"({"cidr":"","dnsServers":[],"ipAddressMetrics":{"available":1,"total":null,"used":1,"utilization":0},)"
           R"("ipAddressRanges":[null,{"endingIPAddress":null,"startingIPAddress":"a"},)"
           R"({"endingIPAddress":null,"startingIPAddress":null}],"jumbo":true,"name":"","networkID":"",)"
           R"("type":"pub-vlan","vlanID":0})",
           List({List({Req("ipAddressMetrics.total")}), List({Req("endingIPAddress")}), OneOf("type", "vlan vxlan")})},
          {"{" + nulls.substr(0, nulls.find(R"("type")")) +
               R"("publicIPAddressRanges":[{"endingIPAddress":"b","startingIPAddress":null}],"type":"VLAN","vlanID":null})",
           "=",
           List({Req("cidr"), Req("dnsServers"), Req("ipAddressMetrics"), Req("ipAddressRanges"), Req("jumbo"),
                 Req("name"), Req("networkID"), List({Req("startingIPAddress")}), OneOf("type", "vlan vxlan"),
                 Req("vlanID")})},
      });
  // Read on its own, the metrics record still names its members with the ipAddressMetrics prefix.
  RunCases<NetworkIPAddressMetrics>(
      "NetworkIPAddressMetrics",
      {{"{}", R"({"available":null,"total":null,"used":null,"utilization":null})",
        Reqs({"ipAddressMetrics.available", "ipAddressMetrics.total", "ipAddressMetrics.used",
              "ipAddressMetrics.utilization"})}});
  // Here "pub-vlan" is allowed and "vxlan" fails, the reverse of Network. Empty strings and false
  // jumbo are left out, and the empty range element reports both addresses.
  RunCases<NetworkCreate>(
      "NetworkCreate",
      {
          {"{}", R"({"dnsServers":null,"ipAddressRanges":null,"type":null})", Reqs({"type"})},
          {R"({"name":"n","type":"vlan"})", R"({"dnsServers":null,"ipAddressRanges":null,"name":"n","type":"vlan"})", ""},
          {R"({"cidr":"c","dnsServers":[],"gateway":"g","ipAddressRanges":[{"endingIPAddress":"b","startingIPAddress":"a"}],)"
           R"("jumbo":true,"name":"n","type":"pub-vlan"})",
           "=", ""},
          {R"({"cidr":"","gateway":"","ipAddressRanges":[null,{}],"jumbo":false,"name":"","type":"vxlan"})",
           R"({"dnsServers":null,"ipAddressRanges":[null,{"endingIPAddress":null,"startingIPAddress":null}],"type":"vxlan"})",
           List({Reqs({"endingIPAddress", "startingIPAddress"}), OneOf("type", "vlan pub-vlan")})},
      });
  // The reference takes the same types as Network, so "pub-vlan" fails. vlanID 0 counts as
  // present.
  RunCases<NetworkReference>(
      "NetworkReference",
      {
          {"{}", R"({"href":null,"jumbo":null,"name":null,"networkID":null,"type":null,"vlanID":null})",
           Reqs({"href", "jumbo", "name", "networkID", "type", "vlanID"})},
          {R"({"href":"/n","jumbo":false,"name":"a","networkID":"n","type":"vlan","vlanID":0})", "=", ""},
          {R"({"href":"/n","jumbo":true,"name":"a","networkID":"n","type":"pub-vlan","vlanID":2})", "=",
           List({OneOf("type", "vlan vxlan")})},
      });
  // Nothing is required, and an empty gateway and name are written. A range missing its start
  // fails in a nested list.
  RunCases<NetworkUpdate>(
      "NetworkUpdate",
      {
          {"{}", R"({"dnsServers":null,"ipAddressRanges":null})", ""},
          {R"({"gateway":"","name":""})", R"({"dnsServers":null,"gateway":"","ipAddressRanges":null,"name":""})", ""},
          {R"({"dnsServers":[],"gateway":"g","ipAddressRanges":[{"endingIPAddress":"b"}],"name":"n"})",
           R"({"dnsServers":[],"gateway":"g","ipAddressRanges":[{"endingIPAddress":"b","startingIPAddress":null}],"name":"n"})",
           List({List({Req("startingIPAddress")})})},
      });
  // The middle element has href only and reports the five other names. The empty one after it is
  // not reported.
  RunCases<Networks>(
      "Networks",
      {
          {"{}", R"({"networks":null})", Reqs({"networks"})},
          {R"({"networks":[]})", "=", ""},
          {R"({"networks":[null,{"href":"/n"},{}]})",
           R"({"networks":[null,{"href":"/n","jumbo":null,"name":null,"networkID":null,"type":null,"vlanID":null},)"
           R"({"href":null,"jumbo":null,"name":null,"networkID":null,"type":null,"vlanID":null}]})",
           List({Reqs({"jumbo", "name", "networkID", "type", "vlanID"})})},
      });
}

// Covers network port records.
TEST(NetworkPortRecords, Table) {
  // Empty strings count as present for all required members, and an empty qvmInstance object round
  // trips.
  RunCases<NetworkPort>(
      "NetworkPort",
      {
          {"{}", R"({"description":null,"ipAddress":null,"macAddress":null,"portID":null,"status":null})",
           Reqs({"description", "ipAddress", "macAddress", "portID", "status"})},
          {R"({"description":"","ipAddress":"","macAddress":"","portID":"","qvmInstance":{},"status":""})", "=", ""},
          {R"({"description":"d","href":"/p","ipAddress":"10.0.0.5","macAddress":"fa:16","portID":"p",)"
           R"("qvmInstance":{"href":"/q","qvmInstanceID":"q"},"status":"ACTIVE"})",
           "=", ""},
      });
  // An empty description is left out.
  RunCases<NetworkPortCreate>("NetworkPortCreate",
                              {{R"({"description":"","ipAddress":"10.0.0.5"})", R"({"ipAddress":"10.0.0.5"})", ""}});
  // An empty description is written, but a null one is dropped.
  RunCases<NetworkPortUpdate>("NetworkPortUpdate", {{"{}", "=", ""},
                                                    {R"({"description":"","qvmInstanceID":""})", "=", ""},
                                                    {R"({"description":null,"qvmInstanceID":"q"})", R"({"qvmInstanceID":"q"})", ""}});
  // Only the port with a description alone is reported. The empty one after it is written with
  // nulls but not told.
  RunCases<NetworkPorts>(
      "NetworkPorts",
      {
          {R"({"ports":null})", "=", Reqs({"ports"})},
          {R"({"ports":[]})", "=", ""},
          {R"({"ports":[null,{"description":"a","ipAddress":"i","macAddress":"m","portID":"p","status":"s"},)"
           R"({"description":"b"},{}]})",
           R"({"ports":[null,{"description":"a","ipAddress":"i","macAddress":"m","portID":"p","status":"s"},)"
           R"({"description":"b","ipAddress":null,"macAddress":null,"portID":null,"status":null},)"
           R"({"description":null,"ipAddress":null,"macAddress":null,"portID":null,"status":null}]})",
           List({Reqs({"ipAddress", "macAddress", "portID", "status"})})},
      });
}

// Covers volume creation requests, single and bulk.
TEST(VolumeCreationRecords, Table) {
  // The two affinity values both requests accept. "none" is not among them.
  const std::string policies = "affinity anti-affinity";
  // A fractional size and size 0 pass. The mixed-case and empty affinity policies are written and
  // fail.
  RunCases<CreateDataVolume>(
      "CreateDataVolume",
      {
          {R"({"affinityPolicy":"affinity","affinityVolume":"v","diskType":"brisk","name":"n","shareable":false,)"
           R"("size":0.5,"volumePool":"p"})",
           "=", ""},
          {R"({"name":"n","size":0})", "=", ""},
          {R"({"affinityPolicy":"Anti-Affinity","name":"n","size":1})", "=", List({OneOf("affinityPolicy", policies)})},
          {R"({"affinityPolicy":"","name":"n","size":1})", "=", List({OneOf("affinityPolicy", policies)})},
          {"{}", R"({"name":null,"size":null})", Reqs({"name", "size"})},
      });
  // A zero count is left out, while an explicit shareable false is written.
  RunCases<MultiVolumesCreate>(
      "MultiVolumesCreate",
      {
          {R"({"affinityPolicy":"anti-affinity","affinityVolume":"v","count":3,"diskType":"brisk","name":"n",)"
           R"("shareable":true,"size":20})",
           "=", ""},
          {R"({"count":0,"name":"n","shareable":false,"size":1})", R"({"name":"n","shareable":false,"size":1})", ""},
          {R"({"affinityPolicy":"none","name":"n","size":1})", "=", List({OneOf("affinityPolicy", policies)})},
          {"{}", R"({"name":null,"size":null})", Reqs({"name", "size"})},
      });
  // The bulk request takes only whole sizes, unlike the single one, so 1.5 fails the read.
  MultiVolumesCreate bulk;
  EXPECT_FALSE(ReadJSON(R"({"name":"n","size":1.5})", bulk));
}

// status is required but may be empty. Every Error member is optional, so {} is valid.
TEST(HealthAndError, Table) {
  RunCases<Health>("Health", {{"{}", R"({"status":null})", Reqs({"status"})}, {R"({"status":""})", "=", ""}});
  RunCases<Error>("Error", {{R"({"code":1,"description":"d","error":"e","message":"m"})", "=", ""}, {"{}", "=", ""}});
}

// Covers the sign-in records.
TEST(SignInRecords, Table) {
  RunCases<AccessToken>("AccessToken", {{"{}", R"({"accessToken":null})", Reqs({"accessToken"})},
                                        {R"({"accessToken":""})", "=", ""}});
  // interval 0 counts as present and is written back.
  RunCases<DeviceCode>(
      "DeviceCode",
      {
          {"{}", R"({"deviceCode":null,"expiresIn":null,"interval":null,"userCode":null,"verificationURL":null})",
           Reqs({"deviceCode", "expiresIn", "interval", "userCode", "verificationURL"})},
          {R"({"deviceCode":"d","expiresIn":600,"interval":0,"userCode":"ABCD-EFGH","verificationURL":"https://v/x"})",
           "=", ""},
      });
}

// Covers the service broker catalogue: services, plans, schemas and dashboard clients.
TEST(BrokerCatalogueRecords, Table) {
  // A full plan whose metadata keeps 1.50, and whose schemas nest create and update parameters.
  const std::string plan =
      R"({"bindable":true,"description":"d","free":false,"id":"p1","metadata":{"a":[1.50,"x"],"b":{"c":null}},)"
      R"("name":"starter","schemas":{"service_binding":{"create":{"parameters":{"type":"object"}}},)"
      R"("service_instance":{"create":{"parameters":{"$schema":"s"}},"update":{"parameters":{}}}}})";
  // A service with every member set, and a null plan after the full one.
  const std::string service =
      R"({"bindable":false,"dashboard_client":{"id":"i","redirect_uri":"https://r","secret":"s"},"description":"d",)"
      R"("iam_compatible":true,"id":"s1","metadata":{"k":"v"},"name":"n","plan_updateable":true,"plans":[)" +
      plan +
      R"(,null],"provisionable":true,"rc_compatible":true,"requires":["syslog_drain","route_forwarding","volume_mount"],)"
      R"("tags":["t"],"unique_api_key":true})";
  // What an empty service writes: its required members and the two lists as null.
  const std::string unset_service =
      R"({"bindable":null,"description":null,"id":null,"name":null,"plans":null,"requires":null,"tags":null})";
  // The least a service needs to pass.
  const std::string minimal = R"("bindable":true,"description":"d","id":"i","name":"n","plans":[])";
  // services may be null without failing. Of the two empty services only the first is reported.
  RunCases<Catalog>("Catalog", {
                                   {"{}", R"({"services":null})", ""},
                                   {R"({"services":[)" + service + "]}", "=", ""},
                                   {R"({"services":[null,{},{}]})", R"({"services":[null,)" + unset_service + "," +
                                                                        unset_service + "]}",
                                    List({Reqs({"bindable", "description", "id", "name", "plans"})})},
                               });
  // The enum applies to each requires element, named by its index, as in requires.1. "syslog"
  // fails and the later "x" is not told, and tags is written as null when unset.
  RunCases<Service>(
      "Service",
      {
          {"{}", unset_service, Reqs({"bindable", "description", "id", "name", "plans"})},
          // false flags are left out; empty lists are written
          {"{" + minimal +
               R"(,"iam_compatible":false,"plan_updateable":false,"provisionable":false,"rc_compatible":false,)"
               R"("unique_api_key":false,"requires":[],"tags":[]})",
           "{" + minimal + R"(,"requires":[],"tags":[]})", ""},
          {"{" + minimal + R"(,"requires":["volume_mount","syslog","x"]})",
           "{" + minimal + R"(,"requires":["volume_mount","syslog","x"],"tags":null})",
           List({OneOf("requires.1", "syslog_drain route_forwarding volume_mount")})},
          {"{" + minimal + R"(,"requires":["Syslog_drain"]})", "{" + minimal + R"(,"requires":["Syslog_drain"],"tags":null})",
           List({OneOf("requires.0", "syslog_drain route_forwarding volume_mount")})},
          {"{" + minimal + R"(,"requires":[""]})", "{" + minimal + R"(,"requires":[""],"tags":null})",
           List({OneOf("requires.0", "syslog_drain route_forwarding volume_mount")})},
          // a failing plan: its own list, the parent adds no name
          {R"({"bindable":true,"description":"d","id":"i","name":"n","plans":[{"id":"p"},{}]})",
           R"({"bindable":true,"description":"d","id":"i","name":"n","plans":[{"description":null,"id":"p",)"
           R"("name":null},{"description":null,"id":null,"name":null}],"requires":null,"tags":null})",
           List({Reqs({"description", "name"})})},
      });
  // An explicit false free is written in the full plan, a null one is dropped, and a false
  // bindable is left out.
  RunCases<Plan>("Plan", {
                             {plan, "=", ""},
                             {R"({"bindable":false,"description":"","id":"","name":"","free":null})",
                              R"({"description":"","id":"","name":""})", ""},
                             {R"({"schemas":{},"free":true})",
                              R"({"description":null,"free":true,"id":null,"name":null,"schemas":{}})",
                              Reqs({"description", "id", "name"})},
                         });
  // Free-form values are written with their keys in byte order, numbers as read.
  RunCases<SchemaParameters>("SchemaParameters",
                             {{R"({"parameters":{"z":1,"a":{"y":2.50,"b":[3,{"d":1,"c":0}]}}})",
                               R"({"parameters":{"a":{"b":[3,{"c":0,"d":1}],"y":2.50},"z":1}})", ""},
                              {R"({"parameters":"not a schema"})", "=", ""},
                              {"{}", "=", ""}});
  // Empty strings are left out, so the client writes back as {}.
  RunCases<DashboardClient>("DashboardClient", {{R"({"id":"","redirect_uri":"","secret":""})", "{}", ""}});
}

// Covers the broker provisioning, update, binding and last-operation records.
TEST(BrokerInstanceAndBindingRecords, Table) {
  // A null parameters and an empty organization_guid are left out. plan_id and service_id are
  // required.
  RunCases<ServiceInstanceProvisionRequest>(
      "ServiceInstanceProvisionRequest",
      {
          {R"({"context":{"platform":"cf"},"organization_guid":"o","parameters":{"x":true},"plan_id":"p",)"
           R"("service_id":"s","space_guid":"g"})",
           "=", ""},
          {R"({"parameters":{},"plan_id":"p","service_id":"s"})", "=", ""},
          {R"({"parameters":null,"organization_guid":""})", R"({"plan_id":null,"service_id":null})",
           Reqs({"plan_id", "service_id"})},
      });
  // context takes any JSON value, here a list. Only service_id is required.
  RunCases<ServiceInstanceUpdateRequest>(
      "ServiceInstanceUpdateRequest",
      {
          {R"({"context":[1],"parameters":{"a":"b"},"plan_id":"p","previous_values":{"organization_id":"o",)"
           R"("plan_id":"p0","service_id":"s","space_id":"sp"},"service_id":"s"})",
           "=", ""},
          {R"({"service_id":"s"})", "=", ""},
          {R"({"previous_values":{}})", R"({"previous_values":{},"service_id":null})", Reqs({"service_id"})},
      });
  // An empty dashboard_url is left out.
  RunCases<ServiceInstanceProvision>("ServiceInstanceProvision",
                                     {{R"({"dashboard_url":"https://d"})", "=", ""}, {R"({"dashboard_url":""})", "{}", ""}});
  // Both members are optional, so {} is valid.
  RunCases<ServiceInstanceAsyncOperation>("ServiceInstanceAsyncOperation",
                                          {{R"({"dashboard_url":"https://d","operation":"op"})", "=", ""}, {"{}", "=", ""}});
  RunCases<AsyncOperation>("AsyncOperation", {{R"({"operation":"op"})", "=", ""}, {"{}", "=", ""}});
  // Every member is optional, and free-form parameters come back as read.
  RunCases<ServiceInstanceResource>(
      "ServiceInstanceResource",
      {{R"({"dashboard_url":"d","parameters":{"n":1},"plan_id":"p","service_id":"s"})", "=", ""}, {"{}", "=", ""}});
  // An empty bind_resource object is kept. plan_id and service_id are required.
  RunCases<ServiceBindingRequest>(
      "ServiceBindingRequest",
      {
          {R"({"app_guid":"a","bind_resource":{"app_guid":"a","route":"r"},"context":"c","parameters":{"k":0},)"
           R"("plan_id":"p","service_id":"s"})",
           "=", ""},
          {R"({"bind_resource":{}})", R"({"bind_resource":{},"plan_id":null,"service_id":null})",
           Reqs({"plan_id", "service_id"})},
      });

  // A valid volume mount with a free-form mount_config.
  const std::string mount =
      R"({"container_dir":"/c","device":{"mount_config":{"o":"x"},"volume_id":"v"},"device_type":"shared",)"
      R"("driver":"nfs","mode":"r"})";
  // device_type and mode are matched exactly, so "Shared" and "ro" fail. An empty device reports
  // its missing volume_id in a nested list.
  RunCases<ServiceBindingVolumeMount>(
      "ServiceBindingVolumeMount",
      {
          {mount, "=", ""},
          {"{}", R"({"container_dir":null,"device":null,"device_type":null,"driver":null,"mode":null})",
           Reqs({"container_dir", "device", "device_type", "driver", "mode"})},
          {R"({"container_dir":"/c","device":{},"device_type":"shared","driver":"d","mode":"rw"})",
           R"({"container_dir":"/c","device":{"volume_id":null},"device_type":"shared","driver":"d","mode":"rw"})",
           List({Reqs({"volume_id"})})},
          {R"({"container_dir":"/c","device":{"volume_id":""},"device_type":"Shared","driver":"d","mode":"ro"})", "=",
           List({OneOf("device_type", "shared"), OneOf("mode", "r rw")})},
      });
  // A null credentials and empty URLs are left out, while an empty volume_mounts list is written.
  RunCases<ServiceBinding>(
      "ServiceBinding",
      {
          {"{}", R"({"volume_mounts":null})", ""},
          {R"({"credentials":{"password":"p","uri":"u"},"route_service_url":"r","syslog_drain_url":"s",)"
           R"("volume_mounts":[)" + mount + "]}",
           "=", ""},
          {R"({"credentials":null,"route_service_url":"","syslog_drain_url":"","volume_mounts":[]})",
           R"({"volume_mounts":[]})", ""},
          // of two failing mounts only the first is reported; null elements pass
          {R"({"volume_mounts":[null,{"mode":"x"},{}]})",
           R"({"volume_mounts":[null,{"container_dir":null,"device":null,"device_type":null,"driver":null,"mode":"x"},)"
           R"({"container_dir":null,"device":null,"device_type":null,"driver":null,"mode":null}]})",
           List({List({Req("container_dir"), Req("device"), Req("device_type"), Req("driver"), OneOf("mode", "r rw")})})},
      });
  // A mount with an empty device: the device's own list sits in field order among the mount's
  // failures, inside the list element's list.
  RunCases<ServiceBindingResource>(
      "ServiceBindingResource",
      {{R"({"credentials":{"k":"v"},"parameters":[],"route_service_url":"r","syslog_drain_url":"s","volume_mounts":[]})",
        "=", ""},
       {R"({"volume_mounts":[{"device":{}}]})",
        R"({"volume_mounts":[{"container_dir":null,"device":{"volume_id":null},"device_type":null,"driver":null,)"
        R"("mode":null}]})",
        List({List({Req("container_dir"), List({Req("volume_id")}), Req("device_type"), Req("driver"), Req("mode")})})}});
  // state takes the text "in progress" with a space, matched exactly, so "in_progress" and "In
  // progress" fail.
  RunCases<LastOperationResource>("LastOperationResource",
                                  {
                                      {R"({"description":"half way","state":"in progress"})", "=", ""},
                                      {R"({"state":"succeeded"})", "=", ""},
                                      {R"({"state":"in_progress"})", "=", List({OneOf("state", "in progress succeeded failed")})},
                                      {R"({"state":"In progress"})", "=", List({OneOf("state", "in progress succeeded failed")})},
                                      {R"({"description":""})", R"({"state":null})", Reqs({"state"})},
                                  });
  // An empty initiator_id is left out, and a missing enabled is written as null and fails.
  RunCases<ServiceInstanceRequest>("ServiceInstanceRequest",
                                   {
                                       {R"({"enabled":false})", "=", ""},
                                       {R"({"enabled":true,"initiator_id":"u","reason_code":"billing"})", "=", ""},
                                       {R"({"initiator_id":""})", R"({"enabled":null})", Reqs({"enabled"})},
                                   });
  // The state record's key is "enable": the request's "enabled" does not fill it.
  RunCases<ServiceInstance>("ServiceInstance",
                            {
                                {R"({"active":false,"enable":false,"last_active":1700000000.5})", "=", ""},
                                {R"({"active":true,"enabled":true,"last_active":0})",
                                 R"({"active":true,"enable":null,"last_active":0})", Reqs({"enable"})},
                            });
}

// Covers reading and writing a listing page, including CRN parsing and the reads that fail.
TEST(ResourceControllerListing, ReadAndWrite) {
  // A CRN whose fifth field is the service name and whose eighth is the instance, as the checks
  // below read them.
  const std::string crn = "crn:v1:kvocloud:public:quelt-iaas:xq-south:a/acc:inst-1::";
  InstancesResponse page;
  std::string err;
  // The unknown key "extra" is skipped, and a null next_url reads as empty text.
  ASSERT_TRUE(ReadJSON(R"({"rows_count":1,"next_url":null,"extra":true,"resources":[{"id":"i","name":"n","crn":")" + crn +
                           R"(","last_operation":{"type":"create","async":false,"n":1.0},"migrated":true,"plan_name":"p"}]})",
                       page, &err))
      << err;
  EXPECT_EQ(page.RowsCount, 1);
  EXPECT_EQ(page.NextURL, "");
  ASSERT_TRUE(page.Resources.has_value());
  ASSERT_EQ(page.Resources->size(), 1u);
  const Instance& i = page.Resources->front();
  EXPECT_EQ(i.Name, "n");
  EXPECT_EQ(i.Crn.ServiceName, "quelt-iaas");
  EXPECT_EQ(i.Crn.ServiceInstance, "inst-1");
  // Unlike the records, every member is written here, empty strings included. last_operation's
  // free-form keys come out sorted, with 1.0 kept as read.
  EXPECT_EQ(*ToJSON(i, json::WriteOptions{0, false, false}),
            R"({"id":"i","guid":"","url":"","created_at":"","updated_at":"","deleted_at":"","name":"n","region_id":"",)"
            R"("account_id":"","resource_plan_id":"","resource_group_id":"","resource_group_crn":"","target_crn":"",)"
            R"("crn":")" + crn + R"(","state":"","type":"","resource_id":"","dashboard_url":"",)"
            R"("last_operation":{"async":false,"n":1.0,"type":"create"},"resource_aliases_url":"",)"
            R"("resource_bindings_url":"","resource_keys_url":"","migrated":true,"plan_name":"p"})");

  // An entry without crn has the empty CRN; one whose crn does not parse fails the page.
  ASSERT_TRUE(ReadJSON(R"({"resources":[{"crn":""},{"crn":null},{}]})", page, &err));
  EXPECT_EQ(page.Resources->at(0).Crn, sdk::crn::CRN());
  EXPECT_EQ(page.Resources->at(2).Crn, sdk::crn::CRN());
  // A text without the CRN's field layout fails with its own message.
  EXPECT_FALSE(ReadJSON(R"({"resources":[{"crn":"word"}]})", page, &err));
  EXPECT_EQ(err, "malformed CRN");
  // This text has enough fields but fails on its x/y/z scope field.
  EXPECT_FALSE(ReadJSON(R"({"resources":[{"crn":"crn:v1:a:b:c:d:x/y/z:e:f:g"}]})", page, &err));
  EXPECT_EQ(err, "malformed scope in CRN");
  EXPECT_EQ(page.Resources->size(), 3u);  // left as it was

  InstancesResponse empty;
  // An empty page writes rows_count 0, an empty next_url and a null resources list.
  EXPECT_EQ(*ToJSON(empty), R"({"rows_count":0,"next_url":"","resources":null})");
}

// A listing of large records is read into a list sized once for its objects,
// never held twice while it grows; nested lists, strings holding brackets and
// text that is not well formed do not change what is read.
TEST(ListReading, RoomForTheRecordsUpFront) {
  // Brackets and quotes inside strings, and the nested networks list, must not be counted as
  // entries. There are four entries, one of them null.
  QVMInstances list;
  std::string err;
  ASSERT_TRUE(ReadJSON(R"({"qvmInstances":[{"serverName":"a]}"},{"serverName":"b\"{","networks":[{},{}]},null,{"serverName":"c"}]})",
                       list, &err))
      << err;
  ASSERT_TRUE(list.QvmInstances.has_value());
  ASSERT_EQ(list.QvmInstances->size(), 4u);
  EXPECT_EQ(list.QvmInstances->at(1)->ServerName, "b\"{");
  EXPECT_FALSE(list.QvmInstances->at(2).has_value());
  EXPECT_EQ(list.QvmInstances->at(3)->ServerName, "c");
  // Capacity equals size, so the list was sized once for exactly its four entries.
  EXPECT_EQ(list.QvmInstances->capacity(), 4u);

  // A double comma and a missing closing bracket and brace must both fail the read.
  EXPECT_FALSE(ReadJSON(R"({"qvmInstances":[{"serverName":"a"},,{},{},{}]})", list, &err));
  EXPECT_FALSE(ReadJSON(R"({"qvmInstances":[{"serverName":"a"})", list, &err));
}

// A large answer whose pages are given back while it is read still reads
// whole: the reader never looks back at what it has passed.
TEST(ListReading, TextGivenBackAsItIsRead) {
  // 40,000 entries of close to 200 bytes each make a text above the 6 MiB floor checked below.
  std::string text = R"({"qvmInstances":[)";
  const int n = 40000;
  for (int i = 0; i < n; ++i) {
    if (i) text += ',';
    text += R"({"serverName":"server-)" + std::to_string(i) + R"(","qvmInstanceID":"4f1c0000-9a2b-4c3d-8e5f-)" +
            std::to_string(100000000000 + i) + R"(","href":"/qcloud/v1/cloud-instances/c/qvm-instances/)" +
            std::to_string(i) + R"(","networks":[{"ipAddress":"10.0.0.1"}],"memory":4})";
  }
  text += "]}";
  // 6 << 20 is 6,291,456 bytes.
  ASSERT_GT(text.size(), size_t{6} << 20);
  QVMInstances list;
  std::string err;
  {
    // The read runs inside this object's scope, which is where the test expects pages of text to
    // be given back.
    platform::memory::ReleasableText releasable(text);
    ASSERT_TRUE(ReadJSON(text, list, &err)) << err;
  }
  // The test takes a page that has been given back to read as zero bytes, so a NUL anywhere shows
  // at least one was.
  EXPECT_NE(text.find('\0'), std::string::npos) << "no page of the text was given back";
  ASSERT_EQ(list.QvmInstances->size(), static_cast<size_t>(n));
  // Checks the first, second, middle and last entries, each built from its own index.
  for (int i : {0, 1, n / 2, n - 1}) {
    const auto& e = list.QvmInstances->at(i);
    EXPECT_EQ(e->ServerName, "server-" + std::to_string(i));
    // The ID suffix is 100000000000 + i, so entry 20000 ends in 100000020000.
    EXPECT_EQ(e->QvmInstanceID, "4f1c0000-9a2b-4c3d-8e5f-" + std::to_string(100000000000 + i));
    EXPECT_EQ(e->Href, "/qcloud/v1/cloud-instances/c/qvm-instances/" + std::to_string(i));
    EXPECT_EQ(e->Networks->at(0)->IPAddress, "10.0.0.1");
  }
}

}  // namespace
}  // namespace qi::models
