// The phone that rises beside the dialogue box during a call. Its object is hidden between calls.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/object.h"

namespace hm {

class CameraShake;
class Image;
class Text;
class TweenMove;

class VNPhoneCallScript : public Component {
 public:
  // Scripts give it as a number, and one that is none of these shows no status.
  enum class CallType : int32_t { Talking, Incoming, Calling };

  // "03:07"
  static std::string formatPhoneTime(float time);

  void Describe(Fields& fields) override;

  // Shows the call, or changes the one that is shown. Forced, as in a replay, nothing slides.
  void Init(std::string_view callerName, std::string_view phoneName, std::string_view callerImage,
            CallType callType, bool isForced);
  void Open(bool isForced);
  void Close(bool isForced);

 private:
  void OnEnable() override;
  void Update() override;
  void ShowStatus();
  void Slide(bool away);
  void StopBuzzing();
  Routine Buzz();
  Routine PutAway();

  Ref<Text> m_CallerNameText, m_phoneTimeText;
  Ref<Image> m_PhoneLook, m_PhoneStatusLook, m_CallerImage;
  Ref<Object> m_CrackImage;
  Ref<CameraShake> m_shakeScript;
  Ref<TweenMove> m_moveScript;

  CallType m_callType = CallType::Talking;
  float m_phoneTime = 0;
  bool m_inCall = false;  // False while it is being put away.
  RoutineHandle m_buzz, m_close;
};

}  // namespace hm
