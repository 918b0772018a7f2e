/*
 * Builds package archives in memory. The adding calls extend an XML index and a map of file bytes
 * and return the package itself, so they chain. `Bytes` wraps the index in its root element and
 * hands everything to `ZipOf`, which writes the archive through libzip into a memory source and
 * reads it back.
 */
#include "packages/TestPackage.h"

#include <zip.h>

#include "engine/base/Format.h"

namespace velmora {
namespace {

// Low byte first, as RIFF wants it: 8000 (0x1F40) in four bytes gives 40 1F 00 00.
std::string LittleEndian(int value, int size) {
  std::string bytes;
  for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> 8 * i);
  return bytes;
}

}  // namespace

TestPackage& TestPackage::Add(const std::string& kind, const std::string& path, std::string bytes) {
  index += Format("<{0} path='{1}'/>", kind, path);
  files[kind + "/" + path] = std::move(bytes);
  return *this;
}

TestPackage& TestPackage::Sound(const std::string& path, float seconds) {
  constexpr int RATE = 8000;
  // At one byte a sample this is also the length of the data: half a second gives 4000.
  const int samples = static_cast<int>(seconds * RATE);
  // Plain samples, one channel, one byte each.
  const std::string format = LittleEndian(1, 2) + LittleEndian(1, 2) + LittleEndian(RATE, 4) +
                             LittleEndian(RATE, 4) + LittleEndian(1, 2) + LittleEndian(8, 2);
  // Eight-bit samples are unsigned, so silence is the midpoint 0x80, not zero.
  const std::string wave = "WAVEfmt " + LittleEndian(format.size(), 4) + format + "data" +
                           LittleEndian(samples, 4) + std::string(samples, '\x80');
  return Add("sound", path, "RIFF" + LittleEndian(wave.size(), 4) + wave);
}

TestPackage& TestPackage::Atlas(const std::string& path, const std::vector<std::string>& spriteNames) {
  // An atlas lives in the index alone and adds no file.
  index += Format("<atlas path='{0}'>", path);
  for (const std::string& sprite : spriteNames)
    index += Format("<sprite name='{0}' fullWidth='1' fullHeight='1'/>", sprite);
  index += "</atlas>";
  return *this;
}

std::string TestPackage::Bytes() const {
  std::map<std::string, std::string> all = files;
  // The index goes into a copy of the map, so more can be added after a call and `Bytes` called
  // again.
  all["index.xml"] = Format("<package name='{0}'>{1}</package>", name, index);
  return ZipOf(all);
}

std::string ZipOf(const std::map<std::string, std::string>& files) {
  zip_source_t* memory = zip_source_buffer_create(nullptr, 0, 0, nullptr);
  // `zip_close` gives up the archive's hold on the source; this second hold keeps the written
  // bytes readable until the free below.
  zip_source_keep(memory);
  zip_t* zip = zip_open_from_source(memory, ZIP_TRUNCATE, nullptr);
  for (const auto& [path, bytes] : files) {
    // libzip does not copy the buffer and reads it at `zip_close`, so the map must stay unchanged
    // until then.
    zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
    const auto file = zip_file_add(zip, path.c_str(), source, 0);
    // A failed add leaves the source with the caller, who must free it; the entry is then left out
    // without a word.
    if (file < 0) {
      zip_source_free(source);
      continue;
    }
    zip_set_file_compression(zip, file, ZIP_CM_STORE, 0);
    // A fixed time makes equal files give equal bytes, and so a stable hash, whenever the archive
    // is built.
    zip_file_set_dostime(zip, file, 0, 0, 0);
  }
  // The archive is written only here, so its size can't be asked for earlier.
  zip_close(zip);

  zip_stat_t stat{};
  zip_source_stat(memory, &stat);
  std::string bytes(stat.size, '\0');
  zip_source_open(memory);
  zip_source_read(memory, bytes.data(), bytes.size());
  zip_source_close(memory);
  zip_source_free(memory);
  return bytes;
}

}  // namespace velmora
