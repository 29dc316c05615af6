/*
 * Replaces each <figure> with a group built from the <puppet> template. AddPerson first puts a
 * person's drawing into the document, its ids and styles renamed so that several people can stand
 * side by side. PoseFigures then has a Poser gather each figure's settings, from the puppet's
 * defaults to the figure's own attributes, and copy the template with them filled in. The people
 * must be there before posing starts, since the Poser lists the document's ids once.
 */
#include "pack/figures.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <set>

#include <fmt/core.h>

#include "engine/core/strings.h"
#include "pack/rig/clause.h"

namespace hm::pack {
namespace {

using Settings = std::map<std::string, std::string, std::less<>>;

// Attributes that go on a figure's group as they stand.
constexpr const char* kPlainAttributes[] = {"id", "display", "opacity", "clip-path", "mask"};

// Copies the matches out, so callers may add and remove nodes while they go through them.
std::vector<pugi::xml_node> Select(pugi::xml_node from, const char* path) {
  std::vector<pugi::xml_node> nodes;
  for (const pugi::xpath_node& found : from.select_nodes(path)) nodes.push_back(found.node());
  return nodes;
}

std::string Replaced(std::string text, std::string_view from, std::string_view to) {
  // The search goes on behind the inserted text, or replacing "#" with "#ann-" would never end.
  for (size_t at = text.find(from); at != text.npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

std::string ScopedStyles(std::string_view styles, std::string_view who) {
  std::string scoped;
  for (const std::string& rule : Split(styles, '}')) {
    const size_t brace = rule.find('{');
    // This passes over what follows the last closing brace.
    if (brace == rule.npos) continue;
    const std::string selectors = Replaced(rule.substr(0, brace), "#", fmt::format("#{}-", who));
    scoped += fmt::format(".{} {}{}}}", who, Replaced(selectors, ",", fmt::format(",.{} ", who)),
                          Replaced(rule.substr(brace), "url(#", fmt::format("url(#{}-", who)));
  }
  return scoped;
}

void Scope(pugi::xml_node element, std::string_view who) {
  if (element.name() == std::string_view("style"))
    element.text() = ScopedStyles(element.text().get(), who).c_str();
  // A part that is hidden in the person's own drawing has to show when a figure uses it.
  element.remove_attribute("display");
  for (pugi::xml_attribute attribute : element.attributes()) {
    const std::string_view name = attribute.name(), value = attribute.value();
    if (name == "id") {
      attribute = fmt::format("{}-{}", who, value).c_str();
    } else if (name == "href" || value.starts_with("url(#")) {
      attribute = Replaced(std::string(value), "#", fmt::format("#{}-", who)).c_str();
    }
  }
}

std::vector<float> Numbers(const std::string& text, size_t count) {
  std::vector<float> numbers;
  const std::string spaced = Replaced(text, ",", " ");
  for (const std::string_view word : Words(spaced)) numbers.push_back(ParseNumber(word));
  if (numbers.size() != count) throw std::runtime_error(fmt::format("\"{}\" is not {} numbers", text, count));
  return numbers;
}

// Lays a limb that is drawn hanging from 0,0 along a line of joints: from joint `segment` to the next,
// stretched from its own `length`, or at the last joint, pointing onwards.
std::string LimbTransform(const std::string& line, size_t segment, float length) {
  const std::vector<float> numbers = Numbers(line, 6);
  // Segment 0 starts at the first joint and segment 1 at the second. From 2 on, the limb sits at
  // the third joint but keeps the direction from the second to the third.
  const size_t from = 2 * std::min<size_t>(segment, 1), at = 2 * std::min<size_t>(segment, 2);
  const float dx = numbers[from + 2] - numbers[from], dy = numbers[from + 3] - numbers[from + 1];
  // A limb hangs along +y, so straight down is an angle of 0, and pointing to +x is -90. With
  // joints "0 0 0 50 30 90", segment 1 and length 25, the step is 30,40: the limb goes to 0,50,
  // turns by about -37 degrees and is stretched by 50 / 25 = 2.
  return fmt::format("translate({} {}) rotate({}) scale(1 {})", numbers[at], numbers[at + 1],
                     std::atan2(-dx, dy) * 180 / std::numbers::pi,
                     length > 0 ? std::hypot(dx, dy) / length : 1);
}

class Poser {
 public:
  explicit Poser(pugi::xml_node document)
      : m_document(document), m_puppet(document.select_node("//puppet").node()) {
    if (!m_puppet) throw std::runtime_error("a figure needs cast/puppet.svg to be included");
    for (const pugi::xml_node node : Select(document, "//*[@id]")) m_ids.insert(node.attribute("id").value());
  }

  // Puts the figure's drawing before it.
  void Pose(pugi::xml_node figure) {
    // Later sources overwrite earlier ones: the puppet's defaults, the person, the furthest model,
    // nearer models, then the figure itself. Clearing first keeps out what the previous figure
    // set.
    m_settings.clear();
    Take(m_puppet);
    const std::vector<pugi::xml_node> lineage = Lineage(figure);
    const std::string who = lineage.front().attribute("who").value();
    Take(Find("svg", "person", who));
    for (const pugi::xml_node model : lineage) TakeWithPresets(model);
    // Set after the lineage, whose ids were taken along with the other attributes. The count rises
    // for named figures too, so an unnamed one that comes second is "figure2".
    m_settings["id"] = figure.attribute("id").as_string(fmt::format("figure{}", ++m_count).c_str());

    pugi::xml_node group = figure.parent().insert_child_before("g", figure);
    // These come from the figure alone, not from its models.
    for (const char* name : kPlainAttributes) group.append_copy(figure.attribute(name));
    for (const pugi::xml_node piece : m_puppet.children()) Build(group, piece, figure);
  }

 private:
  pugi::xml_node Find(std::string_view element, const char* key, std::string_view name) const {
    const pugi::xml_node found = m_document.find_node(
        [&](pugi::xml_node node) { return node.name() == element && node.attribute(key).value() == name; });
    // An empty name is refused because a missing attribute also reads as empty, and would match an
    // element that lacks the key.
    if (!found || name.empty()) throw std::runtime_error(fmt::format("there is no {} \"{}\"", key, name));
    return found;
  }

  // The figures that it is `like`, the furthest first, and itself.
  std::vector<pugi::xml_node> Lineage(pugi::xml_node figure) const {
    std::vector<pugi::xml_node> lineage{figure};
    while (const pugi::xml_attribute like = lineage.front().attribute("like")) {
      const pugi::xml_node model = Find("figure", "id", like.value());
      // Without this, two figures that are like each other would make the list grow for ever.
      if (std::ranges::count(lineage, model) > 0) throw std::runtime_error("it is like itself");
      lineage.insert(lineage.begin(), model);
    }
    return lineage;
  }

  void Take(pugi::xml_node source) {
    for (const pugi::xml_attribute attribute : source.attributes())
      m_settings[attribute.name()] = attribute.value();
  }

  // The figure's own attributes are taken after its presets and so win over them. Among the
  // presets, light overrides face, and face overrides pose.
  void TakeWithPresets(pugi::xml_node figure) {
    for (const char* kind : {"pose", "face", "light"}) {
      for (const std::string_view name : Words(figure.attribute(kind).value()))
        Take(Find("preset", kind, name));
    }
    for (const pugi::xml_attribute attribute : figure.attributes()) {
      const std::string_view name = attribute.name();
      // The puppet's attributes serve as the list of known settings, so a new one needs a default
      // there before a figure can use it.
      if (!m_puppet.attribute(attribute.name()) && std::ranges::count(kPlainAttributes, name) == 0) {
        throw std::runtime_error(fmt::format("a figure has no attribute \"{}\"", name));
      }
    }
    Take(figure);
  }

  std::string Filled(std::string text) const {
    // Goes through the settings in order of name, so a placeholder inside a value is filled just
    // when its name sorts later. An unknown placeholder stays in the text.
    for (const auto& [name, value] : m_settings)
      text = Replaced(std::move(text), fmt::format("${{{}}}", name), value);
    return text;
  }

  // Every term, "name=value" or "name=one|other", holds.
  bool Holds(std::string_view condition) const {
    // "side=left|both" holds when `side` is either of the two. An empty condition has no terms and
    // holds.
    return std::ranges::all_of(Words(condition), [&](std::string_view term) {
      const size_t equals = term.find('=');
      const std::string& value = m_settings.at(std::string(term.substr(0, equals)));
      return std::ranges::count(Split(term.substr(equals + 1), '|'), value) > 0;
    });
  }

  // Copies a piece of the template and then its children, leaving out a piece, with all below it,
  // whose condition fails. A <held> piece is replaced by the figure's own children.
  void Build(pugi::xml_node parent, pugi::xml_node piece, pugi::xml_node figure) const {
    if (piece.type() != pugi::node_element || !Holds(piece.attribute("when").value())) return;
    if (piece.name() == std::string_view("held")) {
      for (const pugi::xml_node prop : figure.children()) parent.append_copy(prop);
      return;
    }
    pugi::xml_node node = parent.append_child(piece.name());
    for (const pugi::xml_attribute attribute : piece.attributes()) {
      node.append_attribute(attribute.name()) = Filled(attribute.value()).c_str();
    }
    // Part "arm" of "ann" refers to "#ann-arm", the name that Scope gave it. A missing part is an
    // error unless the piece is marked optional or the name ends in "-none".
    if (const pugi::xml_attribute part = node.attribute("part")) {
      const std::string id = fmt::format("{}-{}", m_settings.at("who"), part.value());
      if (m_ids.contains(id)) {
        node.append_attribute("href") = ("#" + id).c_str();
      } else if (!piece.attribute("optional") && !id.ends_with("-none")) {
        throw std::runtime_error(fmt::format("there is no part \"{}\"", part.value()));
      }
    }
    // Read from the new node, where the placeholders are already filled in.
    if (const pugi::xml_attribute joints = node.attribute("joints")) {
      node.append_attribute("transform") = LimbTransform(joints.value(), node.attribute("segment").as_uint(),
                                                         node.attribute("length").as_float())
                                               .c_str();
    }
    if (const pugi::xml_attribute away = node.attribute("away")) {
      // "3 4 2 0.5" gives a dx of -3 and a dy of -4.
      const std::vector<float> way = Numbers(away.value(), 4);  // x, y and two factors
      node.append_attribute("dx") = -way[0] * way[2] * way[3];
      node.append_attribute("dy") = -way[1] * way[2] * way[3];
    }
    for (const pugi::xml_node child : piece.children()) Build(node, child, figure);
  }

  pugi::xml_node m_document, m_puppet;
  std::set<std::string> m_ids;
  Settings m_settings;
  int m_count = 0;
};

}  // namespace

// The group's class is what the scoped styles hang on, and the `person` attribute is how the Poser
// finds the drawing's settings. In <defs> the drawing does not show until a figure refers to its
// parts.
void AddPerson(pugi::xml_node document, std::string_view who, pugi::xml_node drawing) {
  pugi::xml_node scope = document.append_child("defs").append_child("g");
  scope.append_attribute("class") = std::string(who).c_str();
  scope.append_copy(drawing).append_attribute("person") = std::string(who).c_str();
  for (const pugi::xml_node element : Select(scope, ".//*")) Scope(element, who);
}

void PoseFigures(pugi::xml_node document, const Path& file) {
  const std::vector<pugi::xml_node> figures = Select(document, "//figure");
  std::optional<Poser> poser;
  for (const pugi::xml_node figure : figures) {
    try {
      // Made at the first figure, so a drawing without figures needs no puppet, and inside the try
      // so that a missing puppet is reported with the figure's name.
      if (!poser) poser.emplace(document);
      poser->Pose(figure);
    } catch (const std::runtime_error& error) {
      const char* const name = figure.attribute("id").as_string(figure.attribute("who").value());
      throw SourceError(file, 0, fmt::format("the figure \"{}\": {}", name, error.what()));
    }
  }
  // Removed after the last one is posed, because a figure may be like another and each is built
  // from the puppet.
  for (const pugi::xml_node used : Select(document, "//figure | //puppet")) used.parent().remove_child(used);
}

}  // namespace hm::pack
