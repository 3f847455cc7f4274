/*
 * Checks PrintHostOwnerInfo against what the UI's PrintableTable prints for the expected rows, so
 * the test fixes cell contents rather than a spelled-out layout. The servers cover a full owner,
 * no owner, a null entry, an owner with no email and an empty id list, and a server without id.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/term/term.h"
#include "plugin/commands/shared/owners.h"
#include "sdk/terminal/table.h"

namespace qi::plugin::commands::shared {
namespace {

class EmptyReader : public platform::term::Reader {
 public:
  // Each read gives no bytes; these tests never take input.
  Result Read(char*, size_t) override { return {0, true, ""}; }
};

models::HostQVMInstance Server(std::optional<std::string> id, std::optional<std::string> name,
                               std::optional<models::OwnerInfo> owner) {
  models::HostQVMInstance s;
  s.QvmInstanceID = std::move(id);
  s.QvmName = std::move(name);
  s.Owner = std::move(owner);
  return s;
}

models::OwnerInfo Owner(std::optional<std::string> email, std::optional<bool> kvoer,
                        std::optional<std::vector<std::string>> ids) {
  models::OwnerInfo o;
  o.Email = std::move(email);
  o.IsKvoer = kvoer;
  o.GlintbaseIDs = std::move(ids);
  return o;
}

// What the UI's table prints for these rows under the owner headings.
std::string Expected(const std::vector<std::vector<std::string>>& rows) {
  platform::term::StringWriter out;
  // The headings are in the order PrintHostOwnerInfo passes them: ID, Name, Email, IsKvoer,
  // Glintbase IDs.
  sdk::terminal::PrintableTable table(out, {"ID", "Name", "Email", "IsKvoer", "Glintbase IDs"});
  for (const auto& r : rows) table.Add(r);
  table.Print();
  return out.str();
}

TEST(PrintHostOwnerInfo, OneRowPerServerWithDashesForWhatIsAbsent) {
  models::HostInfo host;
  host.QvmInstances = std::vector<std::optional<models::HostQVMInstance>>{
      Server("i-1", "web", Owner("a@x.com", false, std::vector<std::string>{"g1", "g2"})),
      Server("i-22", std::nullopt, std::nullopt),
      std::nullopt,
      Server("i-3", "db", Owner(std::nullopt, true, std::vector<std::string>{})),
      Server(std::nullopt, "x", Owner("b@x.com", std::nullopt, std::nullopt)),
  };
  EmptyReader in;
  platform::term::StringWriter out, err;
  auto ui = sdk::terminal::NewUI(in, out, err);
  PrintHostOwnerInfo(*ui, host);
  EXPECT_EQ(out.str(), Expected({
                           {"i-1", "web", "a@x.com", "false", "g1, g2"},
                           {"i-22", "-", "-", "-", "-"},
                           {"-", "-", "-", "-", "-"},
                           {"i-3", "db", "-", "true", "-"},
                           {"-", "x", "b@x.com", "-", "-"},
                       }));

  platform::term::StringWriter empty_out;
  auto empty_ui = sdk::terminal::NewUI(in, empty_out, err);
  // A host with no server list prints the headings alone, and nothing reaches err.
  PrintHostOwnerInfo(*empty_ui, models::HostInfo{});
  EXPECT_EQ(empty_out.str(), Expected({}));
  EXPECT_EQ(err.str(), "");
}

}  // namespace
}  // namespace qi::plugin::commands::shared
