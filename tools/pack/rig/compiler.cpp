/*
 * Builds a skeleton from a drawing and its JSON: bones with pivots, slots, skins of attachments,
 * and animations. Adding a part's slot pulls in the bones and cutouts it needs on first request,
 * and both are then reused. Pivots and areas stay in the drawing's coordinates, y down, until they
 * are stored in the rig, where they become offsets with y up. The finished rig and its atlas pages
 * are read back through the game's own loader, so a rig it refuses fails here.
 */
#include "pack/rig/compiler.h"

#include <fmt/core.h>
#include <glm/geometric.hpp>

#include "pack/rig/animations.h"
#include "pack/rig/clause.h"
#include "pack/rig/parts.h"

namespace hm::pack {
namespace {

constexpr int kMeshCells = 8;  // each way

Vec2 Upright(Vec2 drawn) { return {drawn.x, -drawn.y}; }

// The cutter gets these ids so that cutting one picture leaves out other parts' pictures nested in
// it.
std::set<std::string> PictureIds(const std::vector<RigPart>& parts) {
  std::set<std::string> ids;
  for (const RigPart& part : parts) {
    ids.insert(part.pictures.begin(), part.pictures.end());
    for (const auto& [skin, id] : part.skins) {
      if (!id.empty()) ids.insert(id);
    }
  }
  return ids;
}

class RigCompiler {
 public:
  // Keeps a reference to the source's JSON, so the source must outlive the compiler. The parts are
  // declared before the cutter because its set of ids is made from them.
  explicit RigCompiler(const RigSource& source)
      : m_json(source.json),
        m_parts(ReadParts(m_json.at("parts"), m_json.value("res", 1.0f))),
        m_cutter(*source.drawing, PictureIds(m_parts)) {
    const Vec2 centre = m_cutter.Page().Center();
    const auto origin = m_json.value("origin", std::array{centre.x, centre.y});
    m_origin = {origin[0], origin[1]};
    m_rig.skins.push_back({"default"});
  }

  CompiledRig Compile() {
    for (const RigPart& part : m_parts) {
      Within(fmt::format("part {}", part.name), [&] { AddSlot(part); });
    }
    // Comes after the slots, because animations look up bones and slots by name and throw when one
    // is missing.
    CompileAnimations(m_json.at("animations"), m_json.value("chain", false), m_rig);

    const int longestSide = m_json.value("page", kLongestPageSide);
    if (longestSide < 512 || longestSide > kLongestPageSide) {
      throw std::runtime_error(
          fmt::format("\"page\" is the longest side of a page, from 512 to {}", kLongestPageSide));
    }
    // A rig whose pages are sized for memory keeps each resolution apart, which adds pages.
    const bool apart = m_json.contains("page");
    CompiledRig compiled{m_rig.Pack(), PackPages(m_cutouts, longestSide, apart), nullptr, m_cutter.Page(),
                         m_origin};
    compiled.data = SkeletonData::Load("", compiled.skeleton, compiled.atlas.text);
    if (!compiled.data) throw std::runtime_error("the game could not read it: a number is out of range");
    return compiled;
  }

 private:
  // Cut when it is first asked for, at the resolution of the part that asks.
  Rect AreaOf(const std::string& id, const RigPart& part) {
    // The first part to ask settles the resolution and bleed; later parts share that cutout.
    for (const Cutout& cutout : m_cutouts) {
      if (cutout.name == id) return cutout.area;
    }
    const size_t first = m_cutouts.size();
    Within(fmt::format("#{}", id), [&] {
      Cutout cutout = m_cutter.Cut(id, part.resolution, part.bleed);
      if (!part.pieces) return m_cutouts.push_back(std::move(cutout));
      for (Cutout& piece : m_cutter.Pieces(cutout)) m_cutouts.push_back(std::move(piece));
    });
    // The first piece carries the plain id and is the one on the page, so this is right with or
    // without pieces. The index stays good while the list grows, which a reference would not.
    return m_cutouts[first].area;
  }

  // The areas of the pieces of `id` beyond the page, by name.
  std::vector<std::pair<std::string, Rect>> PiecesOf(const std::string& id) const {
    std::vector<std::pair<std::string, Rect>> pieces;
    // Further pieces are named like "arm:1", so the colon keeps out "arm" itself and ids such as
    // "arm2".
    const std::string prefix = id + ':';
    for (const Cutout& cutout : m_cutouts) {
      if (cutout.name.starts_with(prefix)) pieces.emplace_back(cutout.name, cutout.area);
    }
    return pieces;
  }

