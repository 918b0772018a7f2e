#pragma once

#include <memory>
#include <string>

#include "engine/resources/Asset.h"

namespace velmora {

/// A sound, kept as the bytes of its WAV or Ogg Vorbis file until it is first heard.
struct AudioClip : Asset {
  /// In seconds, from the file's headers; 0 for a damaged file.
  float Length() const;

  std::string bytes;
  /// The samples, once the speakers have needed them.
  mutable std::shared_ptr<void> decoded;
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace velmora
