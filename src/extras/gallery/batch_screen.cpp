/*
 * Drives a screen whose tabs each show one batch of entries. The selectors share one click action,
 * which the screen listens to only while it is enabled. SelectedBatch moves the glow, empties the
 * list and has the derived class fill it again through PopulateCollection.
 */
#include "extras/gallery/batch_screen.h"

#include "engine/scene/fields.h"
#include "engine/ui/scroll_rect.h"
#include "extras/instantiate.h"
#include "extras/progress_label.h"
#include "framework/services/d.h"
#include "framework/services/runtime.h"
#include "state/records/game_data.h"
#include "story/ui/widgets/button_feedback.h"

namespace hm {
namespace {

struct Statics {
  KorvAction clickAction;
};

}  // namespace

HM_COMPONENT(VNGallerySelectorScript);

KorvAction& VNGallerySelectorScript::clickAction() { return Runtime::Static<Statics>().clickAction; }

void VNGallerySelectorScript::Describe(Fields& fields) {
  fields("batchNo", batchNo);
  fields.Required("glow", glow);
  fields.Required("label", label);
  fields.Handler("OnSelectorClicked", this, &VNGallerySelectorScript::OnSelectorClicked);
}

void BatchScreen::Describe(Fields& fields) {
  fields.Required("m_SingleImage", m_SingleImage);
  fields.Required("m_ImagesRect", m_ImagesRect);
  fields("m_CurrentBatch", m_CurrentBatch);
}

void BatchScreen::Awake() {
  for (auto* button : Owner().GetComponentsInChildren<VNGallerySelectorScript>()) {
    m_SelectionButtons.emplace_back(button);
  }
}

void BatchScreen::OnEnable() {
  VNGallerySelectorScript::clickAction().Connect(
      this, [this](const KorvArgs& param) { selectorClickButton(param); });
  // Progress is written again at each enabling, so it is up to date after the screen was hidden.
  for (const auto& button : m_SelectionButtons) ShowProgress(*button->label, Progress(button->batchNo));
}

void BatchScreen::OnDisable() { VNGallerySelectorScript::clickAction().Disconnect(this); }

void BatchScreen::Unlock(VNGallerySelectorScript& button, bool unlocked) {
  // In the demo a tab stays locked whatever the progress.
  button.Owner().GetOrAddComponent<UnlockableButtonScript>().CheckToUnlock(
      unlocked && !GameData::isBuildType(BUILD_TYPE_ENUM::DEMO));
}

void BatchScreen::SelectedBatch(int32_t whichSelected, bool doRefresh) {
  for (const auto& button : m_SelectionButtons) button->glow->SetActive(button->batchNo == whichSelected);
  // Choosing the open tab again stops here, as the old value equals the new, and the list stays as
  // it is unless doRefresh is set.
  if (std::exchange(m_CurrentBatch, whichSelected) == whichSelected && !doRefresh) return;

  Object& list = m_ImagesRect->Content().Owner();
  // Clearing comes before the check, so an unknown batch leaves an empty list, not the last tab's
  // entries.
  RemoveChildren(list);
  if (!HasBatch(m_CurrentBatch)) return D::Error("WARNING NO SUCH BATCH AVAILABLE");
  PopulateCollection(m_CurrentBatch, *m_SingleImage, list);
  m_ImagesRect->ScrollToStart();
}

}  // namespace hm
