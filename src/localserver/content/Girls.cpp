// Spells a girl's sheet out into wire records, by the naming of docs/content.md.
#include "engine/base/EnumName.h"
#include "localserver/content/Content.h"
#include "localserver/content/Notation.h"

namespace velmora::localserver {
namespace {

// Outfits and girls share the one item table, each above its own base: girl 7 is item 20007, and
// an outfit is 10000 plus its outfit id. Outfit ids have to stay below 10000, as 10007 would land
// on that same girl.
constexpr int OUTFIT_ITEM_BASE = 10000;
constexpr int GIRL_ITEM_BASE = 20000;
// One photo for each heart, then one for each star, numbered through from 1.
constexpr int PHOTO_COUNT = MAX_HEARTS + MAX_STARS;
constexpr size_t UPGRADE_TRACKS = 4;

template <class Enum>
std::string LowerCaseName(Enum value) {
  // The result becomes part of text keys, so Standart turns up as "outfit_standart_title".
  // Renaming an enumerator therefore changes the keys that the texts and icons are looked up by.
  std::string name = EnumName(value);
  for (char& letter : name) letter = static_cast<char>(std::tolower(letter));
  return name;
}

/// Adds a record whose id nothing refers to.
template <class Record>
void AddNumbered(IdMap<Record>& records, Record record) {
  // Ids run 1, 2, 3 in the order of adding. That holds only while a map is filled through here
  // alone and nothing is erased from it; otherwise size + 1 could hit an id in use and replace its
  // record.
  record.id = static_cast<int>(records.size()) + 1;
  records[record.id] = std::move(record);
}

// Writes one girl's records into the wire tables. The constructor already creates her entry in
// wire.girl and keeps a reference to it, so a writer is meant for a single Write call and must not
// outlive the data it was given.
class GirlWriter {
 public:
  GirlWriter(SRIStaticData& wire, const GirlSheet& sheet, const CommonGirlSheet& common)
      : wire(wire), sheet(sheet), common(common), girl((*wire.girl)[sheet.id]) {}

  void Write() {
    // Has to come first: it assigns the whole girl record and would wipe whatever the other steps
    // had put there.
    WriteIdentity();
    WriteDates();
    WriteUpgrades();
    // Gifts go before outfits, because WriteOutfit copies the ids of the gifts it finds in the
    // girl's record.
    WriteGifts();
    for (OutfitType type : common.outfits) WriteOutfit(type);
    for (OutfitType type : sheet.extra_outfits) WriteOutfit(type);
    WriteAffections();
    WritePhotos();
    WriteMessages();
  }

 private:
  // For girl 7, Key("icon") is "girl_7_icon" and Key("photo", 3) is "girl_7_photo_3". Keys built
  // without it, such as the titles of gifts and outfits, are shared by all girls.
  std::string Key(const std::string& name) const { return "girl_" + std::to_string(sheet.id) + "_" + name; }
  std::string Key(const std::string& name, int number) const {
    return Key(name + "_" + std::to_string(number));
  }
  int OutfitItem(OutfitType type) const { return OUTFIT_ITEM_BASE + OutfitId(sheet.id, type); }

  void WriteIdentity() {
    // Members that are not named here go back to their defaults. The current outfit is given by id
    // only, so Standart has to be in one of the outfit lists for its record to exist.
    girl = {.name = Key("name"),
            .description = Key("description"),
            .most_preferred_gem_color = sheet.favorite_gem,
            .least_preferred_gem_color = sheet.unfavorite_gem,
            .phone_icon = Key("icon"),
            .map_icon = Key("map_icon"),
            .prefab = Key("model"),
            .max_dating_level = MAX_HEARTS,
            .default_zone_id = sheet.home,
            .open_condition = Key("open_condition"),
            .girl_modifier = sheet.goal_factor,
            .gift_modifier = common.goal_per_gift,
            .current_outfit_id = OutfitId(sheet.id, OutfitType::Standart)};
    for (const auto& [zone, weight] : sheet.haunts) {
      AddNumbered(girl.girl_zones, {.zone_id = ZoneType(zone), .weight = weight});
    }
    // Reward lists show a girl as the item that has her icon.
    const int item = GIRL_ITEM_BASE + sheet.id;
    (*wire.item)[item] = {
        .id = item, .title = girl.name, .type = ItemType::Girl, .resource_name = girl.phone_icon};
  }

