/*
 * Changes a face by overwriting the picture of one kept attachment per slot. Start looks up the
 * slots, collects their pictures in m_UVs and fills m_MeshAttachment; after that, emotions,
 * blinking and talking all go through ChangeFaceComponentItem. A slot that points at its kept
 * attachment shows the new picture without being touched itself. Nothing here works before Start
 * has filled these tables.
 */
#include "shell/developer/test_script.h"

#include <fmt/core.h>

#include "engine/animation/skeleton_animation.h"
#include "engine/engine.h"
#include "engine/scene/fields.h"
#include "framework/services/d.h"
#include "media/sound/sound_service.h"

namespace hm {
namespace {

// Must keep the order of FaceComponents: IndexComponent uses the enum as an index here, and
// ShowFirstKey turns a position back into the enum.
constexpr std::string_view kSlotNames[] = {"EMO",     "LIPS",      "EYEBROWS", "EYECORNEA",
                                           "EYELIDS", "EYESCLERA", "EYEBAG",   "EYELAUGH"};
constexpr size_t kEyelidsShut = 0;
// Positions in m_UVs[EYELIDS]. Closing ends on the shut picture, and opening runs from it to 1,
// the picture IndexComponent sets at the start.
constexpr size_t kEyelidsClosing[] = {2, 3, 0};
constexpr size_t kEyelidsOpening[] = {0, 3, 2, 1};

}  // namespace

HM_COMPONENT(testScript);

AttachmentData testScript::DataFromRegion(const Attachment& tmpRegion) {
  return {tmpRegion.name, tmpRegion.region, tmpRegion.bounds};
}

Skeleton& testScript::skeleton() const {
  if (!skel->GetSkeleton()) throw std::runtime_error("the face test has no rig");
  return *skel->GetSkeleton();
}

SkeletonSlot& testScript::SlotOf(FaceComponents component) const {
  return skeleton().Slots()[m_Slots[component]];
}

void testScript::Start() {
  skel = Owner().GetComponent<SkeletonAnimation>();
  for (int component = 0; component < MAX; ++component)
    IndexComponent(static_cast<FaceComponents>(component));
  // The blink needs the eyelid pictures, so it starts after the indexing.
  m_blinking = StartRoutine(NormalBlink());
  Service::Get<SoundService>().playBGM("Rebec", 0.25f);
}

void testScript::IndexComponent(FaceComponents component) {
  const SkeletonData& data = skeleton().Data();
  const int slot = data.FindSlot(kSlotNames[component]);
  if (slot < 0) throw std::runtime_error(fmt::format("{} has no slot {}", data.name, kSlotNames[component]));
  m_Slots[component] = slot;

  for (const Attachment& attachment : data.skins.front().attachments) {
    if (attachment.slot != slot) continue;
    // The slot's first attachment becomes the kept one; later ones only lend their region and
    // bounds.
    if (m_UVs[component].empty()) m_MeshAttachment[component] = attachment;
    m_UVs[component].push_back(DataFromRegion(attachment));
  }
  // Talking and blinking change the picture but never the slot's pointer, so these two slots must
  // point at their kept attachments from the start. Both need at least two pictures, or at()
  // throws.
  if (component == LIPS || component == EYELIDS) {
    SlotOf(component).attachment = &m_MeshAttachment[component];
    ChangeFaceComponentItem(component, 1);
  }
}

void testScript::ChangeFaceComponentItem(FaceComponents component, size_t index) {
  const AttachmentData& picture = m_UVs.at(component).at(index);
  m_MeshAttachment[component].region = picture.region;
  m_MeshAttachment[component].bounds = picture.bounds;
}

// A result of 0 can also mean that the first picture was found, so it does not tell a caller that
// the name is missing.
size_t testScript::GetUVIndexFromName(int32_t slotID, std::string_view name) const {
  if (slotID < 0 || slotID >= MAX) return 0;
  const auto found = std::ranges::find(m_UVs[slotID], name, &AttachmentData::Name);
  return found == m_UVs[slotID].end() ? 0 : found - m_UVs[slotID].begin();
}

void testScript::ChangeEmotion(std::string_view emotionName) {
  const RigAnimation* const emotion = skeleton().Data().FindAnimation(emotionName);
  if (!emotion) return D::Error(fmt::format("The face test's rig has no animation {}", emotionName));
  // The animation is not played: just the first key of each attachment timeline is applied, as a
  // still expression.
  for (const Timeline& timeline : emotion->timelines) {
    if (timeline.channel.property == RigProperty::Attachment) ShowFirstKey(timeline);
  }
}

void testScript::ShowFirstKey(const Timeline& timeline) {
  const std::vector<SlotData>& slots = skeleton().Data().slots;
  if (timeline.channel.target >= std::ssize(slots)) return D::Log("trying to set slot that does not exist.");
  const SlotData& slot = slots[timeline.channel.target];
  // A name that is not found gives the position past the end, 8, which equals MAX; "EYELIDS" gives
  // 4.
  const auto component = static_cast<FaceComponents>(std::ranges::find(kSlotNames, slot.name) - kSlotNames);
  if (component == MAX) {
    return D::Log(
        "Not a face component || trying to set face component to slots that does not exists in "
        "FaceComponenets: " +
        slot.name);
  }

  // The key's value is a position in the slot's attachmentNames, and a negative one empties the
  // slot. The position is turned into a name and looked up again because m_UVs has an order of its
  // own.
  const int picture = static_cast<int>(timeline.keys.at(0).value);
  SlotOf(component).attachment = picture < 0 ? nullptr : &m_MeshAttachment[component];
  if (picture >= 0)
    ChangeFaceComponentItem(component, GetUVIndexFromName(component, slot.attachmentNames.at(picture)));
}

Routine testScript::NormalBlink() {
  while (true) {
    co_await Seconds(engine().random().Range(2.55f, 5.0f));
    for (const size_t picture : kEyelidsClosing) {
      ChangeFaceComponentItem(EYELIDS, picture);
      co_await FixedStep();
    }
    co_await Seconds(0.1f);
    for (const size_t picture : kEyelidsOpening) {
      ChangeFaceComponentItem(EYELIDS, picture);
      co_await FixedStep();
    }
  }
}

// Leaves the eyes shut, wherever the blink had got to.
void testScript::StopBlink() {
  ChangeFaceComponentItem(EYELIDS, kEyelidsShut);
  m_blinking.Stop();
}

// kOpenAndShut holds positions in `pictures`, so {0, 2, 3} shows 2, 3, 3, 2, 0 in each round.
// `speed` is the seconds per picture: two rounds at 0.1 last about a second. The array is taken by
// value because the routine outlives the call that starts it.
Routine testScript::Talk(std::array<size_t, 3> pictures, float speed, int32_t times) {
  static constexpr size_t kOpenAndShut[] = {1, 2, 2, 1, 0};
  while (times-- > 0) {
    for (const size_t position : kOpenAndShut) {
      ChangeFaceComponentItem(LIPS, pictures[position]);
      co_await Seconds(speed);
    }
  }
}

void testScript::PlayVoice(int32_t idx) {
  Service::Get<SoundService>().PlayOneShot(fmt::format("FaceTestVoice{}", idx));
}

void testScript::Update() {
  const Input& input = engine().input();
  const auto play = [this](std::string_view animation) { skel->SetAnimation(0, animation, false); };
  if (input.KeyPressed("Z")) {
    ChangeEmotion("emotion-12outrage");
  } else if (input.KeyPressed("S")) {
    ChangeEmotion("emotion-06shy");
  } else if (input.KeyPressed("X")) {
    play("front-side1");
  }
  // A separate chain, so C or V also counts in a frame where Z, S or X was pressed.
  if (input.KeyPressed("C")) {
    play("side1-side2");
  } else if (input.KeyPressed("V")) {
    play("side2-front");
  }
}

}  // namespace hm
