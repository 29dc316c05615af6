// The panel of the download popup: a bar and three lines that follow the downloader on the same object.
#pragma once

#include "engine/scene/component.h"

namespace hm {

class DLCDownloader;
class Image;
class Text;
class TweenFade;

class DLCUI : public Component {
 public:
  void Describe(Fields& fields) override;

  // A whole percentage, such as "38%".
  std::string GetProgress() const;

  // Stops following the downloader, shows that it is done, and fades first the content and then the
  // background.
  Routine FinishAndFadeOut();

 private:
  void OnEnable() override;
  void LateUpdate() override;

  Ref<DLCDownloader> m_downloader;
  Ref<Image> m_slider;
  Ref<Text> m_statusText, m_progressText, m_filesText;
  Ref<TweenFade> m_blackBackgroundTweenFade, m_contentCanvasGroup;
  bool m_selfUpdate = true;
};

}  // namespace hm
