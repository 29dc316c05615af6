/*
 * Loads SVG files with what they include, merges them into one document and has librsvg draw it
 * through Cairo. Drawings reads the files and keeps them; a Drawing holds one file with its links
 * to others and builds the merged document anew on each call of Expanded; ReadSvg renders such a
 * document. Drawings changes its maps without a lock, so loading belongs to one thread at a time,
 * while finished drawings may be shared.
 */
#include "pack/drawing.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include <fmt/core.h>
#include <librsvg/rsvg.h>

#include "engine/core/c_handle.h"
#include "pack/digest.h"
#include "pack/figures.h"

namespace hm::pack {
namespace {

// Visits a parent before its children, in document order.
template <class Visit>
void ForEachElement(pugi::xml_node element, const Visit& visit) {
  visit(element);
  for (const pugi::xml_node child : element.children()) {
    if (child.type() == pugi::node_element) ForEachElement(child, visit);
  }
}

// The id in href="#id" or fill="url(#id)"; empty for any other attribute.
std::string_view ReferencedId(pugi::xml_attribute attribute) {
  const std::string_view name = attribute.name(), value = attribute.value();
  if (name.ends_with("href") && value.starts_with('#')) return value.substr(1);
  // For "url(#sky)" the bracket is at 8, so 3 characters from 5 on give "sky".
  if (value.starts_with("url(#")) return value.substr(5, value.find(')') - 5);
  return {};
}

// The renderer would silently leave out whatever has a misspelt reference.
void CheckReferences(const XmlFile& source, pugi::xml_node expanded) {
  // The ids come from the merged document, so a reference may point into an include. The
  // references come from the source, as its elements still have line numbers to report.
  std::set<std::string_view> ids;
  ForEachElement(expanded, [&](pugi::xml_node element) { ids.insert(element.attribute("id").value()); });
  ForEachElement(source.Root(), [&](pugi::xml_node element) {
    for (const pugi::xml_attribute attribute : element.attributes()) {
      if (const auto id = ReferencedId(attribute); !id.empty() && !ids.contains(id)) {
        throw SourceError(source.File(), source.LineOf(element),
                          fmt::format("nothing has the id \"{}\"", id));
      }
    }
  });
}

bool IsFigure(pugi::xml_node node) { return node.name() == std::string_view("figure"); }

// Takes over the error and frees it once its message is copied into the exception.
[[noreturn]] void Throw(GError* error) {
  const CHandle<GError, g_error_free> owned(error);
  throw std::runtime_error(owned ? owned->message : "cannot be drawn");
}

}  // namespace

Drawing::Drawing(std::unique_ptr<const XmlFile> source, Includes includes)
    : m_source(std::move(source)), m_includes(std::move(includes)), m_fingerprint(Sha1(m_source->Text())) {
  // An include's fingerprint already covers its own includes, so folding in the direct ones
  // reaches the whole tree.
  ForEachElement(m_source->Root(), [&](pugi::xml_node element) {
    if (const auto found = m_includes.find(element); found != m_includes.end()) {
      m_fingerprint = Digest({m_fingerprint, found->second->Fingerprint()});
    }
  });
}

IVec2 Drawing::Size() const {
  const pugi::xml_node root = m_source->Root();
  // Rounded up so that a fraction of a pixel at the edge is kept: 100.2 gives 101.
  const IVec2 size(std::ceil(root.attribute("width").as_float()),
                   std::ceil(root.attribute("height").as_float()));
  if (size.x <= 0 || size.y <= 0) {
    throw SourceError(m_source->File(), m_source->LineOf(root), "<svg> needs a width and a height in pixels");
  }
  return size;
}

// Copies `node` below `parent` and resolves includes on the way. `seen` is shared by the whole
// recursion, so a file included twice, even through different files, is copied once and its ids
// stay unique. An include element gives way to the root of its file, while a figure is copied
// itself, for PoseFigures to replace later.
void Drawing::CopyInto(pugi::xml_node parent, pugi::xml_node node, std::vector<const Drawing*>& seen) const {
  if (const auto found = m_includes.find(node); found != m_includes.end()) {
    const Drawing* included = found->second.get();
    const bool isNew = std::find(seen.begin(), seen.end(), included) == seen.end();
    if (isNew) seen.push_back(included);
    if (!IsFigure(node)) {
      if (isNew) included->CopyInto(parent, included->m_source->Root(), seen);
      return;
    }
    if (isNew) {
      // The person goes under the document's root, which has been copied by now as the figure lies
      // inside it. The drawing is expanded by itself, with a `seen` of its own, because its ids
      // are about to be renamed for this person.
      AddPerson(parent.root().first_child(), node.attribute("who").value(),
                included->Expanded().first_child());
    }
  }
  if (node.type() == pugi::node_element) {
    pugi::xml_node copy = parent.append_child(node.name());
    for (const pugi::xml_attribute attribute : node.attributes()) copy.append_copy(attribute);
    for (const pugi::xml_node child : node.children()) CopyInto(copy, child, seen);
  } else {
    parent.append_copy(node);
  }
}

pugi::xml_document Drawing::Expanded() const {
  pugi::xml_document document;
  std::vector<const Drawing*> seen;
  CopyInto(document, m_source->Root(), seen);
  // Posing needs the puppet and the people that CopyInto brought in, and the check comes last so
  // that it also knows the ids that posing adds.
  PoseFigures(document.document_element(), m_source->File());
  CheckReferences(*m_source, document.document_element());
  return document;
}

pugi::xml_document Drawing::Part(std::string_view id, const Rect& area) const {
  const pugi::xml_document whole = Expanded();
  if (!whole.find_node([&](pugi::xml_node node) { return node.attribute("id").value() == id; })) {
    throw SourceError(m_source->File(), 0, fmt::format("nothing has the id \"{}\"", id));
  }
  pugi::xml_document document;
  pugi::xml_node root = document.append_child("svg");
  // The root's other attributes, such as namespaces and inherited styles, still apply to the
  // element. The three removed ones described the old page.
  for (const pugi::xml_attribute attribute : whole.document_element().attributes())
    root.append_copy(attribute);
  for (const char* name : {"width", "height", "viewBox"}) root.remove_attribute(name);
  root.append_attribute("width") = area.Size().x;
  root.append_attribute("height") = area.Size().y;
  // One unit stays one pixel: an area from 10,20 of size 30 by 40 gives "10 20 30 40" on a page of
  // 30 by 40.
  root.append_attribute("viewBox") =
      fmt::format("{} {} {} {}", area.min.x, area.min.y, area.Size().x, area.Size().y).c_str();
  // Inside <defs> the drawing itself does not show, yet the gradients and styles that the element
  // needs can still be found.
  root.append_child("defs").append_copy(whole.document_element());
  root.append_child("use").append_attribute("href") = fmt::format("#{}", id).c_str();
  return document;
}

Image Drawing::Draw() const {
  const IVec2 size = Size();
  Image image(size.x, size.y);
  DrawSvg(Expanded(), {{0, 0}, size}, image);
  return image;
}

void ReadSvg::Release::operator()(RsvgHandle* handle) const { g_object_unref(handle); }

ReadSvg::ReadSvg(const pugi::xml_document& document)
    : m_width(document.document_element().attribute("width").as_double()),
      m_height(document.document_element().attribute("height").as_double()) {
  std::ostringstream stream;
  document.save(stream, "", pugi::format_raw);
  const std::string markup = std::move(stream).str();

  GError* error = nullptr;
  m_handle.reset(
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(markup.data()), markup.size(), &error));
  if (!m_handle) Throw(error);
}

