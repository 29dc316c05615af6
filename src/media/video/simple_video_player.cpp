#include "media/video/simple_video_player.h"

#include "engine/engine.h"
#include "engine/scene/fields.h"
#include "engine/ui/image.h"
#include "engine/video/video_player.h"
#include "framework/services/d.h"
#include "media/video/korv_video_player.h"

namespace hm {

HM_COMPONENT(SimpleVideoPlayer);

void SimpleVideoPlayer::Init(std::string fileName, KorvAction callback) {
  StartRoutine(PlayVideo(std::move(fileName), std::move(callback)));
}

Routine SimpleVideoPlayer::PlayVideo(std::string fileName, KorvAction callback) {
  const Ref<VideoPlayer> video = PrepareVideo(Owner(), Owner().GetOrAddComponent<Image>(), fileName);
  if (!video->GetTexture()) D::Error("Failed to play video: " + video->Error());
  video->Play();
  do {
    co_await NextFrame();
  } while (video->IsPlaying() && !engine().input().AnyPressed());
  callback({});
  Owner().Destroy();
  D::Log("DONE PLAYING");
}

}  // namespace hm
