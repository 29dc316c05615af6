// The files that ship with the app, as links to the built ones, except one package that a test writes itself.
// The server's content lies beside them, as it does beside the built ones.
#pragma once

#include <filesystem>
#include <string>

#include "support/build_folder.h"
#include "support/temp_folder.h"

namespace hm {

class ShippedCopy {
 public:
  explicit ShippedCopy(const std::string& ownPackage) : m_package(Assets() + "/Android/" + ownPackage) {
    namespace fs = std::filesystem;
    const fs::path built = BuildFolder() / "assets", assets = Assets();
    fs::create_directory_symlink(BuildFolder() / "dlc", m_folder / "dlc");
    fs::create_directories(assets / "Android");
    for (const auto& file : fs::directory_iterator(built)) {
      if (file.path().filename() != "Android") fs::create_symlink(file, assets / file.path().filename());
    }
    for (const auto& package : fs::directory_iterator(built / "Android")) {
      if (package.path().filename() != ownPackage) {
        fs::create_symlink(package, assets / "Android" / package.path().filename());
      }
    }
  }

  // To be the game's assets folder.
  std::string Assets() const { return m_folder / "assets"; }
  // Where the test writes its package.
  const std::string& Package() const { return m_package; }

 private:
  TempFolder m_folder;
  std::string m_package;
};

}  // namespace hm
