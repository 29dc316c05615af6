/*
 * Flattens packages.json into one list, with the resources package first, then the shipped ones,
 * then those of each chapter, numbered from 1 by their place in the array. Other code asks for a
 * package without its quality and gets the variants back.
 */
#include "pack/catalogue.h"

#include <algorithm>

#include <fmt/core.h>
#include <fnmatch.h>
#include <nlohmann/json.hpp>

namespace hm::pack {

Catalogue::Catalogue(const Path& file) : m_packages{{std::string(kResources)}} {
  const Json json = ReadJson(file);
  try {
    const std::vector<std::string> patterns = json.at("twoQualities");
    const auto add = [&](const std::vector<std::string>& names, int chapter) {
      for (const std::string& name : names) {
        const auto matches = [&](const std::string& pattern) {
          return fnmatch(pattern.c_str(), name.c_str(), 0) == 0;
        };
        // A name that fits a pattern becomes two packages, the second at half size.
        if (std::any_of(patterns.begin(), patterns.end(), matches)) {
          m_packages.push_back({name + ".hd", chapter});
          m_packages.push_back({name + ".sd", chapter, true});
        } else {
          m_packages.push_back({name, chapter});
        }
      }
    };
    add(json.at("shipped"), 0);
    int chapter = 0;
    for (const Json& names : json.at("chapters")) add(names, ++chapter);
  } catch (const Json::exception& error) {
    throw SourceError(file, 0, error.what());
  }
}

std::vector<Package> Catalogue::Variants(std::string_view name) const {
  std::vector<Package> variants;
  for (const Package& package : m_packages) {
    // The stem drops the last suffix, so "charactertex" finds "charactertex.hd" and
    // "charactertex.sd", while the full name "charactertex.hd" finds neither.
    if (Path(package.name).stem() == name) variants.push_back(package);
  }
  if (variants.empty()) throw std::runtime_error(fmt::format("packages.json has no package \"{}\"", name));
  return variants;
}

}  // namespace hm::pack
