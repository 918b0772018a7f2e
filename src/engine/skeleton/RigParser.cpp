/*
 * Turns a rig's XML into a Rig. Opening follows the chain of extended rigs and stores their
 * documents with the most distant ancestor first, so that going through them in order lets a
 * nearer rig override a farther one. Build then reads the elements in a fixed order, because names
 * become indices into lists that must already be filled. Mistakes are thrown as runtime errors,
 * which Rig::Load logs.
 */
#include <list>
#include <pugixml.hpp>
#include <sstream>

#include "engine/base/Format.h"
#include "engine/base/ReplaceAll.h"
#include "engine/resources/Resources.h"
#include "engine/skeleton/Rig.h"

namespace velmora {
namespace {

using Element = pugi::xml_node;
using Kind = Rig::Timeline::Kind;

// A chain that leads back to itself would otherwise be opened without end.
constexpr std::size_t MAX_ANCESTORS = 8;

[[noreturn]] void Fail(const Element& element, const std::string& problem) {
  throw std::runtime_error(
      Format("<{0} name=\"{1}\">: {2}", element.name(), element.attribute("name").value(), problem));
}

/// Reads a rig together with those it extends.
class RigParser {
 public:
  explicit RigParser(std::string_view xml) { Open(xml); }

  std::shared_ptr<Rig> Build() {
    // The defines come first, as reading any other value fills in their marks. They are gathered
    // from all documents before use, so a rig can change a value that its ancestor's elements
    // refer to.
    for (const Element& define : All("define")) {
      defines[std::string("{") + define.attribute("name").value() + "}"] = define.attribute("value").value();
    }
    // The nearest rig that gives an origin decides it, for the ancestors' points too. It must be
    // known before Place is first called.
    for (const pugi::xml_document& document : documents) {
      if (document.child("rig").attribute("origin")) origin = Pair(document.child("rig"), "origin");
    }
    // Bones come before the slots that hang on them, and slots before the skins and animations
    // that refer to them. Skins are read from All, not Latest, so that one of the same name adds
    // to its ancestor's instead of replacing it whole.
    for (const Element& bone : Latest("bone")) ReadBone(bone);
    for (const Element& slot : Latest("slot")) ReadSlot(slot);
    for (const Element& skin : All("skin")) ReadSkin(skin);
    for (const Element& animation : Latest("animation")) ReadAnimation(animation);
    return rig;
  }

 private:
  void Open(std::string_view xml) {
    // Checked before adding: the rig itself and 8 ancestors pass, and a tenth document throws.
    if (documents.size() > MAX_ANCESTORS) throw std::runtime_error("it extends itself");
    // Put in front, so that the ancestor opened next lands before the rig that extends it.
    pugi::xml_document& document = documents.emplace_front();
    const pugi::xml_parse_result result = document.load_buffer(xml.data(), xml.size());
    if (!result || !document.child("rig"))
      throw std::runtime_error(result ? "no <rig>" : result.description());

    // Read as written, without Value: the defines are not gathered until every document is open.
    const std::string path = document.child("rig").attribute("extends").value();
    if (path.empty()) return;
    const auto base = Resources::Find<RigAsset>(path);
    if (!base) throw std::runtime_error("it extends the missing " + path);
    Open(base->text);
  }

  /// The elements of one kind, the most distant ancestor's first.
  std::vector<Element> All(const char* tag) const {
    std::vector<Element> elements;
    for (const pugi::xml_document& document : documents) {
      for (const Element& element : document.child("rig").children(tag)) elements.push_back(element);
    }
    return elements;
  }

  /// The same, with a later one taking the place of an earlier one of its name.
  std::vector<Element> Latest(const char* tag) const {
    std::vector<Element> elements;
    for (const Element& element : All(tag)) {
      // A replacement takes over the position of what it replaces. An overridden slot so keeps its
      // place in the drawing order, and an overridden bone stays ahead of its children. Names are
      // compared with their marks filled in.
      const auto earlier = std::ranges::find(elements, Value(element, "name"),
                                             [this](const Element& other) { return Value(other, "name"); });
      (earlier == elements.end() ? elements.emplace_back() : *earlier) = element;
    }
    return elements;
  }

  std::string Value(const Element& element, const char* attribute) const {
    std::string value = element.attribute(attribute).value();
    // Marks are replaced in the order of their names, so a define's value may itself hold a mark
    // that sorts later: {a} can stand for {b}, but not the other way round.
    for (const auto& [mark, replacement] : defines) value = ReplaceAll(std::move(value), mark, replacement);
    return value;
  }

  static float Number(const Element& element, const std::string& text) {
    const std::optional<float> number = ParseFloat(text);
    if (!number) Fail(element, "\"" + text + "\" is not a number");
    return *number;
  }

  /// One number stands for both.
  static Vec2 Numbers(const Element& element, const std::string& text, char separator) {
    // Without a separator, `split` is npos and `split + 1` wraps to 0, so both halves are the
    // whole text: "5" gives 5, 5, while "3 4" split at the space gives 3, 4.
    const std::size_t split = text.find(separator);
    return {Number(element, text.substr(0, split)), Number(element, text.substr(split + 1))};
  }

  // An absent attribute counts as 0, 0.
  Vec2 Pair(const Element& element, const char* attribute) const {
    return element.attribute(attribute) ? Numbers(element, Value(element, attribute), ' ') : Vec2{};
  }

