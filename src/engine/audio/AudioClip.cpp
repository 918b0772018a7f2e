/*
 * Works out how long a sound lasts from its bytes alone, without decoding a sample. The first four
 * bytes choose the WAV or the Ogg reader, and both take their numbers through one bounds-checked
 * helper, so truncated headers give 0.
 */
#include "engine/audio/AudioClip.h"

namespace velmora {
namespace {

/// Four bytes, the lowest first; 0 beyond the end.
std::uint32_t NumberAt(std::string_view bytes, std::size_t offset) {
  if (offset + 4 > bytes.size()) return 0;
  std::uint32_t number = 0;
  // Starts from the highest byte: 44 AC 00 00 gives 0xAC44, which is 44100.
  for (int i = 3; i >= 0; --i) number = number << 8 | static_cast<unsigned char>(bytes[offset + i]);
  return number;
}

float WavLength(std::string_view bytes) {
  constexpr std::size_t FILE_HEADER = 12;
  constexpr std::size_t CHUNK_HEADER = 8;
  constexpr std::size_t BYTE_RATE_IN_FORMAT = 8;
  std::uint32_t bytesPerSecond = 0;
  for (std::size_t chunk = FILE_HEADER; chunk + CHUNK_HEADER <= bytes.size();) {
    const std::string_view kind = bytes.substr(chunk, 4);
    // `substr` cuts a declared size down to the bytes that are there, so a truncated clip counts
    // only what it has.
    const std::string_view content = bytes.substr(chunk + CHUNK_HEADER, NumberAt(bytes, chunk + 4));
    if (kind == "fmt ") bytesPerSecond = NumberAt(content, BYTE_RATE_IN_FORMAT);
    if (kind == "data" && bytesPerSecond > 0) return static_cast<float>(content.size()) / bytesPerSecond;
    // Chunks are padded to an even size: one of 5 bytes takes up 6.
    chunk += CHUNK_HEADER + content.size() + content.size() % 2;
  }
  return 0;
}

float OggLength(std::string_view bytes) {
  constexpr std::size_t RATE_IN_HEADER = 12;
  constexpr std::size_t SAMPLES_SO_FAR_IN_PAGE = 6;
  const std::size_t header = bytes.find("\1vorbis");
  if (header == std::string_view::npos) return 0;
  const std::uint32_t rate = NumberAt(bytes, header + RATE_IN_HEADER);
  // The last page holds the running total for the whole stream; its low 32 bits are read.
  const std::uint32_t samples = NumberAt(bytes, bytes.rfind("OggS") + SAMPLES_SO_FAR_IN_PAGE);
  return rate > 0 ? static_cast<float>(samples) / rate : 0;
}

}  // namespace

float AudioClip::Length() const {
  if (bytes.starts_with("RIFF")) return WavLength(bytes);
  return bytes.starts_with("OggS") ? OggLength(bytes) : 0;
}

}  // namespace velmora
