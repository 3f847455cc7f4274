/*
 * Implements the image commands. Each command fills a specification built once (Listing, Details,
 * Show or Change) with the client operation types, message templates and request-building steps.
 * It then hands that specification to a shared runner, which sends the request and prints
 * progress, tables, detail views or JSON. ImageColumns is the single description of how an Image
 * becomes cells, and the --long table and the detail view both use it, so their column order stays
 * identical. ImageCommands ties each command name, alias, usage and flag set to the member
 * function it runs.
 */
#include "plugin/commands/compute/images.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/q_cloud_images/q_cloud_images_client.h"
#include "models/image.h"
#include "models/images.h"
#include "platform/fmt/fmt.h"
#include "plugin/commands/compute/headings.h"
#include "plugin/commands/compute/options.h"
#include "plugin/commands/shared/cells.h"
#include "plugin/commands/shared/runners.h"
#include "plugin/i18n/i18n.h"

namespace qi::plugin::commands::compute {

namespace img = client::q_cloud_images;
using shared::Date;
using shared::Text;

// Builds the family record from the run's terminal UI and plug-in context.
Images NewImages(sdk::terminal::UI& ui, sdk::plugin::PluginContext& context) {
  return Images(common::NewUIWithContextAndClient(ui, context));
}

namespace {

using Ref = models::ImageReference;
using Image = models::Image;
using Spec = std::string models::ImageSpecifications::*;

// The {{.AccountName}} and {{.Username}} placeholders are filled from the run's template values.
// Both listings print the same line, as the tests' kListed shows.
constexpr std::string_view kListing = "Listing images under account {{.AccountName}} as user {{.Username}}...";

// A text of the image's specifications as received, or "-" when the image
// has none.
std::string SpecCell(const Image& image, Spec member) {
  // The pointer to member lets one helper serve all six specification columns. Only missing
  // specifications give "-". A present member is returned as received, so an empty architecture,
  // or a member absent from present specifications, prints "" rather than "-".
  return image.Specifications ? (*image.Specifications).*member : std::string(shared::kAbsent);
}

// The size rounded to three significant digits, in the general form
// (1536 -> "1.54E+03", 120 -> "120"), or "-" when absent.
std::string Size(const std::optional<double>& size) {
  // More %.3G cases: 999.5 rounds to 1.00E+03 and loses its trailing zeros, giving "1E+03".
  // 0.0001234 keeps fixed form as "0.000123". 0.00001234 has exponent -5, below -4, so it switches
  // to "1.23E-05".
  return size ? platform::fmt::Format("%.3G", *size) : std::string(shared::kAbsent);
}

// The cells every image row and the detail view share, in their order:
// heading and cell.
std::vector<shared::Column<Image>> ImageColumns(bool detail) {
  const Headings& h = H();
  // These first eight columns are common to both views. The test's kLong headings list this exact
  // order, followed by Created, Last Updated and Description.
  std::vector<shared::Column<Image>> columns = {
      {h.Image, [](const Image& i) { return Text(i.ImageID); }},
      {h.Name, [](const Image& i) { return Text(i.Name); }},
      {h.Arch, [](const Image& i) { return SpecCell(i, &models::ImageSpecifications::Architecture); }},
      {h.ContainerFormat, [](const Image& i) { return SpecCell(i, &models::ImageSpecifications::ContainerFormat); }},
      {h.DiskFormat, [](const Image& i) { return SpecCell(i, &models::ImageSpecifications::DiskFormat); }},
      {h.Hypervisor, [](const Image& i) { return SpecCell(i, &models::ImageSpecifications::HypervisorType); }},
      {h.Type, [](const Image& i) { return SpecCell(i, &models::ImageSpecifications::ImageType); }},
      {h.OS, [](const Image& i) { return SpecCell(i, &models::ImageSpecifications::OperatingSystem); }},
  };
  // Size is added only for the detail view (detail true from printImage). The --long table built
  // with false has no Size column.
  if (detail) columns.push_back({h.Size, [](const Image& i) { return Size(i.Size); }});
  // Created and Last Updated are appended after the optional Size, so Size sits between OS and
  // Created in the detail view. Date prints milliseconds and keeps the offset: "…05.5+02:00" is
  // shown as "…05.500+02:00".
  columns.push_back({h.Created, [](const Image& i) { return Date(i.CreationDate); }});
  columns.push_back({h.LastUpdated, [](const Image& i) { return Date(i.LastUpdateDate); }});
  // Description bypasses Text, so an absent description shows as "" instead of "-".
  columns.push_back({h.Description, [](const Image& i) { return i.Description; }});
  return columns;
}

// The images of a listing operation and, with --long, each fetched again
// through the detail operation: the two image listings differ only in the
// operations they call.
template <class ListOp, class DetailOp>
cli::MaybeError ListImages(shared::Command& cmd, cli::Context& run) {
  // The headings are read once, when the statics below are first built.
  const Headings& h = H();
  // Built once per ListOp/DetailOp pair, because each template instantiation has its own static.
  // The three short columns read each reference through Text, so a null entry or a missing field
  // shows "-".
  static const shared::Listing<ListOp, Ref> listing{
      .progress = kListing,
      .items = &models::Images::Images,
      .columns = {{h.ID, [](const Ref& r) { return Text(r.ImageID); }},
                  {h.Name, [](const Ref& r) { return Text(r.Name); }},
                  {h.Address, [](const Ref& r) { return Text(r.Href); }}},
  };
  // id and detail_id tell the runner which reference field to copy into which parameter of the
  // detail operation. An image whose fetch fails gets the warning, with its id under the ImageID
  // key, and is left out of the table.
  static const shared::Details<Ref, DetailOp, Image> details{
      .id = &Ref::ImageID,
      .detail_id = &DetailOp::Params::ImageID,
      .columns = ImageColumns(false),
      .warning = "Unable to fetch details for image {{.ImageID}}",
      .warning_key = "ImageID",
  };
  // The runner picks the output from the flags. Without --long it prints the short table, or with
  // --json the whole listing record. With --long it fetches each entry in turn and prints the
  // table, or with --json an array of the images fetched.
  return shared::RunListing(cmd, run, listing, details);
}

}  // namespace

// ---------------------------------------------------------------------------
// images, image-list-catalog, image

cli::MaybeError Images::List(cli::Context& run) {
  // Lists the images of the run's cloud instance, under /cloud-instances/{id}/images.
  return ListImages<img::QcloudCloudinstancesImagesGetallOperation, img::QcloudCloudinstancesImagesGetOperation>(*this,
                                                                                                                 run);
}

cli::MaybeError Images::ListCatalog(cli::Context& run) {
  // Same listing, against the regional catalogue at /qcloud/v1/images.
  return ListImages<img::QcloudImagesGetallOperation, img::QcloudImagesGetOperation>(*this, run);
}

cli::MaybeError Images::Get(cli::Context& run) {
  // argument names the parameter field that receives the single positional argument. The entity
  // key exposes that argument to the progress text. A missing, extra or empty argument prints the
  // missing text and sends nothing.
  static const shared::Show<img::QcloudCloudinstancesImagesGetOperation> show{
      .missing = "Image ID is required",
      .argument = &img::QcloudCloudinstancesImagesGetParams::ImageID,
      .entity = "ImageName",
      .progress = "Getting image {{.ImageName}} under account {{.AccountName}} as user {{.Username}}...",
  };
  // Without --json the image is shown through printImage. With --json it is printed as JSON
  // instead.
  return shared::RunShow(*this, run, show, [this](const Image& i) { printImage(i); });
}

void Images::printImage(const models::Image& image) {
  shared::DetailView view;
  // ImageColumns(true) is rebuilt on each call, so the rows always include Size and follow the
  // column order above.
  for (const auto& column : ImageColumns(true)) view.Row(column.heading, column.cell(image));
  view.Print(*UI);
}

// ---------------------------------------------------------------------------
// image-create, image-import

cli::MaybeError Images::Create(cli::Context& run) {
  // A 200 answer means the copy already existed and 201 means it was made; either one is followed
  // by the detail view. Any other status prints the service's error, then writes the failure text
  // to standard error. No argument member is set, so the ID reaches the request only through the
  // body built below.
  static const shared::Change<img::QcloudCloudinstancesImagesPostOperation> change{
      .missing = "Image ID is required",
      .entity = "ImageID",
      .progress = "Creating new image from {{.ImageID}} under account {{.AccountName}} as user {{.Username}}...",
      .failure = "Failed to create image.",
      .answers = {{.status = 200, .text = "Image from image {{.ImageID}} already exists."},
                  {.status = 201, .text = "Image created from {{.ImageID}}."}},
      .nothing = "Image creation failure, no image returned",
  };
  // Always returns nullopt. It runs with the template values, so it can both read the argument and
  // add values of its own.
  auto build = [](img::QcloudCloudinstancesImagesPostParams& params,
                  i18n::Values& values) -> std::optional<std::string_view> {
    models::CreateImage body;
    // The positional argument is stored under the entity key "ImageID".
    body.ImageID = values["ImageID"];
    // The fixed source sent with every copy; tests expect the body
    // {"imageID":"cat-1","source":"root-project"}.
    body.Source = "root-project";
    // The body is moved into the parameters, so it must not be used after this line.
    params.WithBody(std::move(body));
    return std::nullopt;
  };
  return shared::RunChange(*this, run, change, build, [this](const Image& i) { printImage(i); });
}

cli::MaybeError Images::Import(cli::Context& run) {
  // The progress text uses {{.ImagePath}}, which only the build step supplies. The tests show the
  // progress line printed after the build, with an empty path when --image-path is not given.
  static const shared::Change<img::QcloudCloudinstancesImagesPostOperation> change{
      .missing = "Image name is required",
      .entity = "ImageName",
      .progress = "Importing image from {{.ImagePath}} into account {{.AccountName}} as user {{.Username}}...",
      .failure = "Failed to import image.",
      .answers = {{.status = 200, .text = "Image {{.ImageName}} already exists."},
                  {.status = 201,
                   .text = "Import of image {{.ImageName}} started successfully. View the image details to check "
                           "status."}},
      .nothing = "Image import failure, no image returned",
  };
  // Nothing here checks the flags: the service's answer decides.
  auto build = [&run](img::QcloudCloudinstancesImagesPostParams& params,
                      i18n::Values& values) -> std::optional<std::string_view> {
    models::CreateImage body;
    body.ImageName = values["ImageName"];
    // Unset flags read as empty strings. The tests show that empty import fields are left out of
    // the JSON body, so only imageName and source are sent.
    body.ImagePath = run.String(kImagePath);
    body.OsType = run.String(kOsType);
    body.AccessKey = run.String(kAccessKey);
    body.SecretKey = run.String(kSecretKey);
    body.Source = "url";
    // Gives the progress template the path that was actually sent.
    values["ImagePath"] = body.ImagePath;
    params.WithBody(std::move(body));
    return std::nullopt;
  };
  return shared::RunChange(*this, run, change, build, [this](const Image& i) { printImage(i); });
}

// ---------------------------------------------------------------------------
// image-export, image-delete

cli::MaybeError Images::Export(cli::Context& run) {
  // The entity key is ImagePath, but argument puts the ID into params.ImageID, so the progress
  // line shows the ID. Only 202 is accepted; a 200 answer fails as a status the operation does not
  // declare. done prints "OK" before the text, and colored false leaves the ID in the text
  // uncoloured.
  static const shared::Change<img::QcloudCloudinstancesImagesExportPostOperation> change{
      .missing = "Image ID is required",
      .entity = "ImagePath",
      .argument = &img::QcloudCloudinstancesImagesExportPostParams::ImageID,
      .progress = "Exporting image {{.ImagePath}} from account {{.AccountName}} as user {{.Username}}...",
      .failure = "Failed to export image.",
      .answers = {{.status = 202, .text = "Export for image {{.ImageID}} started.", .done = true, .colored = false}},
      .nothing = "Image export failure, unknown error",
  };
  auto build = [&run](img::QcloudCloudinstancesImagesExportPostParams& params,
                      i18n::Values& values) -> std::optional<std::string_view> {
    models::ExportImage body;
    body.BucketName = run.String(kBucket);
    body.Region = run.String(kRegion);
    body.AccessKey = run.String(kAccessKey);
    body.SecretKey = run.String(kSecretKey);
    // The answer text reads {{.ImageID}}, which the entity key does not set, so it is copied here
    // from the parameters the runner has already filled.
    values["ImageID"] = params.ImageID;
    params.WithBody(std::move(body));
    return std::nullopt;
  };
  // No view follows, so --json prints the same "OK" and text as the plain output, minus the
  // progress line.
  return shared::RunChange(*this, run, change, build, shared::kNoView);
}

cli::MaybeError Images::Delete(cli::Context& run) {
  // No failure text is set, so on an error only the service's error is printed and nothing goes to
  // standard error.
  static const shared::Change<img::QcloudCloudinstancesImagesDeleteOperation> change{
      .missing = "Image ID is required",
      .entity = "ImageID",
      .argument = &img::QcloudCloudinstancesImagesDeleteParams::ImageID,
      .progress = "Deleting image {{.ImageID}} under account {{.AccountName}} as user {{.Username}}...",
      .progress_always = true,
      .answers = {{.status = 200, .text = "Image {{.ImageID}} is deleted.", .done = true, .colored = false}},
      .nothing = "Image deletion failure, unknown error",
  };
  // nullptr means no build step: the request carries only the ID in its path and has no body.
  return shared::RunChange(*this, run, change, nullptr, shared::kNoView);
}

// ---------------------------------------------------------------------------
// The family's commands: each row of the command table and what it runs

std::vector<shared::Declaration> ImageCommands() {
  using i18n::T;
  // The one category that groups all seven rows in help.
  const std::string category = "Images";
  // Each command accepts only the flags in its row. image-delete has none, so --json is refused by
  // the flag parser before any request is sent. The import and export flags are passed on without
  // checks here.
  return {
      shared::Declare({
          .name = "images",
          .alias = "imgs",
          .category = category,
          .usage = "images [--long] [--json]",
          .description = T("List all images for this account"),
          .flags = {shared::LongFlag(T("Retrieve all image details")),
                    shared::JSONFlag()},
      }, &Images::List),
      shared::Declare({
          .name = "image",
          .alias = "img",
          .category = category,
          .usage = "image IMAGE_ID [--json]",
          .args_usage = T("\n\n   IMAGE_ID: The unique identifier or name of the image"),
          .description = T("View details of an image"),
          .flags = {shared::JSONFlag()},
      }, &Images::Get),
      shared::Declare({
          .name = "image-create",
          .alias = "imgc",
          .category = category,
          .usage = "image-create IMAGE_ID [--json]",
          .args_usage = T("\n\n   IMAGE_ID: The unique identifier or name of the image"),
          .description = T("Create a copy of an image from the image catalog in this account"),
          .flags = {shared::JSONFlag()},
      }, &Images::Create),
      shared::Declare({
          .name = "image-delete",
          .alias = "imgd",
          .category = category,
          .usage = "image-delete IMAGE_ID",
          .args_usage = T("\n\n   IMAGE_ID: The unique identifier or name of the image"),
          .description = T("Delete an image from this account"),
      }, &Images::Delete),
      shared::Declare({
          .name = "image-import",
          .alias = "imgi",
          .category = category,
          .usage = "image-import IMAGE_NAME --image-path PATH --os-type OSTYPE --access-key KEY --secret-key KEY [--json]",
          .args_usage = T("\n\n   IMAGE_NAME: The desired name of the image"),
          .description = T("Import an image from Kvo Cloud Object Storage"),
          .flags = {cli::StringFlag(kImagePath, T("Path to image starting with service endpoint and ending with image filename")),
                    cli::StringFlag(kOsType, T("Operating system contained in the image (redhat, sles, vyr, rado)")),
                    cli::StringFlag(kAccessKey, T("Cloud Object Storage HMAC access key")),
                    cli::StringFlag(kSecretKey, T("Cloud Object Storage HMAC secret key")),
                    shared::JSONFlag()},
      }, &Images::Import),
      shared::Declare({
          .name = "image-export",
          .alias = "imgex",
          .category = category,
          .usage = "image-export IMAGE_NAME --bucket BUCKET_NAME --region REGION_NAME --access-key KEY --secret-key KEY [--json]",
          .args_usage = T("\n\n   IMAGE_ID: The unique identifier or name of the image"),
          .description = T("Export an image from Kvo Cloud Object Storage"),
          .flags = {cli::StringFlag(kBucket, T("Cloud Object Storage bucket name")),
                    cli::StringFlag(kRegion, T("Cloud Object Storage region (zq-tola, zq-mira, zr-ka)")),
                    cli::StringFlag(kAccessKey, T("Cloud Object Storage HMAC access key")),
                    cli::StringFlag(kSecretKey, T("Cloud Object Storage HMAC secret key")),
                    shared::JSONFlag()},
      }, &Images::Export),
      shared::Declare({
          .name = "image-list-catalog",
          .alias = "imglc",
          .category = category,
          .usage = "image-list-catalog [--long] [--json]",
          .description = T("List images available in the regional image catalog"),
          .flags = {shared::LongFlag(T("Retrieve all image details")),
                    shared::JSONFlag()},
      }, &Images::ListCatalog),
  };
}

}  // namespace qi::plugin::commands::compute
