// The <figure> element of drawings: one of the cast, posed. What a figure is made of is content
// (art/cast/puppet.svg); docs/scenes.md says how to use it.
#pragma once

#include <string_view>

#include "pack/files.h"

namespace hm::pack {

// Adds a person's drawing to the definitions of `document`. Its ids become "WHO-id" and its styles hold only
// within the class WHO, so that any number of people can share a picture.
void AddPerson(pugi::xml_node document, std::string_view who, pugi::xml_node drawing);

// Replaces each <figure> with the document's <puppet>, filled in from the figure's attributes, the presets
// that they name, and its person. `file` is for errors.
void PoseFigures(pugi::xml_node document, const Path& file);

}  // namespace hm::pack
