// SVG sources: finding what they include, and drawing them.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "pack/files.h"
#include "pack/image.h"

struct _RsvgHandle;  // NOLINT(bugprone-reserved-identifier): librsvg's own name for its handle

namespace hm::pack {

// An SVG file and all that it includes. It never changes, so any thread may draw it.
class Drawing {
 public:
  using Includes = std::map<pugi::xml_node, std::shared_ptr<const Drawing>>;

  Drawing(std::unique_ptr<const XmlFile> source, Includes includes);

  // Changes whenever the file or one that it includes does.
  const std::string& Fingerprint() const { return m_fingerprint; }

  // The root's width and height.
  IVec2 Size() const;

  // One document, in which each included file stands once, in place of its first include, and
  // each <figure> is posed.
  // A reference in this file to an id that none of them has is an error.
  pugi::xml_document Expanded() const;

  // The same with only the element `id` showing, as a <use> would show it, and `area` as its page.
  pugi::xml_document Part(std::string_view id, const Rect& area) const;

  Image Draw() const;

 private:
  void CopyInto(pugi::xml_node parent, pugi::xml_node node, std::vector<const Drawing*>& seen) const;

  std::unique_ptr<const XmlFile> m_source;
  Includes m_includes;
  std::string m_fingerprint;
};

// A document read by the renderer once, so that several areas of it are drawn for the price of one reading.
// Reading is most of the cost of a drawing. One thread at a time may use it.
class ReadSvg {
 public:
  explicit ReadSvg(const pugi::xml_document& document);

  // Draws the `area` of the document's page, in pixels from its top left, over the whole of `image`.
  void Draw(const Rect& area, Image& image) const;

 private:
  struct Release {
    void operator()(_RsvgHandle* handle) const;
  };
  std::unique_ptr<_RsvgHandle, Release> m_handle;
  double m_width, m_height;  // Of the page.
};

inline void DrawSvg(const pugi::xml_document& document, const Rect& area, Image& image) {
  ReadSvg(document).Draw(area, image);
}

// Reads each SVG once. An include is looked for beside the file that names it, in art/, then in content/.
class Drawings {
 public:
  explicit Drawings(Path content) : m_content(std::move(content)) {}

  std::shared_ptr<const Drawing> Load(const Path& file);

  // The drawing that line `line` of the source `from` calls `name`.
  std::shared_ptr<const Drawing> Find(std::string_view name, const Path& from, int line = 0);

 private:
  Path m_content;
  std::map<Path, std::shared_ptr<const Drawing>> m_loaded;
  std::vector<Path> m_loading;
};

}  // namespace hm::pack
