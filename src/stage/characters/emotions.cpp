/*
 * Holds the fixed table of emotions and builds the list of animation names that a rig needs. Each
 * key serves twice: FindEmotion matches it to get the face settings, and
 * RequiredCharacterAnimations lists it as the name of an animation. A row added to the table
 * therefore also adds a demand on the rigs.
 */
#include "stage/characters/emotions.h"

#include <fmt/core.h>

namespace hm {
namespace {

// Pose numbers start at 1 in the names, so these counts are also the highest numbers.
constexpr int kBodyPoses = 3;
constexpr int kArmPoses = 12;

// Emotion03Jolly is the one row with BlinkType::None, for which ApplyFace leaves out the blink
// layer.
constexpr std::pair<std::string_view, EmotionVariables> kEmotions[] = {
    {"Emotion00Default", {BlinkType::Normal, MouthType::Normal, EyeType::Normal}},
    {"Emotion01Smile", {BlinkType::Normal, MouthType::Normal, EyeType::Normal}},
    {"Emotion02Happy", {BlinkType::Normal, MouthType::Normal, EyeType::Normal}},
    {"Emotion03Jolly", {BlinkType::None, MouthType::Normal, EyeType::None}},
    {"Emotion04Taunting", {BlinkType::Small, MouthType::Normal, EyeType::Normal}},
    {"Emotion05Embarrassed", {BlinkType::Normal, MouthType::Normal, EyeType::Normal}},
    {"Emotion06Shy", {BlinkType::Small, MouthType::Normal, EyeType::Right}},
    {"Emotion07Confused", {BlinkType::Normal, MouthType::Normal, EyeType::Normal}},
    {"Emotion08Worried", {BlinkType::Normal, MouthType::Normal, EyeType::Normal}},
    {"Emotion09Sad", {BlinkType::Small, MouthType::Normal, EyeType::Normal}},
    {"Emotion10Afraid", {BlinkType::Normal, MouthType::Shout, EyeType::Dialated}},
    {"Emotion11Annoyed", {BlinkType::Normal, MouthType::Normal, EyeType::Normal}},
    {"Emotion12Outrage", {BlinkType::Normal, MouthType::Shout, EyeType::Dialated}},
    {"Emotion13Manic", {BlinkType::Normal, MouthType::Normal, EyeType::Dialated}},
    {"Emotion14Strict", {BlinkType::Normal, MouthType::Normal, EyeType::Normal}},
    {"Emotion15Cry", {BlinkType::Small, MouthType::Shout, EyeType::Normal}},
    {"Emotion16Surprised", {BlinkType::Normal, MouthType::Shout, EyeType::Dialated}},
    {"Emotion17Concerned", {BlinkType::Small, MouthType::Normal, EyeType::Normal}},
    {"Emotion18Shocked", {BlinkType::Normal, MouthType::Shout, EyeType::Dialated}},
    {"Emotion19Tsundere", {BlinkType::Normal, MouthType::Shout, EyeType::Normal}},
    {"Emotion20WarmSmile", {BlinkType::Normal, MouthType::Normal, EyeType::Normal}},
    {"Emotion21Angry", {BlinkType::Normal, MouthType::Shout, EyeType::Dialated}},
    {"Emotion22Thinking", {BlinkType::Normal, MouthType::Normal, EyeType::Right}},
    {"Emotion23Disgust", {BlinkType::Normal, MouthType::Normal, EyeType::Dialated}},
    {"Emotion24Judging", {BlinkType::Small, MouthType::Normal, EyeType::Normal}},
    {"Emotion25Suspicious", {BlinkType::Small, MouthType::Normal, EyeType::Normal}},
    {"Emotion26Provoking", {BlinkType::Small, MouthType::Normal, EyeType::Normal}},
};

}  // namespace

// Compares whole keys, so case matters. The binding is a reference, so the pointer leads into the
// static table and stays valid for the whole run.
const EmotionVariables* FindEmotion(std::string_view key) {
  for (const auto& [name, variables] : kEmotions) {
    if (name == key) return &variables;
  }
  return nullptr;
}

// The present tables give 62 names: 3 fixed ones, 4 for eyes, 7 for mouths, 27 emotions, 12 arm
// poses and 9 for the body.
std::vector<std::string> RequiredCharacterAnimations() {
  std::vector<std::string> names{std::string(kBlinkAnimation), "Nod", "HeadShake"};
  names.insert(names.end(), kEyeAnimations.begin(), kEyeAnimations.end());
  names.insert(names.end(), kMouthAnimations.begin(), kMouthAnimations.end());
  for (const auto& [name, variables] : kEmotions) names.emplace_back(name);
  // Numbers are padded to two digits: pose 1 gives Pose01FadeIn and pose 12 gives Pose12FadeIn.
  for (int pose = 1; pose <= kArmPoses; ++pose)
    names.push_back(ArmAnimationName(fmt::format("Pose{:02}", pose)));

  const auto side = [](int pose) { return fmt::format("Side{:02}", pose); };
  // Covers every ordered pair, since each direction has its own transition: 1 and 1 give
  // Side01-Idle, 1 and 2 give Side01-Side02, 2 and 1 give Side02-Side01. Three poses need 3 idles
  // and 6 transitions; a fourth would need 4 and 12.
  for (int from = 1; from <= kBodyPoses; ++from) {
    for (int to = 1; to <= kBodyPoses; ++to) {
      names.push_back(from == to ? IdleAnimationName(side(from)) : TransitionName(side(from), side(to)));
    }
  }
  return names;
}

}  // namespace hm