  // Added when it is first asked for, which puts parents before their children.
  int BoneOf(const std::string& name, size_t depth = 0) {
    if (const int known = m_rig.FindBone(name); known >= 0) return known;
    const auto part =
        std::find_if(m_parts.begin(), m_parts.end(), [&](auto& each) { return each.name == name; });
    if (part == m_parts.end()) throw std::runtime_error(fmt::format("there is no part \"{}\"", name));
    // A chain of parents without a loop is at most as long as the list of parts, so going deeper
    // means a loop. The lookup above cannot stop it, as a bone is added after its parent.
    if (depth > m_parts.size()) throw std::runtime_error("it hangs on itself");

    const int parent = part->parent.empty() ? -1 : BoneOf(part->parent, depth + 1);
    const Vec2 parentPivot = parent < 0 ? m_origin : m_pivots[parent];
    // Without a pivot of its own, a part turns about the centre of its first picture, or about its
    // parent's pivot when it has no pictures.
    const Vec2 pivot = part->pivot.value_or(
        part->pictures.empty() ? parentPivot : AreaOf(part->pictures[0], *part).Center());
    const int bone = static_cast<int>(m_rig.bones.size());
    // Pushed together with the bone, so that one index serves both lists. A pivot at (120, 80)
    // under a parent at (100, 100) is stored in the bone as (20, 20).
    m_pivots.push_back(pivot);
    m_rig.bones.push_back({name, parent, Upright(pivot - parentPivot), part->setup, part->lag});
    for (Wave wave : part->waves) {
      wave.channel.target = bone;
      m_rig.waves.push_back(wave);
    }
    return bone;
  }

  void AddSlot(const RigPart& part) {
    const int bone = BoneOf(part.name);
    if (part.pictures.empty()) return;
    const std::string& first = part.pictures[0];
    // The slot must exist before Attach, which finds it by the part's name.
    m_rig.slots.push_back({part.name, bone, part.additive, part.pictures,
                           AttachmentIndex(part.pictures, part.shown.value_or(first))});
    if (part.inDefaultSkin) {
      for (const std::string& id : part.pictures) Attach("default", part, id, id);
    }
    // A skin's picture goes under the name of the part's first picture, so changing skins swaps
    // the art without touching the slot. An empty id reuses that first picture.
    for (const auto& [skin, id] : part.skins) Attach(skin, part, first, id.empty() ? first : id);
  }

  void Attach(const std::string& skin, const RigPart& part, const std::string& name, const std::string& id) {
    const Rect area = AreaOf(id, part);
    const Vec2 pivot = m_pivots[BoneOf(part.name)];
    // Turning y over swaps top and bottom, so the lower corner takes the drawn maximum of y. With
    // the pivot at (20, 50), an area from (10, 20) to (30, 50) becomes (-10, 0) to (10, 30).
    const auto bounds = [&](const Rect& drawn) -> Rect {
      return {Upright(Vec2(drawn.min.x, drawn.max.y) - pivot),
              Upright(Vec2(drawn.max.x, drawn.min.y) - pivot)};
    };
    Attachment attachment{
        .name = name, .slot = m_rig.FindSlot(part.name), .region = {id}, .bounds = bounds(area)};
    for (const auto& [piece, drawn] : PiecesOf(id)) attachment.pieces.push_back({{piece}, bounds(drawn)});
    if (part.bend && !attachment.pieces.empty()) throw std::runtime_error("a part that bends has no pieces");
    if (part.bend) MakeMesh(attachment, *part.bend, area, pivot);

    if (!m_rig.FindSkin(skin)) m_rig.skins.push_back({skin});
    // Looked up again because adding a skin may have moved the list.
    m_rig.skins[m_rig.FindSkin(skin) - m_rig.skins.data()].attachments.push_back(std::move(attachment));
  }

  // Lays a grid of 9 by 9 vertices over the picture and gives each a weight from 0 to 1 for how
  // far it lies along the bend. BoneOf may add the bend's bone here, ahead of that part's own
  // turn.
  void MakeMesh(Attachment& attachment, const Bend& bend, const Rect& area, Vec2 pivot) {
    attachment.bendBone = BoneOf(bend.bone);
    attachment.bendOffset = Upright(pivot - m_pivots[attachment.bendBone]);
    const Vec2 start = bend.start.value_or(pivot), way = bend.end - start;
    if (way == Vec2(0)) throw std::runtime_error("a bend must end away from where it starts");

    constexpr int kRow = kMeshCells + 1;
    for (int index = 0; index < kRow * kRow; ++index) {
      const int column = index % kRow, row = index / kRow;
      const Vec2 place = Vec2(column, row) / float{kMeshCells};
      // Projects the point on the line from start to end: from (0, 0) to (0, 100), a point at (30,
      // 25) gives 0.25, which ownTip squares to 0.0625. Points beyond either end are clamped. The
      // check above keeps the divisor from being 0.
      const float along = Clamp01(glm::dot(area.min + place * area.Size() - start, way) / glm::dot(way, way));
      attachment.vertices.push_back(
          {place, bend.ownTip ? along * along : AlongCurve(KeyCurve::Smooth, along)});
      // Vertices of the last column and row begin no cell.
      if (column == kMeshCells || row == kMeshCells) continue;
      // Two triangles fill the cell: for index 0 they are 0, 1, 10 and 10, 9, 0.
      for (const int corner : {0, 1, kRow + 1, kRow + 1, kRow, 0})
        attachment.triangles.push_back(index + corner);
    }
  }

  const Json& m_json;
  std::vector<RigPart> m_parts;
  Cutter m_cutter;
  Vec2 m_origin{0};
  std::vector<Cutout> m_cutouts;
  std::vector<Vec2> m_pivots;  // by bone, in the drawing
  SkeletonData m_rig;
};

}  // namespace

CompiledRig CompileRig(const RigSource& source) { return RigCompiler(source).Compile(); }

}  // namespace hm::pack
