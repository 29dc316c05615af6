// The controller of the title scene. At the first arrival of a run it starts the whole program up behind the
// splash; at every arrival it then readies the menu and the music. It begins a new game with an intro effect.
#pragma once

#include <vector>

#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "framework/net/status_code.h"

namespace hm {

class DLCDownloader;
class MainMenuController;

class SceneStarter : public Component {
 public:
  // The intro effects. The game-wide record keeps those seen by their numbers.
  enum class Gimmicks { GlassBreak, GhostGlitch, FallingCross, RunningCat, HangingCharlotte, GimmicksCount };

  // Null outside the title scene.
  static SceneStarter* Instance();
  // Whether the start-up has run.
  static bool& ServicesLoaded();

  void Describe(Fields& fields) override;

  // Rules out Continue without an auto-save, and Gallery without its thumbnails.
  void EnableButtons();
  void DisableButtons();

  void StartGame();
  void InitiateGimmick(Gimmicks which);
  static void StartNewGame();
  void ForceStartNewGame() { StartNewGame(); }

  void ShowGalleryCanvas(bool active) {
    ShowPanel(m_galleryCanvas, active, m_refreshGallery, m_onRefreshGallery);
  }
  void ShowExtrasCanvas(bool active) { ShowPanel(m_extraCanvas, active, m_refreshExtras, m_onRefreshExtras); }
  void ClosePopUps();

  void Exit();
  void ForceExit();

  void ShowPopup(StatusCode code);
  void PlayGhostSound();
  void Quit() {}
  void InitLocalizedText() {}
  void OnAndroidBackClicked() {}

  bool m_isLoadingDone = false;  // The language and the volumes are known.
  bool m_onSplashDone = false;
  bool hasPopup = false;  // The gallery or the extras are open.
  // Content has changed since that panel was filled.
  bool m_refreshGallery = false;
  bool m_refreshExtras = false;

 private:
  void Awake() override;
  void Start() override;
  void Update() override;
  void ShowPanel(const Ref<Object>& panel, bool active, bool& stale, const Signal<>& refresh);

  // The start-up.
  Routine CacheDesktopSize();
  void Init();
  void InitPreferences();
  void InitializeGame();
  void PrepareDownloader();
  void SetScreenOrientation();
  void Configure();
  void LoadGame();

  // A new game.
  void RecordGimmick();
  void GimmickSFX();
  static void InitializeRelationshipVariables();

  Ref<MainMenuController> mainMenuController;
  Ref<DLCDownloader> dlcDownloader;
  bool m_isBGMInitialized = false;

  std::vector<Ref<Object>> m_GimmickObjects;
  Ref<Object> m_CrossObject;
  Gimmicks m_CurrentGimmick = Gimmicks::GlassBreak;

  Ref<Object> m_galleryCanvas, m_extraCanvas;
  Signal<> m_onRefreshGallery, m_onRefreshExtras;
};

}  // namespace hm
