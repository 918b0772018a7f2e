/*
 * Turns a clip into the bytes of an Ogg Vorbis file, held in memory. Encode feeds the samples to
 * the writer in batches; analysis makes packets of them, which gather in the Ogg stream until they
 * are flushed as pages into one string. The headers go out on construction, the samples follow,
 * and the finishing call ends the stream and moves the string away, so it comes last and once.
 */
#include <vorbis/vorbisenc.h>

#include <algorithm>

#include "pack/sound/Synthesiser.h"

namespace velmora::pack {
namespace {

/// One Vorbis stream, written into a string.
class VorbisWriter {
 public:
  explicit VorbisWriter(int channels) {
    constexpr float QUALITY = 0.4f;
    constexpr int SERIAL_NUMBER = 1;  // Fixed, so that the same sound gives the same bytes.
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, SAMPLE_RATE, QUALITY) != 0) {
      // The destructor does not run when a constructor throws, so the info is cleared here.
      vorbis_info_clear(&info);
      throw std::runtime_error("the Vorbis encoder cannot start");
    }
    vorbis_analysis_init(&state, &info);
    vorbis_block_init(&state, &block);
    ogg_stream_init(&stream, SERIAL_NUMBER);

    vorbis_comment comment;
    vorbis_comment_init(&comment);
    ogg_packet headers[3];
    vorbis_analysis_headerout(&state, &comment, &headers[0], &headers[1], &headers[2]);
    for (ogg_packet& header : headers) ogg_stream_packetin(&stream, &header);
    vorbis_comment_clear(&comment);
    // The first audio packet has to begin on a new page, so the headers are flushed before any
    // sound.
    FlushPages();
  }

  // The library's structs hold pointers to one another, which a copy would leave pointing into the
  // old object.
  VorbisWriter(const VorbisWriter&) = delete;
  VorbisWriter& operator=(const VorbisWriter&) = delete;

  ~VorbisWriter() {
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&state);
    vorbis_info_clear(&info);
  }

  void Write(const Clip& clip, size_t first, int count) {
    float** buffers = vorbis_analysis_buffer(&state, count);
    for (size_t channel = 0; channel < clip.size(); ++channel)
      std::copy_n(clip[channel].begin() + first, count, buffers[channel]);
    Submit(count);
  }

  std::string Finish() {
    // A count of 0 tells the encoder that the input has ended, so that it gives out its last
    // blocks.
    Submit(0);
    FlushPages();
    return std::move(bytes);
  }

 private:
  void Submit(int count) {
    vorbis_analysis_wrote(&state, count);
    while (vorbis_analysis_blockout(&state, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      for (ogg_packet packet; vorbis_bitrate_flushpacket(&state, &packet) == 1;)
        ogg_stream_packetin(&stream, &packet);
    }
  }

  void FlushPages() {
    for (ogg_page page; ogg_stream_flush(&stream, &page) != 0;) {
      bytes.append(page.header, page.header + page.header_len);
      bytes.append(page.body, page.body + page.body_len);
    }
  }

  vorbis_info info;
  vorbis_dsp_state state;
  vorbis_block block;
  ogg_stream_state stream;
  std::string bytes;
};

}  // namespace

std::string Encode(const Clip& clip) {
  constexpr size_t BATCH = 4096;
  VorbisWriter writer(int(clip.size()));
  const size_t length = clip[0].size();
  // The count stays above 0, since 0 would end the stream; 10000 samples go in as 4096, 4096 and
  // 1808.
  for (size_t first = 0; first < length; first += BATCH)
    writer.Write(clip, first, int(std::min(BATCH, length - first)));
  return writer.Finish();
}

}  // namespace velmora::pack
