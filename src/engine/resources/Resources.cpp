#include "engine/resources/Resources.h"

#include <atomic>

#include "engine/Engine.h"
#include "engine/resources/AssetKinds.h"

namespace velmora::Resources {
namespace {
/// For the whole process: what was found on the shelf of one engine is not the answer on the next.
std::atomic<unsigned> generation{0};

struct Shelf {
  Shelf() {
    ++generation;
    const std::filesystem::path file = Engine::Current().options.assetFolder / "builtin";
    try {
      builtIn = Package::FromFile(file);
    } catch (const std::exception& error) {
      problem = "Cannot load the game's assets from " + file.string() + ": " + error.what();
    }
  }

  /// Drops the bundles that have gone, and says whether there were any.
  bool Forget() {
    return std::erase_if(bundles, [](const auto& mounted) { return mounted.expired(); }) > 0;
  }

  std::shared_ptr<Package> builtIn;
  std::string problem;
  std::vector<std::weak_ptr<Package>> bundles;
};

}  // namespace

Package& BuiltIn() {
  const Shelf& shelf = Service<Shelf>();
  if (!shelf.builtIn) throw std::runtime_error(shelf.problem);
  return *shelf.builtIn;
}

void Mount(const std::shared_ptr<Package>& bundle) {
  Shelf& shelf = Service<Shelf>();
  shelf.Forget();
  shelf.bundles.push_back(bundle);
  ++generation;
}

unsigned Generation() {
  if (Service<Shelf>().Forget()) ++generation;
  return generation;
}

std::vector<std::shared_ptr<Package>> Packages() {
  const Shelf& shelf = Service<Shelf>();
  std::vector<std::shared_ptr<Package>> packages;
  if (shelf.builtIn) packages.push_back(shelf.builtIn);
  for (const auto& mounted : shelf.bundles) {
    if (auto bundle = mounted.lock()) packages.push_back(std::move(bundle));
  }
  return packages;
}

void ReleaseUnused() {
  for (const auto& package : Packages()) package->ReleaseUnused();
}

template <class T>
std::shared_ptr<const T> Load(std::string_view path) {
  const auto& builtIn = Service<Shelf>().builtIn;
  return builtIn ? builtIn->Load<T>(path) : nullptr;
}

template <class T>
std::shared_ptr<const T> Find(std::string_view pathOrId) {
  const std::string_view name = pathOrId.substr(0, pathOrId.find('.'));
  const bool isPath = name.find_first_of("/\\") != std::string_view::npos;
  const auto look = [&](Package& package) {
    return isPath ? package.Load<T>(name) : package.LoadByName<T>(name);
  };
  // Templates look up every picture that they name as they are built, so the shelf is walked in place
  // rather than copied.
  const Shelf& shelf = Service<Shelf>();
  if (shelf.builtIn) {
    if (auto asset = look(*shelf.builtIn)) return asset;
  }
  for (const auto& mounted : shelf.bundles) {
    if (const auto bundle = mounted.lock()) {
      if (auto asset = look(*bundle)) return asset;
    }
  }
  return nullptr;
}

#define INSTANTIATE(T, name)                                   \
  template std::shared_ptr<const T> Load<T>(std::string_view); \
  template std::shared_ptr<const T> Find<T>(std::string_view);
VELMORA_ASSET_KINDS(INSTANTIATE)

}  // namespace velmora::Resources
