// What the gallery's four categories share: a column of buttons, one for each batch, and the entries of the
// open batch beside it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "framework/services/korv_action.h"

namespace hm {

class ScrollRect;
class Template;
class Text;

// One batch button.
class VNGallerySelectorScript : public Component {
 public:
  // Raised with the batch's number. The screen that is showing listens.
  static KorvAction& clickAction();

  void Describe(Fields& fields) override;
  void OnSelectorClicked() { clickAction()({batchNo}); }

  int32_t batchNo = 0;
  Ref<Object> glow;
  Ref<Text> label;
};

class BatchScreen : public Component {
 public:
  void Describe(Fields& fields) override;

  void SelectedBatch(int32_t whichSelected, bool doRefresh = false);

 protected:
  static void Unlock(VNGallerySelectorScript& button, bool unlocked);
  bool HasBatch(int32_t batch) const { return batch >= 0 && batch < BatchCount(); }

  virtual int32_t BatchCount() const = 0;
  virtual std::string Progress(int32_t batch) const = 0;
  // Makes the entries of a batch that exists.
  virtual void PopulateCollection(int32_t batch, const Template& entry, Object& list) = 0;

  std::vector<Ref<VNGallerySelectorScript>> m_SelectionButtons;
  int32_t m_CurrentBatch = -1;

 private:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void selectorClickButton(const KorvArgs& param) { SelectedBatch(param.Get<int32_t>(0)); }

  std::shared_ptr<Template> m_SingleImage;
  Ref<ScrollRect> m_ImagesRect;
};

}  // namespace hm
