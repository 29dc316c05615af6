// A rig's packed form: CBOR, with each record an array of its fields.
#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/animation/skeleton_data.h"
#include "engine/core/log.h"

namespace hm {
namespace {

using Json = nlohmann::json;

// Fields are stored by position, without names, so adding, removing or reordering any of them
// changes the meaning of packed data and needs another number here. Load turns down every other
// version.
constexpr int kVersion = 2;
// The limit lets 15 arrays be open at once. A corner of a piece's bounds sits ten deep: file, rig,
// skins, skin, attachments, attachment, pieces, piece, bounds, corner.
constexpr int kDeepestNesting = 16;

// The one list of each record's fields, for both directions.
auto Fields(Vec2& v) { return std::tie(v.x, v.y); }
auto Fields(Rect& r) { return std::tie(r.min, r.max); }
auto Fields(BonePose& p) {
  return std::apply([](auto&... value) { return std::tie(value...); }, p.values);
}
auto Fields(BoneData& b) { return std::tie(b.name, b.parent, b.pivot, b.setup, b.lag); }
auto Fields(SlotData& s) {
  return std::tie(s.name, s.bone, s.additive, s.attachmentNames, s.setupAttachment);
}
auto Fields(WeightedVertex& v) { return std::tie(v.place, v.weight); }
// Only the region's name is packed, here and for attachments. Link fills in the rest from the
// atlas.
auto Fields(AttachmentPiece& p) { return std::tie(p.region.name, p.bounds); }
auto Fields(Attachment& a) {
  return std::tie(a.name, a.slot, a.region.name, a.bounds, a.vertices, a.triangles, a.bendBone, a.bendOffset,
                  a.pieces);
}
auto Fields(Skin& s) { return std::tie(s.name, s.attachments); }
auto Fields(RigChannel& c) { return std::tie(c.property, c.target); }
auto Fields(TimelineKey& k) { return std::tie(k.time, k.value, k.curve); }
auto Fields(Timeline& t) { return std::tie(t.channel, t.keys); }
auto Fields(Wave& w) { return std::tie(w.channel, w.shape, w.amount, w.period, w.phase); }
auto Fields(SkeletonEvent& e) { return std::tie(e.time, e.name, e.text); }
auto Fields(RigAnimation& a) { return std::tie(a.name, a.duration, a.fadeIn, a.timelines, a.events); }
// The rig's name and page count are left out, since Load takes them from its arguments.
auto Fields(SkeletonData& d) { return std::tie(d.bones, d.slots, d.skins, d.waves, d.animations); }

// An overload of Fields makes a type a record. It must stand above this concept, because
// argument-dependent lookup does not search an unnamed namespace.
template <class T>
concept Record = requires(T& record) { Fields(record); };
// Text also has a value_type, but it is no vector, so it is written as a plain value.
template <class T>
concept List = std::same_as<T, std::vector<typename T::value_type>>;
using OptionalText = std::optional<std::string>;

void Require(bool holds, const char* complaint) {
  if (!holds) throw std::runtime_error(complaint);
}

template <class T>
Json Write(T& value) {
  if constexpr (Record<T>) {
    // Braces evaluate from left to right, which keeps the fields in order. A braced Json instead
    // of array_t could turn pairs that begin with text into an object.
    return std::apply([](auto&... field) { return Json::array_t{Write(field)...}; }, Fields(value));
  } else if constexpr (List<T>) {
    // Starting from an array keeps an empty list from being packed as null, which Read would
    // reject.
    Json list = Json::array();
    for (auto& item : value) list.push_back(Write(item));
    return list;
  } else if constexpr (std::same_as<T, OptionalText>) {
    return value ? Json(*value) : Json();
  } else {
    return value;
  }
}

template <class T>
void Read(const Json& json, T& value) {
  if constexpr (Record<T>) {
    size_t index = 0;
    // The comma fold also runs from left to right, so the index keeps step with the fields. A
    // record that is too short makes at() throw.
    std::apply([&](auto&... field) { (Read(json.at(index++), field), ...); }, Fields(value));
  } else if constexpr (List<T>) {
    for (const Json& item : json.get_ref<const Json::array_t&>()) Read(item, value.emplace_back());
  } else if constexpr (std::same_as<T, OptionalText>) {
    if (!json.is_null()) value = json.get<std::string>();
  } else {
    // A fraction is accepted only for a float field, so 1.5 cannot become the index 1. The
    // comparison also fails for NaN, which turns it down along with infinities and huge values.
    if (json.is_number_float()) {
      Require(std::same_as<T, float> && std::abs(json.get<double>()) < 1e9, "a number is out of range");
    }
    json.get_to(value);
  }
}

// The CBOR reader recurses, so damaged data must not be able to nest without end.
class ShallowParser : public nlohmann::detail::json_sax_dom_parser<Json> {
 public:
  using json_sax_dom_parser::json_sax_dom_parser;

  // The packed form has no maps, so one ends the parse. These functions hide the base's rather
  // than override them, which works because sax_parse is a template on the parser's own type.
  bool start_object(size_t) { return false; }
  bool start_array(size_t size) {
    return ++m_depth < kDeepestNesting && json_sax_dom_parser::start_array(size);
  }
  bool end_array() {
    --m_depth;
    return json_sax_dom_parser::end_array();
  }

