/*
 * Turns the text clauses of each animation into keyed timelines on the rig's bones and slots.
 * Clauses are first gathered in a draft of keys, waves, shakes and events; then the length is
 * settled, the start and end poses are filled in, and the draft is baked. Drafts are kept by name,
 * so an animation can start from or end at one compiled before it. Channels with a wave or shake
 * are resampled at a fixed rate, while the others keep their keys as written.
 */
#include "pack/rig/animations.h"

#include <cmath>
#include <set>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/core/strings.h"
#include "pack/rig/clause.h"
#include "pack/rig/parts.h"

namespace hm::pack {
namespace {

constexpr float kSamplesPerSecond = 30;
constexpr float kLengthOfAStill = 1;
// Keys of an animation's JSON that are settings; any other key is read as a list of part names.
const std::set<std::string_view> kSettings = {"length", "from", "to", "fade", "events"};

struct Shake {
  RigChannel channel;
  float amount, start, end;

  // The swing shrinks in a straight line to nothing at the end: with amount 6 from 0 to 1, it
  // stays within 3 at time 0.5. The early return also covers an end at or before the start, so the
  // division below never meets a zero span.
  float At(float time) const {
    if (time <= start || time >= end) return 0;
    const float rate = channel.property == RigProperty::X ? 67 : 49;  // radians a second, never in step
    return amount * std::sin((time - start) * rate) * (end - time) / (end - start);
  }
};

// An animation before its waves and shakes are baked into its keys. Others build on it in this form.
struct Draft {
  RigAnimation animation;
  std::map<RigChannel, std::vector<TimelineKey>> keys;
  std::vector<Wave> waves;
  std::vector<Shake> shakes;
};

class AnimationCompiler {
 public:
  explicit AnimationCompiler(const SkeletonData& rig) : m_rig(rig) {}

  // The order matters. The natural length needs the clauses and events read first, and EndAt needs
  // the length. StartFrom must come before EndAt, because EndAt puts a set-up key at 0 into empty
  // channels, which would keep the base's pose out.
  RigAnimation Compile(const std::string& name, const Json& json, const std::string& defaultBase) {
    Draft draft{{.name = name, .fadeIn = json.value("fade", 0.0f)}};
    for (const auto& item : json.items()) {
      if (kSettings.contains(item.key())) continue;
      // One key may name several parts; the same clauses are read afresh for each of them.
      for (const std::string_view part : Words(item.key())) {
        Within(part, [&] {
          ForEachClause(item.value().get<std::string>(),
                        [&](const Clause& clause) { Read(clause, part, draft); });
        });
      }
    }
    ReadEvents(json.value("events", ""), draft.animation);
    draft.animation.duration = json.value("length", NaturalLength(draft));
    if (draft.animation.duration <= 0) throw std::runtime_error("its length must be above 0");
    StartFrom(Earlier(json.value("from", defaultBase)), draft);
    if (json.contains("to")) EndAt(Earlier(json.at("to")), draft);
    // Stored after its own lookups are done, so an animation cannot name itself in "from" or "to".
    // The draft is kept unbaked, which lets later animations build on its keys without its waves
    // and shakes.
    return Bake(m_drafts[name] = std::move(draft));
  }

 private:
  const Draft& Earlier(const std::string& name) const {
    const auto found = m_drafts.find(name);
    if (found == m_drafts.end())
      throw std::runtime_error(fmt::format("no earlier animation is \"{}\"", name));
    return found->second;
  }

  // The target is an index into the bones or the slots, depending on the property, so the same
  // part can have different targets for different channels.
  RigChannel ChannelOf(RigProperty property, std::string_view part) const {
    RigChannel channel{property};
    channel.target = channel.OfBone() ? m_rig.FindBone(part) : m_rig.FindSlot(part);
    if (channel.target < 0)
      throw std::runtime_error(channel.OfBone() ? "no such part" : "no such part with art");
    return channel;
  }

  // The verb is tried as a wave, then as a shake, and otherwise as keys. Waves and shakes add up
  // over several clauses, but keys replace what an earlier clause gave the same channel: after
  // "move 1,2; x 5" the x channel holds just the 5.
  void Read(const Clause& clause, std::string_view part, Draft& draft) const {
    const int bone = ChannelOf(RigProperty::X, part).target;
    if (const auto waves = ParseWaves(clause, bone)) {
      draft.waves.insert(draft.waves.end(), waves->begin(), waves->end());
    } else if (clause.verb == "shake") {
      const auto numbers = clause.Numbers(3, 3);
      for (const RigProperty property : {RigProperty::X, RigProperty::Y}) {
        draft.shakes.push_back({{property, bone}, numbers[0], numbers[1], numbers[2]});
      }
    } else {
      for (auto& [channel, keys] : ReadKeys(clause, part)) draft.keys[channel] = std::move(keys);
    }
  }

