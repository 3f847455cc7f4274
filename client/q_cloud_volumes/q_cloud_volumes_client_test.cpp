// The volume operations against a real HTTP server on 127.0.0.1: what each
// sends, and which record or error each status gives.
#include "client/q_cloud_volumes/q_cloud_volumes_client.h"

#include <gtest/gtest.h>

#include <functional>

#include "client/testing.h"

namespace qi::client::q_cloud_volumes {
namespace {

namespace runtime = platform::runtime;
using testing::CheckOperations;
using testing::kEmptyError;
using testing::OperationCase;
using testing::Undeclared;

// Concrete targets for cloud instance c1 and virtual server q1.
const std::string kVolumes = "/qcloud/v1/cloud-instances/c1/volumes";
const std::string kAttached = "/qcloud/v1/cloud-instances/c1/qvm-instances/q1/volumes";
// The same paths as templates, the form that error texts quote.
const std::string kCIFormat = "/qcloud/v1/cloud-instances/{cloud_instance_id}/volumes";
const std::string kQIFormat = "/qcloud/v1/cloud-instances/{cloud_instance_id}/qvm-instances/{qvm_instance_id}/volumes";

using VolumesTest = testing::TagTest<Client, New>;

TEST_F(VolumesTest, EveryOperationSendsItsRequestAndReadsItsStatuses) {
  // DiskType, Name, Shareable and Size are set. Shareable is set explicitly to false, so it is
  // sent; create_json expects the keys in the order diskType, name, shareable, size.
  models::CreateDataVolume create_body;
  create_body.Name = "data";
  create_body.DiskType = "brisk";
  create_body.Size = 0.5;
  create_body.Shareable = false;
  models::UpdateVolume update_body;
  update_body.Name = "renamed";
  models::QVMInstanceVolumeUpdate attachment;  // deleteOnTermination unset: sent as null
  // Size 10 and Count 3 are expected as plain numbers in bulk_json.
  models::MultiVolumesCreate bulk_body;
  bulk_body.Name = "many";
  bulk_body.Size = 10;
  bulk_body.Count = 3;
  // A single id in volumeIDs is still sent as a JSON array.
  models::VolumesCloneRequest clone_body;
  clone_body.DisplayName = "copy";
  clone_body.VolumeIDs = std::vector<std::string>{"v1"};

  auto del = NewQcloudCloudinstancesVolumesDeleteParams().WithCloudInstanceID("c1").WithVolumeID("v1");
  auto get = NewQcloudCloudinstancesVolumesGetParams().WithCloudInstanceID("c1").WithVolumeID("v1");
  // The slash is escaped but the dots are not. "a b/.." becomes a%20b%2F.., so ".." stays inside
  // the segment instead of acting as a path step.
  auto get_odd = NewQcloudCloudinstancesVolumesGetParams().WithCloudInstanceID("c1").WithVolumeID("a b/..");
  auto all = NewQcloudCloudinstancesVolumesGetallParams().WithCloudInstanceID("c1");
  // An empty affinity adds no query string; the "list empty affinity" case expects the bare
  // kVolumes target.
  auto all_empty = NewQcloudCloudinstancesVolumesGetallParams().WithCloudInstanceID("c1").WithAffinity("");
  // The space becomes "+" and "&" becomes %26, giving ?affinity=v+1%26x, so the value cannot start
  // a second query parameter.
  auto all_affinity = NewQcloudCloudinstancesVolumesGetallParams().WithCloudInstanceID("c1").WithAffinity("v 1&x");
  auto post = NewQcloudCloudinstancesVolumesPostParams().WithCloudInstanceID("c1").WithBody(create_body);
  // With no body set, an empty body is sent.
  auto bare_post = NewQcloudCloudinstancesVolumesPostParams().WithCloudInstanceID("c1");
  auto put = NewQcloudCloudinstancesVolumesPutParams().WithCloudInstanceID("c1").WithVolumeID("v1").WithBody(update_body);
  auto detach = NewQcloudQvminstancesVolumesDeleteParams().WithCloudInstanceID("c1").WithQvmInstanceID("q1").WithVolumeID("v1");
  auto one = NewQcloudQvminstancesVolumesGetParams().WithCloudInstanceID("c1").WithQvmInstanceID("q1").WithVolumeID("v1");
  auto attached = NewQcloudQvminstancesVolumesGetallParams().WithCloudInstanceID("c1").WithQvmInstanceID("q1");
  // Attaching sends only path values and no body.
  auto attach = NewQcloudQvminstancesVolumesPostParams().WithCloudInstanceID("c1").WithQvmInstanceID("q1").WithVolumeID("v1");
  auto change = NewQcloudQvminstancesVolumesPutParams()
                    .WithCloudInstanceID("c1")
                    .WithQvmInstanceID("q1")
                    .WithVolumeID("v1")
                    .WithBody(attachment);
  // Without a body the change sends "", while the change with an empty attachment record sends
  // {"deleteOnTermination":null}.
  auto bare_change = NewQcloudQvminstancesVolumesPutParams().WithCloudInstanceID("c1").WithQvmInstanceID("q1").WithVolumeID("v1");
  auto boot = NewQcloudQvminstancesVolumesSetbootPutParams().WithCloudInstanceID("c1").WithQvmInstanceID("q1").WithVolumeID("v1");
  auto bulk = NewQcloudV2VolumesPostParams().WithCloudInstanceID("c1").WithBody(bulk_body);
  auto clone = NewQcloudVolumesClonePostParams().WithCloudInstanceID("c1").WithBody(clone_body);

  // A generic lambda, so that one helper fits every method pointer and params type.
  auto C = [this](auto method, const auto* params) { return Call(method, params); };
  const std::string v1 = kVolumes + "/v1";
  const std::string a1 = kAttached + "/v1";
  // The format strings start at the path; each case supplies the "[METHOD " prefix, including its
  // trailing space.
  const std::string one_fmt = kCIFormat + "/{volume_id}][";
  const std::string attached_fmt = kQIFormat + "/{volume_id}][";
  // The expected bodies list the keys in byte order and end with a newline. Fields left unset are
  // omitted.
  const std::string create_json = R"({"diskType":"brisk","name":"data","shareable":false,"size":0.5})" "\n";
  const std::string update_json = R"({"name":"renamed"})" "\n";
  const std::string bulk_json = R"({"count":3,"name":"many","size":10})" "\n";
  const std::string clone_json = R"({"displayName":"copy","volumeIDs":["v1"]})" "\n";

  // The declared success statuses differ by operation: creation answers 202, detaching 202, bulk
  // creation 201, and attach, change and set-boot 200. Any other success status, such as 200 on
  // creation or 204 on detach, expects Undeclared(status). A null params pointer empties all three
  // path segments.
  std::vector<OperationCase> cases = {
      {"delete", C(&Client::QcloudCloudinstancesVolumesDelete, &del), "DELETE", v1, "", 200,
       "QcloudCloudinstancesVolumesDeleteOK", ""},
      {"delete 410", C(&Client::QcloudCloudinstancesVolumesDelete, &del), "DELETE", v1, "", 410, "",
       "[DELETE " + one_fmt + "410] qcloudCloudinstancesVolumesDeleteGone" + kEmptyError},
      {"delete 404", C(&Client::QcloudCloudinstancesVolumesDelete, &del), "DELETE", v1, "", 404, "", Undeclared(404)},
      {"get", C(&Client::QcloudCloudinstancesVolumesGet, &get), "GET", v1, "", 200, "QcloudCloudinstancesVolumesGetOK",
       ""},
      {"get escaped", C(&Client::QcloudCloudinstancesVolumesGet, &get_odd), "GET", kVolumes + "/a%20b%2F..", "", 200,
       "QcloudCloudinstancesVolumesGetOK", ""},
      {"get 404", C(&Client::QcloudCloudinstancesVolumesGet, &get), "GET", v1, "", 404, "",
       "[GET " + one_fmt + "404] qcloudCloudinstancesVolumesGetNotFound" + kEmptyError},
      {"get 410", C(&Client::QcloudCloudinstancesVolumesGet, &get), "GET", v1, "", 410, "", Undeclared(410)},
      {"list", C(&Client::QcloudCloudinstancesVolumesGetall, &all), "GET", kVolumes, "", 200,
       "QcloudCloudinstancesVolumesGetallOK", ""},
      {"list empty affinity", C(&Client::QcloudCloudinstancesVolumesGetall, &all_empty), "GET", kVolumes, "", 200,
       "QcloudCloudinstancesVolumesGetallOK", ""},
      {"list affinity", C(&Client::QcloudCloudinstancesVolumesGetall, &all_affinity), "GET",
       kVolumes + "?affinity=v+1%26x", "", 200, "QcloudCloudinstancesVolumesGetallOK", ""},
      {"list 400", C(&Client::QcloudCloudinstancesVolumesGetall, &all), "GET", kVolumes, "", 400, "",
       "[GET " + kCIFormat + "][400] qcloudCloudinstancesVolumesGetallBadRequest" + kEmptyError},
      {"create", C(&Client::QcloudCloudinstancesVolumesPost, &post), "POST", kVolumes, create_json, 202,
       "QcloudCloudinstancesVolumesPostAccepted", ""},
      {"create no body", C(&Client::QcloudCloudinstancesVolumesPost, &bare_post), "POST", kVolumes, "", 202,
       "QcloudCloudinstancesVolumesPostAccepted", ""},
      {"create 200", C(&Client::QcloudCloudinstancesVolumesPost, &post), "POST", kVolumes, create_json, 200, "",
       Undeclared(200)},
      {"create 422", C(&Client::QcloudCloudinstancesVolumesPost, &post), "POST", kVolumes, create_json, 422, "",
       "[POST " + kCIFormat + "][422] qcloudCloudinstancesVolumesPostUnprocessableEntity" + kEmptyError},
      {"update", C(&Client::QcloudCloudinstancesVolumesPut, &put), "PUT", v1, update_json, 200,
       "QcloudCloudinstancesVolumesPutOK", ""},
      {"update 409", C(&Client::QcloudCloudinstancesVolumesPut, &put), "PUT", v1, update_json, 409, "",
       "[PUT " + one_fmt + "409] qcloudCloudinstancesVolumesPutConflict" + kEmptyError},
      {"update 404", C(&Client::QcloudCloudinstancesVolumesPut, &put), "PUT", v1, update_json, 404, "", Undeclared(404)},
      {"detach", C(&Client::QcloudQvminstancesVolumesDelete, &detach), "DELETE", a1, "", 202,
       "QcloudQvminstancesVolumesDeleteAccepted", ""},
      {"detach 200", C(&Client::QcloudQvminstancesVolumesDelete, &detach), "DELETE", a1, "", 200, "", Undeclared(200)},
      {"detach 204", C(&Client::QcloudQvminstancesVolumesDelete, &detach), "DELETE", a1, "", 204, "", Undeclared(204)},
      {"detach 410", C(&Client::QcloudQvminstancesVolumesDelete, &detach), "DELETE", a1, "", 410, "", Undeclared(410)},
      {"detach 401", C(&Client::QcloudQvminstancesVolumesDelete, &detach), "DELETE", a1, "", 401, "",
       "[DELETE " + attached_fmt + "401] qcloudQvminstancesVolumesDeleteUnauthorized" + kEmptyError},
      {"detach 403", C(&Client::QcloudQvminstancesVolumesDelete, &detach), "DELETE", a1, "", 403, "",
       "[DELETE " + attached_fmt + "403] qcloudQvminstancesVolumesDeleteForbidden" + kEmptyError},
      {"attached one", C(&Client::QcloudQvminstancesVolumesGet, &one), "GET", a1, "", 200,
       "QcloudQvminstancesVolumesGetOK", ""},
      {"attached one 404", C(&Client::QcloudQvminstancesVolumesGet, &one), "GET", a1, "", 404, "",
       "[GET " + attached_fmt + "404] qcloudQvminstancesVolumesGetNotFound" + kEmptyError},
      {"attached one no params",
       C(&Client::QcloudQvminstancesVolumesGet, static_cast<const QcloudQvminstancesVolumesGetParams*>(nullptr)), "GET",
       "/qcloud/v1/cloud-instances//qvm-instances//volumes/", "", 200, "QcloudQvminstancesVolumesGetOK", ""},
      {"attached", C(&Client::QcloudQvminstancesVolumesGetall, &attached), "GET", kAttached, "", 200,
       "QcloudQvminstancesVolumesGetallOK", ""},
      {"attached 404", C(&Client::QcloudQvminstancesVolumesGetall, &attached), "GET", kAttached, "", 404, "",
       "[GET " + kQIFormat + "][404] qcloudQvminstancesVolumesGetallNotFound" + kEmptyError},
      {"attach", C(&Client::QcloudQvminstancesVolumesPost, &attach), "POST", a1, "", 200,
       "QcloudQvminstancesVolumesPostOK", ""},
      {"attach 201", C(&Client::QcloudQvminstancesVolumesPost, &attach), "POST", a1, "", 201, "", Undeclared(201)},
      {"attach 401", C(&Client::QcloudQvminstancesVolumesPost, &attach), "POST", a1, "", 401, "",
       "[POST " + attached_fmt + "401] qcloudQvminstancesVolumesPostUnauthorized" + kEmptyError},
      {"attach 403", C(&Client::QcloudQvminstancesVolumesPost, &attach), "POST", a1, "", 403, "",
       "[POST " + attached_fmt + "403] qcloudQvminstancesVolumesPostForbidden" + kEmptyError},
      {"attach 409", C(&Client::QcloudQvminstancesVolumesPost, &attach), "POST", a1, "", 409, "",
       "[POST " + attached_fmt + "409] qcloudQvminstancesVolumesPostConflict" + kEmptyError},
      {"change", C(&Client::QcloudQvminstancesVolumesPut, &change), "PUT", a1, "{\"deleteOnTermination\":null}\n", 200,
       "QcloudQvminstancesVolumesPutOK", ""},
      {"change no body", C(&Client::QcloudQvminstancesVolumesPut, &bare_change), "PUT", a1, "", 200,
       "QcloudQvminstancesVolumesPutOK", ""},
      {"change 404", C(&Client::QcloudQvminstancesVolumesPut, &bare_change), "PUT", a1, "", 404, "", Undeclared(404)},
      {"change 500", C(&Client::QcloudQvminstancesVolumesPut, &bare_change), "PUT", a1, "", 500, "",
       "[PUT " + attached_fmt + "500] qcloudQvminstancesVolumesPutInternalServerError" + kEmptyError},
      {"set boot", C(&Client::QcloudQvminstancesVolumesSetbootPut, &boot), "PUT", a1 + "/setboot", "", 200,
       "QcloudQvminstancesVolumesSetbootPutOK", ""},
      {"set boot 202", C(&Client::QcloudQvminstancesVolumesSetbootPut, &boot), "PUT", a1 + "/setboot", "", 202, "",
       Undeclared(202)},
      {"set boot 404", C(&Client::QcloudQvminstancesVolumesSetbootPut, &boot), "PUT", a1 + "/setboot", "", 404, "",
       "[PUT " + kQIFormat + "/{volume_id}/setboot][404] qcloudQvminstancesVolumesSetbootPutNotFound" + kEmptyError},
      {"bulk", C(&Client::QcloudV2VolumesPost, &bulk), "POST", "/qcloud/v2/cloud-instances/c1/volumes", bulk_json, 201,
       "QcloudV2VolumesPostCreated", ""},
      {"bulk 200", C(&Client::QcloudV2VolumesPost, &bulk), "POST", "/qcloud/v2/cloud-instances/c1/volumes", bulk_json,
       200, "", Undeclared(200)},
      {"bulk 409", C(&Client::QcloudV2VolumesPost, &bulk), "POST", "/qcloud/v2/cloud-instances/c1/volumes", bulk_json,
       409, "",
       "[POST /qcloud/v2/cloud-instances/{cloud_instance_id}/volumes][409] qcloudV2VolumesPostConflict" + kEmptyError},
      {"clone", C(&Client::QcloudVolumesClonePost, &clone), "POST", kVolumes + "/clone", clone_json, 200,
       "QcloudVolumesClonePostOK", ""},
      {"clone 500", C(&Client::QcloudVolumesClonePost, &clone), "POST", kVolumes + "/clone", clone_json, 500, "",
       "[POST " + kCIFormat + "/clone][500] qcloudVolumesClonePostInternalServerError" + kEmptyError},
  };
  // Runs every case against the server and checks what each one sent and returned.
  CheckOperations(server, cases);
}

TEST_F(VolumesTest, PayloadsAreVolumesOrTheFreeFormValueSent) {
  // A fresh record per answer; an empty body leaves it empty.
  server.Reply(200, R"({"volumeID":"v1","name":"data","size":0.5,"shareable":true,)"
                    R"("creationDate":"2026-01-02T03:04:05.123+02:00"})");
  // The decoded Size keeps the value 0.5 as a floating-point number.
  auto [got, err] = client->QcloudCloudinstancesVolumesGet(nullptr, auth);
  ASSERT_EQ(err, nullptr) << err->Text();
  EXPECT_EQ(got->GetPayload()->VolumeID, "v1");
  EXPECT_EQ(got->GetPayload()->Size, 0.5);
  server.Reply(200, "");
  // An empty body gives a non-null volume with every field unset, rather than a null payload.
  auto [empty, err2] = client->QcloudQvminstancesVolumesGet(nullptr, auth);
  ASSERT_EQ(err2, nullptr);
  ASSERT_NE(empty->GetPayload(), nullptr);
  EXPECT_FALSE(empty->GetPayload()->VolumeID.has_value());
  server.Reply(200, "");
  // An empty list body leaves Volumes unset, not an empty vector.
  auto [none, err3] = client->QcloudQvminstancesVolumesGetall(nullptr, auth);
  ASSERT_EQ(err3, nullptr);
  EXPECT_FALSE(none->GetPayload()->Volumes.has_value());

  // The null element is kept, so the list holds 2 entries, and the entry holds its href.
  server.Reply(201, R"({"volumes":[{"volumeID":"a","href":"/a"},null]})");
  auto [bulk, err4] = client->QcloudV2VolumesPost(nullptr, auth);
  ASSERT_EQ(err4, nullptr);
  ASSERT_TRUE(bulk->GetPayload()->Volumes.has_value());
  ASSERT_EQ(bulk->GetPayload()->Volumes->size(), 2u);
  EXPECT_EQ((*bulk->GetPayload()->Volumes)[0]->Href, "/a");

  // Attach, change, set-boot, detach and delete answer with what the server sent, not a volume.
  server.Reply(200, R"({"volumeID":"v1","size":1.50})");
  // The body is returned as a free-form value and keeps 1.50 as written. It is not decoded into a
  // volume.
  auto [attached, err5] = client->QcloudQvminstancesVolumesPost(nullptr, auth);
  ASSERT_EQ(err5, nullptr);
  EXPECT_EQ(runtime::CompactJSON(attached->GetPayload()), R"({"volumeID":"v1","size":1.50})");
  server.Reply(202, "");
  auto [detached, err6] = client->QcloudQvminstancesVolumesDelete(nullptr, auth);
  ASSERT_EQ(err6, nullptr);
  EXPECT_TRUE(detached->GetPayload().is_null());
  // The whole record serialises as an object with a single Payload field, here null.
  EXPECT_EQ(runtime::CompactJSON(*detached), R"({"Payload":null})");
  // A bare JSON string is an acceptable free-form payload.
  server.Reply(200, R"("done")");
  auto [deleted, err7] = client->QcloudCloudinstancesVolumesDelete(nullptr, auth);
  ASSERT_EQ(err7, nullptr);
  EXPECT_EQ(runtime::CompactJSON(deleted->GetPayload()), R"("done")");

  // clonedVolumes maps each source id to its clone's id.
  server.Reply(200, R"({"clonedVolumes":{"v1":"v9"}})");
  auto [cloned, err8] = client->QcloudVolumesClonePost(nullptr, auth);
  ASSERT_EQ(err8, nullptr);
  EXPECT_TRUE(cloned->GetPayload()->ClonedVolumes.has_value());

  // Declared errors carry the API's Error record.
  server.Reply(404, R"({"code":404,"description":"volume v9 does not exist","error":"not found"})");
  // A declared 404 leaves the record slot null, and the error can be cast to the NotFound record.
  // A missing message field shows as an empty "Message:".
  auto [missing, err9] = client->QcloudCloudinstancesVolumesGet(nullptr, auth);
  EXPECT_EQ(missing, nullptr);
  auto not_found = std::dynamic_pointer_cast<const QcloudCloudinstancesVolumesGetNotFound>(err9);
  ASSERT_NE(not_found, nullptr);
  EXPECT_EQ(err9->Text(), "[GET " + kCIFormat + "/{volume_id}][404] qcloudCloudinstancesVolumesGetNotFound  "
                          "&{Code:404 Description:volume v9 does not exist Error:not found Message:}");

  // A volume that does not decode is the decoder's failure, whatever the status.
  server.Reply(202, R"({"size":"big"})");
  // The size arrives as a string, so decoding fails even though 202 is the declared status. The
  // error's Code() is 0 because no status record was built.
  auto [bad, err10] = client->QcloudCloudinstancesVolumesPost(nullptr, auth);
  EXPECT_EQ(bad, nullptr);
  ASSERT_NE(err10, nullptr);
  EXPECT_EQ(err10->Code(), 0);
}

}  // namespace
}  // namespace qi::client::q_cloud_volumes
