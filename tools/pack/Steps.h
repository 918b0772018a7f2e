// The steps that fill the catalog. One that reads a source throws on a mistake in it.
#pragma once

#include "pack/Catalog.h"

namespace velmora::pack {

/// Hands each file of each package to the step for its kind.
void AddSources(Catalog& catalog);

void AddSprite(Catalog& catalog, const Source& source);
void AddSpriteSheet(Catalog& catalog, const Source& source);

/// Voices text keys too, so it comes after `AddTextTables`.
void AddSounds(Catalog& catalog, const Source& source);

/// Joins the files in `_texts/` into the built-in and the downloaded text table.
void AddTextTables(Catalog& catalog);

/// Lists every record in the built-in or the downloaded resource database, so it comes last.
void AddDatabases(Catalog& catalog);

}  // namespace velmora::pack
