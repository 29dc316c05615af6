// The emotions that every character has, what each does to blinking and eyes, and the names by which a
// character's rig is played.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hm {

enum class BlinkType : int32_t { Normal, Small, None };
enum class MouthType : int32_t { None, Normal, Shout, Smile };
enum class EyeType : int32_t { None, Normal, Left, Right, Dialated };

struct EmotionVariables {
  BlinkType blink = BlinkType::Normal;
  MouthType mouth = MouthType::Normal;
  EyeType eye = EyeType::Normal;
};

// Null for an unknown key.
const EmotionVariables* FindEmotion(std::string_view key);

inline constexpr std::string_view kBlinkAnimation = "BlinkNormal";
// From EyeType::Normal on.
inline constexpr std::array<std::string_view, 4> kEyeAnimations{"Eye00Default", "Eye01Left", "Eye02Right",
                                                                "Eye03Dilated"};
// The first four are the lip-sync indices.
inline constexpr std::array<std::string_view, 7> kMouthAnimations{
    "Liptalk00", "Liptalk01", "Liptalk02", "Liptalk03", "Lipshout02", "Lipshout03", "Lipshout04"};

inline std::string IdleAnimationName(const std::string& bodyPose) { return bodyPose + "-Idle"; }
inline std::string TransitionName(const std::string& from, const std::string& to) { return from + '-' + to; }
inline std::string ArmAnimationName(const std::string& armPose) { return armPose + "FadeIn"; }

// Every animation that a character's rig must have.
std::vector<std::string> RequiredCharacterAnimations();

}  // namespace hm
