// velmora-check-content: fails when the content, a template or the code names something that the game does
// not ship.
#include <iostream>

#include "contentcheck/CodeReferences.h"
#include "contentcheck/Review.h"
#include "engine/base/EnumName.h"
#include "localserver/GameService.h"

namespace velmora::contentcheck {
namespace {

namespace fs = std::filesystem;

// Lists the wrong ids first, then the missing resources. Content, sample saves and sources are all
// read before the result is returned, and an exception from one of them ends the whole check.
std::vector<std::string> FindProblems(const fs::path& dataFolder, const fs::path& sourceFolder) {
  const fs::path folder = dataFolder / "content";
  const localserver::Content content = localserver::LoadContent(folder);
  Review review(content);
  for (const fs::directory_entry& save : fs::directory_iterator(folder / "saves")) {
    const std::string name = save.path().stem();
    review.CheckSave(name, localserver::LoadSampleSave(folder, name).progress);
  }

  const Inventory inventory(dataFolder);
  std::vector<std::string> problems = review.Problems;
  // Keyed by the problem without its origin, so a sprite missing in five places is reported once,
  // under the first place that names it. The order of the three lists below therefore decides
  // which origin is shown.
  std::set<std::string> reported;
  for (const std::vector<Reference>& references :
       {review.References, inventory.TemplateReferences, ReferencesInSources(sourceFolder)}) {
    for (const auto& [kind, name, from] : references) {
      const std::string problem = "missing " + EnumName(kind) + " \"" + name + "\"";
      // The set is touched only when the resource is missing.
      if (!inventory.Has(kind, name) && reported.insert(problem).second)
        problems.push_back(from + ": " + problem);
    }
  }
  return problems;
}

}  // namespace
}  // namespace velmora::contentcheck

int main(int argc, char** argv) {
  // An option such as --help also ends here instead of being taken for a folder.
  if (argc != 3 || argv[1][0] == '-') {
    std::cerr << "Usage: velmora-check-content DATA_FOLDER SOURCE_FOLDER\nThe data folder is the one that "
                 "the asset build has "
                 "written.\n";
    return EXIT_FAILURE;
  }
  // Content that cannot be loaded fails the run with the same exit code as a problem found in it.
  try {
    const std::vector<std::string> problems = velmora::contentcheck::FindProblems(argv[1], argv[2]);
    for (const std::string& problem : problems) std::cerr << problem << "\n";
    return problems.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
  } catch (const std::exception& error) {
    std::cerr << error.what() << "\n";
    return EXIT_FAILURE;
  }
}
