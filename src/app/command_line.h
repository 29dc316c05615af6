// The options that the game and the driver share.
#pragma once

#include <CLI/CLI.hpp>

#include "app/app.h"

namespace hm {

inline void AddAppOptions(CLI::App& command, AppOptions& options) {
  command.add_option("--data-dir", options.dataFolder, "Where saves, preferences and downloads are kept");
  command.add_option("--assets-dir", options.assetsFolder, "The assets that ship with the game");
  command.add_option("--settings", options.settingsFile,
                     "A JSON file whose keys override the default settings");
}

}  // namespace hm
