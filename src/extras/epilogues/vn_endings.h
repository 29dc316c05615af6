// The gallery's category of epilogues, and one entry of it.
#pragma once

#include "extras/gallery/vn_gallery_script.h"

namespace hm {

class VNEndings : public BatchScreen {
 public:
  // Locks the tabs anew and rebuilds the open one: at first, the first that has something to read.
  void RefreshAssets();

 private:
  void Start() override { RefreshAssets(); }

  int32_t BatchCount() const override;
  std::string Progress(int32_t batch) const override;
  void PopulateCollection(int32_t batch, const Template& entry, Object& list) override;
};

class VNEndingsImage : public GalleryEntry {
 public:
  void Describe(Fields& fields) override;

  // Without a picture it is locked. The record is the loader's, which keeps it for the run.
  void Init(const VNEndingsItems& epiItems, std::shared_ptr<Sprite> image);
  void OnClick() override;

 private:
  // The language may have changed while the gallery was hidden.
  void OnEnable() override { ShowTitle(); }
  void ShowTitle();

  Ref<Text> m_TextComponent;
  const VNEndingsItems* epilogueItems = nullptr;  // Null while locked.
};

// Another look for an entry, with a hint under the pointer that it can be read again.
class VNEndingButton : public Component {
 public:
  void Describe(Fields& fields) override;

  void InitiateEndingButton(std::shared_ptr<Sprite> sprite, bool _isUnlocked);
  void MouseTrigger(bool _isEntered);

 private:
  Ref<Image> m_image;
  Ref<Object> m_replayHint, m_sceneTitle;
  std::vector<Ref<Object>> m_lockObjects;
  bool m_isUnlocked = false;
};

}  // namespace hm
