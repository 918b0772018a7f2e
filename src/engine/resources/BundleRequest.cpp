#include "engine/resources/BundleRequest.h"

#include "engine/Engine.h"
#include "engine/platform/Files.h"
#include "engine/resources/BundleCache.h"

namespace velmora {

BundleRequest::BundleRequest(std::string url, std::string bundleName, const Hash128& hash)
    : bundleName(std::move(bundleName)),
      hash(hash),
      cachedFile(BundleCache::FileOf(this->bundleName, hash)),
      firstFrame(Time().frame) {
  TakeFromCache();
  if (!bundle) download = Service<Http>().Get(std::move(url));
}

bool BundleRequest::IsDone() {
  if (download && download->IsDone()) TakeDownload(*std::exchange(download, std::nullopt));
  return !download && Time().frame != firstFrame;
}

float BundleRequest::Progress() const { return download ? download->Progress() : bundle ? 1 : 0; }

void BundleRequest::TakeFromCache() {
  const std::optional<std::string> bytes = ReadFile(cachedFile);
  if (!bytes) return;
  try {
    Checked(*bytes);
    bundle = Package::FromFile(cachedFile);
  } catch (const std::exception& damage) {
    Console::Warning("The cached bundle " + bundleName + " is fetched again: " + damage.what());
  }
}

void BundleRequest::TakeDownload(const HttpRequest& reply) {
  if (reply.HasFailed()) {
    error = reply.Error();
    return;
  }
  try {
    const std::shared_ptr<Package> inMemory = Checked(reply.Body());
    const bool isCached = !cachedFile.empty() && WriteFileAtomically(cachedFile, reply.Body());
    bundle = isCached ? Package::FromFile(cachedFile) : inMemory;
  } catch (const std::exception& damage) {
    error = damage.what();
  }
}

std::shared_ptr<Package> BundleRequest::Checked(const std::string& bytes) const {
  if (!hash.IsZero() && Hash128::Of(bytes) != hash)
    throw std::runtime_error("The bundle does not match its hash");
  std::shared_ptr<Package> package = Package::FromBytes(bytes);
  if (package->Name() != bundleName) throw std::runtime_error("The bundle has another name");
  if (hash.IsZero()) package->Verify();
  return package;
}

}  // namespace velmora
