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
const std::string kAs = Commands::kAs;
const std::string kOneFormat = " /qcloud/v1/tenants/{tenant_id}/sshkeys/{sshkey_name}][";

std::string KeyTable(const std::vector<std::vector<std::string>>& rows) { return Table({"Name", "Key"}, rows); }

std::vector<Case> Cases() {
  const std::string listing = "Listing keys" + kAs;
  return {
      // keys
      {"ListingKeepsNullAndPartialKeys",
       {"keys"},
       {{"GET", kKeys, 200,
         R"({"sshKeys": [{"name": "laptop", "sshKey": "ssh-rsa AAAA laptop"}, null, {"sshKey": "ssh-ed25519 B"},)"
         R"( {"name": "empty"}]})"}},
       listing + KeyTable({{"laptop", "ssh-rsa AAAA laptop"}, {"-", "-"}, {"-", "ssh-ed25519 B"}, {"empty", "-"}}),
       "",
       0,
       {{"GET", kKeys, ""}}},
      {"EmptyListingPrintsTheHeadings", {"keys", "ignored"}, {{"GET", kKeys, 200, "{}"}}, listing + KeyTable({}), "", 0,
       {{"GET", kKeys, ""}}},
      {"ListingAsJSONIsABareArray",
       {"keys", "--json"},
       {{"GET", kKeys, 200,
         R"({"sshKeys": [{"name": "a", "sshKey": "k", "creationDate": "2026-01-02T03:04:05.000Z"}]})"}},
       "[\n    {\n        \"creationDate\": \"2026-01-02T03:04:05.000Z\",\n        \"name\": \"a\",\n"
       "        \"sshKey\": \"k\"\n    }\n]\n",
       "",
       0,
       {{"GET", kKeys, ""}}},
      {"ListingAsJSONWithoutAList", {"keys", "--json"}, {{"GET", kKeys, 200, "{}"}}, "null\n", "", 0,
       {{"GET", kKeys, ""}}},
      {"ListingFailure",
       {"keys"},
       {{"GET", kKeys, 404, R"({"description": "no tenant"})"}},
       listing + Failed("[GET /qcloud/v1/tenants/{tenant_id}/sshkeys][404] qcloudTenantsSshkeysGetallNotFound  "
                        "&{Code:0 Description:no tenant Error: Message:}"),
       Failed("Failed to list SSH keys."),
       1,
       {{"GET", kKeys, ""}}},
      {"ListingUnauthorised",
       {"keys", "--json"},
       {{"GET", kKeys, 401, ""}},
       Failed("Failed to authenticate to Kvo Cloud Quelt Infrastructure Service. Please try logging into the CLI "
              "again."),
       Failed("Failed to list SSH keys."),
       1,
       {{"GET", kKeys, ""}}},
      // key
      {"ShowIsATableOfOneKey",
       {"key", "my key/2"},
       {{"GET", kKeys + "/my%20key%2F2", 200, R"({"name": "my key/2", "sshKey": "ssh-rsa C"})"}},
       "Getting key my key/2" + kAs + KeyTable({{"my key/2", "ssh-rsa C"}}),
       "",
       0,
       {{"GET", kKeys + "/my%20key%2F2", ""}}},
      {"ShowAsJSONIsTheRecord",
       {"key", "k", "--json"},
       {{"GET", kKeys + "/k", 200, R"({"name": "k"})"}},
       "{\n    \"name\": \"k\",\n    \"sshKey\": null\n}\n",
       "",
       0,
       {{"GET", kKeys + "/k", ""}}},
      {"ShowFailure",
       {"key", "k"},
       {{"GET", kKeys + "/k", 500, R"({"message": "down"})"}},
       "Getting key k" + kAs +
           Failed("[GET" + kOneFormat + "500] qcloudTenantsSshkeysGetInternalServerError  &{Code:0 Description: "
                                        "Error: Message:down}"),
       Failed("Failed to get SSH key."),
       1,
       {{"GET", kKeys + "/k", ""}}},
      {"ShowNeedsOneName", {"key", "a", "b"}, {}, Failed("Key name is required"), "", 1, {}},
      // key-create
      {"CreateSaysCreated",
       {"key-create", "k", "--key", "ssh-rsa AAAA u@h"},
       {{"POST", kKeys, 201, R"({"name": "k", "sshKey": "ssh-rsa AAAA u@h"})"}},
       "Creating key k" + kAs + "Key k created.\n" + KeyTable({{"k", "ssh-rsa AAAA u@h"}}),
       "",
       0,
       {{"POST", kKeys, R"({"name":"k","sshKey":"ssh-rsa AAAA u@h"})"}}},
      {"CreateOfAnExistingKeyShowsTheServersKey",
       {"key-create", "k", "--key", "ssh-rsa NEW"},
       {{"POST", kKeys, 200, R"({"name": "k", "sshKey": "ssh-rsa OLD"})"}},
       "Creating key k" + kAs + "Key k already exists.\n" + KeyTable({{"k", "ssh-rsa OLD"}}),
       "",
       0,
       {{"POST", kKeys, R"({"name":"k","sshKey":"ssh-rsa NEW"})"}}},
      {"CreateAsJSON",
       {"key-create", "k", "--json", "--key", "K"},
       {{"POST", kKeys, 201, R"({"name": "k", "sshKey": "K"})"}},
       "{\n    \"name\": \"k\",\n    \"sshKey\": \"K\"\n}\n",
       "",
       0,
       {{"POST", kKeys, R"({"name":"k","sshKey":"K"})"}}},
      {"CreateFailure",
       {"key-create", "k", "--key", "K"},
       {{"POST", kKeys, 409, R"({"code": 409, "description": "key exists"})"}},
       "Creating key k" + kAs +
           Failed("[POST /qcloud/v1/tenants/{tenant_id}/sshkeys][409] qcloudTenantsSshkeysPostConflict  "
                  "&{Code:409 Description:key exists Error: Message:}"),
       Failed("Failed to create SSH key."),
       1,
       {{"POST", kKeys, R"({"name":"k","sshKey":"K"})"}}},
      {"CreateNeedsTheKey", {"key-create", "k"}, {}, Failed("Key is required."), "", 1, {}},
      {"CreateChecksTheNameFirst", {"key-create", "a", "b", "--key", "K"}, {}, Failed("Key name is required"), "", 1,
       {}},
      // key-update
      {"UpdateRenamesTheKeyItNames",
       {"key-update", "old", "--new-name", "new", "--new-key", "ssh-rsa N"},
       {{"PUT", kKeys + "/old", 200, R"({"name": "new", "sshKey": "ssh-rsa N"})"}},
       "Updating key old" + kAs + "Key old updated as new.\n" + KeyTable({{"new", "ssh-rsa N"}}),
       "",
       0,
       {{"PUT", kKeys + "/old", R"({"name":"new","sshKey":"ssh-rsa N"})"}}},
      {"UpdateAsJSON",
       {"key-update", "old", "--new-name", "new", "--new-key", "N", "--json"},
       {{"PUT", kKeys + "/old", 200, R"({"name": "new"})"}},
       "{\n    \"name\": \"new\",\n    \"sshKey\": null\n}\n",
       "",
       0,
       {{"PUT", kKeys + "/old", R"({"name":"new","sshKey":"N"})"}}},
      {"UpdateNeedsTheNewName", {"key-update", "old", "--new-key", "N"}, {}, Failed("New key name is required"), "", 1,
       {}},
      {"UpdateNeedsTheNewKey", {"key-update", "old", "--new-name", "new"}, {}, Failed("New key value is required"), "",
       1, {}},
      {"UpdateFailureHasNoFailedLineOfItsOwn",
       {"key-update", "old", "--new-name", "new", "--new-key", "N"},
       {{"PUT", kKeys + "/old", 422, R"({"description": "bad key"})"}},
       "Updating key old" + kAs +
           Failed("[PUT" + kOneFormat + "422] qcloudTenantsSshkeysPutUnprocessableEntity  &{Code:0 Description:bad key "
                                        "Error: Message:}"),
       "",
       1,
       {{"PUT", kKeys + "/old", R"({"name":"new","sshKey":"N"})"}}},
      // key-delete
      {"DeleteSaysDone",
       {"key-delete", "k"},
       {{"DELETE", kKeys + "/k", 200, ""}},
       "Deleting key k" + kAs + "OK\nKey k is deleted.\n",
       "",
       0,
       {{"DELETE", kKeys + "/k", ""}}},
      {"DeleteFailure",
       {"key-delete", "k"},
       {{"DELETE", kKeys + "/k", 410, R"({"description": "gone"})"}},
       "Deleting key k" + kAs +
           Failed("[DELETE" + kOneFormat + "410] qcloudTenantsSshkeysDeleteGone  &{Code:0 Description:gone Error: "
                                           "Message:}"),
       "",
       1,
       {{"DELETE", kKeys + "/k", ""}}},
      {"DeleteNeedsOneName", {"key-delete"}, {}, Failed("Key name is required. See the help text for details."), "", 1,
       {}},
      {"DeleteHasNoJSON", {"key-delete", "k", "--json"}, {}, "", Failed("option provided but not defined: --json"), 1,
       {}},
  };
}

class KeyCommandsInProcess : public testing::CommandCases {};

TEST_P(KeyCommandsInProcess, PrintsSendsAndEnds) { testing::Check(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Commands, KeyCommandsInProcess, ::testing::ValuesIn(Cases()), testing::CaseName);

}  // namespace
}  // namespace qi::plugin::commands::compute
