/*
 * Checks the game's news page: the list is fetched from the test server, its pictures are fetched
 * and cached on disk by item id, and links open in the browser. Tests write items and pictures
 * into the server's folder or replace its reply, open the page and look at the pixels drawn, the
 * requests made and the log. The manager is shared by the rounds of a test, and so are the cached
 * pictures, so later rounds build on what earlier ones left behind.
 */
#include "engine/io/preferences.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/news/news_page_manager.h"
#include "framework/news/news_pages.h"
#include "media/text/sql_text.h"
#include "support/online_test.h"
#include "support/pixels.h"

namespace hm {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class NewsTest : public OnlineTest {
 protected:
  // A constructor runs before SetUp, so the item and its plain red picture are on the server by
  // the time the base class sets anything up.
  NewsTest() {
    WriteFile(m_server / "news/2.png", Bitmap({4, 1}, {255, 0, 0, 255}).EncodePng());
    Announce("https://example.org/2");
  }

  void Announce(const char* link) {
    WriteFile(m_server / "news/news.json",
              Json::array({{{"id", 2}, {"image", "2.png"}, {"link", link}}}).dump());
  }
  void OpenList() {
    NewsPageManager::Instance().OpenNews10Page();
    Wait(0.5);
  }
  bool ShowsThePicture(Pixel colour = {255, 0, 0, 255}) {
    // Samples the middle of the item on a screenshot. The pictures are of one colour, so a single
    // pixel identifies them; value() throws if no item is on the page.
    const Vec2 centre = driver().FindControl("NewsItem").value().rect.Center();
    return Shot().At(static_cast<int>(centre.x), static_cast<int>(centre.y)) == colour;
  }
  // Until Mend, the list is an item for each of these pictures in the server's news folder, which serves
  // them.
  void List(const std::vector<std::string>& pictures) {
    Json items = Json::array();
    for (size_t i = 0; i < pictures.size(); ++i) {
      // Ids count from 1, so the picture at index 3 is cached as 4.png.
      items.push_back({{"id", i + 1}, {"image", pictures[i]}, {"link", "https://example.org"}});
    }
    WriteFile(m_server / "news/news.json", items.dump());
    // The file keeps bare names, while the replaced reply goes to the game as it stands and
    // therefore needs full addresses.
    for (Json& item : items) item["image"] = m_server.Address() + "/news/" + item["image"].get<std::string>();
    m_server.Spoil("/get_10latest_news",
                   [body = items.dump()](const auto&, WebReply& reply) { reply.body = body; });
  }
  std::vector<Image*> ListedPictures() {
    std::vector<Image*> pictures;
    for (const auto* item : scene().FindComponents<NewsPageIndividualImageScript>()) {
      pictures.push_back(item->Owner().Find("Picture")->GetComponent<Image>());
    }
    return pictures;
  }
};

// The server promises ten items: of a far longer list the page shows the first ten and fetches no other
// picture, and one of millions of pixels is held, and cached, no larger than its place on the page.
TEST_F(NewsTest, ALongListShowsTenItemsWhosePicturesAreHeldNoLargerThanTheirPlace) {
  WriteFile(m_server / "news/huge.png", OneColourPng(IVec2(2048), {0, 0, 255, 255}));
  std::vector<std::string> addresses(1000, "2.png");
  // The first ten items have one picture and the other 990 another, so a single request for 2.png
  // would betray that an eleventh item was fetched.
  std::fill_n(addresses.begin(), 10, "huge.png");
  List(addresses);
  OpenList();
  EXPECT_TRUE(ShowsThePicture({0, 0, 255, 255}));
  const std::vector<std::string> paths = m_server.TakePaths();
  EXPECT_THAT(paths, testing::Contains("/news/huge.png").Times(10));
  EXPECT_THAT(paths, testing::Not(testing::Contains("/news/2.png")));

  const std::vector<Image*> pictures = ListedPictures();
  ASSERT_EQ(pictures.size(), 10);
  for (Image* picture : pictures) {
    const IVec2 held = picture->GetSprite()->GetTexture()->StoredSize();
    EXPECT_LE(held.y, picture->rect().Size().y);
    // 2048 x 2048 pixels come down to 320 x 320, about a fortieth of the memory.
    EXPECT_EQ(held, IVec2(320));
  }
  // The cache file of the tenth item has to hold the reduced picture too, not the one that was
  // sent.
  EXPECT_EQ(Bitmap::MeasureFile(ReadFile(m_data / "NewsSystem/Images/10.png").value()), IVec2(320));
}

// Each says in Log.txt which picture it is and why it is not shown; the others show.
TEST_F(NewsTest, APictureThatCannotBeShownIsAWarningThatSaysWhich) {
  WriteFile(m_server / "news/page.png", "<html>Sign in</html>");
  WriteFile(m_server / "news/interlaced.png", OneColourPng(IVec2(4096), {0, 0, 255, 255}, true));
  // Put into the cache ahead of time for item 4, whose picture on the server is good: the damage
  // has to be logged and the picture fetched anew.
  WriteFile(m_data / "NewsSystem/Images/4.png", "damaged");
  // One byte more than the 16 MiB, or 16777216 bytes, that a reply may have.
  WriteFile(m_server / "news/heavy.png", std::string((16 << 20) + 1, 'x'));
  List({"page.png", "interlaced.png", "gone.png", "2.png", "heavy.png"});
  OpenList();
  // The fourth item shows its 4 x 1 picture although those around it fail.
  EXPECT_EQ(ListedPictures().at(3)->GetSprite()->GetTexture()->Size(), IVec2(4, 1));
  const std::string log = SavedLog();
  for (const std::string& line :
       {fmt::format(
            "The news picture {}/news/page.png cannot be shown: damaged, or no PNG, WebP or JPEG picture",
            m_server.Address()),
        fmt::format(
            "The news picture {}/news/interlaced.png cannot be shown: 4096x4096 pixels, too many to read at "
            "once, as a picture that is interlaced or progressive is",
            m_server.Address()),
        fmt::format("Http Call Failed: {}/news/gone.png (404", m_server.Address()),
        fmt::format(
            "Http Call Failed: {}/news/heavy.png (The reply is too large: it passed the 16777216 bytes",
            m_server.Address()),
        fmt::format("The cached news picture {} cannot be shown, and is fetched again: damaged",
                    m_data / "NewsSystem/Images/4.png")}) {
    EXPECT_THAT(log, HasSubstr(line));
  }
  // The content of the web page sent in place of a picture must not be copied into the log.
  EXPECT_THAT(log, testing::Not(HasSubstr("Sign in")));
}

TEST_F(NewsTest, APictureIsFetchedOnceUnlessItsCacheIsDamaged) {
  // The rounds build on each other: the first fills the cache, the second is served from it, and
  // the third finds it damaged and has to fetch again.
  for (const auto& [damage, fetches] : {std::pair{false, 1}, {false, 0}, {true, 1}}) {
    const std::string cache = m_data / "NewsSystem/Images/2.png";
    // 40 bytes keep the PNG signature and its header chunk, 33 bytes together, so the file still
    // passes for a picture at its start but has no complete image data.
    if (damage) WriteFile(cache, ReadFile(cache)->substr(0, 40));
    OpenList();
    EXPECT_TRUE(ShowsThePicture());
    EXPECT_THAT(m_server.TakePaths(), testing::Contains("/news/2.png").Times(fetches));
    Key("Escape");
    EXPECT_FALSE(HasControl("NewsItem"));
  }
}

// The server has the item in both Chinese scripts, and the game asks in the language of its texts; each
// language keeps its pictures apart, so a change of language never shows the last one's.
TEST_F(NewsTest, AnItemComesInTheLanguageOfTheTextsWhereItHasBeenWrittenInIt) {
  using enum SqlText::Language;
  WriteFile(m_server / "news/2.CN.png", Bitmap({4, 1}, {0, 255, 0, 255}).EncodePng());
  WriteFile(m_server / "news/2.ZH.png", Bitmap({4, 1}, {0, 0, 255, 255}).EncodePng());
  // English and Russian have no picture of their own and fall back to the red one. Simplified
  // Chinese comes twice, to show that its cached picture was not replaced by those of the
  // languages between.
  const std::pair<SqlText::Language, Pixel> pictures[] = {{SIMPLIFIEDCHINESE, {0, 255, 0, 255}},
                                                          {TRADITIONALCHINESE, {0, 0, 255, 255}},
                                                          {ENGLISH, {255, 0, 0, 255}},
                                                          {RUSSIAN, {255, 0, 0, 255}},
                                                          {SIMPLIFIEDCHINESE, {0, 255, 0, 255}}};
  for (const auto& [language, colour] : pictures) {
    Service::Get<SqlText>().ChangeLanguage(language);
    OpenList();
    EXPECT_TRUE(ShowsThePicture(colour)) << static_cast<int>(language);
    Key("Escape");
  }
  EXPECT_THAT(m_server.TakePaths(),
              testing::IsSupersetOf({"/news/2.CN.png", "/news/2.ZH.png", "/news/2.png"}));
}

TEST_F(NewsTest, OnlyWebLinksAreOpened) {
  // The item is shown in both rounds; it is the click that must refuse the second link and log an
  // error instead of opening it.
  for (const char* link : {"https://example.org/2", "file:///etc/passwd"}) {
    Announce(link);
    OpenList();
    Click("NewsItem");
    Click("CloseButton");
  }
  EXPECT_THAT(driver().platform().record.openedAddresses, ElementsAre("https://example.org/2"));
  EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("not a web address")));
}

