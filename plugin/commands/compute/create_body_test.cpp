/*
 * Tests BuildCreateBody by parsing real argument lists against the declared instance-create
 * command and comparing the serialised JSON, or the failure text. The command's declared flags
 * supply the defaults: memory 2, processors 1, processor type "dedicated", as the expected JSON
 * shows. Separate cases cover network word splitting, every option set at once, each failing
 * check, and the licence user count.
 */
#include "plugin/commands/compute/create_body.h"

#include <gtest/gtest.h>

#include "plugin/commands/compute/instances.h"

namespace qi::plugin::commands::compute {
namespace {

// The create body for the arguments of one instance-create run, as JSON, or
// the failure text.
std::string Body(std::vector<std::string> args) {
  cli::App app;
  const cli::Command* command = nullptr;
  // The declarations are built once for all calls, and the command pointer refers into them.
  static const std::vector<shared::Declaration> family = InstanceCommands();
  for (const auto& c : family)
    if (c.row.name == "instance-create") command = &c.row;
  if (!command) return "no instance-create among the instance commands";
  cli::Context run(app, *command);
  // Parse errors get their own prefix, so they cannot be mistaken for build failures.
  if (auto err = run.Parse(args)) return "parse: " + err->message;
  CreateBody built = BuildCreateBody(run, "vm1");
  if (!built.body) return built.failure;
  return models::ToJSON(*built.body).value_or("unwritable");
}

constexpr const char* kRequired = "image-id, memory, network-id, processors, and processor-type are required.";
constexpr const char* kBoth = "You must specify both replicant count and replicant scheme.";
constexpr const char* kNoCount =
    "The replicant affinity policy cannot be set without also specifying the replicant count.";
constexpr const char* kPolicy = "The replicant affinity policy must be \"affinity\", \"anti-affinity\", or \"none\".";

TEST(InstanceCreateBodyTest, DefaultsAndNetworks) {
  const std::string licences =
      R"("softwareLicenses":{"radoXQT":false,"radoVZD":false,"radoJRW":false,"radoFYN":false})";
  // Keys are serialised in alphabetical order. With only image and network given, the defaults
  // fill the remaining fields, volumeIDs is an empty list, networkIDs is null, and no licence user
  // count appears.
  EXPECT_EQ(Body({"--image", "img-1", "--network", "net-1"}),
            R"({"imageID":"img-1","memory":2,"networkIDs":null,"networks":[{"networkID":"net-1"}],)"
            R"("procType":"dedicated","processors":1,"serverName":"vm1",)" +
                licences + R"(,"sysType":"r611","volumeIDs":[]})");
  // Two words: the second is the address; three words: no address at all.
  EXPECT_EQ(Body({"--image", "i", "--network", " net-1   10.0.0.5 ", "--network", "net-2 10.0.0.6 extra",
                  "--sys-type", "", "--volumes", "v1  v2"}),
            R"({"imageID":"i","memory":2,"networkIDs":null,"networks":[{"ipAddress":"10.0.0.5","networkID":"net-1"},)"
            R"({"networkID":"net-2"}],"procType":"dedicated","processors":1,"serverName":"vm1",)" +
                licences + R"(,"sysType":"r611","volumeIDs":["v1","v2"]})");
}

TEST(InstanceCreateBodyTest, EveryOption) {
  // Fractional memory and processor values pass through unchanged, and a user count of 5 turns the
  // FYN licence on.
  EXPECT_EQ(
      Body({"--image", "i", "--network", "n", "--memory", "4.5", "--processors", "0.25", "--processor-type",
            "shared", "--key-name", "k", "--sys-type", "t404", "--storage-type", "ample", "--replicants", "3",
            "--replicant-scheme", "suffix", "--replicant-affinity-policy", "anti-affinity", "--RadoXQT-license",
            "--RadoJRW-license", "--RadoFYN-users", "5"}),
      R"({"imageID":"i","keyPairName":"k","memory":4.5,"networkIDs":null,"networks":[{"networkID":"n"}],)"
      R"("procType":"shared","processors":0.25,"replicantAffinityPolicy":"anti-affinity",)"
      R"("replicantNamingScheme":"suffix","replicants":3,"serverName":"vm1",)"
      R"("softwareLicenses":{"radoXQT":true,"radoVZD":false,"radoJRW":true,"radoFYN":true,"radoFYNUsers":5},)"
      R"("storageType":"ample","sysType":"t404","volumeIDs":[]})");
}

TEST(InstanceCreateBodyTest, FailedChecks) {
  // Each case fails exactly one check. A memory of 0 or an empty processor type counts as missing,
  // and "Affinity" is rejected because the policy words are case-sensitive.
  struct Case {
    std::vector<std::string> args;
    const char* failure;
  } cases[] = {
      {{"--network", "n"}, kRequired},
      {{"--image", "i"}, kRequired},
      {{"--image", "i", "--network", "n", "--memory", "0"}, kRequired},
      {{"--image", "i", "--network", "n", "--processors", "0"}, kRequired},
      {{"--image", "i", "--network", "n", "--processor-type", ""}, kRequired},
      // A blank network value names no network.
      {{"--image", "i", "--network", "n", "--network", "  "}, kRequired},
      {{"--image", "i", "--network", ""}, kRequired},
      {{"--image", "i", "--network", "n", "--replicants", "2"}, kBoth},
      {{"--image", "i", "--network", "n", "--replicant-scheme", "prefix"}, kBoth},
      {{"--image", "i", "--network", "n", "--replicant-affinity-policy", "none"}, kNoCount},
      {{"--image", "i", "--network", "n", "--replicants", "2", "--replicant-scheme", "prefix",
        "--replicant-affinity-policy", "Affinity"},
       kPolicy},
  };
  for (const auto& c : cases) {
    std::string joined;
    for (const auto& a : c.args) joined += "[" + a + "]";
    // Each argument is bracketed so that blank and padded values are visible in the failure
    // output.
    EXPECT_EQ(Body(c.args), c.failure) << joined;
  }
}

TEST(InstanceCreateBodyTest, LicenceUsersOnlyFromWholeNumbersBelowAMillion) {
  // Only the magnitude is bounded, so -3 passes, while -1e6 and 1e300 give 0.
  struct Case {
    double number;
    int64_t users;
  } cases[] = {{5, 5}, {0, 0}, {2.5, 0}, {999999, 999999}, {1000000, 0}, {-3, -3}, {-1e6, 0}, {1e300, 0}};
  for (const auto& c : cases) EXPECT_EQ(LicenceUsers(c.number), c.users) << c.number;
  // A negative count is sent, without the licence.
  EXPECT_NE(Body({"--image", "i", "--network", "n", "--RadoFYN-users", "-3"})
                .find(R"("radoFYN":false,"radoFYNUsers":-3)"),
            std::string::npos);
  // 2.5 gives 0 users, so the licence stays off and no user count field follows it.
  EXPECT_NE(Body({"--image", "i", "--network", "n", "--RadoFYN-users", "2.5"}).find(R"("radoFYN":false})"),
            std::string::npos);
}

}  // namespace
}  // namespace qi::plugin::commands::compute
