// The blocks of the credits that hold more than a line. Each fills itself from its part of the credits data.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace hm {

class LayoutGroup;
class Template;
class Text;
struct VNCreditsRole;
struct VNCreditsRow;
struct VNCreditsText;

// Makes `line` under `parent`, and writes `text` into its first text field.
void AddCreditsLine(const Template& line, Object& parent, std::string_view text);

// A heading or a sentence in the current language. The English is its key; names are never looked up.
std::string CreditsWording(const std::string& english);

// A role above the names of those who had it.
class CreditsRoleContent : public Component {
 public:
  void Describe(Fields& fields) override;
  void Fill(const VNCreditsRole& role);

 private:
  Ref<Text> RoleText;
  Ref<LayoutGroup> NameParent;
  std::shared_ptr<Template> NameText;
};

// Names dealt out to three columns.
class CreditsBackersContents : public Component {
 public:
  void Describe(Fields& fields) override;
  void Fill(const std::vector<VNCreditsText>& names);

 private:
  Ref<Object> Column1, Column2, Column3;
  std::shared_ptr<Template> TextObject;
};

// Rows of shared pictures.
class CreditsImages : public Component {
 public:
  void Describe(Fields& fields) override;
  void Fill(const std::vector<VNCreditsRow>& rows);

 private:
  std::shared_ptr<Template> Row, Logo;
};

}  // namespace hm
