/*
 * Checks for unseen news in two stages, with the preferences carrying the state between them. A
 * first Init asks the server, stores the newest item's id, link and image address, and fetches the
 * picture into the cache. Once that picture is cached, a later Init creates the popup instead of
 * asking. Closing the popup records the id as seen and removes the pending one, so the next Init
 * asks the server again.
 */
#include "framework/news/news_page_manager.h"

#include "engine/engine.h"
#include "engine/io/preferences.h"
#include "engine/scene/fields.h"
#include "framework/services/d.h"
#include "framework/services/runtime.h"

namespace hm::inline KorvNews {
namespace {

// Its presence marks an item as pending; Init tests it before the ready flag.
constexpr char kPopupId[] = "NEWS_TO_POPUP_ID";
constexpr char kPopupLink[] = "NEWS_TO_POPUP_LINK";
constexpr char kPopupImage[] = "NEWS_TO_POPUP_IMAGE";
// Becomes 1 when the pending item's picture has been written to the cache.
constexpr char kPopupImageReady[] = "NEWS_TO_POPUP_IMAGE_READY";
constexpr char kLatestSeenId[] = "NEWS_LATEST_POPED_ID";

struct Statics {
  Ref<NewsPageManager> instance;
};

int32_t AnnouncedId() { return Runtime::GetPreferences().GetInt(kPopupId, 1); }

}  // namespace

HM_COMPONENT(NewsPageManager);
HM_COMPONENT(NewsPagePopupNewsScript);
HM_COMPONENT(DemoScript);

NewsPageManager& NewsPageManager::Instance() {
  const Ref<NewsPageManager>& instance = Runtime::Static<Statics>().instance;
  return instance ? *instance
                  : Runtime::GetEngine().scene().Create("NewsPageManager").AddComponent<NewsPageManager>();
}

// The first manager to wake registers itself and outlives scene changes; a later duplicate
// destroys its own object and leaves the registered one in place.
void NewsPageManager::Awake() {
  Ref<NewsPageManager>& instance = Runtime::Static<Statics>().instance;
  if (instance) return Owner().Destroy();
  instance = this;
  Owner().KeepAcrossScenes();
}

void NewsPageManager::OpenNews10Page() { engine().scene().Instantiate("NewsSystem/NewsPageTemplate"); }

void NewsPageManager::Init() {
  // Both tests matter: a pending id whose picture was not cached falls through to a new request,
  // which retries the download.
  if (engine().prefs().HasKey(kPopupId) && engine().prefs().GetInt(kPopupImageReady) == 1) {
    D::Log("Displaying News");
    engine().scene().Instantiate("NewsSystem/NewsSinglePageTemplate");
    return;
  }
  HttpHandler::HttpCall(*this, Constants::BASE_URL() + Constants::NEWS_URL,
                        MakeAction(this, &NewsPageManager::OnLatestNews), {}, false);
  D::Log("Requesting News");
}

void NewsPageManager::OnLatestNews(const KorvArgs& param) {
  Preferences& prefs = engine().prefs();
  const auto items = NewsData::ParseList(param.Get<std::string>(0));
  // Only the first item is compared. With 7 as the latest seen id, a first item of 7 stops here
  // and one of 8 is announced.
  if (!items || items->empty() || items->front().id <= prefs.GetInt(kLatestSeenId))
    return D::Log("No New News");

  const NewsData& item = items->front();
  prefs.SetInt(kPopupId, item.id);
  prefs.SetString(kPopupLink, item.link);
  prefs.SetString(kPopupImage, item.image);
  // Cleared before the download, since a 1 left by an earlier item would let Init show this one
  // without its picture in the cache.
  prefs.SetInt(kPopupImageReady, 0);
  prefs.Save();
  D::Log("New news found readying the image");
  HttpHandler::HttpCall(*this, item.image, MakeAction(this, &NewsPageManager::OnPicture), {}, true);
}

void NewsPageManager::OnPicture(const KorvArgs& param) {
  // A failed cache write leaves the flag at 0, so the popup is held back and the next Init tries
  // again.
  if (!param.Get<NewsPicture>(0).Cache(AnnouncedId())) return;
  engine().prefs().SetInt(kPopupImageReady, 1);
  engine().prefs().Save();
}

void NewsPagePopupNewsScript::Describe(Fields& fields) {
  fields.Required("imageScript", m_imageScript);
  fields.Handler("Close", this, &NewsPagePopupNewsScript::Close);
}

void NewsPagePopupNewsScript::Start() {
  m_imageScript->Init(AnnouncedId(), engine().prefs().GetString(kPopupLink),
                      engine().prefs().GetString(kPopupImage));
}

void NewsPagePopupNewsScript::Close() {
  Preferences& prefs = engine().prefs();
  // The id must be copied before its key is deleted, because AnnouncedId falls back to 1 without
  // the key.
  prefs.SetInt(kLatestSeenId, AnnouncedId());
  prefs.DeleteKey(kPopupId);
  prefs.Save();
  Owner().Destroy();
}

void DemoScript::Describe(Fields& fields) { fields.Handler("OpenNews", this, &DemoScript::OpenNews); }

}  // namespace hm::inline KorvNews
