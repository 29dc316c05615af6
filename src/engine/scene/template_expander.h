// Works out a template's <Include>, <Modify>, <Repeat> and <Param> elements, leaving only objects and
// components.
#pragma once

#include <stdexcept>

#include "engine/scene/template.h"

namespace hm {

class TemplateError : public std::runtime_error {
 public:
  TemplateError(const SourcePlace& place, const std::string& problem)
      : runtime_error(place.Text() + ": " + problem) {}
};

// Throws TemplateError.
TemplateNode ExpandTemplate(const TemplateNode& root, Assets& assets);

}  // namespace hm