void ReadSvg::Draw(const Rect& area, Image& image) const {
  // The surface writes straight into the image's pixels, in rows of four bytes a pixel without
  // padding. What the image already holds stays underneath, which lets a cut stack its layers.
  const CHandle<cairo_surface_t, cairo_surface_destroy> surface(
      cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(image.pixels.data()),
                                          CAIRO_FORMAT_ARGB32, image.width, image.height, image.width * 4));
  const CHandle<cairo_t, cairo_destroy> cairo(cairo_create(surface.get()));
  // Cairo applies the later call to a point first: it is moved, then scaled. For an area 50 wide
  // from x 10 on an image 100 wide, x 10 lands on 0 and x 60 on 100.
  cairo_scale(cairo.get(), image.width / area.Size().x, image.height / area.Size().y);
  cairo_translate(cairo.get(), -area.min.x, -area.min.y);

  // The viewport is the document's whole page, so its scale does not depend on the area.
  const RsvgRectangle page{0, 0, m_width, m_height};
  GError* error = nullptr;
  if (!rsvg_handle_render_document(m_handle.get(), cairo.get(), &page, &error)) Throw(error);
  cairo_surface_flush(surface.get());
}

std::shared_ptr<const Drawing> Drawings::Load(const Path& file) {
  const Path path = file.lexically_normal();
  if (const auto found = m_loaded.find(path); found != m_loaded.end()) return found->second;
  // `m_loading` is the chain of files now being read, from the outermost in. Meeting one of them
  // again would recurse without end.
  if (std::find(m_loading.begin(), m_loading.end(), path) != m_loading.end()) {
    throw SourceError(path, 0, "includes itself");
  }

  // The keys of `includes` point into this document, and they stay valid because moving the
  // unique_ptr leaves the document where it is.
  auto source = std::make_unique<const XmlFile>(path);
  Drawing::Includes includes;
  m_loading.push_back(path);
  try {
    ForEachElement(source->Root(), [&](pugi::xml_node element) {
      if (element.name() == std::string_view("xi:include")) {
        includes[element] = Find(element.attribute("href").value(), path, source->LineOf(element));
      } else if (const pugi::xml_attribute who = element.attribute("who"); who && IsFigure(element)) {
        includes[element] =
            Find(fmt::format("cast/people/{}.svg", who.value()), path, source->LineOf(element));
      }
    });
  } catch (...) {
    // Also on failure, or a later request for this file would be taken for a loop.
    m_loading.pop_back();
    throw;
  }
  m_loading.pop_back();
  return m_loaded[path] = std::make_shared<const Drawing>(std::move(source), std::move(includes));
}

std::shared_ptr<const Drawing> Drawings::Find(std::string_view name, const Path& from, int line) {
  for (const Path& folder : {from.parent_path(), m_content / "art", m_content}) {
    // A picture may have the name of the part in art/ that it shows.
    const Path file = (folder / name).lexically_normal();
    if (file != from && std::filesystem::is_regular_file(file)) return Load(file);
  }
  throw SourceError(from, line, fmt::format("\"{}\" is not beside this file, in art/ or in content/", name));
}

}  // namespace hm::pack
