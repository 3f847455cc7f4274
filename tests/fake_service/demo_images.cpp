// Demo data: the images of the demo cloud instance and the regional image
// catalogue, answered the way the service answers listings, details, copies
// and imports, exports and deletions. Nothing changes: a copy or import
// answers with the image it would make, a deletion with success. An unknown
// image id gets a 404 answer (410 from a deletion).
#include <memory>
#include <string>
#include <vector>

#include "platform/json/json.h"
#include "tests/fake_service/fake_service.h"

namespace qi::tests {
namespace {

namespace json = platform::json;

struct DemoImage {
  std::string id, name, os, arch, type, description;
  const char* size;  // JSON number text, or nullptr when the service gives none
  std::string created, updated;
  std::string copied_from;  // the catalogue image a cloud-instance image was copied from
};

// The images of the demo cloud instance (the demo servers boot the first).
const std::vector<DemoImage>& CloudImages() {
  static const std::vector<DemoImage> images = {
      {"img-7b2c1d", "demo-rado-1.9", "rado", "orvek", "stock", "Rado 1.9 for the demo servers", "120",
       "2026-10-01T08:00:00.000Z", "2026-10-01T08:30:12.250Z", "cat-rado19"},
      {"img-3e9a40", "demo-sles-15", "sles", "halvine", "stock", "", "20.5", "2026-10-03T11:20:00+02:00",
       "2026-10-04T09:00:00+02:00", "cat-sles15"},
      {"img-a1f200", "nightly-build", "redhat", "halvine", "custom", "Imported from object storage", "1536",
       "2026-11-20T23:59:59.999Z", "2026-11-21T00:10:00.000Z", ""},
  };
  return images;
}

// The regional catalogue of stock images.
const std::vector<DemoImage>& CatalogueImages() {
  static const std::vector<DemoImage> images = {
      {"cat-rado19", "Rado-1.9", "rado", "orvek", "stock", "Rado 1.9, latest update", "120",
       "2026-06-01T00:00:00.000Z", "2026-09-15T12:00:00.000Z", ""},
      {"cat-sles15", "Sles-15.5", "sles", "halvine", "stock", "Sles 15.5", "20.5",
       "2026-05-10T00:00:00.000Z", "2026-08-01T00:00:00.000Z", ""},
      {"cat-redhat86", "Redhat-8.6", "redhat", "halvine", "stock", "Redhat 8.6", "25",
       "2026-04-02T00:00:00.000Z", "2026-07-20T00:00:00.000Z", ""},
      {"cat-vyr21", "VYR-2.1", "vyr", "orvek", "stock", "VYR 2.1", "0.25", "2026-03-03T00:00:00.000Z",
       "2026-03-03T00:00:00.000Z", ""},
  };
  return images;
}

std::string Specifications(const DemoImage& i) {
  return R"({"architecture":)" + Quoted(i.arch) + R"(,"containerFormat":"bare","diskFormat":"raw",)"
         R"("endianness":"big","hypervisorType":"zelt","imageType":)" + Quoted(i.type) +
         R"(,"operatingSystem":)" + Quoted(i.os) + "}";
}

// One listing entry.
std::string Reference(const DemoImage& i, const std::string& base) {
  return R"({"creationDate":")" + i.created + R"(","description":)" + Quoted(i.description) + R"(,"href":)" +
         Quoted(base + "/" + i.id) + R"(,"imageID":)" + Quoted(i.id) + R"(,"lastUpdateDate":")" + i.updated +
         R"(","name":)" + Quoted(i.name) + R"(,"specifications":)" + Specifications(i) +
         R"(,"state":"active","storageType":"brisk"})";
}

// One image in full.
std::string Full(const DemoImage& i, const std::string& state = "active") {
  std::string s = R"({"creationDate":")" + i.created + "\",";
  if (!i.description.empty()) s += R"("description":)" + Quoted(i.description) + ",";
  s += R"("imageID":)" + Quoted(i.id) + R"(,"lastUpdateDate":")" + i.updated + R"(","name":)" + Quoted(i.name) +
       R"(,"servers":[],)";
  if (i.size) s += R"("size":)" + std::string(i.size) + ",";
  s += R"("specifications":)" + Specifications(i) + R"(,"state":)" + Quoted(state) +
       R"(,"storageType":"brisk","volumes":[]})";
  return s;
}

std::string Listing(const std::vector<DemoImage>& images, const std::string& base) {
  std::string s = R"({"images":[)";
  for (size_t n = 0; n < images.size(); ++n) {
    if (n) s += ',';
    s += Reference(images[n], base);
  }
  return s + "]}";
}

const DemoImage* Find(const std::vector<DemoImage>& images, std::string_view id) {
  for (const auto& i : images) {
    if (i.id == id || i.name == id) return &i;
  }
  return nullptr;
}