 private:
  int m_depth = 0;
};

// Whether `index` can be used in `items`; -1 and an index equal to the size both fail.
template <class T>
bool Indexes(int index, const std::vector<T>& items) {
  return index >= 0 && index < std::ssize(items);
}

bool Exists(RigChannel channel, const SkeletonData& data) {
  if (channel.OfBone()) return Indexes(channel.target, data.bones);
  // The property was read as a bare number and may lie past the end of the enum, so it is checked
  // as well as the target.
  return channel.property <= RigProperty::Attachment && Indexes(channel.target, data.slots);
}

template <class T, class Member>
bool SortedBy(const std::vector<T>& items, Member T::* member) {
  return std::is_sorted(items.begin(), items.end(), [&](auto& a, auto& b) { return a.*member < b.*member; });
}

// Throws at the first broken rule. Code that uses a loaded rig can then follow its indexes and
// orders without checking again.
void CheckStructure(const SkeletonData& data) {
  Require(!data.skins.empty(), "it has no skin");
  for (int i = 0; i < std::ssize(data.bones); ++i) {
    // Bone 2 may have the parent -1, 0 or 1. Every step to a parent lowers the index, so no chain
    // of parents can form a loop.
    Require(data.bones[i].parent >= -1 && data.bones[i].parent < i, "a bone comes before its parent");
  }
  for (const SlotData& slot : data.slots) Require(Indexes(slot.bone, data.bones), "a slot has no bone");
  for (const Wave& wave : data.waves) {
    // Wave::Disturb divides by the period, so zero is refused.
    Require(wave.channel.OfBone() && Exists(wave.channel, data) && wave.period > 0, "a wave is unsound");
  }
  for (const RigAnimation& animation : data.animations) {
    Require(animation.duration >= 0, "an animation has a negative length");
    // Channels compare by property first and by target second. Equal neighbours pass.
    Require(SortedBy(animation.timelines, &Timeline::channel), "timelines are out of order");
    for (const Timeline& timeline : animation.timelines) {
      Require(Exists(timeline.channel, data), "a timeline has no target");
      // Timeline::ValueAt searches the keys by halves and needs this order.
      Require(SortedBy(timeline.keys, &TimelineKey::time), "keys are out of order");
    }
  }
}

void Link(Attachment& attachment, const SkeletonData& data, const Atlas& atlas) {
  Require(Indexes(attachment.slot, data.slots), "an attachment has no slot");
  Require(Indexes(attachment.bendBone, data.bones), "a mesh has no bone");
  Require(attachment.triangles.size() % 3 == 0, "a mesh has an unfinished triangle");
  // With four vertices the indexes 0 to 3 pass. An attachment without vertices cannot have any
  // triangles, and SlotMesh gives it a plain quad.
  for (const int index : attachment.triangles) Require(Indexes(index, attachment.vertices), "a mesh is torn");
  Require(attachment.pieces.empty() || attachment.vertices.empty(), "a mesh has pieces");
  const auto link = [&](AtlasRegion& named) {
    const AtlasRegion* region = atlas.FindRegion(named.name);
    if (!region) throw std::runtime_error("its atlas has no region " + named.name);
    // Replaces the whole region, which so far held nothing but its name from the packed data.
    named = *region;
  };
  link(attachment.region);
  for (AttachmentPiece& piece : attachment.pieces) link(piece.region);
}

}  // namespace

std::shared_ptr<SkeletonData> SkeletonData::Load(std::string_view name, std::string_view packed,
                                                 std::string_view atlasText) {
  const auto atlas = Atlas::Parse(atlasText, fmt::format("{}.atlas", name));
  if (!atlas) return nullptr;
  try {
    Json json;
    ShallowParser parser(json);
    // A false result, as from a map or too deep an array, becomes an exception here, so it ends in
    // the same log line as every other fault.
    Require(Json::sax_parse(packed, &parser, Json::input_format_t::cbor), "it is no packed rig");
    // Must come before Read, which would take another version's fields for its own.
    Require(json.at(0) == kVersion, "it is of another version");

    auto data = std::make_shared<SkeletonData>();
    data->name = name;
    data->pageCount = atlas->pageCount;
    Read(json.at(1), *data);
    CheckStructure(*data);
    for (Skin& skin : data->skins) {
      // Linking needs all slots and bones in place, since each attachment refers to them by index.
      for (Attachment& attachment : skin.attachments) Link(attachment, *data, *atlas);
    }
    return data;
  } catch (const std::exception& error) {
    LogError("The rig {} is damaged: {}", name, error.what());
    return nullptr;
  }
}

std::string SkeletonData::Pack() const {
  // Fields hands out mutable references because Read shares it, so a const rig has to be copied
  // before it is written.
  SkeletonData copy = *this;
  std::string packed;
  Json::to_cbor(Json::array_t{kVersion, Write(copy)}, packed);
  return packed;
}

}  // namespace hm
