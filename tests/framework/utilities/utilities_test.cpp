/*
 * Checks helpers for markup, text, enums, relative times, the size of the root screen and stored
 * tokens. The table tests compare pairs of input and expected result in a loop. Others first
 * change what the fixture holds, such as m_screen or m_settings. The last one calls Restart
 * between writing and reading, so that what it reads must have been stored and not just
 * remembered.
 */
#include "framework/utilities/utilities.h"

#include <nlohmann/json.hpp>

#include "engine/io/files.h"
#include "engine/io/preferences.h"
#include "framework/utilities/bb_code.h"
#include "framework/utilities/enums.h"
#include "framework/utilities/game_status.h"
#include "framework/utilities/korv_base_utilities.h"
#include "framework/utilities/utility_binding.h"
#include "support/framework_test.h"

namespace hm {
namespace {

using namespace KorvBaseUtilities;
using UtilitiesTest = FrameworkTest;

enum class Mood { Calm, Afraid };

// The unnamed argument only picks the overload by its type. The members are static because the
// returned span merely points at them. A third field replaces the name as text, so "in fear" finds
// Afraid and "Afraid" finds nothing.
std::span<const EnumUtil::Member<Mood>> EnumMembers(Mood) {
  static constexpr EnumUtil::Member<Mood> kMembers[] = {{Mood::Calm, "Calm"},
                                                        {Mood::Afraid, "Afraid", "in fear"}};
  return kMembers;
}

// Nests the children before the closing bracket of their parent, so one string shows the whole
// tree.
std::string Outline(const BBCodeObject& element) {
  std::string text = fmt::format("({}|{}|{}", element.tag, element.attribute, element.content);
  for (const BBCodeObject& child : element.innerObject) text += Outline(child);
  return text + ')';
}

TEST_F(UtilitiesTest, MarkupBecomesATreeAndWhatIsNotClosedStaysText) {
  // A closed element leaves [bbcodechild] in its parent's text at the place where it stood. One
  // that is never closed keeps its opening tag as text and gets no tag name, though its attribute
  // is still read.
  const std::pair<const char*, const char*> kCases[] = {
      {"a[b]c[/ b]d", "(||a[bbcodechild]d(b||c))"},
      {"a[b=1]c", "(||a[bbcodechild](|1|[b=1]c))"},
      {"a[/x]b[]", "(||a[/x]b)"},
      {"a[/]b", "(||a)(||b)"},
  };
  for (const auto& [markup, expected] : kCases) {
    const BBCodeDocument document(markup);
    std::string outline;
    for (const BBCodeObject& node : document.childNodes) outline += Outline(node);
    EXPECT_EQ(outline, expected);
  }
}

TEST_F(UtilitiesTest, Texts) {
  EXPECT_EQ(UppercaseWord("hOUSE of ÉCHOES"), "House of Échoes");
  // Characters outside ASCII are written by code point, not by UTF-8 byte: é is U+00E9 and becomes
  // %E9, 林 is U+6797 and becomes %6797. The line break is dropped.
  EXPECT_EQ(URLEncodedString("a b=\r\né林"), "a%20b=%E9%6797");
  EXPECT_EQ(EscapeQueryStringFromDictionary({{"z", "a b"}, {"n", 1}}), "z=a b&n=1");
  EXPECT_TRUE(IsValidEmail("a.b+c@x-1.example.org"));
  for (const char* bad : {"", "a@b", "a..b@c.d", "a@1b.c", "a@b-.c", "a@b@c.d"})
    EXPECT_FALSE(IsValidEmail(bad)) << bad;
  EXPECT_EQ(EnumUtil::stringValueOf(Mood::Calm), "Calm");
  EXPECT_EQ(EnumUtil::enumValueOf<Mood>("in fear"), Mood::Afraid);
  EXPECT_THROW(EnumUtil::enumValueOf<Mood>("Afraid"), std::invalid_argument);
}

TEST_F(UtilitiesTest, RelativeTimes) {
  // Units are cut down, not rounded: 3599 s is 59 whole minutes, and 15551999 s, one second short
  // of 180 days, is 5 months of 30 days. At 200 days a date takes over, and a literal date can
  // match only while the test's clock is fixed.
  const std::pair<int64_t, const char*> kCases[] = {{0, "Just now"},
                                                    {3599, "59 minutes ago"},
                                                    {3600, "1 hour ago"},
                                                    {15551999, "5 months ago"},
                                                    {86400 * 200, "28/04/2023"}};
  for (const auto& [age, text] : kCases)
    EXPECT_EQ(Utilities::FormattedTimeSince(CurrentTimeStamp() - age, false), text);
  EXPECT_EQ(Utilities::FormattedTimeSince(CurrentTimeStamp() + 86400, true), "1 day later");
}

TEST_F(UtilitiesTest, TheRootScreenGrowsAlongTheLongerAxis) {
  m_screen.size = {1280, 720};
  // Landscape fixes the height at 960 and portrait, below, the width at 640. The other side
  // follows the screen's shape and is cut to a whole number: 960 * 1280 / 720 = 1706.67 gives
  // 1706, and 640 * 1280 / 720 = 1137.78 gives 1137.
  EXPECT_EQ(IVec2(RootScreenWidth(), RootScreenHeight()), IVec2(1706, 960));
  m_screen.size = {720, 1280};
  EXPECT_EQ(IVec2(RootScreenWidth(), RootScreenHeight()), IVec2(640, 1137));
}

TEST_F(UtilitiesTest, TokensAndInfoFilesSurviveARestartUnderTheSameKeyOnly) {
  UtilityBinding::storeSessionToken("p1", "refresh");
  UtilityBinding::storeSessionToken("p1", "");
  SaveKorvAccessInfo({{"KorvAccessToken", "access"}});
  GameStatus{.DataSheetVersion = 3, .PromoAssetsVersion = 14}.SaveVersionInfo();

  Restart();
  EXPECT_EQ(UtilityBinding::getSessionToken("p1"), "refresh");
  EXPECT_TRUE(engine().prefs().HasKey("tokens+s_p1"));
  EXPECT_EQ(GetDeviceAndTokenParams()["token"], "access");
  EXPECT_TRUE(FileExists(m_folder / "data/Data/Development/user.sss"));
  GameStatus::Current().LoadVersionInfo();
  EXPECT_EQ(GameStatus::Current().PromoAssetsVersion, 14);

  // Under another key the stored values do not come back: the version reads as 0, and loading it
  // does not throw.
  m_settings.securityKey = "another";
  Restart();
  EXPECT_NE(UtilityBinding::getSessionToken("p1"), "refresh");
  GameStatus::Current().LoadVersionInfo();
  EXPECT_EQ(GameStatus::Current().PromoAssetsVersion, 0);
}

}  // namespace
}  // namespace hm
