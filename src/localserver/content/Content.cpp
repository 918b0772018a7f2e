/*
 * Builds the Content of a folder from its JSON files: the maps in Wire, and beside them the
 * records that stay on the server. LoadContent fixes the order, because later steps look things up
 * in earlier ones: girls need the facts, dialogs need the girls, and the shop needs the promotions
 * to derive discounted packs from them. Bad data ends the load with an exception instead of being
 * skipped.
 */
#include "localserver/content/Content.h"

#include "localserver/content/Notation.h"

namespace velmora::localserver {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view COMMON_GIRL_FILE = "common.json";

template <class Record>
void Append(std::optional<IdMap<Record>>& records, const fs::path& file) {
  // Done before reading the records, so a file with none still leaves an empty map rather than no
  // map.
  if (!records) records.emplace();
  for (auto& [id, record] : ReadNotation<IdMap<Record>>({file})) {
    if (records->contains(id)) throw ContentError(file.string() + ": id " + std::to_string(id) + " is taken");
    (*records)[id] = std::move(record);
  }
}

/// Sorted, because dialogs get their ids in the order of loading.
std::set<fs::path> FilesIn(const fs::path& folder) {
  std::set<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() == ".json") files.insert(entry.path());
  }
  return files;
}

void LoadBasics(SRIStaticData& wire, const fs::path& folder) {
  Append(wire.main_balance, folder / "balance.json");
  Append(wire.item, folder / "items.json");
  Append(wire.item, folder / "power_ups.json");
  Append(wire.gem, folder / "gems.json");
  Append(wire.skill, folder / "skills.json");
  Append(wire.passion_level, folder / "passion_levels.json");
  Append(wire.zone, folder / "zones.json");
  Append(wire.fact, folder / "facts.json");
  Append(wire.photo, folder / "photos.json");
  Append(wire.daily_rewards, folder / "calendar.json");
  Append(wire.gacha_rewards, folder / "gacha.json");
  // No file fills this map, but it must still be present.
  wire.ab_group_config.emplace();
  // Content::Balance takes the first record without looking, so an empty map has to be stopped
  // here.
  if (wire.main_balance->empty()) throw ContentError((folder / "balance.json").string() + " is empty");
}

void LoadGirls(Content& content, const fs::path& folder) {
  content.Wire.girl.emplace();
  content.Wire.message.emplace();
  const auto common = ReadNotation<CommonGirlSheet>({folder / COMMON_GIRL_FILE});
  std::vector<GirlSheet> girls;
  for (const fs::path& file : FilesIn(folder)) {
    // The common sheet lies in the same folder and would otherwise be read as a girl.
    if (file.filename() != COMMON_GIRL_FILE) girls.push_back(ReadNotation<GirlSheet>({file}));
  }
  // Girls with equal order keep the order of their file names, which makes the result the same on
  // each load.
  std::ranges::stable_sort(girls, {}, &GirlSheet::order);
  for (const GirlSheet& girl : girls) AddGirl(content, girl, common);
}

void LoadDialogs(SRIStaticData& wire, const fs::path& folder) {
  wire.replica.emplace();
  wire.question.emplace();
  wire.answer.emplace();
  wire.dialog_stage.emplace();
  for (const fs::path& file : FilesIn(folder)) {
    const auto script = ReadNotation<Script>({file});
    try {
      AddScript(wire, script);
    } catch (const ContentError& error) {
      // AddScript does not know which file its script came from, so the path is put in front of
      // its message here.
      throw ContentError(file.string() + ": " + error.what());
    }
  }
}

void LoadQuests(Content& content, const fs::path& folder) {
  for (const char* name : {"quests.json", "daily_quests.json", "event_quests.json"}) {
    Append(content.Wire.quest, folder / name);
    // The same file is read a second time for the fields that Append does not put into the wire
    // records. A quest without a next one gets no entry in NextQuests.
    for (const auto& [id, extras] : ReadNotation<IdMap<Extras>>({folder / name})) {
      if (extras.next) content.NextQuests[id] = *extras.next;
    }
  }
}

// Reads the file twice: once for the records in Wire, once for the schedule and other extras that
// go to Happenings. Both carry the same id, which joins them again later.
template <class Record>
void LoadHappenings(Content& content, HappeningKind kind, std::optional<IdMap<Record>>& records,
                    const fs::path& file) {
  Append(records, file);
  for (auto& [id, extras] : ReadNotation<IdMap<Extras>>({file})) {
    if (extras.schedule.lasts_hours <= 0) throw ContentError(file.string() + ": a schedule is missing");
    content.Happenings.push_back({kind, id, std::move(extras)});
  }
}

