// Opens the news list, and announces an item that the player has not seen: one check finds it and fetches its
// picture, the next shows it. What it remembers is in the preferences whose keys begin with "NEWS_".
#pragma once

#include "framework/news/news_pages.h"

namespace hm::inline KorvNews {

class NewsPageManager : public Component {
 public:
  // The one that lives for the run; made now unless a scene has brought one.
  static NewsPageManager& Instance();

  void OpenNews10Page();
  // The check for a new item.
  void Init();

 private:
  void Awake() override;
  void OnLatestNews(const KorvArgs& param);
  void OnPicture(const KorvArgs& param);
};

// The popup of the announced item. Closing it marks the item as seen.
class NewsPagePopupNewsScript : public Component {
 public:
  void Describe(Fields& fields) override;
  void Close();

 private:
  void Start() override;

  Ref<NewsPageIndividualImageScript> m_imageScript;
};

// Lets a button of any scene open the list.
class DemoScript : public Component {
 public:
  void Describe(Fields& fields) override;
  void OpenNews() { NewsPageManager::Instance().OpenNews10Page(); }
};

}  // namespace hm::inline KorvNews
