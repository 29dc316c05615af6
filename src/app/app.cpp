/*
 * Starts a run of the game from the options. The constructor settles the folders, starts a game
 * server of its own where the settings name none, and hands host and settings to the runtime
 * before it wires the floors and loads the first scene. The order matters: the host needs its
 * folders, and the settings their server address, before both are moved away. The helpers above it
 * throw a runtime_error when a folder cannot be used, which leaves the constructor and ends the
 * start.
 */
#include "app/app.h"

#include <cstdlib>
#include <filesystem>

#include <malloc.h>

#include "app/wiring.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "framework/services/runtime.h"
#include "server/site.h"

namespace hm {
namespace {

namespace fs = std::filesystem;

constexpr char kFirstScene[] = "PermissionScene";

// An unset variable and an empty one both give an empty path, so callers need no separate test for
// null.
fs::path Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Absolute and without a closing slash.
fs::path Tidied(const fs::path& folder) {
  // The added empty part ends the path in a slash, which parent_path then takes off: "data/" in /g
  // becomes "/g/data/" and then "/g/data". Without this, replace_filename in FindServerFolder
  // would add to the folder instead of replacing its last name.
  return (fs::absolute(folder) / "").lexically_normal().parent_path();
}

fs::path BesideExecutable(const char* name) {
  return fs::read_symlink("/proc/self/exe").replace_filename(name);
}

fs::path DefaultDataFolder() {
  // A relative XDG_DATA_HOME is passed over as if it were unset, and HOME decides.
  if (const fs::path data = Environment("XDG_DATA_HOME"); data.is_absolute()) return data / "hollowmere";
  if (const fs::path home = Environment("HOME"); !home.empty()) return home / ".local/share/hollowmere";
  throw std::runtime_error("HOME is not set: name a folder for the saves with --data-dir");
}

fs::path PrepareDataFolder(const std::string& chosen) {
  const fs::path folder = Tidied(chosen.empty() ? DefaultDataFolder() : fs::path(chosen));
  std::error_code error;
  // A folder that already exists is no error here.
  fs::create_directories(folder, error);
  if (error) throw std::runtime_error(fmt::format("cannot make {}: {}", folder.string(), error.message()));
  return folder;
}

fs::path FindAssetsFolder(const std::string& chosen) {
  const fs::path folder = Tidied(chosen.empty() ? BesideExecutable("assets") : fs::path(chosen));
  if (!fs::is_regular_file(folder / "resources")) {
    throw std::runtime_error(fmt::format("the game's assets are not in {}", folder.string()));
  }
  return folder;
}

// Taken by value because replace_filename changes the path in place: "/g/assets" becomes "/g/dlc"
// here, while the host's own folder stays as it was.
fs::path FindServerFolder(fs::path assetsFolder) {
  const fs::path besideAssets = assetsFolder.replace_filename("dlc");
  return fs::is_directory(besideAssets) ? besideAssets : BesideExecutable("dlc");
}

// Left to itself, the allocator raises this limit to the size of a picture, and from then on keeps freed
// pictures in the heap of every thread that has decoded one.
void ReturnLargeBlocksToTheSystem() { mallopt(M_MMAP_THRESHOLD, 1 << 20); }

}  // namespace

App::App(const AppOptions& options, EngineHost host) {
  ReturnLargeBlocksToTheSystem();
  Settings settings = Settings::Load(options.settingsFile);
  host.assetsFolder = FindAssetsFolder(options.assetsFolder);
  host.dataFolder = PrepareDataFolder(options.dataFolder);
  if (settings.gameServer.empty()) {
    m_ownServer = std::make_unique<HttpHost>(Site(FindServerFolder(host.assetsFolder), settings));
    settings.gameServer = m_ownServer->Address();
  }

  m_runtime = std::make_unique<Runtime>(std::make_unique<Engine>(std::move(host)), std::move(settings));
  WireFloors();
  engine().scene().Load(options.firstScene.empty() ? kFirstScene : options.firstScene);
}

// Defined here because the header only declares HttpHost and Runtime, and a unique_ptr needs the
// whole type to delete it.
App::~App() = default;

Engine& App::engine() const { return Runtime::GetEngine(); }

bool App::ServerIsLocal() const {
  const std::string& address = Runtime::GetSettings().gameServer;
  return address.starts_with("http://127.0.0.1:") || address.starts_with("http://localhost:");
}

}  // namespace hm
