// The image operations against a real HTTP server on 127.0.0.1: what each
// sends, and which record or error each status gives.
#include "client/q_cloud_images/q_cloud_images_client.h"

#include <gtest/gtest.h>

#include "client/testing.h"

namespace qi::client::q_cloud_images {
namespace {

namespace runtime = platform::runtime;
using testing::CheckOperations;
using testing::kEmptyError;
using testing::OperationCase;
using testing::Undeclared;

// Base path of the images of cloud instance "c1". The list and create cases expect it as is, and
// kOne and kCatalogue are built beside it.
const std::string kImages = "/qcloud/v1/cloud-instances/c1/images";
// Path of image "i1" in cloud instance "c1". Delete and get expect it, and export expects it with
// "/export" appended.
const std::string kOne = kImages + "/i1";
// The catalogue's path has no cloud-instance segment, so its operations take only an image ID or
// no path parameter at all.
const std::string kCatalogue = "/qcloud/v1/images";

using ImagesTest = testing::TagTest<Client, New>;

// Each case calls one client method against the local server and states the HTTP method, path and
// body the server must receive and the status it answers. It then gives either the name of the
// success record expected or the exact error text expected.
TEST_F(ImagesTest, EveryOperationSendsItsRequestAndReadsItsStatuses) {
  // The copy request sets only ImageID and Source, and copy_json expects only those two keys, so
  // fields never set are left out of the body.
  models::CreateImage copy;
  copy.ImageID = "cat-1";
  copy.Source = "root-project";
  // The import body's secret key holds <, & and >. import_json expects them written as they are,
  // not as escapes, and all six keys in byte order rather than in the order they were assigned.
  models::CreateImage import;
  import.ImageName = "n";
  import.ImagePath = "s3.example/b/f.ova";
  import.OsType = "rado";
  import.AccessKey = "a";
  import.SecretKey = "s<&>";
  import.Source = "url";
  // Both fields are set to empty strings, and the "export" case still expects them as
  // "accessKey":"" and "bucketName":"". Region and SecretKey, never set, are absent, so an empty
  // value that was set is sent and an unset one is not.
  models::ExportImage bare_export;
  bare_export.AccessKey = "";
  bare_export.BucketName = "";
  models::ExportImage full_export;
  full_export.AccessKey = "a";
  full_export.BucketName = "b";
  full_export.Region = "r";
  full_export.SecretKey = "s";

  // Parameters are built by chaining With… setters on a fresh New…Params() value, and each case
  // points at one of these locals.
  auto del = NewQcloudCloudinstancesImagesDeleteParams().WithCloudInstanceID("c1").WithImageID("i1");
  auto exp = NewQcloudCloudinstancesImagesExportPostParams().WithCloudInstanceID("c1").WithImageID("i1").WithBody(
      bare_export);
  auto exp_full = NewQcloudCloudinstancesImagesExportPostParams().WithCloudInstanceID("c1").WithImageID("i1").WithBody(
      full_export);
  // No body is set, and "export no body" expects the POST to go out with an empty body.
  auto exp_none = NewQcloudCloudinstancesImagesExportPostParams().WithCloudInstanceID("c1").WithImageID("i1");
  auto get = NewQcloudCloudinstancesImagesGetParams().WithCloudInstanceID("c1").WithImageID("i1");
  // The image ID holds a space, a slash, dots and braces. "get escaped" expects
  // "my%20image%2F..%7Bimage_id%7D", so the ID stays one path segment and the {image_id} inside it
  // is not filled in a second time.
  auto get_odd = NewQcloudCloudinstancesImagesGetParams().WithCloudInstanceID("c1").WithImageID("my image/..{image_id}");
  auto all = NewQcloudCloudinstancesImagesGetallParams().WithCloudInstanceID("c1");
  // No cloud instance ID is set, and the expected path keeps an empty segment,
  // "cloud-instances//images", the same as when the params pointer is null.
  auto all_empty = NewQcloudCloudinstancesImagesGetallParams();
  auto post = NewQcloudCloudinstancesImagesPostParams().WithCloudInstanceID("c1").WithBody(copy);
  auto post_import = NewQcloudCloudinstancesImagesPostParams().WithCloudInstanceID("c1").WithBody(import);
  auto post_none = NewQcloudCloudinstancesImagesPostParams().WithCloudInstanceID("c1");
  auto cat_get = NewQcloudImagesGetParams().WithImageID("i1");
  auto cat_all = NewQcloudImagesGetallParams();
  // Sap set to true or to false each goes out as a query ("?sap=true", "?sap=false"). cat_all
  // leaves it unset and sends no query string at all.
  auto cat_sap = NewQcloudImagesGetallParams().WithSap(true);
  auto cat_no_sap = NewQcloudImagesGetallParams().WithSap(false);

  // A generic lambda, so that one helper binds methods whose params types differ. It passes the
  // method and params to the fixture's Call, and each case keeps the result.
  auto C = [this](auto method, const auto* params) { return Call(method, params); };
  // Error texts quote the route template with its placeholders, not the filled path. For example,
  // "[DELETE" + one_fmt + "400]" reads "[DELETE
  // /qcloud/v1/cloud-instances/{cloud_instance_id}/images/{image_id}][400]".
  const std::string one_fmt = " /qcloud/v1/cloud-instances/{cloud_instance_id}/images/{image_id}][";
  const std::string all_fmt = " /qcloud/v1/cloud-instances/{cloud_instance_id}/images][";
  const std::string exp_fmt = " /qcloud/v1/cloud-instances/{cloud_instance_id}/images/{image_id}/export][";
  // Expected request bodies put keys in byte order and end with a newline.
  const std::string copy_json = "{\"imageID\":\"cat-1\",\"source\":\"root-project\"}\n";
  const std::string import_json =
      "{\"accessKey\":\"a\",\"imageName\":\"n\",\"imagePath\":\"s3.example/b/f.ova\",\"osType\":\"rado\","
      "\"secretKey\":\"s<&>\",\"source\":\"url\"}\n";

  // Fields of each case: name, bound call, method, path, body, status, success record name, error
  // text. An empty error text means success is expected, and an empty record name means failure.
  // Undeclared(n) covers statuses the operation does not list: 404 for delete (200, 400, 410,
  // 500), 200 for export (only 202 succeeds), 202 for create (200 and 201 succeed).
  std::vector<OperationCase> cases = {
      {"delete", C(&Client::QcloudCloudinstancesImagesDelete, &del), "DELETE", kOne, "", 200,
       "QcloudCloudinstancesImagesDeleteOK", ""},
      {"delete 400", C(&Client::QcloudCloudinstancesImagesDelete, &del), "DELETE", kOne, "", 400, "",
       "[DELETE" + one_fmt + "400] qcloudCloudinstancesImagesDeleteBadRequest" + kEmptyError},
      {"delete 410", C(&Client::QcloudCloudinstancesImagesDelete, &del), "DELETE", kOne, "", 410, "",
       "[DELETE" + one_fmt + "410] qcloudCloudinstancesImagesDeleteGone" + kEmptyError},
      {"delete 500", C(&Client::QcloudCloudinstancesImagesDelete, &del), "DELETE", kOne, "", 500, "",
       "[DELETE" + one_fmt + "500] qcloudCloudinstancesImagesDeleteInternalServerError" + kEmptyError},
      {"delete 404", C(&Client::QcloudCloudinstancesImagesDelete, &del), "DELETE", kOne, "", 404, "", Undeclared(404)},
      {"export", C(&Client::QcloudCloudinstancesImagesExportPost, &exp), "POST", kOne + "/export",
       "{\"accessKey\":\"\",\"bucketName\":\"\"}\n", 202, "QcloudCloudinstancesImagesExportPostAccepted", ""},
      {"export full", C(&Client::QcloudCloudinstancesImagesExportPost, &exp_full), "POST", kOne + "/export",
       "{\"accessKey\":\"a\",\"bucketName\":\"b\",\"region\":\"r\",\"secretKey\":\"s\"}\n", 202,
       "QcloudCloudinstancesImagesExportPostAccepted", ""},
      {"export no body", C(&Client::QcloudCloudinstancesImagesExportPost, &exp_none), "POST", kOne + "/export", "", 202,
       "QcloudCloudinstancesImagesExportPostAccepted", ""},
      {"export 200", C(&Client::QcloudCloudinstancesImagesExportPost, &exp_none), "POST", kOne + "/export", "", 200, "",
       Undeclared(200)},
      {"export 400", C(&Client::QcloudCloudinstancesImagesExportPost, &exp_none), "POST", kOne + "/export", "", 400, "",
       "[POST" + exp_fmt + "400] qcloudCloudinstancesImagesExportPostBadRequest" + kEmptyError},
      {"export 404", C(&Client::QcloudCloudinstancesImagesExportPost, &exp_none), "POST", kOne + "/export", "", 404, "",
       "[POST" + exp_fmt + "404] qcloudCloudinstancesImagesExportPostNotFound" + kEmptyError},
      {"export 500", C(&Client::QcloudCloudinstancesImagesExportPost, &exp_none), "POST", kOne + "/export", "", 500, "",
       "[POST" + exp_fmt + "500] qcloudCloudinstancesImagesExportPostInternalServerError" + kEmptyError},
      {"get", C(&Client::QcloudCloudinstancesImagesGet, &get), "GET", kOne, "", 200, "QcloudCloudinstancesImagesGetOK",
       ""},
      {"get escaped", C(&Client::QcloudCloudinstancesImagesGet, &get_odd), "GET",
       kImages + "/my%20image%2F..%7Bimage_id%7D", "", 200, "QcloudCloudinstancesImagesGetOK", ""},
      {"get 400", C(&Client::QcloudCloudinstancesImagesGet, &get), "GET", kOne, "", 400, "",
       "[GET" + one_fmt + "400] qcloudCloudinstancesImagesGetBadRequest" + kEmptyError},
      {"get 404", C(&Client::QcloudCloudinstancesImagesGet, &get), "GET", kOne, "", 404, "",
       "[GET" + one_fmt + "404] qcloudCloudinstancesImagesGetNotFound" + kEmptyError},
      {"get 500", C(&Client::QcloudCloudinstancesImagesGet, &get), "GET", kOne, "", 500, "",
       "[GET" + one_fmt + "500] qcloudCloudinstancesImagesGetInternalServerError" + kEmptyError},
      {"list", C(&Client::QcloudCloudinstancesImagesGetall, &all), "GET", kImages, "", 200,
       "QcloudCloudinstancesImagesGetallOK", ""},
      {"list no cloud instance", C(&Client::QcloudCloudinstancesImagesGetall, &all_empty), "GET",
       "/qcloud/v1/cloud-instances//images", "", 200, "QcloudCloudinstancesImagesGetallOK", ""},
      {"list no params",
       C(&Client::QcloudCloudinstancesImagesGetall, static_cast<const QcloudCloudinstancesImagesGetallParams*>(nullptr)),
       "GET", "/qcloud/v1/cloud-instances//images", "", 200, "QcloudCloudinstancesImagesGetallOK", ""},
      {"list 400", C(&Client::QcloudCloudinstancesImagesGetall, &all), "GET", kImages, "", 400, "",
       "[GET" + all_fmt + "400] qcloudCloudinstancesImagesGetallBadRequest" + kEmptyError},
      {"list 404", C(&Client::QcloudCloudinstancesImagesGetall, &all), "GET", kImages, "", 404, "",
       "[GET" + all_fmt + "404] qcloudCloudinstancesImagesGetallNotFound" + kEmptyError},
      {"list 500", C(&Client::QcloudCloudinstancesImagesGetall, &all), "GET", kImages, "", 500, "",
       "[GET" + all_fmt + "500] qcloudCloudinstancesImagesGetallInternalServerError" + kEmptyError},
      {"list 410", C(&Client::QcloudCloudinstancesImagesGetall, &all), "GET", kImages, "", 410, "", Undeclared(410)},
      {"copy 200", C(&Client::QcloudCloudinstancesImagesPost, &post), "POST", kImages, copy_json, 200,
       "QcloudCloudinstancesImagesPostOK", ""},
      {"copy 201", C(&Client::QcloudCloudinstancesImagesPost, &post), "POST", kImages, copy_json, 201,
       "QcloudCloudinstancesImagesPostCreated", ""},
      {"import", C(&Client::QcloudCloudinstancesImagesPost, &post_import), "POST", kImages, import_json, 201,
       "QcloudCloudinstancesImagesPostCreated", ""},
      {"create no body", C(&Client::QcloudCloudinstancesImagesPost, &post_none), "POST", kImages, "", 201,
       "QcloudCloudinstancesImagesPostCreated", ""},
      {"create 400", C(&Client::QcloudCloudinstancesImagesPost, &post), "POST", kImages, copy_json, 400, "",
       "[POST" + all_fmt + "400] qcloudCloudinstancesImagesPostBadRequest" + kEmptyError},
      {"create 409", C(&Client::QcloudCloudinstancesImagesPost, &post), "POST", kImages, copy_json, 409, "",
       "[POST" + all_fmt + "409] qcloudCloudinstancesImagesPostConflict" + kEmptyError},
      {"create 422", C(&Client::QcloudCloudinstancesImagesPost, &post), "POST", kImages, copy_json, 422, "",
       "[POST" + all_fmt + "422] qcloudCloudinstancesImagesPostUnprocessableEntity" + kEmptyError},
      {"create 500", C(&Client::QcloudCloudinstancesImagesPost, &post), "POST", kImages, copy_json, 500, "",
       "[POST" + all_fmt + "500] qcloudCloudinstancesImagesPostInternalServerError" + kEmptyError},
      {"create 202", C(&Client::QcloudCloudinstancesImagesPost, &post), "POST", kImages, copy_json, 202, "",
       Undeclared(202)},
      {"catalogue get", C(&Client::QcloudImagesGet, &cat_get), "GET", kCatalogue + "/i1", "", 200, "QcloudImagesGetOK",
       ""},
      {"catalogue get 400", C(&Client::QcloudImagesGet, &cat_get), "GET", kCatalogue + "/i1", "", 400, "",
       "[GET /qcloud/v1/images/{image_id}][400] qcloudImagesGetBadRequest" + kEmptyError},
      {"catalogue get 404", C(&Client::QcloudImagesGet, &cat_get), "GET", kCatalogue + "/i1", "", 404, "",
       "[GET /qcloud/v1/images/{image_id}][404] qcloudImagesGetNotFound" + kEmptyError},
      {"catalogue get 500", C(&Client::QcloudImagesGet, &cat_get), "GET", kCatalogue + "/i1", "", 500, "",
       "[GET /qcloud/v1/images/{image_id}][500] qcloudImagesGetInternalServerError" + kEmptyError},
      {"catalogue", C(&Client::QcloudImagesGetall, &cat_all), "GET", kCatalogue, "", 200, "QcloudImagesGetallOK", ""},
      {"catalogue sap", C(&Client::QcloudImagesGetall, &cat_sap), "GET", kCatalogue + "?sap=true", "", 200,
       "QcloudImagesGetallOK", ""},
      {"catalogue no sap", C(&Client::QcloudImagesGetall, &cat_no_sap), "GET", kCatalogue + "?sap=false", "", 200,
       "QcloudImagesGetallOK", ""},
      {"catalogue 400", C(&Client::QcloudImagesGetall, &cat_all), "GET", kCatalogue, "", 400, "",
       "[GET /qcloud/v1/images][400] qcloudImagesGetallBadRequest" + kEmptyError},
      {"catalogue 404", C(&Client::QcloudImagesGetall, &cat_all), "GET", kCatalogue, "", 404, "",
       "[GET /qcloud/v1/images][404] qcloudImagesGetallNotFound" + kEmptyError},
      {"catalogue 500", C(&Client::QcloudImagesGetall, &cat_all), "GET", kCatalogue, "", 500, "",
       "[GET /qcloud/v1/images][500] qcloudImagesGetallInternalServerError" + kEmptyError},
  };
  // Runs every case against the same server in order.
  CheckOperations(server, cases);
}

// Checks how response bodies decode: typed records for the image operations, plain JSON values for
// export and delete, and the Error record for declared failures.
TEST_F(ImagesTest, PayloadsAreImagesOrAFreeFormValue) {
  // The list holds one full image and a JSON null, and both must come back as entries.
  server.Reply(200, R"({"images":[{"imageID":"a","name":"one","href":"/a","specifications":{"architecture":"x"}},)"
                    R"(null]})");
  // QcloudImagesGetall has no path parameter, so a null params pointer is accepted.
  auto [list, err] = client->QcloudImagesGetall(nullptr, auth);
  ASSERT_EQ(err, nullptr) << err->Text();
  ASSERT_TRUE(list->GetPayload()->Images.has_value());
  const auto& images = *list->GetPayload()->Images;
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images[0]->Name, "one");
  EXPECT_EQ(images[0]->Specifications->Architecture, "x");
  // The null entry stays in place as an empty optional, which is why the size is 2 and not 1.
  EXPECT_FALSE(images[1].has_value());