  std::vector<PropertyValue> ValuesOf(std::string_view verb, std::string_view value,
                                      std::string_view part) const {
    if (verb != "show") return ParseProperty(verb, value);
    const SlotData& slot = m_rig.slots[ChannelOf(RigProperty::Attachment, part).target];
    return {{RigProperty::Attachment, static_cast<float>(AttachmentIndex(slot.attachmentNames, value))}};
  }

  // Reads words such as "0:0 0.5:10 out" into rising keys for the channels the verb sets. A curve
  // name applies to the key just before it, in all channels of the clause, so here "out" belongs
  // to the key at 0.5.
  std::map<RigChannel, std::vector<TimelineKey>> ReadKeys(const Clause& clause, std::string_view part) const {
    std::map<RigChannel, std::vector<TimelineKey>> channels;
    for (const std::string& word : clause.words) {
      // After "show" the words name pictures, so one called "in" or "back" is not taken for a
      // curve.
      if (const auto curve = ParseCurve(word); curve && clause.verb != "show") {
        for (auto& [channel, keys] : channels) keys.back().curve = *curve;
        continue;
      }
      const size_t colon = word.find(':');
      const float time = colon == std::string::npos ? 0 : ParseNumber(word.substr(0, colon));
      // Without a colon, npos + 1 wraps to 0, so the whole word is the value and its time is 0.
      for (const auto [property, value] : ValuesOf(clause.verb, word.substr(colon + 1), part)) {
        std::vector<TimelineKey>& keys = channels[ChannelOf(property, part)];
        // Times must differ as well as rise: "rot 5 10" gives two keys at 0 and throws.
        if (!keys.empty() && time <= keys.back().time) throw std::runtime_error("times must rise");
        keys.push_back(
            {time, value, property == RigProperty::Attachment ? KeyCurve::Step : KeyCurve::Smooth});
      }
    }
    if (channels.empty()) throw std::runtime_error("expected a value, or keys like 0.5:10");
    return channels;
  }

  // Semicolons count as blanks. "0.5:sfx_Knock=2" splits at the colon into a time and the rest,
  // then at the equals sign into the name and the value "2"; without an equals sign the value is
  // empty.
  static void ReadEvents(std::string text, RigAnimation& animation) {
    std::replace(text.begin(), text.end(), ';', ' ');
    for (const std::string_view word : Words(text)) {
      const auto timed = Split(word, ':'), named = Split(timed.back(), '=');
      if (timed.size() != 2) throw std::runtime_error("expected events like 0.5:sfx_Knock");
      animation.events.push_back({ParseNumber(timed[0]), named[0], named.size() > 1 ? named[1] : ""});
    }
    // The name breaks ties, so events at the same time come in a fixed order.
    std::sort(animation.events.begin(), animation.events.end(),
              [](auto& a, auto& b) { return std::tie(a.time, a.name) < std::tie(b.time, b.name); });
  }

  // The latest moment that anything in the draft reaches, with a wave counting for one period: a
  // fade of 0.2, a last key at 0.5 and a wave of period 3 give 3. It must run before StartFrom,
  // while every channel listed still has a key for back().
  static float NaturalLength(const Draft& draft) {
    float length = draft.animation.fadeIn;
    for (const auto& [channel, keys] : draft.keys) length = std::max(length, keys.back().time);
    for (const Wave& wave : draft.waves) length = std::max(length, wave.period);
    for (const Shake& shake : draft.shakes) length = std::max(length, shake.end);
    for (const SkeletonEvent& event : draft.animation.events) length = std::max(length, event.time);
    return length > 0 ? length : kLengthOfAStill;
  }

