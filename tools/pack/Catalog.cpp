/*
 * Keeps ids unique and computes keys that change when a file, or a file that it includes, changes.
 * Scan digests a file, searches its text for names and remembers the result; DeepKey follows those
 * results from file to file. A file edited after its first scan keeps its old digest for the life
 * of the catalog. The maps are changed without a lock, so calls must not overlap.
 */
#include "pack/Catalog.h"

#include <algorithm>
#include <pugixml.hpp>
#include <set>

namespace velmora::pack {
namespace {

std::string WithoutComments(std::string text) {
  for (size_t start = 0; (start = text.find("<!--", start)) != std::string::npos;) {
    // The closing mark stays: "a<!--b-->c" becomes "a-->c". For an unclosed comment the count is
    // huge, and the rest of the text goes.
    text.erase(start, text.find("-->", start) - start);
  }
  return text;
}

/// The files that an SVG or a style sheet names.
std::set<std::string> NamedFiles(const std::string& text) {
  std::set<std::string> names;
  for (std::string_view lead : {"href=", "url(", "@import "}) {
    for (size_t at = 0; (at = text.find(lead, at)) != std::string::npos;) {
      at = text.find_first_not_of(" \"'", at + lead.size());
      if (at == std::string::npos) break;
      // Stops before a fragment, so url("ui/a.svg#eye") gives ui/a.svg and href="#eye" gives an
      // empty name.
      const std::string name = text.substr(at, text.find_first_of("\"'#);", at) - at);
      // The colon rules out web addresses and data URIs. The bracket rules out the "url(" that
      // follows an @import, whose file the "url(" lead finds by itself.
      const bool isFile =
          name.find('.') != std::string::npos && name.find_first_of(":(") == std::string::npos;
      if (isFile) names.insert(name);
    }
  }
  return names;
}

}  // namespace

bool Catalog::Claim(const std::string& id, const std::string& source) {
  // An id that is taken keeps its first owner.
  const auto [owner, isNew] = owners.emplace(id, source);
  if (!isNew) workshop.Error(source, "the id \"" + id + "\" is already taken by " + owner->second);
  return isNew;
}

const Catalog::Scanned& Catalog::Scan(const fs::path& file) {
  if (const auto known = scanned.find(file); known != scanned.end()) return known->second;
  const std::string text = ReadFile(file);
  Scanned result{.digest = Digest(text)};
  // Pictures are digested, but their bytes are not searched for names.
  if (file.extension() != ".png" && file.extension() != ".jpg") {
    for (const std::string& name : NamedFiles(WithoutComments(text))) {
      // One style sheet imports another from its own folder; everything else starts at the root.
      const fs::path beside = file.parent_path() / name;
      const bool isBeside = name.ends_with(".css") && !fs::exists(root / name);
      const fs::path include = (isBeside ? beside : root / name).lexically_normal();
      if (!fs::is_regular_file(include)) {
        throw std::runtime_error(file.filename().string() + " includes " + name +
                                 ", which is not in assets/");
      }
      result.includes.push_back(include);
    }
  }
  return scanned[file] = std::move(result);
}

std::string Catalog::DeepKey(const fs::path& file) {
  // The list grows while it is walked. Looking a file up before adding it makes files that import
  // each other end the walk, each digested once.
  std::vector<fs::path> reached{file};
  std::string digests;
  for (size_t i = 0; i < reached.size(); ++i) {
    const Scanned& next = Scan(reached[i]);
    digests += next.digest;
    for (const fs::path& include : next.includes) {
      if (std::ranges::find(reached, include) == reached.end()) reached.push_back(include);
    }
  }
  return Digest(digests);
}

Asset ReadyAsset(std::string kind, std::string path, std::string bytes) {
  // The digest has to be taken before the bytes move into the closure.
  std::string key = Digest(bytes);
  return {std::move(kind), path, path, std::move(key), [bytes = std::move(bytes)] { return bytes; }};
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  return folder.empty() ? name : folder + "/" + name;
}

void ParseXml(pugi::xml_document& document, const std::string& text) {
  const auto result = document.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_pi);
  if (result) return;
  const auto end = text.begin() + std::min<ptrdiff_t>(result.offset, std::ssize(text));
  const auto line = 1 + std::count(text.begin(), end, '\n');
  throw std::runtime_error("line " + std::to_string(line) + ": " + result.description());
}

}  // namespace velmora::pack