// Derives the promotional copy of a pack; the parameter is taken by value, so the regular pack
// stays as it is. With an offset of 1000, a price of 50 percent and amounts of 150 percent, pack 3
// at price 10 with 2 of an item becomes pack 1003 at price 5 with 3 of it, and shows a discount of
// 50. The suffix "_1000" gives the copy product ids of its own, by which BuyPack can tell it
// apart.
SRIStaticDataShopPack VariantOf(SRIStaticDataShopPack pack, const PackVariants& variants) {
  pack.id += variants.id_offset;
  pack.is_promo = true;
  pack.google_play_id += "_" + std::to_string(variants.id_offset);
  pack.app_store_id += "_" + std::to_string(variants.id_offset);
  pack.price = std::to_string(std::stoi(pack.price) * variants.price_percent / 100);
  pack.discount = 100 - variants.price_percent;
  // A card picks its picture by the profit, which it doubles for a pack at half price.
  pack.profit = pack.profit * variants.price_percent / 100;
  for (auto& [id, position] : pack.positions) position.count = position.count * variants.amount_percent / 100;
  return pack;
}

void LoadShop(Content& content, const fs::path& file) {
  Append(content.Wire.shop_pack, file);
  IdMap<SRIStaticDataShopPack>& packs = *content.Wire.shop_pack;
  // A copy, because the loop adds variants to packs; walking packs itself could make variants of
  // variants.
  const IdMap<SRIStaticDataShopPack> regularPacks = packs;
  for (const auto& [id, pack] : regularPacks) {
    // The price is text that std::stoi turns into a number, which would read "4.99" as 4. Only
    // digits are let through.
    if (pack.price.empty() || pack.price.find_first_not_of("0123456789") != std::string::npos) {
      throw ContentError(file.string() + ": the price of pack " + std::to_string(id) + " is not whole");
    }
    // Starter packs get no variants, though their price has been checked like the others.
    if (pack.type == ShopPackType::StarterPack) continue;
    for (const Happening& promo : content.Happenings) {
      if (promo.Kind != HappeningKind::Promo || !promo.Plan.pack_variants) continue;
      const SRIStaticDataShopPack variant = VariantOf(pack, *promo.Plan.pack_variants);
      packs[variant.id] = variant;
      content.Wire.promo->at(promo.Id).promo_positions[id] = {variant.id, id};
    }
  }
  // Runs after the variants are in, so they get an int_price from their own lowered price: "5"
  // becomes 500.
  for (auto& [id, pack] : packs) pack.int_price = std::stoi(pack.price) * 100;
}

}  // namespace

// Both kind and id must match, since ids are kept unique only within the map of one kind.
const Happening& Content::HappeningOf(HappeningKind kind, int id) const {
  for (const Happening& happening : Happenings) {
    if (happening.Kind == kind && happening.Id == id) return happening;
  }
  throw std::out_of_range("There is no such event or promotion");
}

Content LoadContent(const fs::path& folder) {
  Content content;
  SRIStaticData& wire = content.Wire;
  content.Numbers = ReadNotation<Rules>({folder / "rules.json"});
  LoadBasics(wire, folder);
  LoadGirls(content, folder / "girls");
  LoadDialogs(wire, folder / "dialogs");
  LoadQuests(content, folder);
  LoadHappenings(content, HappeningKind::Promo, wire.promo, folder / "promos.json");
  LoadHappenings(content, HappeningKind::TimedEvent, wire.events, folder / "events.json");
  LoadHappenings(content, HappeningKind::PuzzleEvent, wire.puzzle_event, folder / "puzzle_event.json");
  LoadHappenings(content, HappeningKind::Dungeon, wire.dungeon_event, folder / "dungeon_events.json");
  LoadHappenings(content, HappeningKind::BorrowGirl, wire.borrow_girl_event,
                 folder / "borrow_girl_events.json");
  LoadHappenings(content, HappeningKind::Crosspromo, wire.cross_promo, folder / "cross_promos.json");
  LoadShop(content, folder / "shop_packs.json");
  return content;
}

}  // namespace velmora::localserver