  // The base's last pose is written into the animation, which therefore needs nothing to have played before.
  void StartFrom(const Draft& base, Draft& draft) const {
    for (const auto& [channel, baseKeys] : base.keys) {
      std::vector<TimelineKey>& keys = draft.keys[channel];
      // Read from the base's keys alone, so a wave or shake at the base's end does not shift the
      // pose that is handed on.
      const auto last = Timeline{channel, baseKeys}.ValueAt(base.animation.duration);
      // A key that the animation itself has at 0 wins over the base's pose.
      if (keys.empty() || keys[0].time > 0)
        keys.insert(keys.begin(), {0, last.value_or(m_rig.SetupValue(channel))});
    }
    // Indexing creates empty channels for what waves or shakes without keys; the loop below gives
    // them a set-up value to move around.
    for (const Wave& wave : draft.waves) draft.keys[wave.channel];
    for (const Shake& shake : draft.shakes) draft.keys[shake.channel];
    for (auto& [channel, keys] : draft.keys) {
      if (channel.property == RigProperty::Attachment) continue;
      if (keys.empty() || keys[0].time > 0) keys.insert(keys.begin(), {0, m_rig.SetupValue(channel)});
    }
  }

  // Adds the goal's first value at the end of the animation. With a length of 1 and a last key at
  // 0.4, a goal that starts at 10 adds a key of 10 at 1. A channel whose own last key is at or
  // after the end keeps it, and channels the goal lacks are left alone.
  void EndAt(const Draft& goal, Draft& draft) const {
    const float end = draft.animation.duration;
    for (const auto& [channel, goalKeys] : goal.keys) {
      std::vector<TimelineKey>& keys = draft.keys[channel];
      if (keys.empty()) keys.push_back({0, m_rig.SetupValue(channel)});
      if (keys.back().time >= end) continue;
      const bool swaps = channel.property == RigProperty::Attachment;
      keys.push_back({end, goalKeys[0].value, swaps ? KeyCurve::Step : KeyCurve::Smooth});
    }
  }

  static RigAnimation Bake(const Draft& draft) {
    RigAnimation animation = draft.animation;
    for (const auto& [channel, keys] : draft.keys) {
      const auto moves = [&](const auto& motion) { return motion.channel == channel; };
      const bool plain = std::none_of(draft.waves.begin(), draft.waves.end(), moves) &&
                         std::none_of(draft.shakes.begin(), draft.shakes.end(), moves);
      animation.timelines.push_back(plain ? Timeline{channel, keys} : Sampled({channel, keys}, draft));
    }
    return animation;
  }

  // Dividing the length, instead of stepping by a fixed time, puts the last key exactly on the
  // end: a length of 0.05 rounds 1.5 samples up to 2 and gives keys at 0, 0.025 and 0.05. Compile
  // has made sure that the length is above 0.
  static Timeline Sampled(const Timeline& keyed, const Draft& draft) {
    const float length = draft.animation.duration, samples = std::ceil(length * kSamplesPerSecond);
    Timeline sampled{keyed.channel};
    for (int i = 0; i <= static_cast<int>(samples); ++i) {
      const float time = length * (static_cast<float>(i) / samples);
      // Relies on the key at 0 that StartFrom gives to channels that wave or shake.
      float value = *keyed.ValueAt(time);
      for (Wave wave : draft.waves) {
        // A length of 2 and a period of 0.7 make 2.86 turns, rounded to 3, so the period becomes
        // 0.667. A period much longer than the animation is cut to one turn. The wave is a copy,
        // so the draft keeps the period as written.
        wave.period = length / std::max(1.0f, std::round(length / wave.period));  // so that it loops
        if (wave.channel == keyed.channel) value = wave.Disturb(value, time);
      }
      for (const Shake& shake : draft.shakes) {
        if (shake.channel == keyed.channel) value += shake.At(time);
      }
      sampled.keys.push_back({time, value, KeyCurve::Linear});
    }
    return sampled;
  }

  const SkeletonData& m_rig;
  std::map<std::string, Draft> m_drafts{{"", {}}};  // the nameless one is the set-up pose
};

}  // namespace

// One compiler serves the whole loop because it holds the drafts that later animations refer to.
// With chain set, the rig must come without animations, since the base is looked up among those
// drafts. An animation's own "from" overrides the chain.
void CompileAnimations(const Json& animations, bool chain, SkeletonData& rig) {
  AnimationCompiler compiler(rig);
  for (const auto& item : animations.items()) {
    const std::string base = chain && !rig.animations.empty() ? rig.animations.back().name : "";
    Within(fmt::format("animation {}", item.key()),
           [&] { rig.animations.push_back(compiler.Compile(item.key(), item.value(), base)); });
  }
}

}  // namespace hm::pack
