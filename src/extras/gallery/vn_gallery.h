// The gallery, where the player looks again at what the story has shown. It chooses among four categories,
// each a screen of its own.
#pragma once

#include <array>
#include <vector>

#include "extras/title_panel.h"

namespace hm {

class BatchScreen;
class Text;
class Toggle;

class VNGallery : public TitlePanel {
 public:
  enum class VNGalleryCategory : int32_t { BG, ItemSprites, CG, EpilogueCG };

  void Describe(Fields& fields) override;

  void SelectCategory(VNGalleryCategory indexSelected);
  // After new content was installed: each category is built anew when it is next shown.
  void RefreshGallery();

 private:
  void OnEnable() override;
  void Start() override;
  void InitiateSelectedSection(VNGalleryCategory category);

  // In the order of the categories.
  std::vector<Ref<Toggle>> m_CategoryButtons;
  std::vector<Ref<Text>> m_ButtonTexts;
  std::vector<Ref<BatchScreen>> m_CategoryPanels;
  std::array<bool, 4> m_refresh{};

  int32_t lastCGSelection = 0;
  VNGalleryCategory m_CurrentCategory = VNGalleryCategory::EpilogueCG;
};

}  // namespace hm
