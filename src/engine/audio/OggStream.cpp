/*
 * Decodes a clip from memory as `Read` asks for samples. A null `file` means that decoding stands
 * at the beginning: `Read` then opens the decoder, which draws its bytes through `Feed`, and drops
 * it at the end so that a loop opens it afresh.
 */
#include "engine/audio/OggStream.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <utility>

namespace velmora {
namespace {

constexpr int LOW_BYTE_FIRST = 0;
constexpr int BYTES_PER_SAMPLE = 2;
constexpr int SIGNED = 1;

void Close(OggVorbis_File* file) {
  ov_clear(file);
  delete file;
}

}  // namespace

bool OggStream::CanPlay(const AudioClip& clip) {
  using namespace std::string_view_literals;
  /// The start of the first header: version 0, two channels, 44,100 samples a second.
  constexpr std::string_view FORMAT = "\1vorbis\0\0\0\0\2\x44\xAC\0\0"sv;
  // An Ogg page header of 27 bytes and a segment table of one entry come before the first packet.
  constexpr std::size_t FIRST_PACKET = 28;
  const std::string_view bytes = clip.bytes;
  return bytes.starts_with("OggS") && bytes.size() > FIRST_PACKET &&
         bytes.substr(FIRST_PACKET).starts_with(FORMAT);
}

OggStream::OggStream(AudioClipPtr clip, bool loops)
    : clip(std::move(clip)), loops(loops), file(nullptr, Close) {}
OggStream::~OggStream() = default;

std::size_t OggStream::Read(std::span<char> samples) {
  std::size_t filled = 0;
  while (!isOver && filled < samples.size()) {
    const bool isAtStart = !file;
    if (isAtStart && !Open()) {
      isOver = true;
      break;
    }
    // One call may give less than was asked for, hence the loop around it.
    const long count = ov_read(file.get(), &samples[filled], static_cast<int>(samples.size() - filled),
                               LOW_BYTE_FIRST, BYTES_PER_SAMPLE, SIGNED, nullptr);
    if (count > 0) {
      filled += count;
    } else {
      // A clip without a single sample would go round for ever.
      isOver = !loops || isAtStart;
      file.reset();
    }
  }
  return filled;
}

bool OggStream::Open() {
  position = 0;
  file.reset(new OggVorbis_File{});
  // With only a read callback the decoder cannot seek, so a restart means opening again.
  return ov_open_callbacks(this, file.get(), nullptr, 0, {.read_func = Feed}) == 0;
}

std::size_t OggStream::Feed(void* target, std::size_t size, std::size_t count, void* stream) {
  OggStream& self = *static_cast<OggStream*>(stream);
  // `copy` stops at the end of the bytes, so `position` never passes it, and 0 tells the decoder
  // that the file is over.
  const std::size_t copied = self.clip->bytes.copy(static_cast<char*>(target), size * count, self.position);
  self.position += copied;
  return copied / size;
}

}  // namespace velmora
