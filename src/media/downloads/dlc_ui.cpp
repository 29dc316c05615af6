/*
 * Shows the state of a download run by reading the downloader every frame, without events from it.
 * LateUpdate picks the texts by state, after the downloader's Update has set the progress. When
 * the run closes, the downloader awaits FinishAndFadeOut, which ends the reading so that the
 * closing texts stay.
 */
#include "media/downloads/dlc_ui.h"

#include <cmath>

#include <fmt/core.h>

#include "engine/scene/fields.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "media/downloads/dlc_downloader.h"
#include "media/text/localization_service.h"
#include "media/tweens/tween_fade.h"

namespace hm {
namespace {

// Used for each of two fades that run one after the other, so closing takes about four seconds.
constexpr float kFadeSeconds = 2;

}  // namespace

HM_COMPONENT(DLCUI);

void DLCUI::Describe(Fields& fields) {
  fields.Required("slider", m_slider);
  fields.Required("statusText", m_statusText);
  fields.Required("progressText", m_progressText);
  fields.Required("filesText", m_filesText);
  fields.Required("blackBackgroundTweenFade", m_blackBackgroundTweenFade);
  fields.Required("contentCanvasGroup", m_contentCanvasGroup);
}

void DLCUI::OnEnable() { m_downloader = Owner().GetComponent<DLCDownloader>(); }

std::string DLCUI::GetProgress() const {
  // Clamping keeps the text between 0% and 100%. A progress of 0.376 gives 38%.
  return fmt::format("{}%", std::lrint(Clamp01(m_downloader->Progress()) * 100));
}

void DLCUI::LateUpdate() {
  if (!m_selfUpdate) return;
  const auto count = [this] {
    // The index counts from zero, so the first of three files shows "1/3". After the last file the
    // index equals the total, and the minimum keeps "3/3" instead of "4/3".
    return fmt::format("{}/{}", std::min(m_downloader->CurrentFileIndex() + 1, m_downloader->TotalFiles()),
                       m_downloader->TotalFiles());
  };
  const auto showActivity = [&](const std::string& prefix) {
    m_statusText->SetText(prefix + m_downloader->CurrentFileName());
    m_filesText->SetText(prefix + count());
  };

  m_slider->SetFillAmount(m_downloader->Progress());
  switch (m_downloader->State()) {
    using enum DLCDownloader::DLCStates;
    case DELETING:
      m_statusText->SetText(Localized("DELETING_DLC_TEXT") + m_downloader->CurrentFileName());
      // Returning here leaves the percentage as it was; only the states that break out of the
      // switch write it anew.
      return m_filesText->SetText(count());
    case DONE:
      m_statusText->SetText(Localized("DLC_DOWNLOAD_DONE_TEXT"));
      m_progressText->SetText(Localized("DONE_TEXT"));
      return m_filesText->SetText(count());
    case DOWNLOADING:
      showActivity(Localized("DOWNLOADING_TEXT"));
      break;
    case DECOMPRESSING:
      showActivity(Localized("DECOMPRESSING_TEXT"));
      break;
    case RETRIEVE_DL_LINK:
      m_filesText->SetText(Localized("CLEANING_UP_TEXT"));
      break;
    // Takes the server steps before the link and also VALIDATING. The status line keeps its last
    // text.
    default:
      m_filesText->SetText(Localized("OPENING_LOCKS_TEXT"));
  }
  m_progressText->SetText(GetProgress());
}

Routine DLCUI::FinishAndFadeOut() {
  // The last state is set in this very frame, and has not been shown yet.
  LateUpdate();
  // Without this the next LateUpdate would overwrite the texts set below.
  m_selfUpdate = false;
  m_filesText->SetText(Localized("DONE_TEXT"));
  m_progressText->SetText("");
  m_slider->SetFillAmount(1);
  co_await m_contentCanvasGroup->FadeOutRoutine(kFadeSeconds);
  co_await m_blackBackgroundTweenFade->FadeOutRoutine(kFadeSeconds);
}

}  // namespace hm