TEST_F(NewsTest, AStalledOrUnreadableListShowsTheErrorAndCanBeRetried) {
  m_server.Spoil("/get_10latest_news");
  NewsPageManager::Instance().OpenNews10Page();
  // After 4.5 s of silence the page is still waiting and after 5.5 s it has given up, so the limit
  // lies between the two.
  WaitOutSilence(4.5);
  EXPECT_TRUE(Shows("Loading."));
  WaitOutSilence(1);
  EXPECT_TRUE(Shows("Error, Please try again Later."));

  // Valid JSON, but with text where the id should be a number: it has to end in the same error as
  // no reply at all.
  m_server.Spoil("/get_10latest_news",
                 [](const auto&, WebReply& reply) { reply.body = R"([{"id":"two"}])"; });
  Click("RetryButton");
  Wait(0.5);
  EXPECT_TRUE(Shows("Error, Please try again Later."));
  m_server.Mend();
  Click("RetryButton");
  Wait(0.5);
  EXPECT_TRUE(ShowsThePicture());
  EXPECT_FALSE(Shows("Error") || Shows("Loading"));
}

TEST_F(NewsTest, AListThatTricklesShowsTheErrorAfterHalfAMinuteAndLogsIt) {
  TrickleServer trickle;
  // Written before StartUp, so the game starts with the new addresses. Only the news come from the
  // trickling server; the other calls still go to the normal one.
  WriteFile(m_options.app.settingsFile,
            Json{{"game_server", m_server.Address()}, {"news_server", trickle.Address()}}.dump());
  StartUp();
  NewsPageManager::Instance().OpenNews10Page();
  const double start = engine().clock().Time();
  TrickleUntil(trickle, [&] { return Shows("Error, Please try again Later."); });
  // Bytes keep arriving, so the limit on silence never strikes; what ends the call is the limit of
  // 30 s on its whole length.
  EXPECT_NEAR(engine().clock().Time() - start, 30, 1);
  EXPECT_THAT(SavedLog(), testing::HasSubstr("Http Call timeout: " + trickle.Address() +
                                             "/get_10latest_news?game=1&lang=1 (not done after 30 s)"));
}

TEST_F(NewsTest, ANewItemPopsUpAtTheCheckAfterItsPictureCameAndNeverAgain) {
  // The first check only fetches the picture, the second shows the item, and the later ones stay
  // quiet because its id, 2, has been stored as shown.
  for (const bool popsUp : {false, true, false, false}) {
    NewsPageManager::Instance().Init();
    Wait(0.5);
    ASSERT_EQ(HasControl("NewsItem"), popsUp);
    if (popsUp) Click("CloseButton");
  }
  EXPECT_EQ(engine().prefs().GetInt("NEWS_LATEST_POPED_ID"), 2);
  EXPECT_THAT(m_server.TakeRequests().at(0).query,
              ElementsAre(std::pair("game", "1"), std::pair("lang", "1")));
}

}  // namespace
}  // namespace hm
