/*
 * Collects errors from any thread and builds the pieces that several planners share.
 */
#include "pack/plan.h"

namespace hm::pack {

void Problems::Add(const SourceError& error) {
  const std::lock_guard lock(m_mutex);
  // A set keeps one copy of a message that many sources run into, such as a fault in a shared
  // file.
  m_messages.insert(error.what());
}

void Problems::Guard(const Path& source, const std::function<void()>& work) {
  try {
    work();
  } catch (const SourceError& error) {
    Add(error);
  } catch (const std::exception& error) {
    Add(SourceError(source, 0, error.what()));
  }
}

std::string NamesOf(const std::vector<Package>& packages) {
  std::string names;
  // The space keeps "a", "bc" apart from "ab", "c".
  for (const Package& package : packages) names += package.name + ' ';
  return names;
}

Assets PictureAssets(const std::vector<Package>& packages, const std::string& name, const Image& image) {
  Assets assets;
  for (const Package& package : packages) {
    assets.push_back(
        {package.name, name + ".webp", package.halfSize ? EncodeWebp(Halved(image)) : EncodeWebp(image)});
  }
  return assets;
}

}  // namespace hm::pack
