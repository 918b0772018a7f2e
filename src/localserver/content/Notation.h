#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/json/Json.h"

namespace velmora::localserver {

/// A file of the content is missing or makes no sense.
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Turns files in the notation of docs/content.md into plain JSON. Each file is laid over those before it.
std::string ExpandNotation(const std::vector<std::filesystem::path>& files);

template <class T>
T ReadNotation(const std::vector<std::filesystem::path>& files) {
  try {
    return FromJson<T>(ExpandNotation(files));
  } catch (const std::exception& error) {
    throw ContentError(files.back().string() + ": " + error.what());
  }
}

}  // namespace velmora::localserver