  // An existing and a created image land in their own slots.
  auto post = NewQcloudCloudinstancesImagesPostParams().WithCloudInstanceID("c1");
  // Only the 201 (Created) slot of the three-part result is filled. A size of 1536 decodes as a
  // number.
  server.Reply(201, R"({"imageID":"new","size":1536,"creationDate":"2026-01-02T03:04:05+01:00"})");
  auto [ok, created, err2] = client->QcloudCloudinstancesImagesPost(&post, auth);
  ASSERT_EQ(err2, nullptr) << err2->Text();
  EXPECT_EQ(ok, nullptr);
  EXPECT_EQ(created->GetPayload()->ImageID, "new");
  EXPECT_EQ(created->GetPayload()->Size, 1536);
  // The same call answered with 200 fills only the OK slot, so a caller must check both slots.
  server.Reply(200, R"({"imageID":"old"})");
  auto [ok2, created2, err3] = client->QcloudCloudinstancesImagesPost(&post, auth);
  ASSERT_EQ(err3, nullptr) << err3->Text();
  EXPECT_EQ(created2, nullptr);
  EXPECT_EQ(ok2->GetPayload()->ImageID, "old");
  // A declared failure leaves both success slots null. The error's dynamic type is the status's
  // record, here Conflict for 409.
  server.Reply(409, R"({"description":"exists"})");
  auto [ok3, created3, err4] = client->QcloudCloudinstancesImagesPost(&post, auth);
  EXPECT_EQ(ok3, nullptr);
  EXPECT_EQ(created3, nullptr);
  ASSERT_NE(std::dynamic_pointer_cast<const QcloudCloudinstancesImagesPostConflict>(err4), nullptr);

