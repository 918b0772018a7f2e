#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velmora {

/// Builds compact JSON text from values given in document order, and puts the commas between them.
class JsonWriter {
 public:
  void Null() { Raw("null"); }
  void Bool(bool value) { Raw(value ? "true" : "false"); }
  void Integer(int64_t value);
  /// Numbers get the fewest digits that read back the same. JSON has no infinity or NaN: they become null.
  void Number(float value);
  void Number(double value);
  void Text(std::string_view value);
  /// Writes a value that already is JSON text.
  void Raw(std::string_view json);

  void BeginArray() { Open("["); }
  void EndArray() { Close(']'); }
  void BeginObject() { Open("{"); }
  void Key(std::string_view name);
  void EndObject() { Close('}'); }

  std::string TakeText() { return std::move(text); }

 private:
  void Open(std::string_view bracket);
  void Close(char bracket);

  std::string text;
  bool needsComma = false;
};

}  // namespace velmora
