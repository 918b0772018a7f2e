#pragma once

#include "pack/Catalog.h"

namespace velmora::pack {

/// Brings `builtin` and `bundles/` in the folder `out` up to date, with the manifest bundle.
void WritePackages(const Catalog& catalog, const fs::path& out);

/// Lays the sprites whose id or path fits a shell pattern out on one labelled picture.
void WriteContactSheet(const Catalog& catalog, const std::vector<std::string>& patterns, const fs::path& out);

}  // namespace velmora::pack
