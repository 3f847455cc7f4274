// The network and port operations against a real HTTP server on 127.0.0.1:
// what each sends, and which record or error each status gives.
#include "client/q_cloud_networks/q_cloud_networks_client.h"

#include <gtest/gtest.h>

#include <functional>

#include "client/testing.h"

namespace qi::client::q_cloud_networks {
namespace {

namespace runtime = platform::runtime;
using testing::CheckOperations;
using testing::kEmptyError;
using testing::OperationCase;
using testing::ReaderGiving;
using testing::Undeclared;

// Expected request targets for cloud instance c1, network n1 and port p1. Each one extends the one
// above it, so kPort reads /qcloud/v1/cloud-instances/c1/networks/n1/ports/p1, which matches the
// ids set in the parameter records below.
const std::string kNets = "/qcloud/v1/cloud-instances/c1/networks";
const std::string kNet = kNets + "/n1";
const std::string kPorts = kNet + "/ports";
const std::string kPort = kPorts + "/p1";

// Builds one address range from its two ends. The strings are taken by value and moved into the
// record, so callers may pass temporaries.
models::IPAddressRange Range(std::string start, std::string end) {
  models::IPAddressRange r;
  r.StartingIPAddress = std::move(start);
  r.EndingIPAddress = std::move(end);
  return r;
}

using NetworksTest = testing::TagTest<Client, New>;

// Sends every operation of the tag at each status its case names, then compares the request the
// server saw and the record or error text the call gave. A success status that an operation
// declares gives its record, and a declared error status gives a text built from the path
// template. Any other status gives Undeclared(status).
TEST_F(NetworksTest, EveryOperationSendsItsRequestAndReadsItsStatuses) {
  // DNSServers is set to an empty vector rather than left unset, so create_json expects
  // "dnsServers":[]. Members are written in byte order of their keys, so cidr comes first and type
  // last, and inside the range endingIPAddress comes before startingIPAddress.
  models::NetworkCreate create_body;
  create_body.Name = "net";
  create_body.Type = "vlan";
  create_body.Cidr = "10.0.0.0/24";
  create_body.IPAddressRanges = {{Range("10.0.0.2", "10.0.0.9")}};
  create_body.DNSServers = std::vector<std::string>{};
  // Only Gateway is set, and to an empty string. update_json expects it written as "", while the
  // unset dnsServers and ipAddressRanges appear as null.
  models::NetworkUpdate update_body;
  update_body.Gateway = "";
  models::NetworkPortCreate port_body;
  port_body.IPAddress = "10.0.0.5";
  // An empty QvmInstanceID is still sent, as "qvmInstanceID":"" in port_update_json.
  models::NetworkPortUpdate port_update;
  port_update.QvmInstanceID = "";

  auto del = NewQcloudNetworksDeleteParams().WithCloudInstanceID("c1").WithNetworkID("n1");
  auto get = NewQcloudNetworksGetParams().WithCloudInstanceID("c1").WithNetworkID("n1");
  // The network id holds a space, a slash and dots. The get escaped case expects a%20b%2F.., so
  // the slash stays inside one path segment instead of adding a level.
  auto get_odd = NewQcloudNetworksGetParams().WithCloudInstanceID("c1").WithNetworkID("a b/..");
  auto all = NewQcloudNetworksGetallParams().WithCloudInstanceID("c1");
  // An empty filter is expected to add no query at all: the list empty filter case uses kNets with
  // nothing after it.
  auto all_empty_filter = NewQcloudNetworksGetallParams().WithCloudInstanceID("c1").WithFilter("");
  // The filter value holds = and &. The list filtered case expects ?filter=type%3Dvlan%26x, so
  // both are escaped and do not split into further query parameters.
  auto all_filtered = NewQcloudNetworksGetallParams().WithCloudInstanceID("c1").WithFilter("type=vlan&x");
  auto post = NewQcloudNetworksPostParams().WithCloudInstanceID("c1").WithBody(create_body);
  // No body is set. The create no body case expects an empty request body and still reads the 201
  // as QcloudNetworksPostCreated.
  auto bare_post = NewQcloudNetworksPostParams().WithCloudInstanceID("c1");
  auto put = NewQcloudNetworksPutParams().WithCloudInstanceID("c1").WithNetworkID("n1").WithBody(update_body);
  auto port_del = NewQcloudNetworksPortsDeleteParams().WithCloudInstanceID("c1").WithNetworkID("n1").WithPortID("p1");
  auto port_get = NewQcloudNetworksPortsGetParams().WithCloudInstanceID("c1").WithNetworkID("n1").WithPortID("p1");
  // Only the port id is set, so the cloud instance and network segments come out empty:
  // /qcloud/v1/cloud-instances//networks//ports/p1.
  auto port_unnamed = NewQcloudNetworksPortsGetParams().WithPortID("p1");
  auto ports = NewQcloudNetworksPortsGetallParams().WithCloudInstanceID("c1").WithNetworkID("n1");
  auto port_post = NewQcloudNetworksPortsPostParams().WithCloudInstanceID("c1").WithNetworkID("n1").WithBody(port_body);
  auto port_put =
      NewQcloudNetworksPortsPutParams().WithCloudInstanceID("c1").WithNetworkID("n1").WithPortID("p1").WithBody(
          port_update);
  // A port update without a body. The port update no body case expects an empty request body.
  auto bare_port_put = NewQcloudNetworksPortsPutParams().WithCloudInstanceID("c1").WithNetworkID("n1").WithPortID("p1");

  // Forwards to the fixture's Call with a pointer to the parameters. Because params is deduced
  // from const auto*, a bare nullptr cannot be passed. The get no params case therefore casts it
  // to const QcloudNetworksGetParams*, and then every path segment is empty.
  auto C = [this](auto method, const auto* params) { return Call(method, params); };
  // The create body as the server should receive it: one compact JSON line ending in a newline,
  // the same form as the other expected bodies.
  const std::string create_json =
      R"({"cidr":"10.0.0.0/24","dnsServers":[],"ipAddressRanges":[{"endingIPAddress":"10.0.0.9",)"
      R"("startingIPAddress":"10.0.0.2"}],"name":"net","type":"vlan"})"
      "\n";
  const std::string update_json = "{\"dnsServers\":null,\"gateway\":\"\",\"ipAddressRanges\":null}\n";
  const std::string port_json = "{\"ipAddress\":\"10.0.0.5\"}\n";
  const std::string port_update_json = "{\"qvmInstanceID\":\"\"}\n";
  // Path templates as the error texts show them, with the leading space and the closing ][ that
  // sit between method and status. For example, "[GET" + net_fmt + "404]" reads [GET
  // /qcloud/v1/cloud-instances/{cloud_instance_id}/networks/{network_id}][404]. The placeholders
  // stay unexpanded, unlike the targets.
  const std::string nets_fmt = " /qcloud/v1/cloud-instances/{cloud_instance_id}/networks][";
  const std::string net_fmt = " /qcloud/v1/cloud-instances/{cloud_instance_id}/networks/{network_id}][";
  const std::string ports_fmt = " /qcloud/v1/cloud-instances/{cloud_instance_id}/networks/{network_id}/ports][";
  const std::string port_fmt =
      " /qcloud/v1/cloud-instances/{cloud_instance_id}/networks/{network_id}/ports/{port_id}][";

  // Each case gives its name, the call, the expected method, target and request body, and the
  // status the server answers with. It then gives either the expected success record name or the
  // expected error text, and one of these two is empty. Declared error texts end in the record
  // name with a lower-case first letter, followed by kEmptyError.
  std::vector<OperationCase> cases = {
      {"delete", C(&Client::QcloudNetworksDelete, &del), "DELETE", kNet, "", 200, "QcloudNetworksDeleteOK", ""},
      {"delete 400", C(&Client::QcloudNetworksDelete, &del), "DELETE", kNet, "", 400, "",
       "[DELETE" + net_fmt + "400] qcloudNetworksDeleteBadRequest" + kEmptyError},
      {"delete 410", C(&Client::QcloudNetworksDelete, &del), "DELETE", kNet, "", 410, "",
       "[DELETE" + net_fmt + "410] qcloudNetworksDeleteGone" + kEmptyError},
      {"delete 500", C(&Client::QcloudNetworksDelete, &del), "DELETE", kNet, "", 500, "",
       "[DELETE" + net_fmt + "500] qcloudNetworksDeleteInternalServerError" + kEmptyError},
      {"delete 404", C(&Client::QcloudNetworksDelete, &del), "DELETE", kNet, "", 404, "", Undeclared(404)},
      {"get", C(&Client::QcloudNetworksGet, &get), "GET", kNet, "", 200, "QcloudNetworksGetOK", ""},
      {"get escaped", C(&Client::QcloudNetworksGet, &get_odd), "GET", kNets + "/a%20b%2F..", "", 200,
       "QcloudNetworksGetOK", ""},
      {"get no params", C(&Client::QcloudNetworksGet, static_cast<const QcloudNetworksGetParams*>(nullptr)), "GET",
       "/qcloud/v1/cloud-instances//networks/", "", 200, "QcloudNetworksGetOK", ""},
      {"get 400", C(&Client::QcloudNetworksGet, &get), "GET", kNet, "", 400, "",
       "[GET" + net_fmt + "400] qcloudNetworksGetBadRequest" + kEmptyError},
      {"get 404", C(&Client::QcloudNetworksGet, &get), "GET", kNet, "", 404, "",
       "[GET" + net_fmt + "404] qcloudNetworksGetNotFound" + kEmptyError},
      {"get 500", C(&Client::QcloudNetworksGet, &get), "GET", kNet, "", 500, "",
       "[GET" + net_fmt + "500] qcloudNetworksGetInternalServerError" + kEmptyError},
      {"get 410", C(&Client::QcloudNetworksGet, &get), "GET", kNet, "", 410, "", Undeclared(410)},
      {"list", C(&Client::QcloudNetworksGetall, &all), "GET", kNets, "", 200, "QcloudNetworksGetallOK", ""},
      {"list empty filter", C(&Client::QcloudNetworksGetall, &all_empty_filter), "GET", kNets, "", 200,
       "QcloudNetworksGetallOK", ""},
      {"list filtered", C(&Client::QcloudNetworksGetall, &all_filtered), "GET", kNets + "?filter=type%3Dvlan%26x", "",
       200, "QcloudNetworksGetallOK", ""},
      {"list 400", C(&Client::QcloudNetworksGetall, &all), "GET", kNets, "", 400, "",
       "[GET" + nets_fmt + "400] qcloudNetworksGetallBadRequest" + kEmptyError},
      {"list 500", C(&Client::QcloudNetworksGetall, &all), "GET", kNets, "", 500, "",
       "[GET" + nets_fmt + "500] qcloudNetworksGetallInternalServerError" + kEmptyError},
      {"list 404", C(&Client::QcloudNetworksGetall, &all), "GET", kNets, "", 404, "", Undeclared(404)},
      {"create 200", C(&Client::QcloudNetworksPost, &post), "POST", kNets, create_json, 200, "QcloudNetworksPostOK",
       ""},
      {"create 201", C(&Client::QcloudNetworksPost, &post), "POST", kNets, create_json, 201,
       "QcloudNetworksPostCreated", ""},
      {"create no body", C(&Client::QcloudNetworksPost, &bare_post), "POST", kNets, "", 201,
       "QcloudNetworksPostCreated", ""},
      {"create 400", C(&Client::QcloudNetworksPost, &post), "POST", kNets, create_json, 400, "",
       "[POST" + nets_fmt + "400] qcloudNetworksPostBadRequest" + kEmptyError},
      {"create 409", C(&Client::QcloudNetworksPost, &post), "POST", kNets, create_json, 409, "",
       "[POST" + nets_fmt + "409] qcloudNetworksPostConflict" + kEmptyError},
      {"create 422", C(&Client::QcloudNetworksPost, &post), "POST", kNets, create_json, 422, "",
       "[POST" + nets_fmt + "422] qcloudNetworksPostUnprocessableEntity" + kEmptyError},
      {"create 500", C(&Client::QcloudNetworksPost, &post), "POST", kNets, create_json, 500, "",
       "[POST" + nets_fmt + "500] qcloudNetworksPostInternalServerError" + kEmptyError},
      {"create 202", C(&Client::QcloudNetworksPost, &post), "POST", kNets, create_json, 202, "", Undeclared(202)},
      {"update", C(&Client::QcloudNetworksPut, &put), "PUT", kNet, update_json, 200, "QcloudNetworksPutOK", ""},
      {"update 400", C(&Client::QcloudNetworksPut, &put), "PUT", kNet, update_json, 400, "",
       "[PUT" + net_fmt + "400] qcloudNetworksPutBadRequest" + kEmptyError},
      {"update 422", C(&Client::QcloudNetworksPut, &put), "PUT", kNet, update_json, 422, "",
       "[PUT" + net_fmt + "422] qcloudNetworksPutUnprocessableEntity" + kEmptyError},
      {"update 500", C(&Client::QcloudNetworksPut, &put), "PUT", kNet, update_json, 500, "",
       "[PUT" + net_fmt + "500] qcloudNetworksPutInternalServerError" + kEmptyError},
      {"update 404", C(&Client::QcloudNetworksPut, &put), "PUT", kNet, update_json, 404, "", Undeclared(404)},
      {"port delete", C(&Client::QcloudNetworksPortsDelete, &port_del), "DELETE", kPort, "", 200,
       "QcloudNetworksPortsDeleteOK", ""},
      {"port delete 400", C(&Client::QcloudNetworksPortsDelete, &port_del), "DELETE", kPort, "", 400, "",
       "[DELETE" + port_fmt + "400] qcloudNetworksPortsDeleteBadRequest" + kEmptyError},
      {"port delete 410", C(&Client::QcloudNetworksPortsDelete, &port_del), "DELETE", kPort, "", 410, "",
       "[DELETE" + port_fmt + "410] qcloudNetworksPortsDeleteGone" + kEmptyError},
      {"port delete 500", C(&Client::QcloudNetworksPortsDelete, &port_del), "DELETE", kPort, "", 500, "",
       "[DELETE" + port_fmt + "500] qcloudNetworksPortsDeleteInternalServerError" + kEmptyError},
      {"port delete 404", C(&Client::QcloudNetworksPortsDelete, &port_del), "DELETE", kPort, "", 404, "",
       Undeclared(404)},
      {"port get", C(&Client::QcloudNetworksPortsGet, &port_get), "GET", kPort, "", 200, "QcloudNetworksPortsGetOK",
       ""},
      {"port get empty ids", C(&Client::QcloudNetworksPortsGet, &port_unnamed), "GET",
       "/qcloud/v1/cloud-instances//networks//ports/p1", "", 200, "QcloudNetworksPortsGetOK", ""},
      {"port get 404", C(&Client::QcloudNetworksPortsGet, &port_get), "GET", kPort, "", 404, "",
       "[GET" + port_fmt + "404] qcloudNetworksPortsGetNotFound" + kEmptyError},
      {"port get 500", C(&Client::QcloudNetworksPortsGet, &port_get), "GET", kPort, "", 500, "",
       "[GET" + port_fmt + "500] qcloudNetworksPortsGetInternalServerError" + kEmptyError},
      {"port get 400", C(&Client::QcloudNetworksPortsGet, &port_get), "GET", kPort, "", 400, "", Undeclared(400)},
      {"ports", C(&Client::QcloudNetworksPortsGetall, &ports), "GET", kPorts, "", 200, "QcloudNetworksPortsGetallOK",
       ""},
      {"ports 400", C(&Client::QcloudNetworksPortsGetall, &ports), "GET", kPorts, "", 400, "",
       "[GET" + ports_fmt + "400] qcloudNetworksPortsGetallBadRequest" + kEmptyError},
      {"ports 500", C(&Client::QcloudNetworksPortsGetall, &ports), "GET", kPorts, "", 500, "",
       "[GET" + ports_fmt + "500] qcloudNetworksPortsGetallInternalServerError" + kEmptyError},
      {"ports 404", C(&Client::QcloudNetworksPortsGetall, &ports), "GET", kPorts, "", 404, "", Undeclared(404)},
      {"port create", C(&Client::QcloudNetworksPortsPost, &port_post), "POST", kPorts, port_json, 201,
       "QcloudNetworksPortsPostCreated", ""},
      {"port create 200", C(&Client::QcloudNetworksPortsPost, &port_post), "POST", kPorts, port_json, 200, "",
       Undeclared(200)},
      {"port create 400", C(&Client::QcloudNetworksPortsPost, &port_post), "POST", kPorts, port_json, 400, "",
       "[POST" + ports_fmt + "400] qcloudNetworksPortsPostBadRequest" + kEmptyError},
      {"port create 409", C(&Client::QcloudNetworksPortsPost, &port_post), "POST", kPorts, port_json, 409, "",
       "[POST" + ports_fmt + "409] qcloudNetworksPortsPostConflict" + kEmptyError},
      {"port create 422", C(&Client::QcloudNetworksPortsPost, &port_post), "POST", kPorts, port_json, 422, "",
       "[POST" + ports_fmt + "422] qcloudNetworksPortsPostUnprocessableEntity" + kEmptyError},
      {"port create 500", C(&Client::QcloudNetworksPortsPost, &port_post), "POST", kPorts, port_json, 500, "",
       "[POST" + ports_fmt + "500] qcloudNetworksPortsPostInternalServerError" + kEmptyError},
      {"port update", C(&Client::QcloudNetworksPortsPut, &port_put), "PUT", kPort, port_update_json, 200,
       "QcloudNetworksPortsPutOK", ""},
      {"port update no body", C(&Client::QcloudNetworksPortsPut, &bare_port_put), "PUT", kPort, "", 200,
       "QcloudNetworksPortsPutOK", ""},
      {"port update 400", C(&Client::QcloudNetworksPortsPut, &port_put), "PUT", kPort, port_update_json, 400, "",
       "[PUT" + port_fmt + "400] qcloudNetworksPortsPutBadRequest" + kEmptyError},
      {"port update 422", C(&Client::QcloudNetworksPortsPut, &port_put), "PUT", kPort, port_update_json, 422, "",
       "[PUT" + port_fmt + "422] qcloudNetworksPortsPutUnprocessableEntity" + kEmptyError},
      {"port update 500", C(&Client::QcloudNetworksPortsPut, &port_put), "PUT", kPort, port_update_json, 500, "",
       "[PUT" + port_fmt + "500] qcloudNetworksPortsPutInternalServerError" + kEmptyError},
      {"port update 404", C(&Client::QcloudNetworksPortsPut, &port_put), "PUT", kPort, port_update_json, 404, "",
       Undeclared(404)},
  };
  CheckOperations(server, cases);
}

// Decodes reply bodies into each operation's payload: typed network and port records, the Error
// record for declared failures, and a free-form value for deletions. It also shows what an empty
// body or a member of the wrong type gives.
TEST_F(NetworksTest, PayloadsAreNetworksPortsOrAFreeFormValue) {
  // The second list entry is null. It is kept as an empty entry, so the list has two elements and
  // only the first holds a network.
  server.Reply(200, R"({"networks":[{"networkID":"n1","name":"a","href":"/n1"},null]})");
  // Passing nullptr for the parameters leaves the cloud instance id empty, as the target checked
  // below shows.
  auto [list, err] = client->QcloudNetworksGetall(nullptr, auth);
  ASSERT_EQ(err, nullptr) << err->Text();
  ASSERT_TRUE(list->GetPayload()->Networks.has_value());
  ASSERT_EQ(list->GetPayload()->Networks->size(), 2u);
  EXPECT_EQ((*list->GetPayload()->Networks)[0]->NetworkID, "n1");
  EXPECT_FALSE((*list->GetPayload()->Networks)[1].has_value());
  EXPECT_EQ(server.Last().target, "/qcloud/v1/cloud-instances//networks");

  // A public network as the service reads it back: its type is shown as read.
  server.Reply(200, R"({"networkID":"n2","type":"pub-vlan","vlanID":12,"publicIPAddressRanges":[],)"
                    R"("ipAddressRanges":[{"startingIPAddress":"a","endingIPAddress":"b"}]})");
  // The reply carries a vlanID of 12 and an empty publicIPAddressRanges list. The empty list is
  // read as a present, empty value, not as absent.
  auto [got, err2] = client->QcloudNetworksGet(nullptr, auth);
  ASSERT_EQ(err2, nullptr) << err2->Text();
  const models::Network& net = *got->GetPayload();
  EXPECT_EQ(net.Type, "pub-vlan");
  EXPECT_EQ(net.VlanID, 12);
  ASSERT_TRUE(net.PublicIPAddressRanges.has_value());
  EXPECT_TRUE(net.PublicIPAddressRanges->empty());
  EXPECT_EQ((*net.IPAddressRanges)[0]->EndingIPAddress, "b");
  // The compact form wraps the record in "Payload" and writes keys in byte order. Members the
  // reply left out, such as cidr and name, are written as null.
  EXPECT_EQ(runtime::CompactJSON(*got),
            R"({"Payload":{"cidr":null,"dnsServers":null,"ipAddressMetrics":null,"ipAddressRanges":[)"
            R"({"endingIPAddress":"b","startingIPAddress":"a"}],"jumbo":null,"name":null,"networkID":"n2",)"
            R"("type":"pub-vlan","vlanID":12}})");

  // Created and existing networks land in their own slots; an empty body
  // leaves an empty network.
  server.Reply(200, R"({"networkID":"n3"})");
  // Post declares two success statuses, so it returns ok, created and the error. A 200 fills only
  // ok and leaves created null.
  auto [ok, created, err3] = client->QcloudNetworksPost(nullptr, auth);
  ASSERT_EQ(err3, nullptr) << err3->Text();
  EXPECT_EQ(created, nullptr);
  EXPECT_EQ(ok->GetPayload()->NetworkID, "n3");
  server.Reply(201, "");
  // With a 201 the slots swap: ok is null and created holds the record.
  auto [ok2, created2, err4] = client->QcloudNetworksPost(nullptr, auth);
  ASSERT_EQ(err4, nullptr) << err4->Text();
  EXPECT_EQ(ok2, nullptr);
  ASSERT_NE(created2->GetPayload(), nullptr);
  EXPECT_FALSE(created2->GetPayload()->NetworkID.has_value());

  // Deletions: nothing for an empty body, the value as read otherwise.
  server.Reply(200, "");
  // is_null shows the payload is a JSON null, and no decode error is raised for the empty body.
  auto [gone, err5] = client->QcloudNetworksDelete(nullptr, auth);
  ASSERT_EQ(err5, nullptr) << err5->Text();
  EXPECT_TRUE(gone->GetPayload().is_null());
  // The number 1.50 comes back with its trailing zero, so the free-form payload keeps the number's
  // text rather than a converted double.
  server.Reply(200, R"({"deleted":1.50})");
  auto [gone2, err6] = client->QcloudNetworksPortsDelete(nullptr, auth);
  ASSERT_EQ(err6, nullptr) << err6->Text();
  EXPECT_EQ(runtime::CompactJSON(gone2->GetPayload()), R"({"deleted":1.50})");

  // A port created, and one answered 200: not declared, even with a port in it.
  const std::string port = R"({"portID":"p1","ipAddress":"10.0.0.5","qvmInstance":{"qvmInstanceID":"q1"}})";
  // 201 is the only success status declared for port creation. The nested qvmInstance object is
  // decoded into its own record.
  server.Reply(201, port);
  auto [made, err7] = client->QcloudNetworksPortsPost(nullptr, auth);
  ASSERT_EQ(err7, nullptr) << err7->Text();
  EXPECT_EQ(made->GetPayload()->QvmInstance->QvmInstanceID, "q1");
  // The same valid port body under 200 yields no result and the Undeclared(200) error, because the
  // status, not the body, picks the slot.
  server.Reply(200, port);
  auto [not_made, err8] = client->QcloudNetworksPortsPost(nullptr, auth);
  EXPECT_EQ(not_made, nullptr);
  ASSERT_NE(err8, nullptr);
  EXPECT_EQ(err8->Text(), Undeclared(200));

  // The error payload is the API's Error record.
  server.Reply(404, R"({"code":404,"description":"network n9 does not exist","error":"not found"})");
  auto [none, err9] = client->QcloudNetworksGet(nullptr, auth);
  // The returned error can be downcast to the operation's 404 record, and its payload holds the
  // decoded body.
  auto record = std::dynamic_pointer_cast<const QcloudNetworksGetNotFound>(err9);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->GetPayload()->Code, 404);
  // The text is the usual prefix and the record name, then two spaces, then the payload in
  // &{Name:value} form with every member listed. Message is empty because the body lacked it.
  EXPECT_EQ(err9->Text(),
            "[GET /qcloud/v1/cloud-instances/{cloud_instance_id}/networks/{network_id}][404] qcloudNetworksGetNotFound  "
            "&{Code:404 Description:network n9 does not exist Error:not found Message:}");

