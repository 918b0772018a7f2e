#pragma once

#include <map>

#include "engine/templates/Template.h"
#include "engine/templates/TemplateElement.h"

namespace velmora {

/// The templates that have been read, and the theme: `Service<TemplateLibrary>()`. Each file is parsed once.
/// Mistakes are thrown as `TemplateError`.
class TemplateLibrary {
 public:
  /// Adds a file that is not among the resources, or takes the place of one. Templates that
  /// have already reused the old one keep it.
  void Define(const std::string& path, std::string_view xml);

  /// A file as it is written; null when there is none.
  const TemplateElement* FindFile(std::string_view pathOrId);
  const TemplateElement& Read(const TemplateAsset& file);
  TemplatePtr Compile(const TemplateElement& file);

  /// An entry of the theme, a "color" or a "style"; null when there is none.
  const TemplateElement* FindInTheme(std::string_view tag, std::string_view name);
  /// "#RRGGBB", "#RRGGBBAA", "white", "black" or a name of the theme, perhaps followed by an opacity.
  std::optional<Color> ParseColor(std::string_view text);

 private:
  std::map<std::string, TemplateElement, std::less<>> files;
  /// What a path or id found among the resources, while the bundles stay as they were, so that asking for a
  /// file that has been read does not read it from its package again.
  std::map<std::string, const TemplateElement*, std::less<>> found;
  unsigned foundIn = 0;
  std::map<const TemplateElement*, TemplatePtr> templates;
};

}  // namespace velmora
