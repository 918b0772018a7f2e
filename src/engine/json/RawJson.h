#pragma once

#include <string>

namespace velmora {

/// A field that may hold any JSON value, kept as its text. Fill it with `ToJson`, read it with `FromJson`.
struct RawJson {
  std::string Text = "null";
};

}  // namespace velmora
