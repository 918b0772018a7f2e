// For the sources of this folder: the kinds of asset that a package can hold.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/resources/SpriteAtlas.h"

/// Calls `X(type, name)` for each kind, with the name that a package's index gives it.
#define VELMORA_ASSET_KINDS(X) \
  X(Sprite, "sprite")          \
  X(SpriteAtlas, "atlas")      \
  X(TextAsset, "text")         \
  X(TemplateAsset, "template") \
  X(RigAsset, "rig")           \
  X(AudioClip, "sound")
