// The slots and the page numbers of the save and load popup.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/object.h"
#include "framework/services/korv_action.h"

namespace hm {

class Image;
class Sprite;
class Text;
class VNSaveLoadHandler;

class SaveLoadButton : public Component {
 public:
  // Null, with an error logged, when the file is missing or damaged.
  static std::shared_ptr<Sprite> LoadPNG(const std::string& filePath);

  void Describe(Fields& fields) override;

  // The callback is given the slot's id.
  void Init(int32_t id, KorvAction clickCallback, bool isload);
  void UpdateLooks();
  void OnClick();
  int32_t ID() const { return m_id; }

 private:
  void ShowSave(const std::string& label);

  Ref<Image> m_frame, m_screenShotImage;
  Ref<Text> m_numberText, m_titleText, m_dateText, m_noneText;
  std::shared_ptr<Sprite> m_emptySlot, m_savedSlot;

  int32_t m_id = 1;
  bool m_isLoad = false;
  bool m_isHasData = false;
  KorvAction m_onClickAction;
};

class PageButtonHandler : public Component {
 public:
  void Describe(Fields& fields) override;

  void onClickPageNo();
  void ButtonColorOn() { SetLit(true); }
  void ButtonColorOff() { SetLit(false); }
  int32_t ID() const { return m_id; }

 private:
  void SetLit(bool lit);

  int32_t m_id = 1;
  Ref<VNSaveLoadHandler> m_SaveLoadController;
  Ref<Object> m_GlowObject;
  Ref<Image> m_ImageComponent;
  Ref<Text> m_TextComponent;
};

}  // namespace hm