  // Free-form answers are kept as read; an empty one leaves no value.
  server.Reply(202, "");
  // An empty 202 body yields a JSON null payload, not a decoding error.
  auto [started, err5] = client->QcloudCloudinstancesImagesExportPost(nullptr, auth);
  ASSERT_EQ(err5, nullptr) << err5->Text();
  EXPECT_TRUE(started->GetPayload().is_null());
  // The number 1.50 must survive as written; CompactJSON giving back "1.50" rather than "1.5"
  // shows the value is kept as read.
  server.Reply(200, R"({"deleted":[1.50,"x"]})");
  auto [gone, err6] = client->QcloudCloudinstancesImagesDelete(nullptr, auth);
  ASSERT_EQ(err6, nullptr) << err6->Text();
  EXPECT_EQ(runtime::CompactJSON(gone->GetPayload()), R"({"deleted":[1.50,"x"]})");

  // The error payload is the API's Error record.
  server.Reply(410, R"({"code":410,"description":"image i1 is gone","error":"gone","message":"m"})");
  // Params may be null here because only the response's status and body matter to the check.
  auto [none, err7] = client->QcloudCloudinstancesImagesDelete(nullptr, auth);
  EXPECT_EQ(none, nullptr);
  // The text is the route part, then two spaces and the Error record's fields in the form &{Code:…
  // Description:… Error:… Message:…}.
  EXPECT_EQ(err7->Text(),
            "[DELETE /qcloud/v1/cloud-instances/{cloud_instance_id}/images/{image_id}][410] "
            "qcloudCloudinstancesImagesDeleteGone  &{Code:410 Description:image i1 is gone Error:gone Message:m}");

