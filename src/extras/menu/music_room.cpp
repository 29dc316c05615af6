/*
 * Fills one container with a button for each music batch and another with the songs of the chosen
 * batch, then plays the song that is clicked. A click reaches the room through the callback given
 * to the button in its Init, which hands over the button itself. Playing a song sends two
 * requests, whose answers come back to SetGlow and SetSprite. The room remembers one category
 * button and one song button, so that it can take the glow off the old one before it moves on.
 */
#include "extras/menu/music_room.h"

#include "engine/platform/platform.h"
#include "engine/scene/fields.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "extras/instantiate.h"
#include "framework/assets/asset_service.h"
#include "framework/services/d.h"
#include "framework/services/local_path.h"
#include "media/sound/sound_service.h"
#include "state/game_utility.h"

namespace hm {
namespace {

constexpr float kWarningSeconds = 5;

}  // namespace

HM_COMPONENT(SongButton);
HM_COMPONENT(MusicRoom);

void SongButton::Describe(Fields& fields) {
  fields.Required("m_SongNameText", m_SongNameText);
  fields.Required("m_glowImage", m_glowImage);
  fields.Handler("OnClick", this, &SongButton::OnClick);
}

void SongButton::Init(std::string songName, std::string assetName, std::string imageName,
                      KorvAction callback) {
  m_songName = std::move(songName);
  m_assetName = std::move(assetName);
  m_imageName = std::move(imageName);
  m_callback = std::move(callback);
  // Reads the member, since the parameter has been moved from by now.
  m_SongNameText->SetText(m_songName);
}

void SongButton::SetGlow(bool value) { m_glowImage->SetActive(value); }

void MusicRoom::Describe(Fields& fields) {
  fields.Required("m_CategoryButtonTemplate", m_CategoryButtonTemplate);
  fields.Required("m_SongButtonTemplate", m_SongButtonTemplate);
  fields.Required("m_CategoryButtonContainer", m_CategoryButtonContainer);
  fields.Required("m_SongButtonContainer", m_SongButtonContainer);
  fields.Required("m_Image", m_Image);
  fields.Required("m_Warning", m_Warning);
  fields.Handler("OpenFolder", this, &MusicRoom::OpenFolder);
}

void MusicRoom::Init() {
  for (const MusicBatch& batch : GameUtility::GetMusicData().musicBatches) {
    auto& button = Instantiate<SongButton>(*m_CategoryButtonTemplate, *m_CategoryButtonContainer);
    button.Init(batch.category, {}, {}, MakeAction(this, &MusicRoom::SelectCategory));
    // Nothing is selected until the first button clicks itself, which runs SelectCategory at once;
    // the later buttons then find a selection and stay quiet. Without batches, no category is
    // chosen.
    if (!selectedCategory) button.OnClick();
  }
}

void MusicRoom::SelectCategory(const KorvArgs& param) {
  if (selectedCategory) selectedCategory->SetGlow(false);
  selectedCategory = param.Get<Ref<SongButton>>(0);
  selectedCategory->SetGlow(true);
  // The button's place among its siblings is the index of its batch, so the category buttons must
  // stay in batch order with nothing ahead of them: the third button lists batch 2.
  ListSongs(selectedCategory->Owner().SiblingIndex());
}

void MusicRoom::ListSongs(size_t category) {
  RemoveChildren(*m_SongButtonContainer);
  for (const Song& song : GameUtility::GetMusicData().musicBatches.at(category).songs) {
    auto& button = Instantiate<SongButton>(*m_SongButtonTemplate, *m_SongButtonContainer);
    button.Init(song.songName, song.assetName, song.image, MakeAction(this, &MusicRoom::PlaySong));
    // The buttons are new each time, so the song that is already playing has to be found again and
    // its new button made the current one.
    if (!Service::Get<SoundService>().isBGMPlaying(song.assetName)) continue;
    D::Log("Glow");
    currentBGMButtonPlaying = button;
    button.SetGlow(true);
  }
}

void MusicRoom::PlaySong(const KorvArgs& param) {
  if (currentBGMButtonPlaying) currentBGMButtonPlaying->SetGlow(false);
  currentBGMButtonPlaying = param.Get<Ref<SongButton>>(0);
  const SongButton& song = *currentBGMButtonPlaying;
  // The new button does not glow yet: SetGlow lights it once the sound service reports success.
  Service::Get<SoundService>().PlaySong(song.AssetName(), MakeAction(this, &MusicRoom::SetGlow));
  Service::Get<AssetService>().GetMusicSprite(song.ImageName(), MakeAction(this, &MusicRoom::SetSprite));
}

void MusicRoom::SetGlow(const KorvArgs& param) {
  if (!param.Get<bool>(0)) return RestartRoutine(enumerator, ShowWarning());
  // The player may have turned to another category while the song faded in.
  if (currentBGMButtonPlaying) currentBGMButtonPlaying->SetGlow(true);
}

Routine MusicRoom::ShowWarning() {
  m_Warning->SetActive(true);
  co_await Seconds(kWarningSeconds);
  m_Warning->SetActive(false);
}

// Disabling the screen may come before ShowWarning reaches its last line, so the warning is also
// hidden here.
void MusicRoom::OnDisable() { m_Warning->SetActive(false); }

void MusicRoom::SetSprite(const KorvArgs& param) {
  m_Image->SetSprite(param.Get<std::shared_ptr<Sprite>>(0));
}

void MusicRoom::OpenFolder() { Runtime::GetPlatform().OpenFolder(LocalPath::MusicRoomPath()); }

}  // namespace hm
