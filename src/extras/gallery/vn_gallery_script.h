// A category of the gallery that holds pictures, and one entry of it.
#pragma once

#include "extras/gallery/batch_screen.h"
#include "state/data/collection_data.h"

namespace hm {

class Button;
class Image;
class Sprite;

// The thumbnail of an entry, or a padlock. Only an entry with a picture can be opened.
class GalleryEntry : public Component {
 public:
  void Describe(Fields& fields) override;
  virtual void OnClick() = 0;

 protected:
  void ShowPicture(std::shared_ptr<Sprite> picture);

 private:
  Ref<Image> m_ImageComponent;
  Ref<Object> m_Padlock;
  Ref<Button> m_button;
};

class VNGalleryImage : public GalleryEntry {
 public:
  void Init(std::shared_ptr<Sprite> image, std::string resPath, float posX, float posY, std::string BGAction,
            VNGalleryItem::VNGalleryItemType itemType);
  void OnClick() override;

 private:
  std::string m_resPath;  // Empty while locked.
  float m_posX = 0, m_posY = 0;
  std::string m_BGAction;
  VNGalleryItem::VNGalleryItemType m_ItemType{};
};

class VNGalleryScript : public BatchScreen {
 private:
  void Start() override;

  int32_t BatchCount() const override;
  std::string Progress(int32_t batch) const override;
  void PopulateCollection(int32_t batch, const Template& entry, Object& list) override;
};

}  // namespace hm
