/*
 * Reads the command line, builds the catalog from the sources and writes either the packages or a
 * contact sheet. The whole run goes through one `Attempt`, so an exception that no inner step
 * catches is reported like other errors. Mistakes in single sources don't stop the run, which then
 * ends with 1, while a bad command line ends with 2.
 */
#include <cstdlib>
#include <iostream>

#include "pack/Output.h"
#include "pack/Steps.h"

using namespace velmora::pack;

namespace {

constexpr std::string_view USAGE = R"(Usage: velmora-pack [OPTIONS] --out DIR
       velmora-pack [OPTIONS] --sheet OUT.png PATTERN...

  --out DIR        pack the assets into DIR
  --sheet OUT.png  lay out the sprites whose id or path fits a pattern ('gem_*', 'main/Map/*')
  --assets DIR     the sources (default: assets)
  --content DIR    the sample content, copied beside the packages (default: content)
  --cache DIR      work kept between runs (default: build/pack-cache); VELMORA_PACK_CACHE overrides it
)";

struct Options {
  // The keys are also the list of known options. An empty path means that the option was not
  // given.
  std::map<std::string, fs::path> paths = {{"--assets", "assets"},
                                           {"--content", "content"},
                                           {"--cache", "build/pack-cache"},
                                           {"--out", ""},
                                           {"--sheet", ""}};
  std::vector<std::string> patterns;
};

bool Parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (!argument.starts_with('-')) {
      options.patterns.push_back(argument);
    } else if (options.paths.contains(argument) && i + 1 < argc) {
      options.paths[argument] = argv[++i];
    } else {
      return false;
    }
  }
  if (const char* cache = std::getenv("VELMORA_PACK_CACHE"); cache && *cache)
    options.paths["--cache"] = cache;
  const bool wantsSheet = !options.paths["--sheet"].empty();
  // Just one of `--out` and `--sheet` must be given, and patterns go with `--sheet` alone. `--out
  // d gem_1` fails, as `wantsSheet` and `patterns.empty()` are then both false.
  return wantsSheet == options.paths["--out"].empty() && wantsSheet != options.patterns.empty();
}

void Run(const Options& options, Workshop& workshop) {
  Catalog catalog(fs::canonical(options.paths.at("--assets")), workshop);
  AddTextTables(catalog);
  AddSources(catalog);
  // `Parse` lets patterns through only with `--sheet`, so they tell which output is wanted.
  if (!options.patterns.empty())
    return WriteContactSheet(catalog, options.patterns, options.paths.at("--sheet"));

  AddDatabases(catalog);
  WritePackages(catalog, options.paths.at("--out"));
  MirrorFolder(options.paths.at("--content"), options.paths.at("--out") / "content");
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) {
    std::cerr << USAGE;
    return 2;
  }
  Workshop workshop(options.paths["--cache"]);
  workshop.Attempt("velmora-pack", [&] { Run(options, workshop); });
  return workshop.HasErrors() ? 1 : 0;
}
