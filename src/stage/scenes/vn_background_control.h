// The script on the root of every background and illustrated scene: numbered states and actions, a move and a
// scale of the whole picture, and the sounds of its animations. The story or the gallery viewer owns the
// object.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "framework/services/korv_action.h"

namespace hm {

struct SkeletonEvent;

class VNBackgroundControl : public Component {
 public:
  void Init(std::string Name, float size);
  // A forced move happens and calls back, without values, at once.
  void Move(Vec2 pos, float speed, KorvAction endAction, bool isForced);
  void Scale(float size, float speed, KorvAction endAction);

  // What callers use. Both run the start step first if it is still to come, so that it cannot undo them.
  void EnterState(int32_t state);
  void RunAction(int32_t number);

  const std::string& Name() const { return m_bgName; }
  int32_t State() const { return m_state; }

  virtual void changeState(int32_t state) { m_state = state; }
  virtual void action_1() { Action(1); }
  virtual void action_2() { Action(2); }
  virtual void action_3() { Action(3); }
  virtual void action_4() { Action(4); }
  virtual void action_5() { Action(5); }
  virtual void action_6() { Action(6); }
  virtual void action_7() { Action(7); }
  virtual void action_8() { Action(8); }
  virtual void action_9() { Action(9); }
  // Plays SOUND for an event named "sfx_SOUND", unless the story is skipping or playing by itself.
  virtual void HandleEvent(int32_t trackIndex, const SkeletonEvent& e);

 protected:
  // Nearly every action only enters the state of its number; a script says here which ones do.
  virtual bool HasStateAction(int32_t /*number*/) const { return false; }

  int32_t m_state = 0;

 private:
  void Action(int32_t number) {
    if (HasStateAction(number)) changeState(number);
  }

  std::string m_bgName;
};

}  // namespace hm
