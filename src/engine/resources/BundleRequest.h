#pragma once

#include "engine/platform/Http.h"
#include "engine/resources/BundleManifest.h"
#include "engine/resources/Package.h"

namespace velmora {

/// Gets one version of a bundle: from the cache if a sound copy lies there, else from the URL. A download is
/// checked against the name and the hash before it is cached. With a zero hash, any whole bundle of that name
/// will do, a cached one too.
class BundleRequest {
 public:
  BundleRequest(std::string url, std::string bundleName, const Hash128& hash);

  /// Takes the download in once it has arrived. Never true in the frame of the request.
  bool IsDone();
  /// From 0 to 1.
  float Progress() const;

  /// When it is done there is either a bundle or an error.
  const std::shared_ptr<Package>& Bundle() const { return bundle; }
  const std::string& Error() const { return error; }

 private:
  void TakeFromCache();
  void TakeDownload(const HttpRequest& reply);
  /// Throws unless the bytes are the bundle that was asked for.
  std::shared_ptr<Package> Checked(const std::string& bytes) const;

  std::string bundleName;
  Hash128 hash;
  std::filesystem::path cachedFile;
  long firstFrame;
  std::optional<HttpRequest> download;
  std::shared_ptr<Package> bundle;
  std::string error;
};

}  // namespace velmora
