#include "contentcheck/CodeReferences.h"

#include <fstream>

namespace velmora::contentcheck {
namespace {

namespace fs = std::filesystem;

/// What stands before an expression that names a resource.
constexpr std::pair<std::string_view, Kind> LEADS[] = {
    {"Locale::Get(", Kind::Text},  {"SetLocalizationKey(", Kind::Text}, {"titleKey =", Kind::Text},
    {"TitleKey =", Kind::Text},    {"descriptionKey =", Kind::Text},    {"DescriptionKey =", Kind::Text},
    {"SpriteById(", Kind::Sprite}, {"Find<Sprite>(", Kind::Sprite},     {"iconId =", Kind::Sprite},
    {"PlaySound(", Kind::Sound},   {"PlayMusic(", Kind::Sound}};
constexpr std::string_view TEMPLATE_LITERAL = "\"Prefabs/";

/// The literals of the expression that the code begins with, but for those in its inner calls. None when the
/// expression joins texts.
std::vector<std::string> WholeNames(std::string_view code) {
  std::vector<std::string> names;
  int depth = 0;
  for (size_t at = 0; at < code.size(); ++at) {
    const char letter = code[at];
    if (depth == 0 && letter == '+') return {};
    if (depth == 0 && std::string_view(",;)}").find(letter) != code.npos) break;
    if (letter == '(' || letter == '{') ++depth;
    if (letter == ')' || letter == '}') --depth;
    if (letter != '"') continue;
    const size_t end = std::min(code.find('"', at + 1), code.size());
    if (depth == 0 && end > at + 1) names.emplace_back(code.substr(at + 1, end - at - 1));
    at = end;
  }
  return names;
}

/// Without the lines that are comments.
std::string CodeOf(const fs::path& file) {
  std::string code;
  std::ifstream in(file);
  for (std::string line; std::getline(in >> std::ws, line);) {
    if (!line.starts_with("//")) code += line + '\n';
  }
  return code;
}

}  // namespace

std::vector<Reference> ReferencesInCode(std::string_view code, const std::string& fileName) {
  std::vector<Reference> references;
  const auto collect = [&](std::string_view mark, size_t skipped, Kind kind) {
    for (size_t at = code.find(mark); at != code.npos; at = code.find(mark, at + 1)) {
      for (const std::string& name : WholeNames(code.substr(at + skipped))) {
        // A format text is a name only once it has been filled in.
        if (name.find('{') == name.npos) references.push_back({kind, name, fileName});
      }
    }
  };
  for (const auto& [lead, kind] : LEADS) collect(lead, lead.size(), kind);
  collect(TEMPLATE_LITERAL, 0, Kind::Template);
  return references;
}

std::vector<Reference> ReferencesInSources(const fs::path& folder) {
  std::vector<Reference> references;
  for (const fs::path& file : fs::recursive_directory_iterator(folder)) {
    if (file.extension() != ".cpp" && file.extension() != ".h") continue;
    std::ranges::move(ReferencesInCode(CodeOf(file), file.lexically_relative(folder)),
                      std::back_inserter(references));
  }
  return references;
}

}  // namespace velmora::contentcheck
