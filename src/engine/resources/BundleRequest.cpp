#include "engine/resources/BundleRequest.h"

#include "engine/Engine.h"
#include "engine/platform/Files.h"
#include "engine/resources/BundleCache.h"

namespace velmora {
namespace {

constexpr const char* WRONG_HASH = "The bundle does not match its hash";

std::shared_ptr<Package> Checked(std::shared_ptr<Package> package, const std::string& name,
                                 const Hash128& hash) {
  if (package->Name() != name) throw std::runtime_error("The bundle has another name");
  if (hash.IsZero()) package->Verify();
  return package;
}

std::shared_ptr<Package> OpenCached(const std::filesystem::path& file, const std::string& name,
                                    const Hash128& hash) {
  if (!hash.IsZero() && Hash128::OfFile(file) != hash) throw std::runtime_error(WRONG_HASH);
  return Checked(Package::FromFile(file), name, hash);
}

/// The bundle is used from memory at once, and kept in the cache meanwhile by `writer`, when there is one.
std::shared_ptr<Package> Store(const std::string& bytes, const std::shared_ptr<FileWriter>& writer,
                               const std::string& name, const Hash128& hash) {
  if (!hash.IsZero() && Hash128::Of(bytes) != hash) throw std::runtime_error(WRONG_HASH);
  std::shared_ptr<Package> package = Checked(Package::FromBytes(bytes), name, hash);
  if (writer) writer->Write(bytes);
  return package;
}

}  // namespace

BundleRequest::BundleRequest(std::string url, std::string name, const Hash128& hash, std::size_t ceilingBytes)
    : url(std::move(url)),
      bundleName(std::move(name)),
      hash(hash),
      ceilingBytes(ceilingBytes),
      cachedFile(BundleCache::FileOf(bundleName, hash)),
      firstFrame(Time().frame) {
  std::error_code unreadable;
  // A version that is being cleared is gone.
  isFromCache = !BundleCache::IsClearing(bundleName) && std::filesystem::exists(cachedFile, unreadable);
  if (isFromCache) {
    check = std::async(std::launch::async, OpenCached, cachedFile, bundleName, hash);
  } else {
    download = Download();
  }
}

HttpRequest BundleRequest::Download() const {
  return Service<Http>().Get(url, ReplySize::Large, {.ceilingBytes = ceilingBytes});
}

bool BundleRequest::IsDone() {
  if (Time().frame == firstFrame) return false;
  if (download && download->IsDone() && !check.valid()) TakeDownload();
  if (check.valid() && IsCheckOver()) TakeCheck();
  return !download && !check.valid();
}

float BundleRequest::Progress() const { return download ? download->Progress() : bundle ? 1 : 0; }

// A run on a stepped clock waits, so that it repeats exactly.
bool BundleRequest::IsCheckOver() const {
  return Service<Http>().waitsForReplies ||
         check.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void BundleRequest::TakeDownload() {
  if (download->HasFailed()) {
    error = std::exchange(download, std::nullopt)->Error();
    return;
  }
  // The body stays where it is until the check is over: `download` holds it, and is destroyed after `check`.
  std::shared_ptr<FileWriter> writer = cachedFile.empty() ? nullptr : BundleCache::WriterOf(cachedFile);
  check =
      std::async(std::launch::async, Store, std::cref(download->Body()), std::move(writer), bundleName, hash);
}

void BundleRequest::TakeCheck() {
  std::string problem;
  try {
    bundle = check.get();
  } catch (const std::exception& damage) {
    problem = damage.what();
  }
  download.reset();
  if (!bundle && std::exchange(isFromCache, false)) {
    Console::Warning("The cached bundle " + bundleName + " is fetched again: " + problem);
    // Whatever lies there, a folder even, would keep the sound copy from taking its place.
    std::error_code ignored;
    std::filesystem::remove_all(cachedFile, ignored);
    download = Download();
  } else {
    error = problem;
  }
}

}  // namespace velmora
