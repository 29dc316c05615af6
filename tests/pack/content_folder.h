// A small content folder that a test fills, builds and looks into.
#pragma once

#include <map>

#include <gmock/gmock.h>
#include <zip.h>

#include "engine/core/c_handle.h"
#include "pack/build.h"

namespace hm::pack {

class ContentFolder : public testing::Test {
 protected:
  // Runs before the constructor of a derived fixture, which can replace packages.json by putting
  // another. "*tex" makes a package come out twice, as .hd and .sd.
  ContentFolder() {
    Put("packages.json", R"({"twoQualities": ["*tex"], "shipped": ["xmlfiles", "demovf"],
                             "chapters": [["halltex", "sounds", "onevf"], ["attic", "unused"]]})");
  }

  void Put(const std::string& name, std::string_view text) { WriteFile(Content(name), text); }
  Path Content(const std::string& name) const { return m_root / "content" / name; }
  Path Built(const std::string& name) const { return m_root / "build" / name; }

  // The cache lies inside the target folder, so building into the same one again reuses earlier
  // steps and a new name starts from nothing.
  BuildReport TryToBuild(const std::string& into = "build", unsigned jobs = 4) {
    return Build({m_root / "content", m_root / into, m_root / into / "cache", jobs});
  }

  // Returns how many steps had to run.
  size_t MustBuild() {
    const BuildReport report = TryToBuild();
    // EXPECT and not ASSERT, which cannot be used in a function that returns a value.
    EXPECT_THAT(report.errors, testing::IsEmpty());
    return report.compiled;
  }

  std::map<std::string, std::string> Unzip(const std::string& name) const {
    std::map<std::string, std::string> entries;
    // The flag makes libzip check the archive's consistency more strictly on opening, and closing
    // by discard writes nothing back.
    const CHandle<zip_t, zip_discard> zip(zip_open(Built(name).c_str(), ZIP_RDONLY | ZIP_CHECKCONS, nullptr));
    EXPECT_TRUE(zip) << name;
    // After a failed opening the loop is skipped, so the test goes on with an empty map and a
    // recorded failure.
    for (zip_int64_t i = 0; zip && i < zip_get_num_entries(zip.get(), 0); ++i) {
      zip_stat_t stat;
      zip_stat_index(zip.get(), i, 0, &stat);
      const CHandle<zip_file_t, zip_fclose> file(zip_fopen_index(zip.get(), i, 0));
      entries[stat.name].resize(stat.size);
      zip_fread(file.get(), entries[stat.name].data(), stat.size);
    }
    return entries;
  }

  // A drawing of 8 by 4 pixels.
  static std::string Svg(const std::string& body) {
    return R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="4">)" + body + "</svg>";
  }

  static std::string Stage(const std::string& items) {
    return "<VNStageData><items>\n" + items + "</items></VNStageData>";
  }

  ScratchFolder m_root;
};

}  // namespace hm::pack
