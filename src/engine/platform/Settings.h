#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace velmora {

class FileWriter;

/// The device's store of small values by key: `Service<Settings>()`. It lies in the engine's data folder, and
/// is written by `Save` and when the engine ends. A damaged file is set aside.
class Settings {
 public:
  Settings();
  ~Settings();

  /// The fallback also stands in for a value of the other type.
  int GetInt(const std::string& key, int fallback = 0) const { return Get(key, fallback); }
  std::string GetString(const std::string& key, std::string fallback = {}) const {
    return Get(key, fallback);
  }
  void SetInt(const std::string& key, int value) { Set(key, value); }
  void SetString(const std::string& key, std::string value) { Set(key, std::move(value)); }

  bool HasKey(const std::string& key) const { return values.contains(key); }
  void DeleteKey(const std::string& key) { hasChanged |= values.erase(key) > 0; }

  /// Hands the values to a thread that writes them, so that the frame goes on without waiting for the disk.
  /// What could not be written is handed over again at the next save.
  void Save();
  /// Waits until what has been saved is on the disk, or has failed to be.
  void Flush();

 private:
  using Value = std::variant<int, std::string>;

  template <class T>
  T Get(const std::string& key, const T& fallback) const {
    const auto found = values.find(key);
    const T* value = found == values.end() ? nullptr : std::get_if<T>(&found->second);
    return value ? *value : fallback;
  }
  void Set(const std::string& key, Value value);
  bool Parse(const std::string& text);

  std::filesystem::path file;
  std::map<std::string, Value> values;
  bool hasChanged = false;
  /// Last, so that it has written all before the rest goes.
  std::unique_ptr<FileWriter> writer;
};

}  // namespace velmora
