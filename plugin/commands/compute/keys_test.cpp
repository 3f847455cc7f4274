// The SSH-key commands in the test process, over a scripted API: what each
// prints, sends and returns on its main paths, checks and failures.
#include "plugin/commands/compute/keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugin/commands/testing/cases.h"
#include "plugin/commands/testing/harness.h"

namespace qi::plugin::commands::compute {
namespace {

using testing::Commands;
using testing::Failed;
using testing::Table;
using Case = testing::CommandCase;

// The tenant is the logged-in account, not the targeted cloud instance.
const std::string kKeys = "/qcloud/v1/tenants/acc-1/sshkeys";
// Tail of each progress line, after texts such as "Getting key k".
const std::string kAs = Commands::kAs;
// Middle of the failure text of one-key operations, from after the method up to the status: "[GET"
// + kOneFormat + "500]" reads "[GET /qcloud/v1/tenants/{tenant_id}/sshkeys/{sshkey_name}][500]".
// It serves the GET, PUT and DELETE failures alike.
const std::string kOneFormat = " /qcloud/v1/tenants/{tenant_id}/sshkeys/{sshkey_name}][";

// Expected key table under the Name and Key headings; with no rows it still prints the headings.
std::string KeyTable(const std::vector<std::vector<std::string>>& rows) { return Table({"Name", "Key"}, rows); }

// Cases follow the commands in order. The listing shows null or partial keys as "-" cells and
// ignores an extra positional argument; with --json it prints the bare list, or null when the
// answer lacks one. A 401 prints the log-in-again message instead of the server text. Show escapes
// the name in the path. Create shows the server's key, so a 200 for an existing key prints OLD
// although NEW was sent. Argument and flag checks send nothing. Flags may come before or after the
// name.
std::vector<Case> Cases() {
  // Progress line of the listing. No JSON case expects it, and every listing failure expects it
  // first except the 401 case, which runs with --json. The failures of keys, key and key-create
  // also expect their own failure text on the error stream; the key-update and key-delete failures
  // expect none there. JSON records write members the server left out as null, as with sshKey in
  // the show and update cases.
  const std::string listing = "Listing keys" + kAs;
  return {
      // keys
      {.name = "ListingKeepsNullAndPartialKeys",
       .args = {"keys"},
       .answers =
           {{"GET", kKeys, 200,
             R"({"sshKeys": [{"name": "laptop", "sshKey": "ssh-rsa AAAA laptop"}, null, {"sshKey": "ssh-ed25519 B"},)"
             R"( {"name": "empty"}]})"}},
       .out =
           listing + KeyTable({{"laptop", "ssh-rsa AAAA laptop"}, {"-", "-"}, {"-", "ssh-ed25519 B"}, {"empty", "-"}}),
       .sent = {{"GET", kKeys, ""}}},
      {.name = "EmptyListingPrintsTheHeadings",
       .args = {"keys", "ignored"},
       .answers = {{"GET", kKeys, 200, "{}"}},
       .out = listing + KeyTable({}),
       .sent = {{"GET", kKeys, ""}}},
      {.name = "ListingAsJSONIsABareArray",
       .args = {"keys", "--json"},
       .answers = {{"GET", kKeys, 200,
                    R"({"sshKeys": [{"name": "a", "sshKey": "k", "creationDate": "2026-01-02T03:04:05.000Z"}]})"}},
       .out = "[\n    {\n        \"creationDate\": \"2026-01-02T03:04:05.000Z\",\n        \"name\": \"a\",\n"
              "        \"sshKey\": \"k\"\n    }\n]\n",
       .sent = {{"GET", kKeys, ""}}},
      {.name = "ListingAsJSONWithoutAList",
       .args = {"keys", "--json"},
       .answers = {{"GET", kKeys, 200, "{}"}},
       .out = "null\n",
       .sent = {{"GET", kKeys, ""}}},
      {.name = "ListingFailure",
       .args = {"keys"},
       .answers = {{"GET", kKeys, 404, R"({"description": "no tenant"})"}},
       .out = listing + Failed("[GET /qcloud/v1/tenants/{tenant_id}/sshkeys][404] qcloudTenantsSshkeysGetallNotFound  "
                               "&{Code:0 Description:no tenant Error: Message:}"),
       .err = Failed("Failed to list SSH keys."),
       .status = 1,
       .sent = {{"GET", kKeys, ""}}},
      {.name = "ListingUnauthorised",
       .args = {"keys", "--json"},
       .answers = {{"GET", kKeys, 401, ""}},
       .out =
           Failed("Failed to authenticate to Kvo Cloud Quelt Infrastructure Service. Please try logging into the CLI "
                  "again."),
       .err = Failed("Failed to list SSH keys."),
       .status = 1,
       .sent = {{"GET", kKeys, ""}}},
      // key
      {.name = "ShowIsATableOfOneKey",
       .args = {"key", "my key/2"},
       .answers = {{"GET", kKeys + "/my%20key%2F2", 200, R"({"name": "my key/2", "sshKey": "ssh-rsa C"})"}},
       .out = "Getting key my key/2" + kAs + KeyTable({{"my key/2", "ssh-rsa C"}}),
       .sent = {{"GET", kKeys + "/my%20key%2F2", ""}}},
      {.name = "ShowAsJSONIsTheRecord",
       .args = {"key", "k", "--json"},
       .answers = {{"GET", kKeys + "/k", 200, R"({"name": "k"})"}},
       .out = "{\n    \"name\": \"k\",\n    \"sshKey\": null\n}\n",
       .sent = {{"GET", kKeys + "/k", ""}}},
      {.name = "ShowFailure",
       .args = {"key", "k"},
       .answers = {{"GET", kKeys + "/k", 500, R"({"message": "down"})"}},
       .out = "Getting key k" + kAs +
              Failed("[GET" + kOneFormat +
                     "500] qcloudTenantsSshkeysGetInternalServerError  &{Code:0 Description: "
                     "Error: Message:down}"),
       .err = Failed("Failed to get SSH key."),
       .status = 1,
       .sent = {{"GET", kKeys + "/k", ""}}},
      {.name = "ShowNeedsOneName",
       .args = {"key", "a", "b"},
       .answers = {},
       .out = Failed("Key name is required"),
       .status = 1,
       .sent = {}},
      // key-create
      {.name = "CreateSaysCreated",
       .args = {"key-create", "k", "--key", "ssh-rsa AAAA u@h"},
       .answers = {{"POST", kKeys, 201, R"({"name": "k", "sshKey": "ssh-rsa AAAA u@h"})"}},
       .out = "Creating key k" + kAs + "Key k created.\n" + KeyTable({{"k", "ssh-rsa AAAA u@h"}}),
       .sent = {{"POST", kKeys, R"({"name":"k","sshKey":"ssh-rsa AAAA u@h"})"}}},
      {.name = "CreateOfAnExistingKeyShowsTheServersKey",
       .args = {"key-create", "k", "--key", "ssh-rsa NEW"},
       .answers = {{"POST", kKeys, 200, R"({"name": "k", "sshKey": "ssh-rsa OLD"})"}},
       .out = "Creating key k" + kAs + "Key k already exists.\n" + KeyTable({{"k", "ssh-rsa OLD"}}),
       .sent = {{"POST", kKeys, R"({"name":"k","sshKey":"ssh-rsa NEW"})"}}},
      {.name = "CreateAsJSON",
       .args = {"key-create", "k", "--json", "--key", "K"},
       .answers = {{"POST", kKeys, 201, R"({"name": "k", "sshKey": "K"})"}},
       .out = "{\n    \"name\": \"k\",\n    \"sshKey\": \"K\"\n}\n",
       .sent = {{"POST", kKeys, R"({"name":"k","sshKey":"K"})"}}},
      {.name = "CreateFailure",
       .args = {"key-create", "k", "--key", "K"},
       .answers = {{"POST", kKeys, 409, R"({"code": 409, "description": "key exists"})"}},
       .out = "Creating key k" + kAs +
              Failed("[POST /qcloud/v1/tenants/{tenant_id}/sshkeys][409] qcloudTenantsSshkeysPostConflict  "
                     "&{Code:409 Description:key exists Error: Message:}"),
       .err = Failed("Failed to create SSH key."),
       .status = 1,
       .sent = {{"POST", kKeys, R"({"name":"k","sshKey":"K"})"}}},
      {.name = "CreateNeedsTheKey",
       .args = {"key-create", "k"},
       .answers = {},
       .out = Failed("Key is required."),
       .status = 1,
       .sent = {}},
      {.name = "CreateChecksTheNameFirst",
       .args = {"key-create", "a", "b", "--key", "K"},
       .answers = {},
       .out = Failed("Key name is required"),
       .status = 1,
       .sent = {}},
      // key-update
      {.name = "UpdateRenamesTheKeyItNames",
       .args = {"key-update", "old", "--new-name", "new", "--new-key", "ssh-rsa N"},
       .answers = {{"PUT", kKeys + "/old", 200, R"({"name": "new", "sshKey": "ssh-rsa N"})"}},
       .out = "Updating key old" + kAs + "Key old updated as new.\n" + KeyTable({{"new", "ssh-rsa N"}}),
       .sent = {{"PUT", kKeys + "/old", R"({"name":"new","sshKey":"ssh-rsa N"})"}}},
      {.name = "UpdateAsJSON",
       .args = {"key-update", "old", "--new-name", "new", "--new-key", "N", "--json"},
       .answers = {{"PUT", kKeys + "/old", 200, R"({"name": "new"})"}},
       .out = "{\n    \"name\": \"new\",\n    \"sshKey\": null\n}\n",
       .sent = {{"PUT", kKeys + "/old", R"({"name":"new","sshKey":"N"})"}}},
      {.name = "UpdateNeedsTheNewName",
       .args = {"key-update", "old", "--new-key", "N"},
       .answers = {},
       .out = Failed("New key name is required"),
       .status = 1,
       .sent = {}},
      {.name = "UpdateNeedsTheNewKey",
       .args = {"key-update", "old", "--new-name", "new"},
       .answers = {},
       .out = Failed("New key value is required"),
       .status = 1,
       .sent = {}},
      {.name = "UpdateFailureHasNoFailedLineOfItsOwn",
       .args = {"key-update", "old", "--new-name", "new", "--new-key", "N"},
       .answers = {{"PUT", kKeys + "/old", 422, R"({"description": "bad key"})"}},
       .out = "Updating key old" + kAs +
              Failed("[PUT" + kOneFormat +
                     "422] qcloudTenantsSshkeysPutUnprocessableEntity  &{Code:0 Description:bad key "
                     "Error: Message:}"),
       .status = 1,
       .sent = {{"PUT", kKeys + "/old", R"({"name":"new","sshKey":"N"})"}}},
      // key-delete
      {.name = "DeleteSaysDone",
       .args = {"key-delete", "k"},
       .answers = {{"DELETE", kKeys + "/k", 200, ""}},
       .out = "Deleting key k" + kAs + "OK\nKey k is deleted.\n",
       .sent = {{"DELETE", kKeys + "/k", ""}}},
      {.name = "DeleteFailure",
       .args = {"key-delete", "k"},
       .answers = {{"DELETE", kKeys + "/k", 410, R"({"description": "gone"})"}},
       .out = "Deleting key k" + kAs +
              Failed("[DELETE" + kOneFormat +
                     "410] qcloudTenantsSshkeysDeleteGone  &{Code:0 Description:gone Error: "
                     "Message:}"),
       .status = 1,
       .sent = {{"DELETE", kKeys + "/k", ""}}},
      {.name = "DeleteNeedsOneName",
       .args = {"key-delete"},
       .answers = {},
       .out = Failed("Key name is required. See the help text for details."),
       .status = 1,
       .sent = {}},
      {.name = "DeleteHasNoJSON",
       .args = {"key-delete", "k", "--json"},
       .answers = {},
       .out = "",
       .err = Failed("option provided but not defined: --json"),
       .status = 1,
       .sent = {}},
  };
}

// Fixture for the parameterised key cases, from testing::CommandCases.
class KeyCommandsInProcess : public testing::CommandCases {};

// Runs each case through testing::Check.
TEST_P(KeyCommandsInProcess, PrintsSendsAndEnds) { testing::Check(GetParam()); }

// One test per entry of Cases(), named by testing::CaseName, under the suite prefix Commands.
INSTANTIATE_TEST_SUITE_P(Commands, KeyCommandsInProcess, ::testing::ValuesIn(Cases()), testing::CaseName);

}  // namespace
}  // namespace qi::plugin::commands::compute
