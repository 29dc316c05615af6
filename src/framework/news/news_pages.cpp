/*
 * Runs the news list page and the pictures on it. The page requests the list, animates a loading
 * text meanwhile, then makes one picture object per item from a template or offers a retry. Each
 * picture looks for its file in the cache by item id and downloads it only when that file is
 * missing or cannot be shown. The popup reuses the same picture component through Init.
 */
#include "framework/news/news_pages.h"

#include "engine/engine.h"
#include "engine/io/files.h"
#include "engine/platform/platform.h"
#include "engine/scene/fields.h"
#include "engine/scene/template.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/services/d.h"

namespace hm::inline KorvNews {

HM_COMPONENT(NewsPageIndividualImageScript);
HM_COMPONENT(NewsPageScript);

void NewsPageIndividualImageScript::Describe(Fields& fields) {
  fields.Required("imageComp", m_imageComp);
  fields.Handler("OnClick", this, &NewsPageIndividualImageScript::OnClick);
}

// The three values are stored before the routine starts, because Load reads the id and the image
// address from the members.
void NewsPageIndividualImageScript::Init(int32_t id, std::string p_link, std::string p_imageLink) {
  m_id = id;
  m_link = std::move(p_link);
  m_imageLink = std::move(p_imageLink);
  Owner().SetActive(true);
  StartRoutine(Load());
}

void NewsPageIndividualImageScript::OnClick() {
  // An item without a link is shown but does not react to a tap.
  if (!m_link.empty()) engine().platform().OpenUrl(m_link);
}

Routine NewsPageIndividualImageScript::Load() {
  const std::string cache = NewsPicture::CachePath(m_id);
  // A missing cache file skips straight to the download below.
  if (std::optional<std::string> cached = ReadFile(cache, NewsPicture::kLargestFile)) {
    const auto picture = std::make_shared<NewsPicture>();
    // The picture is shared with the decoding routine, which fills it before this one resumes. No
    // PNG is asked for, as nothing here writes the file again.
    co_await NewsPicture::Decode(*std::move(cached), false, picture);
    if (picture->texture) co_return Show(*picture);
    D::Warn(fmt::format("The cached news picture {} cannot be shown, and is fetched again: {}", cache,
                        picture->problem),
            true);
  }
  HttpHandler::HttpCall(*this, m_imageLink, MakeAction(this, &NewsPageIndividualImageScript::OnDownloaded),
                        {}, true);
}

void NewsPageIndividualImageScript::OnDownloaded(const KorvArgs& param) {
  const auto& picture = param.Get<NewsPicture>(0);
  // The result is ignored on purpose of display: a picture that could not be cached is still
  // shown, and is downloaded again next time.
  picture.Cache(m_id);
  Show(picture);
}

void NewsPageIndividualImageScript::Show(const NewsPicture& picture) {
  m_imageComp->SetTexture(picture.texture);
  m_imageComp->SetColor(kWhite);
}

void NewsPageScript::Describe(Fields& fields) {
  fields.Required("loadingText", m_loadingText);
  fields.Required("retryButton", m_retryButton);
  fields.Required("ScrollRect", m_scrollRect);
  fields.Required("ContentParent", m_contentParent);
  fields.Required("ImageTemplate", m_imageTemplate);
  fields.Handler("LoadData", this, &NewsPageScript::LoadData);
  fields.Handler("Close", this, &NewsPageScript::Close);
}

void NewsPageScript::Close() { Owner().Destroy(); }

void NewsPageScript::Update() {
  if (engine().input().KeyPressed(kBackKey)) Close();
}

// Serves both the first load and a retry, so it first puts the page back into its loading state.
// Restarting the routine through its handle keeps two animations from writing to the same text.
void NewsPageScript::LoadData() {
  m_retryButton->SetActive(false);
  m_loadingText->Owner().SetActive(true);
  RestartRoutine(m_loadingRoutine, AnimateLoadingText());
  HttpHandler::HttpCall(*this, Constants::BASE_URL() + Constants::NEWS10_URL,
                        MakeAction(this, &NewsPageScript::OnLoaded), {this, [this] { OnFailed(); }}, false);
}

Routine NewsPageScript::AnimateLoadingText() {
  // Counts 1, 2, 3, 1 and so on: 2 % 3 + 1 is 3, and 3 % 3 + 1 is 1. The loop has no end of its
  // own; OnLoaded and OnFailed stop it through the handle.
  for (size_t dots = 1;; dots = dots % 3 + 1) {
    m_loadingText->SetText("Loading" + std::string(dots, '.'));
    co_await Seconds(0.5f);
  }
}

void NewsPageScript::OnLoaded(const KorvArgs& param) {
  const auto items = NewsData::ParseList(param.Get<std::string>(0), kMostItems);
  // Only an unreadable reply counts as a failure. An empty list passes and opens an empty scroll
  // area.
  if (!items) {
    D::Warn(
        "The news list from " + Constants::BASE_URL() + Constants::NEWS10_URL + " is no list of news items",
        true);
    return OnFailed();
  }
  m_loadingRoutine.Stop();
  m_loadingText->Owner().SetActive(false);
  m_scrollRect->SetActive(true);
  for (const NewsData& item : *items) {
    // An item whose template yields no object is skipped, and the rest are still made.
    if (Object* const picture = engine().scene().Instantiate(*m_imageTemplate, m_contentParent.Get())) {
      picture->GetComponent<NewsPageIndividualImageScript>()->Init(item.id, item.link, item.image);
    }
  }
}

void NewsPageScript::OnFailed() {
  // Stopped before the text is set, or the next animation step would overwrite the error message.
  m_loadingRoutine.Stop();
  m_loadingText->SetText("Error, Please try again Later.");
  m_retryButton->SetActive(true);
}

}  // namespace hm::inline KorvNews
