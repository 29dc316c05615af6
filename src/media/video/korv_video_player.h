// The video popup: plays a shipped video over the whole screen, and lets two touches or the back key skip it.
// However it ends, it calls back once and closes.
#pragma once

#include <string>
#include <string_view>

#include "framework/services/korv_action.h"
#include "media/popups/popup_obj_base.h"

namespace hm {

class CanvasGroup;
class Image;
class VideoPlayer;

// Opens a file of the shipped assets and shows it in `image`, whose mode "contain" gives the bars. The result
// has no texture when the file cannot be played.
VideoPlayer& PrepareVideo(Object& host, Image& image, std::string_view fileName);

class KorvVideoPlayer : public PopupObjBase {
 public:
  void Describe(Fields& fields) override;

  void Init(std::string_view videoFileName, bool playOnReady, bool fadeIn,
            KorvAction onVideoFirstFrameReadyCallback, KorvAction onVideoEndCallback);

  void IsTouched(bool t) { isTouched = t; }
  void ClosePopup() override { overrideEarlyEnd = true; }

  void Play();
  void OnReady();
  void OnVideoFirstFrameReady();
  void OnEnd();
  void OnFailed(std::string_view reason);

  bool isAutoPlayOnReady = true;
  bool isFadeInOnPlay = false;
  bool isSkipEnabled = true;

  bool IsInitialized = false;
  bool IsReady = false;
  bool IsPlaying = false;
  bool IsFirstFrameReady = false;
  bool ShouldPlay = false;
  float seekPosition = 0;

 private:
  void Update() override;
  Routine PlayVideo();
  Routine OfferSkip();

  Ref<CanvasGroup> m_group;
  Ref<Image> imageObject;
  Ref<CanvasGroup> SkipCanvas;
  Ref<Image> BG_Image;
  Ref<VideoPlayer> m_video;
  std::string m_fileName;
  KorvAction m_OnVideoFirstFrameReadyCallback;
  KorvAction m_OnVideoEndCallback;
  RoutineHandle m_skipRoutine;
  bool overrideEarlyEnd = false;
  bool isTouched = false;
};

}  // namespace hm
