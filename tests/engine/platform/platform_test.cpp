/*
 * Checks which addresses and folders the platform agrees to open, and how names of locales map to
 * languages.
 */
#include "engine/io/files.h"
#include "engine/platform/desktop_platform.h"
#include "support/engine_test.h"

namespace hm {
namespace {

using PlatformTest = EngineTest;

TEST_F(PlatformTest, OpensOnlyWebAddressesAndExistingFolders) {
  for (const char* url : {"file:///etc/passwd", "javascript:1", "--help", " http://a", "http://a\nb", ""}) {
    EXPECT_FALSE(m_platform.OpenUrl(url)) << url;
  }
  EXPECT_FALSE(m_platform.OpenFolder(m_folder / "Music Room"));
  // One error for each refusal: six addresses and the folder that does not exist yet.
  EXPECT_EQ(TakeErrors().size(), 7u);

  CreateFolder(m_folder / "Music Room");
  m_platform.OpenFolder(m_folder / "Music Room");
  // The scheme is matched in any case and the address passed on unchanged, while a folder becomes
  // a file address with its space escaped.
  m_platform.OpenUrl("HTTPS://example.org/?a=1&b");
  EXPECT_THAT(
      m_platform.record.openedAddresses,
      testing::ElementsAre(testing::MatchesRegex("file:///.*/Music%20Room"), "HTTPS://example.org/?a=1&b"));
}

TEST_F(PlatformTest, TheLocaleTellsTheTwoChineseScriptsApart) {
  EXPECT_EQ(LanguageOfLocale("zh_TW.UTF-8"), SystemLanguage::ChineseTraditional);
  EXPECT_EQ(LanguageOfLocale("zh_CN.UTF-8"), SystemLanguage::ChineseSimplified);
  EXPECT_EQ(LanguageOfLocale("C"), SystemLanguage::Other);
}

}  // namespace
}  // namespace hm
