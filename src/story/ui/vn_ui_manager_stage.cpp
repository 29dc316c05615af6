// What stands on the stage: characters by key, the background, and the item held up in front of both.

#include "engine/engine.h"
#include "engine/io/assets.h"
#include "engine/render/camera_effects.h"
#include "engine/render/graphics.h"
#include "engine/render/sprite.h"
#include "engine/scene/template.h"
#include "framework/assets/asset_service.h"
#include "framework/services/d.h"
#include "media/loaders/asset_bundle_variant.h"
#include "stage/characters/vn_character_control.h"
#include "stage/scenes/vn_background_control.h"
#include "state/game_utility.h"
#include "story/achievement_manager.h"
#include "story/engine/vn_manager.h"
#include "story/ui/vn_focus_object_script.h"
#include "story/ui/vn_ui_manager.h"

namespace hm {
namespace {

// Highest number that CharAdd hands out before it starts again at 1.
constexpr int32_t kLastAddCount = 1000;
constexpr std::string_view kNoEmotionTarget = "ERROR TRYING TO CHANG CHAR EMOTION THAT DOES NOT EXIST: ";
constexpr std::string_view kNoDirectionTarget = "ERROR TRYING TO CHANG CHAR DIRECTIOn THAT DOES NOT EXIST: ";

// Turns a script position into stage units: 150 gives 1.5, and 450 is first cut to 300 and gives
// 3.
float StageUnits(float scriptPosition) { return std::clamp(scriptPosition, -300.0f, 300.0f) * 0.01f; }

// A replay may make and remove many in a frame; hidden, they cost nothing until the frame's end takes them.
void Remove(Object& object) {
  object.SetActive(false);
  object.Destroy();
}

// False when it was unlocked already.
bool UnlockInGallery(const std::string& id) {
  GameData& game = GameUtility::GetGameData();
  if (game.isGalleryUnlocked(id)) return false;
  game.setGalleryUnlocked(id);
  return true;
}

// The resource that a command puts on the stage, or nothing.
std::string TemplateOf(const VNItem& item) {
  if (item.id == VNActions::charadd) return "CharacterTemplates/" + item.Value;
  // Drops everything up to the first slash, so "a/b" gives "BGCGTemplates/b". Without a slash,
  // find returns npos, npos + 1 wraps to 0, and the whole value is kept.
  if (item.id == VNActions::bgchange) return "BGCGTemplates/" + item.Value.substr(item.Value.find('/') + 1);
  return {};
}

}  // namespace

// Gathers the pictures of the templates that the coming commands will instantiate. Commands
// without a template, and templates that do not load, are passed over, so a wrong name does no
// harm here and is reported when the command itself runs.
void VNUIManager::PrepareFor(std::span<const VNItem> coming) {
  std::vector<std::shared_ptr<Sprite>> pictures;
  for (const VNItem& item : coming) {
    // Whatever follows the next spoken line is left for a later call.
    if (item.id == VNActions::say) break;
    const std::string name = TemplateOf(item);
    const auto source = name.empty() ? nullptr : engine().assets().TryLoad<Template>(name);
    if (const TemplateNode* tree = source ? source->Expanded(engine().assets()) : nullptr)
      CollectVariantPictures(*tree, pictures);
  }
  for (const auto& picture : pictures) engine().graphics().Expect(*picture->GetTexture());
  // Holding the pictures here keeps them loaded until the next call. The old list is replaced only
  // after the new one is complete, so a picture that is in both is not released in between.
  m_comingPictures = std::move(pictures);
}

// Null for an unknown key, and also for a known one whose Ref has become empty.
VNCharacterControl* VNUIManager::FindCharacter(const std::string& Key) const {
  const auto found = m_CharDictionary.find(Key);
  return found == m_CharDictionary.end() ? nullptr : found->second.Get();
}

// The lookup behind the Char commands that change a character. They do nothing more when it
// returns null, so a script that names an absent character leaves a log entry and goes on.
VNCharacterControl* VNUIManager::Character(const std::string& key, std::string_view error) const {
  VNCharacterControl* const character = FindCharacter(key);
  if (!character) D::Error(std::string(error) + key);
  return character;
}

// The key is both the template's name and the character's name on stage, so the same template
// cannot stand there twice. Returns null for a duplicate and when no usable template is found;
// neither uses up a number of the counter.
VNCharacterControl* VNUIManager::CharAdd(const std::string& Key, const std::string& armPose,
                                         const std::string& bodyPose, const std::string& emotion,
                                         int32_t overrideEye) {
  if (FindCharacter(Key)) {
    D::Error("Character is already on stage: " + Key);
    return nullptr;
  }
  const auto source = Service::Get<AssetService>().LoadFromResource("CharacterTemplates", Key);
  Object* const object = source ? engine().scene().Instantiate(*source) : nullptr;
  auto* const character = object ? object->GetComponent<VNCharacterControl>() : nullptr;
  if (!character) {
    D::Error("Unable to Find character with name: " + Key);
    return nullptr;
  }
  character->Init(Key, armPose, bodyPose, emotion, overrideEye, m_charAddCounter);
  // Assignment rather than insertion, because an entry with an empty Ref may still be there under
  // this key, and it must be replaced.
  m_CharDictionary[Key] = character;
  // Runs from 1 to 1000 and round again: 999 gives 1000, and 1000 gives 0 + 1 = 1.
  m_charAddCounter = m_charAddCounter % kLastAddCount + 1;
  return character;
}

void VNUIManager::CharMove(const std::string& Key, float speed, float posX, float posY, bool isForced) {
  if (auto* character = Character(Key, "ERROR TRYING TO MOVE CHAR THAT DOES NOT EXIST: ")) {
    // Speed is held between 0 and 1000, and the position goes through StageUnits.
    character->Move(std::clamp(speed, 0.0f, 1000.0f), StageUnits(posX), StageUnits(posY), isForced);
  }
}

void VNUIManager::CharScale(const std::string& Key, float size, float speed, bool isForced) {
  if (auto* character = Character(Key, "ERROR TRYING TO SCALE CHAR THAT DOES NOT EXIST: ")) {
    // Script size 50 becomes a scale of 1 and 100 becomes 2; larger values are cut to 100 first.
    // The speed is passed on as it is.
    character->Scale(std::clamp(size, 0.0f, 100.0f) * 0.02f, speed, isForced);
  }
}

void VNUIManager::CharEmote(const std::string& Key, const std::string& emotion) {
  if (auto* character = Character(Key, kNoEmotionTarget)) character->ChangeEmotion(emotion);
}

void VNUIManager::CharAnim(const std::string& Key, const std::string& animation) {
  if (auto* character = Character(Key, kNoEmotionTarget)) character->PlayAnimation(animation, false);
}

void VNUIManager::CharChangeArm(const std::string& Key, const std::string& armPose, bool isForced) {
  if (auto* character = Character(Key, "ERROR TRYING TO CHANG CHAR ARM THAT DOES NOT EXIST: ")) {
    character->ChangeArm(armPose, isForced);
  }
}

void VNUIManager::CharChangePose(const std::string& Key, const std::string& bodyPose, bool isForced) {
  if (auto* character = Character(Key, "ERROR TRYING TO CHANG CHAR POSE THAT DOES NOT EXIST: ")) {
    character->ChangePose(bodyPose, isForced);
  }
}

void VNUIManager::CharDirection(const std::string& Key, int32_t direction) {
  if (auto* character = Character(Key, kNoDirectionTarget)) character->ChangeDirection(direction);
}

void VNUIManager::CharChangeEye(const std::string& Key, int32_t eyetype) {
  if (auto* character = Character(Key, kNoDirectionTarget)) character->ChangeEye(eyetype);
}

// The character sees to its own removal, and `isForced` is handed to it. Its entry goes at once,
// so the key is free for CharAdd straight away.
void VNUIManager::DestroySprite(const std::string& Key, bool isForced) {
  VNCharacterControl* const character = FindCharacter(Key);
  if (!character) return D::Warn("Attempting to destroy character that is not existing");
  character->DestroyObject(isForced);
  m_CharDictionary.erase(Key);
}

// Unlike DestroySprite, this does not ask the characters: their objects are hidden and destroyed
// directly. The counter starts again at 1 for the empty stage.
void VNUIManager::DestroyAllCharacters() {
  for (const auto& [key, character] : m_CharDictionary) {
    if (character) Remove(character->Owner());
  }
  m_CharDictionary.clear();
  m_charAddCounter = 1;
}

// The old background is removed before the new one is looked up, so an unknown name leaves the
// stage without any. A name with a slash is loaded from the BGCGTemplates by the part after the
// first slash; a plain name goes through GetBackgroundAssets. Init and the gallery get the full
// name in both cases.
void VNUIManager::BGChange(const std::string& BGName, float size, bool queueBGM) {
  DestroyBackground();
  // Comes before the lookup, so the music is queued even if the background turns out to be
  // missing.
  if (queueBGM) m_story->QueueBGM();

  auto& assets = Service::Get<AssetService>();
  const size_t slash = BGName.find('/');
  const auto source = slash == std::string::npos
                          ? assets.GetBackgroundAssets(BGName)
                          : assets.LoadFromResource("BGCGTemplates/", BGName.substr(slash + 1));
  Object* const object = source ? engine().scene().Instantiate(*source) : nullptr;
  if (!object) return D::Error("Unable to Find background with name: " + BGName);

  m_VNSpriteBG = object->GetOrAddComponent<VNBackgroundControl>();
  m_VNSpriteBG->Init(BGName, size);
  if (UnlockInGallery(BGName)) D::Log("New Background to Unlock: " + BGName);
  // Checked after every successful change, not just after a new unlock.
  if (AchievementManager::CheckAchievementMemoryCollector()) m_story->PlayAchievementSound();
}

void VNUIManager::ChangeScenery(const std::string& BGName, float size) {
  BGChange(BGName, size, false);
  EmptyText();
  DestroyAllCharacters();
}

void VNUIManager::DestroyBackground() {
  // The member is emptied before the object is removed, so from here on BGMove, BGScale and
  // BGAction find no background.
  if (const auto background = std::exchange(m_VNSpriteBG, nullptr)) Remove(background->Owner());
}

// Position and speed reach the background as given, without the clamping and scaling that CharMove
// applies.
bool VNUIManager::BGMove(float posX, float posY, float speed, KorvAction action, bool isForced) {
  if (!m_VNSpriteBG) {
    D::Error("ERORR: trying to move bg but there is no existing bg");
    return false;
  }
  m_VNSpriteBG->Move({posX, posY}, speed, std::move(action), isForced);
  return true;
}

bool VNUIManager::BGScale(float size, float speed, KorvAction action) {
  if (!m_VNSpriteBG) {
    D::Error("ERORR: trying to scale bg but there is no existing bg");
    return false;
  }
  m_VNSpriteBG->Scale(size, speed, std::move(action));
  return true;
}

// At once, not a frame later: in a replay the next background may come within this one.
void VNUIManager::BGAction(int32_t actionNum) {
  if (!m_VNSpriteBG) return D::Error("ERORR: trying to invoke bg action but there is no existing bg");
  m_VNSpriteBG->RunAction(actionNum);
}

// A missing image returns early and leaves the item and the blur as they were. Otherwise two
// gallery entries are unlocked, one under "FocusObjects/" and one under the bare name; only the
// second decides whether a new item is logged. The blur goes on together with the item, and
// SetFocusObjectOff takes both away.
void VNUIManager::SetFocusObjectOn(const std::string& objectName) {
  auto sprite = Service::Get<AssetService>().GetRegularAsset<Sprite>("itemsprites", objectName);
  if (!sprite) return D::Error("ERROR adding focusObject, Image not found. Image:" + objectName);
  UnlockInGallery("FocusObjects/" + objectName);
  if (UnlockInGallery(objectName)) D::Log("New Item Sprite to Unlock: " + objectName);
  m_VNFocusObject->ShowItem(std::move(sprite));
  m_cameraBlurScript->SetEnabled(true);
}

void VNUIManager::SetFocusObjectOff() {
  m_VNFocusObject->HideItem();
  m_cameraBlurScript->SetEnabled(false);
}

}  // namespace hm
