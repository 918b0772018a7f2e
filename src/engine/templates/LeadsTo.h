#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/draw/Sprite.h"
#include "engine/scene/Component.h"

namespace velmora {

class Package;
struct TemplateAttribute;

/// Names the templates that its screen or popup leads to: what its buttons open, or what comes next of its
/// own accord. While it is live, the pictures that those templates name, and the templates that they reuse
/// or name in turn, such as the rows of a list, are prepared ahead on the pixel workers, so that the first
/// frame of the next screen finds them ready. What it names takes no room until then, and a template that
/// does not exist is a console error when its turn comes. The sounds that the next screen starts as it opens,
/// such as its music, are read ahead too, by path or id; one that no mounted package has yet is left out.
///
///     <use name="ShopTab" template="Prefabs/UI/Hub/HubTab" type="Shop" icon="icon_shop">
///       <LeadsTo templates="Prefabs/UI/Screens/ShopScreen Prefabs/Popups/CrystallShopPopup"/>
///     </use>
///     <LeadsTo templates="Prefabs/UI/Screens/MatchScreen" sounds="match_theme"/>
class LeadsTo final : public Component {
 public:
  void Describe(Fields& fields) override;

  /// By path or id.
  std::vector<std::string> templates;
  std::vector<std::string> sounds;

 private:
  void OnEnable() override;
  void OnDisable() override;
};

/// What the screens and popups that stand open lead to, by the `LeadsTo` that they hold: a service. In the
/// idle part of frames (`WorkAhead`) it reads those templates, one a piece, and hands the textures that
/// they name to the pixel workers' `PicturesAhead`, those of the screen or popup opened last first. It reads
/// and holds the sounds that they name, after the templates. A bundle mounted meanwhile has them read again.
class ScreensAhead : public Object {
 public:
  ScreensAhead();

  void Add(const LeadsTo& lead);
  void Remove(const LeadsTo& lead);

  /// The textures that the live leads name so far, in the order in which they are prepared.
  std::vector<TexturePtr> Wanted() const;

  /// Whether the renderer holds a texture's picture already, so that it is not made again. The window sets
  /// it; without one, nothing is held.
  std::function<bool(const Texture&)> isHeld;

 private:
  /// What one `LeadsTo` names, as far as it has been read.
  struct Lead {
    const LeadsTo* owner;
    /// The frame in which it came.
    long frame = 0;
    /// Those that it names, and those that these name in turn.
    std::vector<std::string> paths;
    std::size_t read = 0;
    /// Held, so that the next screen finds them loaded, with the same textures.
    std::vector<SpritePtr> sprites;
    std::vector<std::string> sounds;
    /// Held, so that the next screen does not read them from their package.
    std::vector<AudioClipPtr> clips;
    bool hasClips = false;
  };

  /// Reads the next template, or else asks for the pictures.
  void Plan();
  void Schedule();
  void Read(Lead& lead);
  void ReadSounds(Lead& lead);
  void See(Lead& lead, const TemplateAttribute& attribute);
  void WatchShelves();

  /// The one opened last first.
  std::vector<Lead> leads;
  bool isScheduled = false;
  /// The packages mounted when the leads were read.
  std::vector<const Package*> shelves;
};

}  // namespace velmora
