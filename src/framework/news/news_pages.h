// The news list and its pictures. A page belongs to the scene that was open when it was made.
#pragma once

#include "framework/news/news_http.h"

namespace hm {
class Image;
class Template;
class Text;
}  // namespace hm

namespace hm::inline KorvNews {

// One news item: a picture, from the cache or the server, that opens a web address when tapped.
class NewsPageIndividualImageScript : public Component {
 public:
  void Describe(Fields& fields) override;

  void Init(int32_t id, std::string p_link, std::string p_imageLink);
  void OnClick();

 private:
  Routine Load();
  void OnDownloaded(const KorvArgs& param);
  void Show(const NewsPicture& picture);

  int32_t m_id = 0;
  std::string m_link, m_imageLink;
  Ref<Image> m_imageComp;
};

// The ten latest items.
class NewsPageScript : public Component {
 public:
  // What the server promises; a longer list is cut, so that no more pictures are fetched than that.
  static constexpr size_t kMostItems = 10;

  void Describe(Fields& fields) override;

  void LoadData();
  void Close();

 private:
  void Start() override { LoadData(); }
  void Update() override;
  Routine AnimateLoadingText();
  void OnLoaded(const KorvArgs& param);
  void OnFailed();

  Ref<Text> m_loadingText;
  Ref<Object> m_retryButton, m_scrollRect, m_contentParent;
  std::shared_ptr<Template> m_imageTemplate;
  RoutineHandle m_loadingRoutine;
};

}  // namespace hm::inline KorvNews
