// The face test: it changes a rig's expression by giving one attachment of each face slot another picture,
// where the game swaps attachments. Z and S choose an emotion; X, C and V turn the body.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/skeleton_data.h"
#include "engine/scene/component.h"

namespace hm {

class SkeletonAnimation;
struct SkeletonSlot;

// One picture of a rig. Our atlases neither turn nor trim theirs.
struct AttachmentData {
  std::string Name;
  AtlasRegion region;
  Rect bounds;
};

class testScript : public Component {
 public:
  // Each is also the name of a slot.
  enum FaceComponents { EMO, LIPS, EYEBROWS, EYECORNEA, EYELIDS, EYESCLERA, EYEBAG, EYELAUGH, MAX };

  static AttachmentData DataFromRegion(const Attachment& tmpRegion);

  void ChangeEmotion(std::string_view emotionName);
  void ChangeFaceComponentItem(FaceComponents component, size_t index);
  // 0 when there is no such component or picture.
  size_t GetUVIndexFromName(int32_t slotID, std::string_view name) const;

  Routine NormalBlink();
  void StopBlink();
  Routine NormalTalk(float speed, int32_t ttimes) { return Talk({0, 2, 3}, speed, ttimes); }
  Routine HappyTalk(float speed, int32_t ttimes) { return Talk({1, 2, 3}, speed, ttimes); }
  Routine ShoutTalk(float speed, int32_t ttimes) { return Talk({0, 2, 4}, speed, ttimes); }
  void PlayVoice(int32_t idx);

 private:
  void Start() override;
  void Update() override;
  void IndexComponent(FaceComponents component);
  void ShowFirstKey(const Timeline& timeline);
  Routine Talk(std::array<size_t, 3> pictures, float speed, int32_t times);
  Skeleton& skeleton() const;
  SkeletonSlot& SlotOf(FaceComponents component) const;

  Ref<SkeletonAnimation> skel;
  std::array<std::vector<AttachmentData>, MAX> m_UVs;
  std::array<Attachment, MAX> m_MeshAttachment;
  std::array<int, MAX> m_Slots{};
  RoutineHandle m_blinking;
};

}  // namespace hm