  // An image that does not decode is the decoder's failure, not a record.
  server.Reply(200, R"({"size":"big"})");
  // A string where size expects a number makes decoding fail, so the record slot is null and an
  // error is returned even though the status is 200.
  auto [bad, err8] = client->QcloudCloudinstancesImagesGet(nullptr, auth);
  EXPECT_EQ(bad, nullptr);
  EXPECT_NE(err8, nullptr);
}

// A reader that answers with a record of another operation.
class WrongReader : public runtime::ResponseReader {
 public:
  // The format registry is ignored, so this reader's answer depends on nothing in the response.
  explicit WrongReader(const runtime::FormatRegistry*) {}
  // Returns a QcloudImagesGetOK for any response, a record no create or delete call expects.
  runtime::Outcome ReadResponse(const runtime::IncomingResponse&, const runtime::Consumer&) const override {
    return {std::make_shared<QcloudImagesGetOK>(), nullptr};
  }
};

// Calls runtime::Call directly with WrongReader in place of the operation's own reader, so the
// result type cannot match any slot of the operation.
TEST_F(ImagesTest, UnexpectedSuccessNamesTheTagForTheCreation) {
  // The server's 200 "{}" is never read, because WrongReader answers without looking at it.
  server.Reply(200, "{}");
  auto create =
      runtime::Call<QcloudCloudinstancesImagesPostOperation, QcloudCloudinstancesImagesPostParams, WrongReader,
                    QcloudCloudinstancesImagesPostResult>(client->Transport(), nullptr, kTagName, nullptr, &auth);
  // The create result has three parts (OK, Created, error), so the error is at index 2, and its
  // text names the tag "q_cloud_images" given as kTagName.
  EXPECT_EQ(std::get<2>(create)->Text(),
            "unexpected success response for q_cloud_images: API contract not enforced by server. Client expected to "
            "get an error, but got: QcloudImagesGetOK");
  auto del =
      runtime::Call<QcloudCloudinstancesImagesDeleteOperation, QcloudCloudinstancesImagesDeleteParams, WrongReader,
                    QcloudCloudinstancesImagesDeleteResult>(client->Transport(), nullptr, kTagName, nullptr, &auth);
  // The delete result has two parts, so the error is at index 1, and this text names the operation
  // ID rather than the tag.
  EXPECT_EQ(std::get<1>(del)->Text(),
            "unexpected success response for qcloud.cloudinstances.images.delete: API contract not enforced by server. "
            "Client expected to get an error, but got: QcloudImagesGetOK");
}

}  // namespace
}  // namespace qi::client::q_cloud_images
