/*
 * Shows a phone call in one of three states and keeps its clock, buzzing and sliding in step with
 * that state. Init fills in the look and opens the phone only if no call is on; ShowStatus then
 * resets the clock and starts the buzz for an incoming call. Close clears m_inCall at once, while
 * the object may stay visible until PutAway has finished. OnEnable relies on that flag to decide
 * between hiding the object and resuming the buzz.
 */
#include "story/ui/vn_phone_call_script.h"

#include "engine/scene/fields.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/assets/asset_service.h"
#include "framework/services/d.h"
#include "media/sound/sound_service.h"
#include "media/tweens/tween_transform.h"
#include "stage/effects/camera_shake.h"

namespace hm {
namespace {

constexpr float kSlideSpeed = 4;
constexpr std::string_view kCrackedPhone = "AshtonPhone";
constexpr std::string_view kStatusPictures[] = {"talkingImage", "incomingImage", "callingImage"};

// When the asset is not found the image keeps its earlier sprite, and the caller decides what a
// false answer means.
bool SetPicture(Image& image, std::string_view folder, std::string_view name) {
  auto sprite = Service::Get<AssetService>().GetSharedAsset(fmt::format("Phone/{}/{}", folder, name));
  if (sprite) image.SetSprite(sprite);
  return sprite != nullptr;
}

}  // namespace

HM_COMPONENT(VNPhoneCallScript);

std::string VNPhoneCallScript::formatPhoneTime(float time) {
  // The fraction is dropped, so 187.9 gives 187, which is 3 minutes and 7 seconds. Minutes are not
  // wrapped into hours: 6000 seconds reads "100:00".
  const auto seconds = static_cast<int32_t>(time);
  return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
}

void VNPhoneCallScript::Describe(Fields& fields) {
  fields.Required("m_CallerNameText", m_CallerNameText);
  fields.Required("m_phoneTimeText", m_phoneTimeText);
  fields.Required("m_PhoneLook", m_PhoneLook);
  fields.Required("m_PhoneStatusLook", m_PhoneStatusLook);
  fields.Required("m_CallerImage", m_CallerImage);
  fields.Required("m_CrackImage", m_CrackImage);
  fields.Required("m_shakeScript", m_shakeScript);
  fields.Required("m_moveScript", m_moveScript);
}

void VNPhoneCallScript::Init(std::string_view callerName, std::string_view phoneName,
                             std::string_view callerImage, CallType callType, bool isForced) {
  m_CallerNameText->SetText(callerName);
  m_callType = callType;
  StopBuzzing();

  // Only the part before the first slash names the picture. Without a slash, find returns npos and
  // substr keeps the whole name.
  phoneName = phoneName.substr(0, phoneName.find('/'));
  m_CrackImage->SetActive(phoneName == kCrackedPhone);
  if (!SetPicture(*m_PhoneLook, "PhoneImages", phoneName)) {
    return D::Error(fmt::format("Error loading phone sprite, sprite not found. SpriteName:{}", phoneName));
  }
  if (!SetPicture(*m_CallerImage, "CallerImages", callerImage)) {
    return D::Error(
        fmt::format("Error loading phone caller sprite, sprite not found. SpriteName:{}", callerImage));
  }

  // The flag must be true before the object is activated, because OnEnable hides it again when no
  // call is on. Stopping m_close keeps a put-away still in progress from hiding the new call. A
  // call that is already shown skips all this and stays where it is.
  if (!std::exchange(m_inCall, true)) {
    m_close.Stop();
    Owner().SetActive(true);
    Open(isForced);
  }
  ShowStatus();
}

void VNPhoneCallScript::ShowStatus() {
  // A negative number becomes a very large size_t, so the one comparison below rejects values on
  // both sides of the range.
  const auto status = static_cast<size_t>(m_callType);
  m_PhoneStatusLook->SetEnabled(status < std::size(kStatusPictures) &&
                                SetPicture(*m_PhoneStatusLook, "StatusImages", kStatusPictures[status]));
  m_phoneTime = 0;
  m_phoneTimeText->SetText(formatPhoneTime(m_phoneTime));
  m_phoneTimeText->Owner().SetActive(m_callType == CallType::Talking);
  if (m_callType == CallType::Incoming) RestartRoutine(m_buzz, Buzz());
}

// Its routines end when the dialogue box is hidden, as for a minigame, and are taken up again here.
void VNPhoneCallScript::OnEnable() {
  if (!m_inCall) {
    Owner().SetActive(false);
  } else if (m_callType == CallType::Incoming) {
    RestartRoutine(m_buzz, Buzz());
  }
}

void VNPhoneCallScript::Update() {
  if (m_callType != CallType::Talking) return;
  m_phoneTime += DeltaTime();
  m_phoneTimeText->SetText(formatPhoneTime(m_phoneTime));
}

void VNPhoneCallScript::Open(bool isForced) {
  if (!isForced) return Slide(false);
  // The mover is switched off so that a slide in progress cannot carry the phone away from the
  // position set next.
  m_moveScript->SetEnabled(false);
  transform().SetLocalPosition({transform().LocalPosition().x, 0, 0});
}

void VNPhoneCallScript::Close(bool isForced) {
  if (!Owner().ActiveSelf()) return;
  m_inCall = false;
  StopBuzzing();
  // Under a hidden parent the slide could not run to its end, so the object is hidden at once.
  if (isForced || !Owner().ActiveInHierarchy()) return Owner().SetActive(false);
  // A repeated Close lets the running slide finish instead of starting it over.
  if (!m_close.Running()) m_close = StartRoutine(PutAway());
}

void VNPhoneCallScript::Slide(bool away) {
  m_moveScript->isInverse = away;
  m_moveScript->DoMove(kSlideSpeed);
}

void VNPhoneCallScript::StopBuzzing() {
  m_buzz.Stop();
  m_shakeScript->Stop();
}

// The first buzz comes after one second and the next ones every two seconds, until StopBuzzing or
// a hidden object ends the routine.
Routine VNPhoneCallScript::Buzz() {
  co_await Seconds(1);
  while (true) {
    Service::Get<SoundService>().PlayOneShot("PhonevibrateSFX");
    m_shakeScript->DoShake(1, 2);
    co_await Seconds(2);
  }
}

Routine VNPhoneCallScript::PutAway() {
  Slide(true);
  // With a speed of 4 the wait is 0.25 seconds. It is derived from kSlideSpeed, so changing the
  // speed changes both.
  co_await Seconds(1 / kSlideSpeed);
  Owner().SetActive(false);
}

}  // namespace hm
