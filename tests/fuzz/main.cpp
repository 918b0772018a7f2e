// velmora-fuzz --target=NAME [--repeatable] [libFuzzer's options] [a corpus folder, or inputs to run again]

#include <cstring>
#include <fstream>
#include <iostream>

#include "engine/Engine.h"
#include "engine/base/Format.h"
#include "fuzz/Target.h"
#include "support/TempFolder.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace velmora::fuzz {
namespace {

const std::map<std::string, std::unique_ptr<Target> (*)()> TARGETS = {
    {"--target=replies", MakeReplies}, {"--target=requests", MakeRequests},
    {"--target=bundles", MakeBundles}, {"--target=templates", MakeTemplates},
    {"--target=rigs", MakeRigs},       {"--target=texts", MakeTexts}};

constexpr unsigned BYTEWISE_ONE_IN = 5;
/// Above every level, since nearly every input is complained of.
constexpr auto SILENT = static_cast<Console::Level>(static_cast<int>(Console::Level::Error) + 1);

/// All that lasts from one input to the next.
struct Campaign {
  explicit Campaign(std::unique_ptr<Target> (*make)()) : target(make()) {
    engine.console.printedFrom = SILENT;
    Time().utcNow = [] { return 1748779200.0; };
    seeds = target->Seeds();
  }

  /// Writes them to files, and gives the option that names those in their order.
  std::string SeedOption() const {
    std::string files;
    int number = 0;
    for (const std::string& seed : seeds) {
      const std::filesystem::path file = folder.path / ToText(++number);
      std::ofstream(file, std::ios::binary) << seed;
      files += (files.empty() ? "" : ",") + file.string();
    }
    return "-seed_inputs=" + files;
  }

  /// Coverage depends a little on addresses, so a guided run strays even with a fixed seed. These inputs do
  /// not.
  std::string NextRepeatableInput() {
    std::string text = seeds[random() % seeds.size()];
    for (int changes = 1 + random() % 3; changes > 0; --changes) MutateStructure(text, random());
    if (!text.empty() && random() % BYTEWISE_ONE_IN == 0)
      text[random() % text.size()] = static_cast<char>(random());
    return text;
  }

  TempFolder folder;
  Engine engine;
  std::unique_ptr<Target> target;
  std::vector<std::string> seeds;
  bool isRepeatable = false;
  std::mt19937 random;
};

Campaign* campaign = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* count, char*** values) {
  static std::vector<char*> arguments(*values, *values + *count);
  const auto chosen = TARGETS.find(*count > 1 ? arguments[1] : "");
  if (chosen == TARGETS.end()) {
    std::cerr << "The first option has to be one of these:\n";
    for (const auto& [option, make] : TARGETS) std::cerr << "  " << option << "\n";
    std::exit(EXIT_FAILURE);
  }
  campaign = new Campaign(chosen->second);
  campaign->isRepeatable = *count > 2 && arguments[2] == std::string_view("--repeatable");
  static std::string seeds = campaign->SeedOption();
  std::atexit([] { std::filesystem::remove_all(campaign->folder.path); });
  arguments[1] = seeds.data();
  *values = arguments.data();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  campaign->target->Run({reinterpret_cast<const char*>(data), size});
  return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
  if (campaign->isRepeatable) {
    const std::string text = campaign->NextRepeatableInput() + "\n";
    return text.copy(reinterpret_cast<char*>(data), maxSize);
  }
  if (size == 0 || seed % BYTEWISE_ONE_IN == 0) return LLVMFuzzerMutate(data, size, maxSize);
  std::string text(reinterpret_cast<const char*>(data), size);
  MutateStructure(text, seed);
  if (text.empty() || text.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
  std::memcpy(data, text.data(), text.size());
  return text.size();
}

}  // namespace velmora::fuzz
