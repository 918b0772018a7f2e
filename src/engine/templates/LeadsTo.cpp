#include "engine/templates/LeadsTo.h"

#include <algorithm>
#include <set>

#include "engine/Engine.h"
#include "engine/base/Console.h"
#include "engine/base/Format.h"
#include "engine/draw/PixelWorkers.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/scene/WorkAhead.h"
#include "engine/templates/Fields.h"
#include "engine/templates/TemplateLibrary.h"

namespace velmora {
namespace {

/// The bundles that are mounted, by which sprites are found.
std::vector<const Package*> Shelves() {
  std::vector<const Package*> shelves;
  for (const auto& package : Resources::Packages()) shelves.push_back(package.get());
  return shelves;
}

}  // namespace

void LeadsTo::Describe(Fields& fields) {
  fields.Required("templates", templates);
  fields.Optional("sounds", sounds);
}

void LeadsTo::OnEnable() { Service<ScreensAhead>().Add(*this); }

void LeadsTo::OnDisable() {
  if (ScreensAhead* ahead = FindService<ScreensAhead>()) ahead->Remove(*this);
}

ScreensAhead::ScreensAhead() { Engine::Current().OnFrameStart.Add(this, &ScreensAhead::WatchShelves); }

void ScreensAhead::Add(const LeadsTo& lead) {
  Remove(lead);
  // Those of a screen that opens come before the others, in the order in which they are written.
  const long frame = Time().frame;
  const auto others = std::ranges::find_if(leads, [&](const Lead& held) { return held.frame != frame; });
  leads.insert(others, Lead{.owner = &lead, .frame = frame, .paths = lead.templates, .sounds = lead.sounds});
  Schedule();
}

void ScreensAhead::Remove(const LeadsTo& lead) {
  const auto found = std::ranges::find(leads, &lead, &Lead::owner);
  if (found == leads.end()) return;
  leads.erase(found);
  Schedule();
}

std::vector<TexturePtr> ScreensAhead::Wanted() const {
  std::vector<TexturePtr> wanted;
  std::set<const Texture*> seen;
  for (const Lead& lead : leads) {
    for (const SpritePtr& sprite : lead.sprites) {
      if (seen.insert(sprite->texture.get()).second) wanted.push_back(sprite->texture);
    }
  }
  return wanted;
}

void ScreensAhead::WatchShelves() {
  // A bundle mounted since the templates were read may hold sprites that they name, as the first screen's do
  // while the splash loads them.
  std::vector<const Package*> mounted = Shelves();
  if (leads.empty() || mounted == shelves) return;
  shelves = std::move(mounted);
  for (Lead& lead : leads) {
    lead.read = 0;
    lead.hasClips = false;
  }
  Schedule();
}

void ScreensAhead::Schedule() {
  if (std::exchange(isScheduled, true)) return;
  Service<WorkAhead>().Add(Callback<>::Unowned([] {
    if (ScreensAhead* ahead = FindService<ScreensAhead>()) ahead->Plan();
  }));
}

void ScreensAhead::Plan() {
  isScheduled = false;
  // Reading a template takes a while, so each is a piece of its own, and the pictures wait for all.
  const auto unread =
      std::ranges::find_if(leads, [](const Lead& lead) { return lead.read < lead.paths.size(); });
  if (unread != leads.end()) {
    shelves = Shelves();
    Read(*unread);
    return Schedule();
  }
  // A clip is read whole, so each lead's are a piece of their own.
  const auto unheard =
      std::ranges::find_if(leads, [](const Lead& lead) { return !lead.hasClips && !lead.sounds.empty(); });
  if (unheard != leads.end()) {
    ReadSounds(*unheard);
    return Schedule();
  }
  PixelWorkers* workers = PixelWorkers::Find();
  if (!workers) return;
  workers->ahead.Want(Wanted(), *workers, isHeld);
}

void ScreensAhead::Read(Lead& lead) {
  const std::string path = lead.paths[lead.read++];
  const TemplateElement* file = nullptr;
  try {
    file = Service<TemplateLibrary>().FindFile(path);
  } catch (const TemplateError&) {
    // Loading it tells the mistake where it matters.
    return;
  }
  if (!file) {
    Console::Error(Format("{0} leads to no template \"{1}\"", lead.owner->GetNode().Path(), path));
    return;
  }
  // As it is written: what it reuses is read in turn, and a parameter's default too, which costs no more than
  // a picture made for nothing.
  const auto visit = [&](const auto& self, const TemplateElement& element) -> void {
    // Where the next screen leads is for when it stands open.
    if (element.tag == "LeadsTo") return;
    for (const TemplateAttribute& attribute : element.attributes) See(lead, attribute);
    for (const TemplateElement& child : element.children) self(self, child);
  };
  visit(visit, *file);
  // Compiled too, with its sprites found, which those held above keep alive: building it then looks up
  // neither.
  try {
    Service<TemplateLibrary>().Compile(*file)->FindSprites();
  } catch (const TemplateError&) {
    // As above.
  }
}

void ScreensAhead::ReadSounds(Lead& lead) {
  lead.hasClips = true;
  lead.clips.clear();
  for (const std::string& sound : lead.sounds) {
    if (AudioClipPtr clip = Resources::Find<AudioClip>(sound)) lead.clips.push_back(std::move(clip));
  }
}

void ScreensAhead::See(Lead& lead, const TemplateAttribute& attribute) {
  if (!MayNameAsset(attribute)) return;
  if (const SpritePtr sprite = Resources::Find<Sprite>(attribute.value)) {
    if (sprite->texture && std::ranges::find(lead.sprites, sprite) == lead.sprites.end())
      lead.sprites.push_back(sprite);
    return;
  }
  // A template that it reuses, or makes as it opens, such as the rows of a list.
  const bool isPath = attribute.value.find_first_of("/\\") != std::string::npos;
  if (isPath && std::ranges::find(lead.paths, attribute.value) == lead.paths.end()) {
    try {
      if (Service<TemplateLibrary>().FindFile(attribute.value)) lead.paths.push_back(attribute.value);
    } catch (const TemplateError&) {
      // As above.
    }
  }
}

}  // namespace velmora
