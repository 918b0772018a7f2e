/*
 * Walks the tables of the game's content and collects two kinds of findings. Expect writes a
 * broken rule to Problems at once, while Need only notes in References that a resource is asked
 * for, without looking it up. Both label their entry with the shared `place`, so a check must set
 * it before its first finding. The constructor goes through the whole content; CheckSave is called
 * separately for each saved game and adds to the same lists.
 */
#include "contentcheck/Review.h"

#include "engine/base/EnumName.h"

namespace velmora::contentcheck {
namespace {

using namespace localserver;

// CheckHerScript demands at least one line of each of these types from every girl.
constexpr std::array NEEDED_LINES = {ReplicType::Start,          ReplicType::End,      ReplicType::Match,
                                     ReplicType::Tired,          ReplicType::WinMatch, ReplicType::LostMatch,
                                     ReplicType::SuperGemReplics};

// Turns a condition's text parameter into an id: "12" gives 12, while "", "-3" and "a1" give -1.
// The test for an empty text is needed because all_of holds for an empty range and std::stoi would
// then throw.
int AsId(const std::string& text) {
  return !text.empty() && std::ranges::all_of(text, [](unsigned char digit) { return std::isdigit(digit); })
             ? std::stoi(text)
             : -1;
}

}  // namespace

// Inside the initialisers `content` means the parameter, so `wire` does not depend on which member
// is set first. The tables must be present, as they are dereferenced without a test. The order of
// the checks decides only the order of the findings, since each sets its own place.
Review::Review(const Content& content) : content(content), wire(content.Wire) {
  CheckBasics();
  for (const auto& [id, zone] : *wire.zone) CheckZone(zone);
  for (const auto& [id, girl] : *wire.girl) CheckGirl(id, girl);
  CheckDialogs();
  CheckQuests();
  CheckShop();
  CheckPrizes();
  CheckEvents();
}

// A failed condition does not stop the review, so one run gathers all the problems. With the place
// "the dialogs", a missing scene reads "the dialogs: there is no scene scenario_start".
void Review::Expect(bool condition, const std::string& problem) {
  if (!condition) Problems.push_back(place + ": " + problem);
}

void Review::Need(Kind kind, std::initializer_list<std::string> names) {
  for (const std::string& name : names) References.push_back({kind, name, place});
}

void Review::NeedScene(const std::string& key) { Expect(FindScene(wire, key), "there is no scene " + key); }

// Only for these three types is the parameter taken as an id; a reward of another type passes
// without a check.
void Review::NeedReward(RewardType type, int parameter) {
  if (type == RewardType::Item) NeedItem(parameter);
  if (type == RewardType::Girl) NeedGirl(parameter);
  if (type == RewardType::Photo) NeedPhoto(parameter);
}

void Review::CheckBasics() {
  place = "a new player";
  Need(Kind::Bundle, {"main"});
  const StartingKit& kit = content.Numbers.new_player;
  for (int zone : kit.zones) NeedZone(zone);
  for (int girl : kit.girls) NeedGirl(girl);
  // Only the item's id matters here; the count is not checked.
  for (const auto& [item, count] : kit.items) NeedItem(item);

  for (const auto& [id, item] : *wire.item) {
    At("item", id);
    Need(Kind::Text, {item.title});
    Need(Kind::Sprite, {item.resource_name});
    // A power-up needs a second text whose key is built from its title: `bomb` also asks for
    // `bomb_tooltip_mod`.
    if (item.type == ItemType::PowerUp) Need(Kind::Text, {item.title + "_tooltip_mod"});
  }
  for (const auto& [id, gem] : *wire.gem) {
    At("gem", id);
    Need(Kind::Text, {gem.title, gem.description});
    Need(Kind::Sprite, {gem.icon});
  }
  for (const auto& [id, skill] : *wire.skill) {
    At("skill", id);
    Need(Kind::Text, {skill.title, skill.tooltip, skill.tooltip_max});
    Need(Kind::Sprite, {skill.icon});
  }
  for (const auto& [id, photo] : *wire.photo) {
    At("photo", id);
    Need(Kind::Sprite, {photo.icon});
    // The image of an animated photo or a comic names a template, that of any other photo a
    // sprite. The icon is a sprite in either case.
    Need(photo.is_animated || photo.type == PhotoType::Comics ? Kind::Template : Kind::Sprite, {photo.image});
  }
  for (const auto& [id, message] : *wire.message) {
    At("message", id);
    Need(Kind::Text, {message.message});
  }
  for (const auto& [id, fact] : *wire.fact) {
    At("fact", id);
    Need(Kind::Text, {fact.title});
  }
}

void Review::CheckZone(const SRIStaticDataZone& zone) {
  At("zone", static_cast<int>(zone.id));
  Need(Kind::Text, {zone.title, zone.description});
  Need(Kind::Sprite, {zone.background});
  // An absent list is treated like an empty one, so both lead to the same problem below.
  const std::vector<int> girls = zone.unlocked_girls_ids.value_or(std::vector<int>());
  Expect(!girls.empty(), "its popup needs a girl to show");
  for (int girl : girls) NeedGirl(girl);
  for (int item : zone.rewards) NeedItem(item);
  for (const auto& [number, condition] : zone.open_conditions) {
    Need(Kind::Text, {condition.title});
    // The parameter is text whose meaning depends on the type. Only these two types hold an id;
    // for others just the title is checked.
    if (condition.type == ZoneOpenConditionType::DateGirl) NeedGirl(AsId(condition.parameter));
    if (condition.type == ZoneOpenConditionType::Items) NeedItem(AsId(condition.parameter));
  }
}

void Review::CheckGirl(int id, const SRIStaticDataGirl& girl) {
  At("girl", id);
  // These names are not in the girl's record but follow from her id: girl 7 needs the bundles
  // `girl_7_base` and `girl_7_additional` and sounds such as `girl_7_joy`.
  const std::string prefix = "girl_" + std::to_string(id);
  Need(Kind::Bundle, {prefix + "_base", prefix + "_additional"});
  Need(Kind::Text, {girl.name, girl.description, girl.open_condition});
  Need(Kind::Sprite, {girl.phone_icon, girl.map_icon});
  Need(Kind::Template, {girl.prefab});
  Need(Kind::Sound, {prefix + "_joy", prefix + "_negative", prefix + "_sad"});
  NeedZone(static_cast<int>(girl.default_zone_id));
  // The comparison is strict, so the least size that passes is the sum plus one. If the limits
  // were 5 hearts and 3 stars, 9 entries would fail and 10 would pass.
  Expect(girl.date_data.size() > MAX_HEARTS + MAX_STARS + 1, "a date level has no goal");
  for (const auto& [number, haunt] : girl.girl_zones) NeedZone(static_cast<int>(haunt.zone_id));
  for (const auto& [number, upgrade] : girl.girl_upgrades) NeedItem(upgrade.item_id);
  for (const auto& [number, need] : girl.super_dating_items) NeedItem(need.item_id);
  for (const auto& [number, outfit] : girl.girl_outfits) Need(Kind::Text, {outfit.unlock_condition_key});
  for (const auto& [number, gift] : girl.gifts) {
    Need(Kind::Text, {gift.title});
    Need(Kind::Sprite, {gift.icon});
  }
  for (const auto& [number, affection] : girl.affections) {
    Need(Kind::Text, {affection.title, affection.description});
    Need(Kind::Sprite, {affection.icon});
    for (const SRIStaticDataAffectionReward& reward : affection.rewards) NeedItem(reward.item_id);
  }
  CheckHerScript(id, girl);
}

// Sets no place of its own: its findings carry the girl's label that CheckGirl has set, so it must
// be called from there, after At.
void Review::CheckHerScript(int id, const SRIStaticDataGirl& girl) {
  Expect(QuestionsBeforeFirstDate(wire, id).has_value(), "her first dialog leads to no date");
  Expect(!girl.girl_dialogs.empty(), "she has no talk");
  for (const auto& [fact, topic] : *wire.fact) {
    Expect(girl.girl_facts.contains(fact), "she has no reply for fact " + std::to_string(fact));
  }
  // The loop above goes from the facts to her replies; this one goes the other way and catches a
  // reply whose fact_id is not in the table.
  for (const auto& [number, fact] : girl.girl_facts) {
    NeedId(wire.fact, "fact", fact.fact_id);
    Need(Kind::Text, {fact.description});
  }
  for (ReplicType type : NEEDED_LINES) {
    const auto isOfType = [&](const auto& line) {
      // `at` throws for an id that is not in the table, so every replica_id examined here must
      // exist. any_of stops at the first line of the wanted type.
      return wire.replica->at(line.second.replica_id).type == type;
    };
    Expect(std::ranges::any_of(girl.girl_replicas, isOfType),
           "she has no line of the kind " + EnumName(type));
  }
}

/// That chains begin and end as they must is seen to by the compiler of the scripts.
void Review::CheckDialogs() {
  place = "the dialogs";
  NeedScene("scenario_start");
  NeedScene("open_fact_dialog");
  for (const auto& [id, line] : *wire.replica) Need(Kind::Text, {line.value});
  for (const auto& [id, answer] : *wire.answer) Need(Kind::Text, {answer.answer});
  for (const auto& [id, stage] : *wire.dialog_stage) {
    // Stages of the types tested here must carry a parameter, since it is dereferenced directly.
    // Other stages may lack one.
    if (stage.type == StageType::BackgroundChange) Need(Kind::Sprite, {*stage.parameter});
    if (stage.type == StageType::StartDialogStage || stage.type == StageType::Game) {
      // The scene's key ends at the first semicolon: `intro;3` needs the scene `intro`. Without a
      // semicolon, find gives npos and the whole parameter is the key.
      NeedScene(stage.parameter->substr(0, stage.parameter->find(';')));
    }
  }
}

void Review::CheckQuests() {
  // Shared by all quests, because a goal's id must be unique across the whole table. If two quests
  // both have goal 5, the second insert fails and the problem is noted under the quest visited
  // later.
  std::set<int> goals;
  for (const auto& [id, quest] : *wire.quest) {
    At("quest", id);
    Need(Kind::Text, {quest.title});
    Expect(!quest.goals.empty(), "it has no goal");
    for (const auto& [goal, target] : quest.goals)
      Expect(goals.insert(goal).second, "the id of a goal is taken");
    for (const auto& [number, reward] : quest.rewards) NeedReward(RewardType(reward.type), reward.parameter);
    // A null pointer means that no quest follows, which is allowed; a successor that is named must
    // exist.
    if (const int* next = content.NextQuests.Find(id)) NeedId(wire.quest, "quest", *next);
  }
}

void Review::CheckShop() {
  for (const auto& [id, pack] : *wire.shop_pack) {
    At("pack", id);
    Need(Kind::Sprite, {pack.shop_image_id});
    // The title of a starter pack has no field of its own; its key is the image's id with `_title`
    // added.
    if (pack.type == ShopPackType::StarterPack) Need(Kind::Text, {pack.shop_image_id + "_title"});
    for (const auto& [number, position] : pack.positions) {
      if (position.item_id) NeedItem(*position.item_id);
      if (position.girl_id) NeedGirl(*position.girl_id);
    }
  }
  for (const auto& [id, promo] : *wire.promo) {
    At("promotion", id);
    Need(Kind::Text, {promo.title, promo.description});
    Need(Kind::Sprite, {promo.icon_url, promo.image_url});
    for (const auto& [number, position] : promo.promo_positions) {
      // Either pack may be absent, and a position with neither raises no problem. Only an id that
      // is given must be in the table of packs.
      for (std::optional<int> pack : {position.origin_shop_pack_id, position.ghost_shop_pack_id}) {
        if (pack) NeedId(wire.shop_pack, "pack", *pack);
      }
    }
  }
}

void Review::CheckPrizes() {
  for (const auto& [day, reward] : *wire.daily_rewards) {
    At("calendar day", day);
    if (reward.type == DailyRewardType::Item) NeedItem(reward.parameter);
    if (reward.type == DailyRewardType::Girl) NeedGirl(reward.parameter);
  }
  for (const auto& [id, prize] : *wire.gacha_rewards) {
    At("gacha prize", id);
    // Outfits are kept with the girls, so the prize is looked up in each girl's outfits and one
    // owner is enough.
    const auto hasOutfit = [&](const auto& girl) {
      return girl.second.girl_outfits.contains(prize.parameter);
    };
    switch (prize.type) {
      case GatchaRewardType::Item: NeedItem(prize.parameter); break;
      case GatchaRewardType::Girl: NeedGirl(prize.parameter); break;
      case GatchaRewardType::Photo:
      // An animation is looked up among the photos, just as a still photo is.
      case GatchaRewardType::Animation: NeedPhoto(prize.parameter); break;
      case GatchaRewardType::Outfit:
        Expect(std::ranges::any_of(*wire.girl, hasOutfit), "nobody has that outfit");
        break;
    }
  }
  for (const auto& [id, event] : *wire.puzzle_event) {
    At("puzzle event", id);
    // A missing parameter becomes -1 so that NeedReward can still be called. Reward types without
    // an id ignore it.
    for (const auto& prize : event.rewards) NeedReward(prize.reward_type, prize.parameter.value_or(-1));
  }
}

void Review::CheckEvents() {
  for (const auto& [id, event] : *wire.events) {
    At("timed event", id);
    Need(Kind::Text, {event.title, event.description});
    Need(Kind::Sprite, {event.icon_url, event.image_url});
    NeedItem(event.drop_item_id);
    // The quests come from the plan that the content holds for this event, not from the event's
    // own row.
    for (int quest : content.HappeningOf(HappeningKind::TimedEvent, id).Plan.quests)
      NeedId(wire.quest, "quest", quest);
  }
  for (const auto& [id, loan] : *wire.borrow_girl_event) {
    At("borrow-girl event", id);
    Need(Kind::Text, {loan.title, loan.description});
    NeedGirl(loan.girl_to_open_id);
    for (int photo : loan.photos_ids) NeedPhoto(photo);
  }
  for (const auto& [id, title] : *wire.cross_promo) {
    At("cross-promotion", id);
    Need(Kind::Sprite, {title.icon_resource_id});
    Need(Kind::Template, {title.game_resource_id});
    NeedPhoto(title.photo_id);
  }
  for (const auto& [id, dungeon] : *wire.dungeon_event) CheckDungeon(id, dungeon);
}

void Review::CheckDungeon(int id, const SRIStaticDataDungeonEvent& dungeon) {
  At("dungeon", id);
  Need(Kind::Bundle, {"dungeon_" + std::to_string(id)});
  Need(Kind::Text, {dungeon.title, dungeon.description});
  Need(Kind::Sprite, {dungeon.image});
  NeedItem(dungeon.zone_drop_item_id);
  // The levels must be numbered 1, 2, 3 and so on in the order they are visited. The counter moves
  // on even after a mismatch, so the orders 1, 3, 2 give two problems, at the second and the third
  // level. From here on the place names the level, which is why the dungeon's own needs come
  // first.
  for (int order = 1; const auto& [levelId, level] : dungeon.levels) {
    At("dungeon level", levelId);
    Expect(level.global_order == order++, "it is out of order");
    Need(Kind::Sprite, {level.image});
    for (const auto& [number, part] : level.unlock_conditions) NeedItem(part.parameter);
    for (const auto& [number, prize] : level.rewards)
      NeedReward(RewardType(prize.reward_type), prize.parameter);
  }
}

// Checks that the ids a saved game mentions still exist in the content. Counts, levels and states
// stored beside them are not looked at.
void Review::CheckSave(const std::string& name, const Progress& progress) {
  place = "the save " + name;
  for (const auto& [item, count] : progress.items) NeedItem(item);
  for (const auto& [zone, since] : progress.zones) NeedZone(zone);
  for (const auto& [girl, state] : progress.girls) NeedGirl(girl);
  for (const auto& [skill, level] : progress.skills) NeedId(wire.skill, "skill", skill);
  for (const auto& [quest, state] : progress.quests) NeedId(wire.quest, "quest", quest);
  for (int photo : progress.photos) NeedPhoto(photo);
  for (int message : progress.messages) NeedId(wire.message, "message", message);
}

}  // namespace velmora::contentcheck