Answer Error(int status, const std::string& description, const char* error) {
  return Json(status, R"({"code":)" + std::to_string(status) + R"(,"description":)" + Quoted(description) +
                          R"(,"error":")" + error + "\"}");
}

Answer NoSuchImage(std::string_view id) { return Error(404, "image " + std::string(id) + " does not exist", "not found"); }

// The text member of a request body, "" when absent.
std::string Member(const json::Value& body, std::string_view key) {
  const json::Value* v = body.find(key);
  return v && v->is_string() ? v->text() : "";
}

// The id segment of a path below base ("/x" or "/x/export").
std::string IdBelow(const RecordedRequest& r, const std::string& base) {
  std::string rest = r.Path().substr(base.size() + 1);
  return rest.substr(0, rest.find('/'));
}

// POST .../images: a copy of a catalogue image (200 when the cloud instance
// holds it already) or an import from object storage (200 when an image of
// that name exists).
Answer AddImage(const RecordedRequest& r) {
  auto body = json::Parse(r.body);
  if (!body || !body->is_object()) return Error(400, "the request body is not a JSON object", "bad request");
  const std::string source = Member(*body, "source");
  if (source == "root-project") {
    const std::string id = Member(*body, "imageID");
    for (const auto& i : CloudImages()) {
      if (!id.empty() && i.copied_from == id) return Json(200, Full(i));
    }
    const DemoImage* stock = Find(CatalogueImages(), id);
    if (!stock) return Error(400, "image " + id + " is not in the regional catalogue", "bad request");
    DemoImage copy = *stock;
    copy.id = "img-" + stock->id.substr(4);
    copy.created = copy.updated = "2026-12-01T10:00:00.000Z";
    return Json(201, Full(copy, "queued"));
  }
  if (source == "url") {
    const std::string name = Member(*body, "imageName");
    const std::string os = Member(*body, "osType");
    if (const DemoImage* same = Find(CloudImages(), name); same && same->name == name) return Json(200, Full(*same));
    if (Member(*body, "imagePath").empty()) return Error(400, "imagePath is required to import an image", "bad request");
    if (Member(*body, "accessKey").empty() || Member(*body, "secretKey").empty()) {
      return Error(400, "accessKey and secretKey are required to import an image", "bad request");
    }
    if (os != "vyr" && os != "rado" && os != "redhat" && os != "sles") {
      return Error(422, "osType in body should be one of [vyr rado redhat sles]", "unprocessable entity");
    }
    DemoImage imported{"img-9d0e11", name, os, "halvine", "custom", "", nullptr,
                       "2026-12-01T10:00:00.000Z", "2026-12-01T10:00:00.000Z", ""};
    return Json(201, Full(imported, "queued"));
  }
  return Error(422, "source in body should be one of [root-project url]", "unprocessable entity");
}

}  // namespace

void AddDemoImageRoutes(FakeService& service) {
  const std::string base = std::string("/qcloud/v1/cloud-instances/") + kDemoCloudInstance + "/images";
  const std::string catalogue = "/qcloud/v1/images";

  service.On("GET", base, [base](const RecordedRequest&) { return Json(200, Listing(CloudImages(), base)); });
  service.On("GET", base + "/*", [base](const RecordedRequest& r) {
    const std::string id = IdBelow(r, base);
    const DemoImage* i = Find(CloudImages(), id);
    return i ? Json(200, Full(*i)) : NoSuchImage(id);
  });
  service.On("POST", base, AddImage);
  service.On("POST", base + "/*/export", [base](const RecordedRequest& r) {
    const std::string id = IdBelow(r, base);
    if (!Find(CloudImages(), id)) return NoSuchImage(id);
    auto body = json::Parse(r.body);
    if (!body || Member(*body, "bucketName").empty() || Member(*body, "accessKey").empty()) {
      return Error(400, "bucketName and accessKey are required to export an image", "bad request");
    }
    return Json(202, "{}");
  });
  // A deletion answers an unknown image with the status it declares for one
  // that is not there.
  service.On("DELETE", base + "/*", [base](const RecordedRequest& r) {
    const std::string id = IdBelow(r, base);
    return Find(CloudImages(), id) ? Json(200, "{}") : Error(410, "image " + id + " does not exist", "gone");
  });

  service.On("GET", catalogue,
             [catalogue](const RecordedRequest&) { return Json(200, Listing(CatalogueImages(), catalogue)); });
  service.On("GET", catalogue + "/*", [catalogue](const RecordedRequest& r) {
    const std::string id = IdBelow(r, catalogue);
    const DemoImage* i = Find(CatalogueImages(), id);
    return i ? Json(200, Full(*i)) : NoSuchImage(id);
  });
}

}  // namespace qi::tests