  void WriteDates() {
    // Date levels count from 0, unlike the record ids and the super date levels: goals of 10 and
    // 20 become level 0 with id 1 and level 1 with id 2.
    for (int level = 0; int goal : common.date_goals)
      AddNumbered(girl.date_data, {.level = level++, .goal = goal});
    for (int level = 1; level <= MAX_STARS; ++level) {
      // Levels start at 1 and the lists at 0. AddGirl has checked that both lists have MAX_STARS
      // entries, so this index is within them.
      const std::vector<int>& items = sheet.super_date_items[level - 1];
      const std::vector<int>& counts = common.super_date_counts[level - 1];
      // Items come from the girl and counts from the common sheet, paired by position. A shorter
      // list of counts would be read past its end below.
      if (items.size() != counts.size())
        throw ContentError(Key("super_date", level) + ": items and counts differ");
      for (size_t i = 0; i < items.size(); ++i) {
        // Each item of a level names the same photo, the one for that star, which follows the
        // photos for hearts.
        AddNumbered(girl.super_dating_items, {.super_dating_level = level,
                                              .item_id = items[i],
                                              .item_count = counts[i],
                                              .photo_id = PhotoId(sheet.id, MAX_HEARTS + level)});
      }
    }
  }

  void WriteUpgrades() {
    // The colour is the item's position counted up from Red, so the order of upgrade_items has to
    // match the order of GemType.
    for (int gem = static_cast<int>(GemType::Red); int item : sheet.upgrade_items) {
      // Levels begin again at 1 for each colour while the record ids run on: with 5 steps, level 1
      // of the second colour has id 6.
      for (int level = 1; const UpgradeStep& step : common.upgrade_steps) {
        AddNumbered(girl.girl_upgrades, {.gem_id = GemType(gem),
                                         .item_id = item,
                                         .upgrade_level = level++,
                                         .max_upgrade_level = static_cast<int>(common.upgrade_steps.size()),
                                         .items_to_next_level = step.items,
                                         .score_multiplier = step.score_multiplier});
      }
      ++gem;
    }
  }

  void WriteGifts() {
    // Girl 7 has gifts 701, 702 and so on. Up to 100 gifts stay apart from those of girl 8, which
    // begin at 801.
    for (int id = sheet.id * 100 + 1; const GiftSheet& kind : common.gifts) {
      SRIStaticDataGift gift{.id = id++,
                             .girl_id = sheet.id,
                             .title = "gift_" + kind.slot + "_title",
                             .currency = CurrencyType::Hard,
                             .cost = kind.cost,
                             .icon = Key("gift_" + kind.slot + "_icon")};
      // A bonus of 0 adds no modifier. A gift with both bonuses has Talk as 1 and Date as 2, but
      // Date is 1 when it stands alone.
      if (kind.talk_bonus > 0) {
        AddNumbered(gift.gift_modifiers, {.percent_value = kind.talk_bonus, .type = GiftModifierType::Talk});
      }
      if (kind.date_bonus > 0) {
        AddNumbered(gift.gift_modifiers, {.percent_value = kind.date_bonus, .type = GiftModifierType::Date});
      }
      girl.gifts[gift.id] = gift;
    }
  }

