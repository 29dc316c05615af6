// What a build has to make. Each kind of source reads its files and adds steps; a step runs later, on any
// thread, and only when the cache does not have its result yet.
#pragma once

#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "pack/catalogue.h"
#include "pack/drawing.h"
#include "pack/files.h"

namespace hm::pack {

// In place of a package: the asset is a file of its own, and its entry is its path in the build folder.
inline constexpr char kLooseFile[] = "loose";

struct Asset {
  std::string package;  // With its quality, if it has one.
  std::string entry;    // With its extension.
  std::string bytes;
};
using Assets = std::vector<Asset>;

struct Step {
  Path source;  // Blamed when `make` throws.
  // The Digest of everything that `make` depends on. It begins with the kind's name and revision, which is
  // raised whenever a change to the code changes what the same source compiles to.
  std::string key;
  std::function<Assets()> make;
};

// A file of a package's folder.
struct Source {
  Path file;
  std::string package;  // Without a quality.
  std::string name;     // The path inside the package, without the kind's suffix.
};

// The errors of a build. One broken source does not keep the others from being compiled.
class Problems {
 public:
  void Add(const SourceError& error);

  // Does `work`, and notes what it throws as a fault of `source`.
  void Guard(const Path& source, const std::function<void()>& work);

  std::vector<std::string> Messages() const { return {m_messages.begin(), m_messages.end()}; }

 private:
  std::mutex m_mutex;
  std::set<std::string> m_messages;
};

struct Plan {
  explicit Plan(const Path& folder)
      : content(folder), catalogue(folder / "packages.json"), drawings(folder) {}

  Path content;
  Catalogue catalogue;
  Drawings drawings;
  Problems problems;
  std::vector<Step> steps;
};

// The names of some packages as one input of a key.
std::string NamesOf(const std::vector<Package>& packages);

// `image` as the picture `name` of each package, at that package's size.
Assets PictureAssets(const std::vector<Package>& packages, const std::string& name, const Image& image);

}  // namespace hm::pack