  // A network that does not decode is the decoder's failure, not a record.
  server.Reply(200, R"({"vlanID":"twelve"})");
  // vlanID holds a string where a number is expected, so the call returns no result and a non-null
  // error.
  auto [bad, err10] = client->QcloudNetworksGet(nullptr, auth);
  EXPECT_EQ(bad, nullptr);
  EXPECT_NE(err10, nullptr);
}

// Drives runtime::Call directly with a reader that returns another operation's success record,
// then checks the error each result type gives. The message names the tag for network creation but
// the operation id for getall and port creation, and it ends with the unexpected record's type
// name.
TEST_F(NetworksTest, UnexpectedSuccessNamesTheTagOnlyForTheNetworkCreation) {
  // A reader that gives the record of another operation.
  using WrongReader = ReaderGiving<QcloudNetworksPortsGetOK>;
  server.Reply(200, "{}");
  // The middle of every expected message. Only the words after "for" and the final type name
  // differ between cases.
  const std::string text = ": API contract not enforced by server. Client expected to get an error, but got: ";
  // Post's result holds ok, created and the error, so the error is element 2. The two other
  // results below have one success slot and keep the error at element 1.
  auto create = runtime::Call<QcloudNetworksPostOperation, QcloudNetworksPostParams, WrongReader,
                              QcloudNetworksPostResult>(client->Transport(), nullptr, kTagName, nullptr, &auth);
  EXPECT_EQ(std::get<2>(create)->Text(),
            "unexpected success response for q_cloud_networks" + text + "QcloudNetworksPortsGetOK");
  auto list = runtime::Call<QcloudNetworksGetallOperation, QcloudNetworksGetallParams, WrongReader,
                            QcloudNetworksGetallResult>(client->Transport(), nullptr, kTagName, nullptr, &auth);
  // Here the message names the operation id qcloud.networks.getall, not the tag.
  EXPECT_EQ(std::get<1>(list)->Text(),
            "unexpected success response for qcloud.networks.getall" + text + "QcloudNetworksPortsGetOK");
  auto port = runtime::Call<QcloudNetworksPortsPostOperation, QcloudNetworksPortsPostParams, WrongReader,
                            QcloudNetworksPortsPostResult>(client->Transport(), nullptr, kTagName, nullptr, &auth);
  EXPECT_EQ(std::get<1>(port)->Text(),
            "unexpected success response for qcloud.networks.ports.post" + text + "QcloudNetworksPortsGetOK");
}

}  // namespace
}  // namespace qi::client::q_cloud_networks