  void WriteOutfit(OutfitType type) {
    const std::string name = "outfit_" + LowerCaseName(type);
    const int item = OutfitItem(type);
    (*wire.item)[item] = {
        .id = item, .title = name + "_title", .type = ItemType::Outfit, .resource_name = Key(name + "_icon")};
    SRIStaticDataOutfit& outfit = girl.girl_outfits[OutfitId(sheet.id, type)];
    // Assigning a fresh record empties the gift list, so a type that is in both the common and the
    // extra outfits does not list its gifts twice.
    outfit = {.item_id = item, .type = type, .unlock_condition_key = name + "_unlock"};
    for (const auto& [id, gift] : girl.gifts) outfit.available_gifts_ids.push_back(id);
  }

  void WriteAffections() {
    for (const AffectionSheet& kind : common.affections) {
      const std::string name = "affection_" + LowerCaseName(kind.type);
      SRIStaticDataAffection affection{.id = sheet.id * 100 + static_cast<int>(kind.type),
                                       .title = name + "_title",
                                       .description = name + "_description",
                                       .icon = name,
                                       .type = kind.type,
                                       .max_progress = kind.goal,
                                       .rewards = kind.rewards};
      // The rewards were copied from the common sheet, which serves every girl, so this girl's
      // outfit does not slip into the next one's rewards.
      if (kind.outfit) affection.rewards.insert(affection.rewards.begin(), {OutfitItem(*kind.outfit), 1});
      girl.affections[affection.id] = affection;
    }
  }

  void WritePhotos() {
    for (int number = 1; number <= PHOTO_COUNT; ++number) {
      const int id = PhotoId(sheet.id, number);
      // Only the last photo moves, which is the one for the highest super date level.
      const bool isAnimated = number == PHOTO_COUNT;
      (*wire.photo)[id] = {.id = id,
                           .type = isAnimated ? PhotoType::AnimatedPhoto : PhotoType::Photo,
                           .image = Key("photo", number) + (isAnimated ? "_animated" : ""),
                           .icon = Key("photo", number) + "_icon",
                           .is_animated = isAnimated};
      (*wire.message)[id] = {id, sheet.id, id, Key("message_photo", number), MessageType::GirlPhoto, number};
    }
  }

  void WriteMessages() {
    // The number goes into the message id first and moves on only when the key is made, so both
    // use the same one.
    for (int number = 1; int hearts : common.idle_message_hearts) {
      const int id = IdleMessageId(sheet.id, number);
      (*wire.message)[id] = {id, sheet.id, {}, Key("message_idle", number++), MessageType::GirlIdle, hearts};
    }
    // Every girl gets a message for each fact, so the facts must be in the wire data before a girl
    // is added; later ones would have no message.
    for (const auto& [fact, topic] : *wire.fact) {
      const int id = FactMessageId(sheet.id, fact);
      (*wire.message)[id] = {id, sheet.id, {}, Key("message_fact", fact), MessageType::GirlFact};
    }
  }

  SRIStaticData& wire;
  const GirlSheet& sheet;
  const CommonGirlSheet& common;
  SRIStaticDataGirl& girl;
};

}  // namespace

// Checks the sheet before anything is stored, since the writer indexes its lists without looking
// at their sizes.
void AddGirl(Content& content, const GirlSheet& girl, const CommonGirlSheet& common) {
  const std::string name = "girl " + std::to_string(girl.id);
  // An id of 0 is what a GirlSheet starts with, so a sheet that never set one is refused too.
  if (girl.id <= 0 || content.GirlSheets.contains(girl.id))
    throw ContentError(name + ": that id is not free");
  if (girl.upgrade_items.size() != UPGRADE_TRACKS)
    throw ContentError(name + " needs an upgrade item for each colour");
  if (girl.super_date_items.size() != MAX_STARS || common.super_date_counts.size() != MAX_STARS) {
    throw ContentError(name + " needs items for each super date");
  }
  content.GirlSheets[girl.id] = girl;
  GirlWriter(content.Wire, girl, common).Write();
}

}  // namespace velmora::localserver
