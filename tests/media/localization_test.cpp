/*
 * Checks how the game finds its texts: three small databases are written as shipped assets, copied
 * to the data folder at the start and then asked for the text of a key in the current language.
 * Start restarts the game, opens the databases and loads the language setting, in that order.
 * Further tests cover text fields that follow a change of language and the count of users of a
 * shared text.
 */
#include "engine/io/files.h"
#include "engine/io/preferences.h"
#include "engine/ui/text.h"
#include "media/text/localization_service.h"
#include "media/text/sql_string.h"
#include "support/framework_test.h"
#include "support/text_table.h"

namespace hm {
namespace {

using Language = SqlText::Language;
using testing::HasSubstr;

class LocalizationTest : public FrameworkTest {
 protected:
  void SetUp() override {
    // The databases have to be in place before the base class sets up the game. Each holds its own
    // name as the English text, which shows where an answer came from.
    for (const char* name : {"localized", "vntext", "xmlloc"}) Ship(name, name);
    FrameworkTest::SetUp();
  }

  void Ship(const std::string& name, const std::string& english) {
    // One row: the key, then English, Traditional Chinese, Simplified Chinese and Russian. The
    // doubled quote is SQL's way to write the key it's; the English text goes in as it is and so
    // must not contain a quote.
    WriteTextTable(m_folder / ("assets/SqlText/" + name + ".sq"),
                   "values ('it''s', '" + english + "', '門', '门', 'дверь')");
  }

  // Tests take the reference anew from each call, because the restart comes first and the service
  // is looked up after it.
  SqlText& Start() {
    Restart();
    SqlText& texts = Service::Get<SqlText>();
    texts.Init();
    texts.LoadLanguageSetting();
    return texts;
  }
};

TEST_F(LocalizationTest, AKeyIsDataAndAMissingOneComesBackAsGiven) {
  Start();
  const auto& texts = Service::Get<LocalizationService>();
  EXPECT_EQ(texts.GetLocalizedText("it's"), "localized");
  EXPECT_EQ(texts.GetLocalizedVNText("it's"), "vntext");
  EXPECT_EQ(texts.GetXMLLocalizedText("it's"), "xmlloc");
  // Pasted into the query as it stands, this key would match every row; as plain data it matches
  // none and comes back unchanged.
  EXPECT_EQ(Localized("x' or '1'='1"), "x' or '1'='1");
}

TEST_F(LocalizationTest, TheLanguageIsTheStoredOneOrTheDevicesChinese) {
  // A Russian device still gets the default language, though Russian texts exist: of the two
  // device languages tried here, only the Chinese one is followed.
  m_platform.script.device.language = SystemLanguage::Russian;
  EXPECT_TRUE(Start().isGameDefaultLanguage());
  m_platform.script.device.language = SystemLanguage::ChineseTraditional;
  EXPECT_TRUE(Start().isCurrentChapterLocalized(7));
  EXPECT_EQ(Localized("it's"), "門");
  // The device is still set to Chinese, which covered chapter 7 above; that chapter 3 is now
  // without texts shows that the stored choice wins.
  engine().prefs().SetInt("v5language", 4);
  SqlText& texts = Start();
  EXPECT_TRUE(texts.isCurrentChapterLocalized(2));
  EXPECT_FALSE(texts.isCurrentChapterLocalized(3));
  texts.ChangeLanguage(static_cast<Language>(7));
  EXPECT_EQ(Localized("it's"), "дверь");
}

TEST_F(LocalizationTest, ADatabaseIsCopiedOnceAndAgainAfterAFailureOrARebuild) {
  {
    // Fails the copy of one database only. The enclosing braces end the fault before the next
    // start.
    const FileFaults faults([](auto step, const std::string& path) {
      return step == "write" && path.ends_with("localized.sq.tmp");
    });
    Start();
  }
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(HasSubstr("localized.sq")));
  // No version is recorded for the failed copy, which is why the next start tries it again.
  EXPECT_FALSE(engine().prefs().HasKey("SqliteVerlocalized.sq"));
  EXPECT_EQ(Localized("it's"), "it's");

  m_logged.clear();
  Start();
  // Two of three: the databases that were copied the first time are found in place, and only the
  // failed one is copied now.
  EXPECT_THAT(m_logged, testing::Contains(HasSubstr("SQL File Exist at DB Path = ")).Times(2));
  EXPECT_EQ(Localized("it's"), "localized");

  // Dates the copy an hour back, so that the asset shipped next is newer beyond doubt, even where
  // file times are coarse.
  std::filesystem::last_write_time(m_folder / "data/localized.sq",
                                   std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  Ship("localized", "rebuilt");
  Start();
  EXPECT_EQ(Localized("it's"), "rebuilt");
}

TEST_F(LocalizationTest, AnEnabledFieldFollowsTheLanguageAndKeepsItsTextForAMissingKey) {
  SqlText& texts = Start();
  Object* const known = Make(R"(<Object><Text/><LocalizeText key="it's" isUpperCase="true"/></Object>)");
  Object* const missing = Make(R"(<Object><Text text="as drawn"/><LocalizeText key="nothing"/></Object>)");
  texts.ChangeLanguage(Language::RUSSIAN);
  // Upper case has to work beyond ASCII, here for Cyrillic.
  EXPECT_EQ(known->GetComponent<Text>()->GetText(), "ДВЕРЬ");
  EXPECT_EQ(missing->GetComponent<Text>()->GetText(), "as drawn");
  known->SetActive(false);
  texts.ChangeLanguage(Language::ENGLISH);
  // A field that is switched off keeps its old text; it catches up when it is switched on again.
  EXPECT_EQ(known->GetComponent<Text>()->GetText(), "ДВЕРЬ");
  known->SetActive(true);
  EXPECT_EQ(known->GetComponent<Text>()->GetText(), "LOCALIZED");
}

TEST_F(LocalizationTest, ASharedTextCountsEachLivingUserOnce) {
  Object &first = scene().Create("First"), &second = scene().Create("Second");
  SqlString text("door", first);
  // The first object was already counted by the constructor and the second asks twice, so repeated
  // use must not add to the count: two users, and one after the first is destroyed.
  for (Object* user : {&first, &second, &second}) text.getStr(*user);
  first.Destroy();
  // The count is read only after frames have run, so that the destruction has taken effect.
  Frames();
  EXPECT_EQ(text.getRefCount(), 1u);
}

}  // namespace
}  // namespace hm
