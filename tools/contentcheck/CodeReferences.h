#pragma once

#include <string_view>

#include "contentcheck/Inventory.h"

namespace velmora::contentcheck {

/// The resources that C++ code asks for by a literal name, as in `PlaySound("buy")`. A name that is put
/// together or handed on at run time is not seen here; the play tests fail on those.
std::vector<Reference> ReferencesInCode(std::string_view code, const std::string& fileName);

/// Those of every source and header below the folder.
std::vector<Reference> ReferencesInSources(const std::filesystem::path& folder);

}  // namespace velmora::contentcheck
