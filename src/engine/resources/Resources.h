#pragma once

#include "engine/resources/Package.h"

/// The assets within the engine's reach: the built-in ones, and those of the bundles that someone holds.
/// Nothing here logs a miss; the answer is null. `Package` lists the kinds of asset.
namespace velmora::Resources {

/// Throws, with one line for the player, when the built-in resources are missing or damaged.
Package& BuiltIn();

/// Lets `Find` look into a bundle for as long as someone else holds it.
void Mount(const std::shared_ptr<Package>& bundle);

/// The built-in resources, if there are any, then the mounted bundles.
std::vector<std::shared_ptr<Package>> Packages();

/// Counts the bundles mounted and let go, so that whoever keeps what `Find` gave knows when to ask again:
/// a name may be found elsewhere, or nowhere, once it has changed.
unsigned Generation();

/// Forgets every loaded asset that nobody holds.
void ReleaseUnused();

/// A built-in asset by its path, with either slash and no extension.
template <class T>
std::shared_ptr<const T> Load(std::string_view path);

/// An asset as a template or a rig names it: by path or by id, built in or in any mounted bundle. An
/// extension is ignored.
template <class T>
std::shared_ptr<const T> Find(std::string_view pathOrId);

}  // namespace velmora::Resources
