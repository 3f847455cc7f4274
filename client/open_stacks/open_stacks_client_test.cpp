// The OpenStack registry operations against a real HTTP server on 127.0.0.1:
// what each sends, and which record or error each status gives.
#include "client/open_stacks/open_stacks_client.h"

#include <gtest/gtest.h>

#include <functional>

#include "client/testing.h"

namespace qi::client::open_stacks {
namespace {

namespace runtime = platform::runtime;
using testing::CheckOperations;
using testing::kEmptyError;
using testing::OperationCase;
using testing::TakesWriter;
using testing::Undeclared;

using OpenStacksTest = testing::TagTest<Client, New>;

// Every operation is listed AUTH in QI_OPEN_STACKS_OPERATIONS, so each method must pass
// TakesWriter, and the direct calls below pass auth after the params.
static_assert(TakesWriter<&Client::ServiceBrokerOpenstacksGet>);
static_assert(TakesWriter<&Client::ServiceBrokerOpenstacksHostsGet>);
static_assert(TakesWriter<&Client::ServiceBrokerOpenstacksOpenstackGet>);
static_assert(TakesWriter<&Client::ServiceBrokerOpenstacksPost>);
static_assert(TakesWriter<&Client::ServiceBrokerOpenstacksServersGet>);

// Target of both the listing and the registration; the per-deployment targets below extend it.
const std::string kAll = "/broker/v1/openstacks";

TEST_F(OpenStacksTest, EveryOperationSendsItsRequestAndReadsItsStatuses) {
  // The listing has no parameters: a params object and a null pointer send the same request.
  auto list = NewServiceBrokerOpenstacksGetParams();
  auto host = NewServiceBrokerOpenstacksHostsGetParams().WithOpenstackID("os1").WithHostname("h1");
  // The hostname holds a space, a slash and the other placeholder's name in braces. It is expected
  // as h%201%2F%7Bopenstack_id%7D, with the braces escaped and the text not replaced by os1, so a
  // substituted value is not expanded again.
  auto host_odd = NewServiceBrokerOpenstacksHostsGetParams().WithOpenstackID("os1").WithHostname("h 1/{openstack_id}");
  // With null params this operation's target becomes kAll + "/", and the hosts operation's becomes
  // kAll + "//hosts/". Unset path values are left as empty segments, and the request is still
  // sent.
  auto one = NewServiceBrokerOpenstacksOpenstackGetParams().WithOpenstackID("os1");
  // The fields are set in another order than the keys appear in post_json, so the encoder, not the
  // order of assignment, fixes the key order.
  models::OpenStackCreate create;
  create.Name = "east";
  create.Region = "xq-east-1";
  create.IPAddress = "10.1.1.1";
  auto post = NewServiceBrokerOpenstacksPostParams().WithBody(create);
  // No body is set: this request goes out with an empty body and still reads the 201 record.
  auto bare_post = NewServiceBrokerOpenstacksPostParams();
  auto server_of = NewServiceBrokerOpenstacksServersGetParams().WithOpenstackID("os1").WithQvmInstanceID("vm-1");
  // "a b/c" must arrive as a%20b%2Fc. In a path segment a space becomes %20, not the "+" used in
  // queries, and the slash is escaped so the value stays one segment.
  auto server_odd = NewServiceBrokerOpenstacksServersGetParams().WithOpenstackID("os1").WithQvmInstanceID("a b/c");

  // Lets each case deduce the method and params types. Null params are cast to the operation's
  // params type because const auto* cannot be deduced from nullptr.
  auto C = [this](auto method, const auto* params) { return Call(method, params); };
  // The encoded body has the keys ipAddress, name, region and ends in a newline.
  const std::string post_json = "{\"ipAddress\":\"10.1.1.1\",\"name\":\"east\",\"region\":\"xq-east-1\"}\n";
  // Error texts quote the path template with its placeholders, not the substituted target, so
  // these prefixes keep {openstack_id} and the other placeholders.
  const std::string hosts_fmt = "[GET /broker/v1/openstacks/{openstack_id}/hosts/{hostname}][";
  const std::string one_fmt = "[GET /broker/v1/openstacks/{openstack_id}][";
  const std::string servers_fmt = "[GET /broker/v1/openstacks/{openstack_id}/servers/{qvm_instance_id}][";

  // A declared error status gives "[METHOD template][status] " followed by the operation name with
  // a lower-case first letter and the status name, then kEmptyError. An undeclared status gives
  // Undeclared: 404 for the listing, 403 for one deployment, 202 for the registration. The
  // registration's 200 and 201 map to different success types.
  std::vector<OperationCase> cases = {
      {"list", C(&Client::ServiceBrokerOpenstacksGet, &list), "GET", kAll, "", 200, "ServiceBrokerOpenstacksGetOK",
       ""},
      {"list no params", C(&Client::ServiceBrokerOpenstacksGet, static_cast<const ServiceBrokerOpenstacksGetParams*>(nullptr)),
       "GET", kAll, "", 200, "ServiceBrokerOpenstacksGetOK", ""},
      {"list 400", C(&Client::ServiceBrokerOpenstacksGet, &list), "GET", kAll, "", 400, "",
       "[GET /broker/v1/openstacks][400] serviceBrokerOpenstacksGetBadRequest" + kEmptyError},
      {"list 403", C(&Client::ServiceBrokerOpenstacksGet, &list), "GET", kAll, "", 403, "",
       "[GET /broker/v1/openstacks][403] serviceBrokerOpenstacksGetForbidden" + kEmptyError},
      {"list 500", C(&Client::ServiceBrokerOpenstacksGet, &list), "GET", kAll, "", 500, "",
       "[GET /broker/v1/openstacks][500] serviceBrokerOpenstacksGetInternalServerError" + kEmptyError},
      {"list 404", C(&Client::ServiceBrokerOpenstacksGet, &list), "GET", kAll, "", 404, "", Undeclared(404)},
      {"host", C(&Client::ServiceBrokerOpenstacksHostsGet, &host), "GET", kAll + "/os1/hosts/h1", "", 200,
       "ServiceBrokerOpenstacksHostsGetOK", ""},
      {"host escaped", C(&Client::ServiceBrokerOpenstacksHostsGet, &host_odd), "GET",
       kAll + "/os1/hosts/h%201%2F%7Bopenstack_id%7D", "", 200, "ServiceBrokerOpenstacksHostsGetOK", ""},
      {"host no params",
       C(&Client::ServiceBrokerOpenstacksHostsGet, static_cast<const ServiceBrokerOpenstacksHostsGetParams*>(nullptr)),
       "GET", kAll + "//hosts/", "", 200, "ServiceBrokerOpenstacksHostsGetOK", ""},
      {"host 400", C(&Client::ServiceBrokerOpenstacksHostsGet, &host), "GET", kAll + "/os1/hosts/h1", "", 400, "",
       hosts_fmt + "400] serviceBrokerOpenstacksHostsGetBadRequest" + kEmptyError},
      {"host 404", C(&Client::ServiceBrokerOpenstacksHostsGet, &host), "GET", kAll + "/os1/hosts/h1", "", 404, "",
       hosts_fmt + "404] serviceBrokerOpenstacksHostsGetNotFound" + kEmptyError},
      {"host 500", C(&Client::ServiceBrokerOpenstacksHostsGet, &host), "GET", kAll + "/os1/hosts/h1", "", 500, "",
       hosts_fmt + "500] serviceBrokerOpenstacksHostsGetInternalServerError" + kEmptyError},
      {"one", C(&Client::ServiceBrokerOpenstacksOpenstackGet, &one), "GET", kAll + "/os1", "", 200,
       "ServiceBrokerOpenstacksOpenstackGetOK", ""},
      {"one no params",
       C(&Client::ServiceBrokerOpenstacksOpenstackGet,
         static_cast<const ServiceBrokerOpenstacksOpenstackGetParams*>(nullptr)),
       "GET", kAll + "/", "", 200, "ServiceBrokerOpenstacksOpenstackGetOK", ""},
      {"one 400", C(&Client::ServiceBrokerOpenstacksOpenstackGet, &one), "GET", kAll + "/os1", "", 400, "",
       one_fmt + "400] serviceBrokerOpenstacksOpenstackGetBadRequest" + kEmptyError},
      {"one 404", C(&Client::ServiceBrokerOpenstacksOpenstackGet, &one), "GET", kAll + "/os1", "", 404, "",
       one_fmt + "404] serviceBrokerOpenstacksOpenstackGetNotFound" + kEmptyError},
      {"one 500", C(&Client::ServiceBrokerOpenstacksOpenstackGet, &one), "GET", kAll + "/os1", "", 500, "",
       one_fmt + "500] serviceBrokerOpenstacksOpenstackGetInternalServerError" + kEmptyError},
      {"one 403", C(&Client::ServiceBrokerOpenstacksOpenstackGet, &one), "GET", kAll + "/os1", "", 403, "",
       Undeclared(403)},
      {"register 200", C(&Client::ServiceBrokerOpenstacksPost, &post), "POST", kAll, post_json, 200,
       "ServiceBrokerOpenstacksPostOK", ""},
      {"register 201", C(&Client::ServiceBrokerOpenstacksPost, &post), "POST", kAll, post_json, 201,
       "ServiceBrokerOpenstacksPostCreated", ""},
      {"register no body", C(&Client::ServiceBrokerOpenstacksPost, &bare_post), "POST", kAll, "", 201,
       "ServiceBrokerOpenstacksPostCreated", ""},
      {"register 400", C(&Client::ServiceBrokerOpenstacksPost, &post), "POST", kAll, post_json, 400, "",
       "[POST /broker/v1/openstacks][400] serviceBrokerOpenstacksPostBadRequest" + kEmptyError},
      {"register 409", C(&Client::ServiceBrokerOpenstacksPost, &post), "POST", kAll, post_json, 409, "",
       "[POST /broker/v1/openstacks][409] serviceBrokerOpenstacksPostConflict" + kEmptyError},
      {"register 422", C(&Client::ServiceBrokerOpenstacksPost, &post), "POST", kAll, post_json, 422, "",
       "[POST /broker/v1/openstacks][422] serviceBrokerOpenstacksPostUnprocessableEntity" + kEmptyError},
      {"register 500", C(&Client::ServiceBrokerOpenstacksPost, &post), "POST", kAll, post_json, 500, "",
       "[POST /broker/v1/openstacks][500] serviceBrokerOpenstacksPostInternalServerError" + kEmptyError},
      {"register 202", C(&Client::ServiceBrokerOpenstacksPost, &post), "POST", kAll, post_json, 202, "",
       Undeclared(202)},
      {"server", C(&Client::ServiceBrokerOpenstacksServersGet, &server_of), "GET", kAll + "/os1/servers/vm-1", "", 200,
       "ServiceBrokerOpenstacksServersGetOK", ""},
      {"server escaped", C(&Client::ServiceBrokerOpenstacksServersGet, &server_odd), "GET",
       kAll + "/os1/servers/a%20b%2Fc", "", 200, "ServiceBrokerOpenstacksServersGetOK", ""},
      {"server 400", C(&Client::ServiceBrokerOpenstacksServersGet, &server_of), "GET", kAll + "/os1/servers/vm-1", "",
       400, "", servers_fmt + "400] serviceBrokerOpenstacksServersGetBadRequest" + kEmptyError},
      {"server 404", C(&Client::ServiceBrokerOpenstacksServersGet, &server_of), "GET", kAll + "/os1/servers/vm-1", "",
       404, "", servers_fmt + "404] serviceBrokerOpenstacksServersGetNotFound" + kEmptyError},
      {"server 500", C(&Client::ServiceBrokerOpenstacksServersGet, &server_of), "GET", kAll + "/os1/servers/vm-1", "",
       500, "", servers_fmt + "500] serviceBrokerOpenstacksServersGetInternalServerError" + kEmptyError},
  };
  CheckOperations(server, cases);
}

// A 200 with an empty body still yields a non-null record. Its OpenStacks is disengaged, so a
// caller must test has_value before reading the list.
TEST_F(OpenStacksTest, PayloadsAreTheRegistryRecords) {
  // An empty listing answer leaves no list to look a region up in.
  server.Reply(200, "");
  // Authenticated methods take the auth writer after the params.
  auto [empty, err] = client->ServiceBrokerOpenstacksGet(nullptr, auth);
  ASSERT_EQ(err, nullptr) << err->Text();
  ASSERT_NE(empty->GetPayload(), nullptr);
  EXPECT_FALSE(empty->GetPayload()->OpenStacks.has_value());

  // The array mixes a full entry, a null and an entry without an id. The null becomes a disengaged
  // element and the missing id a disengaged member; neither stops the read, and all three elements
  // are kept.
  server.Reply(200, R"({"openStacks":[{"id":"os1","region":"xq-west-2","name":"west"},null,{"region":"x"}]})");
  auto [list, err2] = client->ServiceBrokerOpenstacksGet(nullptr, auth);
  ASSERT_EQ(err2, nullptr) << err2->Text();
  // Dereferenced without a has_value check only because this body sets the list.
  const auto& stacks = *list->GetPayload()->OpenStacks;
  ASSERT_EQ(stacks.size(), 3u);
  EXPECT_EQ(stacks[0]->ID, "os1");
  EXPECT_FALSE(stacks[1].has_value());
  EXPECT_FALSE(stacks[2]->ID.has_value());

  // Nested records: a host, its instance list, and an owner with a string, a boolean and a string
  // list.
  server.Reply(200, R"({"hosts":[{"hostname":"h1","qvmInstances":[{"qvmInstanceID":"vm-1",)"
                    R"("owner":{"email":"o@example.com","isKvoer":true,"glintbaseIDs":["g1","g2"]}}]}],"region":"r"})");
  auto [info, err3] = client->ServiceBrokerOpenstacksOpenstackGet(nullptr, auth);
  ASSERT_EQ(err3, nullptr) << err3->Text();
  // Each level is optional or a pointer, so each is dereferenced in turn down to the first
  // instance.
  const auto& vm = (*(*info->GetPayload()->Hosts)[0]->QvmInstances)[0];
  EXPECT_EQ(vm->Owner->Email, "o@example.com");
  EXPECT_EQ(vm->Owner->IsKvoer, true);
  EXPECT_EQ(vm->Owner->GlintbaseIDs, (std::vector<std::string>{"g1", "g2"}));

  // The registration sorts 200 and 201 into their own slots.
  server.Reply(201, R"({"id":"os2"})");
  // The registration returns three slots: the 200 record, the 201 record and the error. A 201
  // fills only the second, leaving ok null.
  auto [ok, created, err4] = client->ServiceBrokerOpenstacksPost(nullptr, auth);
  ASSERT_EQ(err4, nullptr) << err4->Text();
  EXPECT_EQ(ok, nullptr);
  EXPECT_EQ(created->GetPayload()->ID, "os2");
  // A declared error status with a JSON body leaves both success slots null and fills only the
  // error.
  server.Reply(409, R"({"code":409,"description":"exists"})");
  auto [ok2, created2, err5] = client->ServiceBrokerOpenstacksPost(nullptr, auth);
  EXPECT_EQ(ok2, nullptr);
  EXPECT_EQ(created2, nullptr);
  // The error is the operation's own Conflict type, reachable by dynamic_pointer_cast to the const
  // type.
  ASSERT_NE(std::dynamic_pointer_cast<const ServiceBrokerOpenstacksPostConflict>(err5), nullptr);
  // After two spaces the text adds the decoded payload as &{Field:value ...}, with fields the body
  // lacked printed with nothing after the colon.
  EXPECT_EQ(err5->Text(), "[POST /broker/v1/openstacks][409] serviceBrokerOpenstacksPostConflict  "
                          "&{Code:409 Description:exists Error: Message:}");
}

// A reader that answers with a record of another operation.
class WrongReader : public runtime::ResponseReader {
 public:
  // The format registry is taken and ignored.
  explicit WrongReader(const runtime::FormatRegistry*) {}
  // Ignores the response and the consumer and always returns a hosts-get success record with no
  // error, a type that neither operation called below declares.
  runtime::Outcome ReadResponse(const runtime::IncomingResponse&, const runtime::Consumer&) const override {
    return {std::make_shared<ServiceBrokerOpenstacksHostsGetOK>(), nullptr};
  }
};

// When the reader yields another operation's success record, each operation reports an
// unexpected-success error instead of a result.
TEST_F(OpenStacksTest, UnexpectedSuccessNamesTheTagForTheRegistration) {
  server.Reply(200, "{}");
  // Call is spelled out with operation, params, reader and result types so that WrongReader
  // replaces the operation's own reader; the params are null and auth is passed by address.
  auto post = runtime::Call<ServiceBrokerOpenstacksPostOperation, ServiceBrokerOpenstacksPostParams, WrongReader,
                            ServiceBrokerOpenstacksPostResult>(client->Transport(), nullptr, kTagName, nullptr, &auth);
  // In the registration's result the error is the third slot, and its message names the tag,
  // "open_stacks".
  EXPECT_EQ(std::get<2>(post)->Text(),
            "unexpected success response for open_stacks: API contract not enforced by server. Client expected to get "
            "an error, but got: ServiceBrokerOpenstacksHostsGetOK");
  auto list = runtime::Call<ServiceBrokerOpenstacksGetOperation, ServiceBrokerOpenstacksGetParams, WrongReader,
                            ServiceBrokerOpenstacksGetResult>(client->Transport(), nullptr, kTagName, nullptr, &auth);
  // In the listing's result the error is the second slot, and its message names the operation ID
  // instead, although both calls pass kTagName.
  EXPECT_EQ(std::get<1>(list)->Text(),
            "unexpected success response for serviceBroker.openstacks.get: API contract not enforced by server. "
            "Client expected to get an error, but got: ServiceBrokerOpenstacksHostsGetOK");
}

}  // namespace
}  // namespace qi::client::open_stacks
