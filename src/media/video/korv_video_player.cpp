#include "media/video/korv_video_player.h"

#include "engine/io/files.h"
#include "engine/scene/fields.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/video/video_player.h"
#include "framework/services/d.h"
#include "framework/services/local_path.h"
#include "media/popups/popup_service.h"
#include "media/sound/sound_service.h"
#include "media/text/sql_text.h"

namespace hm {
namespace {

constexpr float kHintSeconds = 5;
constexpr float kHintRestSeconds = 0.5f;

HM_COMPONENT(KorvVideoPlayer);

// NAME.COLUMN.mp4 is NAME.mp4 with its words in the language of that column of the text databases.
std::string InCurrentLanguage(std::string_view fileName) {
  std::string path = fmt::format("{}/{}", LocalPath::ShippedAssetsPath(), fileName);
  const auto column = Service::Get<SqlText>().GetColumn();
  if (column == TextDatabase::Column::EN || !path.ends_with(".mp4")) return path;
  std::string translated = path;
  translated.insert(path.size() - 4,
                    fmt::format(".{}", TextDatabase::kColumnNames[static_cast<size_t>(column)]));
  return FileExists(translated) ? translated : path;
}

}  // namespace

VideoPlayer& PrepareVideo(Object& host, Image& image, std::string_view fileName) {
  VideoPlayer& video = host.GetOrAddComponent<VideoPlayer>();
  if (video.Prepare(InCurrentLanguage(fileName))) {
    video.SetVolume(Service::Get<SoundService>().GetSoundEffectsVolume());
    image.SetTexture(video.GetTexture());
  }
  return video;
}

void KorvVideoPlayer::Describe(Fields& fields) {
  fields.Required("group", m_group);
  fields.Required("imageObject", imageObject);
  fields.Required("skipCanvas", SkipCanvas);
  fields.Required("background", BG_Image);
  fields("isSkipEnabled", isSkipEnabled);
  fields.Handler("IsTouched", this, &KorvVideoPlayer::IsTouched);
}

void KorvVideoPlayer::Init(std::string_view videoFileName, bool playOnReady, bool fadeIn,
                           KorvAction onVideoFirstFrameReadyCallback, KorvAction onVideoEndCallback) {
  m_group->SetAlpha(0);
  SkipCanvas->Owner().SetActive(true);
  SkipCanvas->SetAlpha(0);
  seekPosition = 0;
  m_fileName = std::string(videoFileName) + ".mp4";
  m_OnVideoFirstFrameReadyCallback = std::move(onVideoFirstFrameReadyCallback);
  m_OnVideoEndCallback = std::move(onVideoEndCallback);
  isAutoPlayOnReady = playOnReady;
  isFadeInOnPlay = fadeIn;
  IsInitialized = true;
  IsReady = IsPlaying = false;
  StartRoutine(PlayVideo());
}

void KorvVideoPlayer::Play() {
  if (!IsInitialized) return OnFailed("Not Initialized");
  BG_Image->SetColor(kWhite.WithAlpha(0));
  IsPlaying = true;
}

void KorvVideoPlayer::OnReady() {
  D::Log("Video Ready");
  IsReady = true;
  if (isAutoPlayOnReady) ShouldPlay = true;
}

void KorvVideoPlayer::OnVideoFirstFrameReady() {
  IsFirstFrameReady = true;
  D::Log("Video Ready");
  m_group->SetAlpha(1);
  m_OnVideoFirstFrameReadyCallback({});
}

void KorvVideoPlayer::OnEnd() {
  D::Log("OnEnd");
  IsPlaying = ShouldPlay = false;
  if (m_video) m_video->Stop();
  std::exchange(m_OnVideoEndCallback, {})({});
  Service::Get<PopupService>().Close(Owner());
}

void KorvVideoPlayer::OnFailed(std::string_view reason) {
  D::Error(fmt::format("Failed to play video: {}", reason));
  OnEnd();
}

void KorvVideoPlayer::Update() {
  if (ShouldPlay && !IsPlaying) Play();
  if (isSkipEnabled && isTouched && !m_skipRoutine.Running()) m_skipRoutine = StartRoutine(OfferSkip());
}

Routine KorvVideoPlayer::PlayVideo() {
  m_video = PrepareVideo(Owner(), *imageObject, m_fileName);
  // The caller finishes opening the popup before it hears of a failure.
  co_await NextFrame();
  if (!m_video->GetTexture()) co_return OnFailed(m_video->Error());

  IsFirstFrameReady = true;
  m_OnVideoFirstFrameReadyCallback({});
  m_video->Play();
  IsPlaying = true;
  co_await NextFrame();

  m_group->SetAlpha(1);
  while (m_video->IsPlaying() && !overrideEarlyEnd) {
    seekPosition += DeltaTime();
    co_await NextFrame();
  }
  if (!IsPlaying) co_return;
  OnEnd();
  D::Log("DONE PLAYING");
}

Routine KorvVideoPlayer::OfferSkip() {
  co_await EndOfFrame();
  isTouched = false;
  SkipCanvas->SetAlpha(1);
  for (float skipWaitTimer = 0; skipWaitTimer <= kHintSeconds; skipWaitTimer += DeltaTime()) {
    co_await NextFrame();
    if (!std::exchange(isTouched, false)) continue;
    skipWaitTimer = 0;
    if (IsPlaying && IsFirstFrameReady) {
      D::Log(fmt::format("[SkipVidTaskEnd]: IsPlaying={0}, IsFirstFrameReady={1}", IsPlaying,
                         IsFirstFrameReady));
      overrideEarlyEnd = true;
    }
  }
  SkipCanvas->SetAlpha(0);
  co_await Seconds(kHintRestSeconds);
}

}  // namespace hm
