// A screen that lists songs by category and plays them from the files in the music-room folder. No button of
// the game opens it, and the start-up does not load its data.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "framework/services/korv_action.h"

namespace hm {

class Image;
class Template;
class Text;

// The button of a song or of a category.
class SongButton : public Component {
 public:
  void Describe(Fields& fields) override;

  // `callback` is given a Ref<SongButton> to this one.
  void Init(std::string songName, std::string assetName, std::string imageName, KorvAction callback);
  void SetGlow(bool value);
  void OnClick() { m_callback({Ref(this)}); }

  const std::string& SongName() const { return m_songName; }
  const std::string& AssetName() const { return m_assetName; }
  const std::string& ImageName() const { return m_imageName; }

 private:
  Ref<Text> m_SongNameText;
  Ref<Object> m_glowImage;
  std::string m_songName, m_assetName, m_imageName;
  KorvAction m_callback;
};

class MusicRoom : public Component {
 public:
  void Describe(Fields& fields) override;

  void Init();
  void SelectCategory(const KorvArgs& param);
  void PlaySong(const KorvArgs& param);
  // Hears whether the song could be played.
  void SetGlow(const KorvArgs& param);
  void SetSprite(const KorvArgs& param);
  void OpenFolder();

 private:
  void Start() override { Init(); }
  void OnDisable() override;
  void ListSongs(size_t category);
  Routine ShowWarning();

  std::shared_ptr<Template> m_CategoryButtonTemplate, m_SongButtonTemplate;
  Ref<Object> m_CategoryButtonContainer, m_SongButtonContainer;
  Ref<Image> m_Image;
  Ref<Object> m_Warning;

  Ref<SongButton> selectedCategory, currentBGMButtonPlaying;
  RoutineHandle enumerator;
};

}  // namespace hm
