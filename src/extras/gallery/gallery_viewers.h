// The popups that show one picture over the whole screen until the next tap. One that has nothing to show
// says so and closes.
#pragma once

#include <string_view>

#include "extras/fading_popup.h"
#include "state/data/collection_data.h"

namespace hm {

class Camera;
class Image;
class Template;
class VNFocusObjectScript;

// A background or an illustrated scene, made from its template and seen through the viewer's own camera.
class GalleryFullScreenScript : public FadingPopup {
 public:
  void Describe(Fields& fields) override;
  void Init(std::string_view resourcePath, float posX, float posY, std::string_view action,
            VNGalleryItem::VNGalleryItemType itemType);

 private:
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;
  // False when the template is broken or its pictures are not installed.
  bool InstantiateAsset(const Template& source, float posX, float posY, std::string_view action);

  Ref<Camera> m_camera;
  Ref<Image> m_curtain;
  Ref<Object> currentObject;
};

// An item.
class GalleryFocusObjectFullScreen : public FadingPopup {
 public:
  void Describe(Fields& fields) override;
  void Init(std::string_view resourcePath);

 private:
  void Update() override;

  Ref<VNFocusObjectScript> m_FocusObjectScript;
};

// A picture of the package "endings".
class EndingFullscreenScript : public FadingPopup {
 public:
  void Describe(Fields& fields) override;
  void Init(std::string_view resourcePath);

 private:
  void Update() override;

  Ref<Image> m_image;
};

}  // namespace hm