  /// A point of the drawing in the node's space.
  Vec2 Place(const Element& element) const { return (Pair(element, "at") - origin) * Vec2{1, -1}; }

  int BoneOf(const Element& element, const char* attribute) const {
    // While bones are being read this sees only the earlier ones, so a bone can be neither its own
    // parent nor placed before it. Skeleton::BoneTransforms relies on that order.
    const int index = rig->FindBone(Value(element, attribute));
    if (index < 0) Fail(element, "there is no bone " + Value(element, attribute) + " before it");
    return index;
  }

  int SlotOf(const Element& element) const {
    const int index = rig->FindSlot(Value(element, "slot"));
    if (index < 0) Fail(element, "there is no slot " + Value(element, "slot"));
    return index;
  }

  void ReadBone(const Element& bone) {
    rig->bones.push_back(
        {Value(bone, "name"), bone.attribute("parent") ? BoneOf(bone, "parent") : -1, Place(bone)});
  }

  void ReadSlot(const Element& slot) {
    rig->slots.push_back({Value(slot, "name"), BoneOf(slot, "bone"), Value(slot, "attachment"),
                          slot.attribute("alpha") ? Number(slot, Value(slot, "alpha")) : 1});
  }

  void ReadSkin(const Element& element) {
    Rig::Skin& skin = rig->skins[Value(element, "name")];
    // One map for each slot, even those without an attachment, since Skeleton indexes a skin by
    // slot unchecked.
    skin.resize(rig->slots.size());
    for (const Element& attachment : element.children("attachment")) {
      // An attachment of the same slot and name from an ancestor is overwritten; the others in the
      // skin remain.
      skin[SlotOf(attachment)][Value(attachment, "name")] = {Value(attachment, "sprite"), Place(attachment)};
    }
  }

  void ReadAnimation(const Element& element) {
    constexpr float SHORTEST = 0.01f;
    Rig::Animation animation{Value(element, "name"), Number(element, Value(element, "duration"))};
    // AnimationState does one round of work for each loop, so a tiny length would cost many rounds
    // in an update: at 0.01, a step of 0.1 seconds takes about ten. Exactly 0 is allowed, as such
    // an animation is not looped; negative lengths fail here.
    if (animation.duration != 0 && animation.duration < SHORTEST) Fail(element, "its duration is too short");
    for (const Element& child : element.children()) {
      if (child.name() == std::string_view("event")) {
        animation.cues.push_back({Value(child, "name"), Number(child, Value(child, "time"))});
      } else {
        animation.timelines.push_back(ReadTimeline(child));
      }
    }
    rig->animations[Value(element, "name")] = std::move(animation);
  }

  Rig::Timeline ReadTimeline(const Element& element) const {
    static const std::map<std::string_view, Kind> KINDS = {{"rotate", Kind::Rotate},
                                                           {"translate", Kind::Translate},
                                                           {"scale", Kind::Scale},
                                                           {"alpha", Kind::Alpha},
                                                           {"attachment", Kind::Attachment}};
    if (!KINDS.contains(element.name())) Fail(element, "an animation cannot key this");
    const Kind kind = KINDS.at(element.name());
    // Decides whether `target` is an index into the slots or the bones.
    const bool keysSlot = kind == Kind::Alpha || kind == Kind::Attachment;
    Rig::Timeline timeline{kind, keysSlot ? SlotOf(element) : BoneOf(element, "bone"),
                           Value(element, "ease") != "linear"};

    // The drawing's y runs down and its angles clockwise.
    const Vec2 flip{kind == Kind::Rotate ? -1.f : 1.f, kind == Kind::Translate ? -1.f : 1.f};
    // Keys are separated by spaces, each a time, a colon and a value. For a translation, "0:0
    // 0.5:10,4" gives 0, 0 at the start and 10, -4 at half a second.
    std::istringstream keys(Value(element, "keys"));
    for (std::string text; keys >> text;) {
      const std::size_t colon = text.find(':');
      const std::string value = text.substr(colon + 1);
      Rig::Timeline::Key& key = timeline.keys.emplace_back(Number(element, text.substr(0, colon)));
      // For an attachment, "-" leaves the name empty, which hides the slot from that key on.
      if (kind != Kind::Attachment) {
        key.value = Numbers(element, value, ',') * flip;
      } else if (value != "-") {
        key.attachment = value;
      }
    }
    // Rig::Timeline searches by halves and falls back on the first key, so it needs sorted keys
    // and at least one. Equal times are accepted and make a jump.
    if (timeline.keys.empty() || !std::ranges::is_sorted(timeline.keys, {}, &Rig::Timeline::Key::time)) {
      Fail(element, "its keys are missing or out of order");
    }
    return timeline;
  }

  // The elements used throughout are handles into these documents, which therefore have to outlive
  // the reading. A list never moves them as others are added.
  std::list<pugi::xml_document> documents;
  std::map<std::string, std::string> defines;
  // In the drawing's units, with y down. With 100, 200 here, a point at 130, 150 is placed at 30,
  // 50.
  Vec2 origin;
  std::shared_ptr<Rig> rig = std::make_shared<Rig>();
};

}  // namespace

RigPtr Rig::Parse(std::string name, std::string_view xml) {
  // The documents go with the parser at the end of this statement; the rig has its own copies of
  // all texts.
  const std::shared_ptr<Rig> rig = RigParser(xml).Build();
  rig->name = std::move(name);
  return rig;
}

}  // namespace velmora
