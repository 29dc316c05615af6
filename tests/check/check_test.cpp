/*
 * Runs the content checker on the built game, which must give no problem, and then on a copy
 * spoiled on purpose, which must give the expected ones. ProblemsWith makes that copy, writes the
 * spoiled entries into its zip packages and returns the checker's messages.
 */
#include "check/checks.h"
#include "engine/io/assets.h"
#include "support/story_test.h"

namespace hm {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::HasSubstr;

TEST(Check, TheGamesContentHasNoProblems) {
  // Joined into one string, so that a failure prints the whole list of problems.
  EXPECT_EQ(fmt::format("{}", fmt::join(CheckContent(BuildFolder()), "\n")), "");
}

// A copy of the built content in which `changes` replace or join the entries of the shipped packages.
std::vector<std::string> ProblemsWith(const std::map<std::string, ZipEntries>& changes) {
  namespace fs = std::filesystem;
  const TempFolder copy;
  fs::copy(fs::canonical(BuildFolder() / "assets"), copy / "assets", fs::copy_options::recursive);
  // Changes are written below assets alone, so these folders can be linked instead of copied.
  for (const char* folder : {"packages", "dlc"})
    fs::create_directory_symlink(BuildFolder() / folder, copy / folder);
  for (const auto& [package, entries] : changes) {
    zip_t* const archive = zip_open((copy / ("assets/" + package)).c_str(), 0, nullptr);
    for (const auto& [name, bytes] : entries) {
      // The last 0 leaves the bytes in the caller's hands, and libzip may read them as late as
      // zip_close, so they must live until then. Those in `changes` do.
      zip_file_add(archive, name.c_str(), zip_source_buffer(archive, bytes.data(), bytes.size(), 0),
                   ZIP_FL_OVERWRITE);
    }
    zip_close(archive);
  }
  return CheckContent(copy.Path());
}

TEST(Check, NamesTheFileAndLineOfEachKindOfFault) {
  const auto problems = ProblemsWith({
      {"Android/xmlfiles",
       {{"1.xml", StageXml(1, R"(playsound : NoSuchSound
                                                     bgchange size='1' : DamTop
                                                     condition : neverSet=1
                                                     unlockending : 77
                                                     conditionend
                                                     achievement variable1='999' : Circle_Novel
                                                     say name='None' : NoSuchKey
                                                     question : CH1S190
                                                     choice : CH1S200)",
                           99)}}},
      {"resources",
       {{"Broken.xml", "<Object>\n<Gadget/></Object>"},
        {"BGCGTemplates/Miscast.xml",
         R"(<Object><CGChapterSixIsabellaSlapAshton/><Object name="m_SkeletonAnimation">
              <SkeletonAnimation rig="characterrig:Luke"/></Object></Object>)"}}},
  });
  // Both halves of a pair have to turn up in one message; further messages are allowed. Script
  // lines count from 1, so the say with NoSuchKey, seventh in the script, is looked for at
  // 1.xml:7:.
  const std::pair<std::string, std::string> expected[] = {
      {"1.xml:1:", "NoSuchSound"},         {"DamTop", "before chapter 6"},
      {"1.xml:3:", "nothing sets"},        {"1.xml:4:", "no game comes"},
      {"1.xml:7:", "NoSuchKey"},           {"1.xml:9:", "last command"},
      {"1.xml:", "no stage 99"},           {"AchievementData", "999, which is not listed"},
      {"EndingData", "nothing unlocks 1"}, {"Broken.xml:2:", "Gadget"},
      {"Miscast", "Scene0201Initial"},
  };
  for (const auto& [place, problem] : expected)
    EXPECT_THAT(problems, Contains(AllOf(HasSubstr(place), HasSubstr(problem))));
}

}  // namespace
}  // namespace hm
