#pragma once

#include <future>

#include "engine/platform/Http.h"
#include "engine/resources/BundleManifest.h"
#include "engine/resources/Package.h"

namespace velmora {

/// Gets one version of a bundle: from the cache if a sound copy lies there, else from the URL. A download is
/// checked against the name and the hash before it is cached. With a zero hash, any whole bundle of that name
/// will do, a cached one too. A download longer than `ceilingBytes` (when it is not 0) fails as soon as it
/// is.
class BundleRequest {
 public:
  BundleRequest(std::string url, std::string bundleName, const Hash128& hash, std::size_t ceilingBytes = 0);

  /// Moves the work on. Never true in the frame of the request.
  bool IsDone();
  /// From 0 to 1.
  float Progress() const;

  /// When it is done there is either a bundle or an error.
  const std::shared_ptr<Package>& Bundle() const { return bundle; }
  const std::string& Error() const { return error; }

 private:
  bool IsCheckOver() const;
  void TakeCheck();
  void TakeDownload();
  HttpRequest Download() const;

  std::string url;
  std::string bundleName;
  Hash128 hash;
  std::size_t ceilingBytes;
  std::filesystem::path cachedFile;
  long firstFrame;
  std::optional<HttpRequest> download;
  /// Hashing and opening, on a thread of their own. It gives the bundle or throws. A download is written to
  /// the cache after that, by a writer of its own that nobody waits for.
  std::future<std::shared_ptr<Package>> check;
  bool isFromCache = false;
  std::shared_ptr<Package> bundle;
  std::string error;
};

}  // namespace velmora
