// The image commands: images, image, image-create, image-import,
// image-export, image-delete and image-list-catalog.
#pragma once

#include <utility>
#include <vector>

#include "platform/cli/cli.h"
#include "plugin/commands/shared/declare.h"
#include "plugin/common/common.h"

namespace qi::models {
struct Image;
}  // namespace qi::models

namespace qi::plugin::commands::compute {

namespace cli = platform::cli;

// The family record: terminal UI, plug-in context and API client of the run.
class Images : public common::UIWithContextAndClient {
 public:
  explicit Images(common::UIWithContextAndClient base) : common::UIWithContextAndClient(std::move(base)) {}

  cli::MaybeError List(cli::Context& run);
  cli::MaybeError Get(cli::Context& run);
  cli::MaybeError Create(cli::Context& run);
  cli::MaybeError Import(cli::Context& run);
  cli::MaybeError Export(cli::Context& run);
  cli::MaybeError Delete(cli::Context& run);
  cli::MaybeError ListCatalog(cli::Context& run);

  // The detail view of one image.
  void printImage(const models::Image& image);
};

Images NewImages(sdk::terminal::UI& ui, sdk::plugin::PluginContext& context);

// The family's commands: their rows of the command table and their actions.
std::vector<shared::Declaration> ImageCommands();

}  // namespace qi::plugin::commands::compute
