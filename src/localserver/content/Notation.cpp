/*
 * Turns JSON files written in a shorthand into one plain JSON text. Each file is parsed and
 * expanded by itself, with Expand and ExpandObject calling each other down the tree, and only then
 * laid over the result so far. Defaults and placeholders therefore work within a file and never
 * reach into another. On the way down an object gives its members their ids and defaults before
 * they are expanded, so that their own placeholders can use them.
 */
#include "localserver/content/Notation.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <boost/json/value.hpp>
#include <charconv>
#include <fstream>

#include "engine/base/EnumName.h"
#include "wire/Enums.h"

namespace velmora::localserver {
namespace {

namespace json = boost::json;

constexpr std::string_view DEFAULTS_KEY = "*";

template <class Enum>
std::optional<int> ValueOf(std::string_view member) {
  const std::optional<Enum> value = EnumFromName<Enum>(member);
  return value ? std::optional(static_cast<int>(*value)) : std::nullopt;
}

#define ENUMERATION(Enum) {#Enum, &ValueOf<Enum>}
// An enumeration that is absent here raises no error: its texts simply stay texts. The function
// pointers let one map serve all the enum types.
const std::map<std::string_view, std::optional<int> (*)(std::string_view)> ENUMERATIONS = {
    ENUMERATION(AffectionType), ENUMERATION(CurrencyType),     ENUMERATION(DailyRewardType),
    ENUMERATION(DayTimeType),   ENUMERATION(GatchaRewardType), ENUMERATION(GemColor),
    ENUMERATION(GemType),       ENUMERATION(ItemType),         ENUMERATION(OutfitType),
    ENUMERATION(PhotoType),     ENUMERATION(PowerUpType),      ENUMERATION(PowerUpUsageType),
    ENUMERATION(ProjectType),   ENUMERATION(PromoType),        ENUMERATION(QuestGoalType),
    ENUMERATION(QuestGroup),    ENUMERATION(QuestRewardType),  ENUMERATION(QuestType),
    ENUMERATION(RewardReason),  ENUMERATION(RewardType),       ENUMERATION(ShopPackType),
    ENUMERATION(StockType),     ENUMERATION(UnlockType),       ENUMERATION(ZoneOpenConditionType),
    ENUMERATION(ZoneType)};
#undef ENUMERATION

/// Any text that does not start with the name of an enumeration and a dot stays as it is.
void ResolveEnumerator(json::value& value) {
  const std::string_view text = value.get_string();
  const size_t dot = text.find('.');
  const auto enumeration = ENUMERATIONS.find(text.substr(0, dot));
  // "GemType.Red" becomes a number and "Hello. You" stays, while a known enumeration with an
  // unknown member is an error.
  if (dot == text.npos || enumeration == ENUMERATIONS.end()) return;
  const std::optional<int> number = enumeration->second(text.substr(dot + 1));
  if (!number) throw ContentError("there is no " + std::string(text));
  // The text is a view into this value, so it must not be used after the assignment.
  value = *number;
}

/// A text that is nothing but one placeholder takes the member's value, and with it its type.
void FillPlaceholders(json::value& value, const json::object& record) {
  std::string text(value.get_string());
  for (size_t open = text.find('{'); open != text.npos; open = text.find('{', open + 1)) {
    const size_t close = text.find('}', open);
    // Without a closing brace the length wraps to a huge number and substr takes the rest of the
    // text; the next line then throws.
    const json::value* member = record.if_contains(text.substr(open + 1, close - open - 1));
    if (close == text.npos || !member) throw ContentError("cannot fill in \"" + text + "\"");
    // With an id of 7, "{id}" becomes the number 7, but "zone_{id}" becomes the text "zone_7".
    if (close - open + 1 == text.size()) {
      value = *member;
      return;
    }
    text.replace(open, close - open + 1,
                 member->is_string() ? std::string(member->get_string()) : json::serialize(*member));
  }
  value = text;
}

/// A member that the record has itself inherits only the defaults of the records inside it.
void TakeDefaults(json::object& record, const json::object& defaults) {
  for (const auto& [key, fallback] : defaults) {
    // emplace leaves a member that is already there alone, so the record's own value wins over the
    // default.
    const auto [own, wasMissing] = record.emplace(key, fallback);
    if (wasMissing || !own->value().is_object() || !fallback.is_object()) continue;
    if (const json::value* inner = fallback.get_object().if_contains(DEFAULTS_KEY)) {
      own->value().get_object().emplace(DEFAULTS_KEY, *inner);
    }
  }
}

std::optional<int> AsId(std::string_view key) {
  int id = 0;
  const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), id);
  // The whole key has to be a number that fits an int: "12" is an id, while "12a" and an empty key
  // are not.
  return error == std::errc() && end == key.data() + key.size() ? std::optional(id) : std::nullopt;
}

json::value Expand(const json::value& value);

json::object ExpandObject(const json::object& object) {
  const json::value* defaults = object.if_contains(DEFAULTS_KEY);
  json::object expanded;
  for (const auto& [key, written] : object) {
    if (key == DEFAULTS_KEY) continue;
    json::value member = written;
    // Values are taken from the object as written, so the order of members does not matter, and an
    // enumerator goes in by its name, not its number.
    if (member.is_string()) FillPlaceholders(member, object);
    if (json::object* record = member.if_object()) {
      // Comes before the defaults, so an id written in the record wins, then the key, then a
      // default id.
      if (const std::optional<int> id = AsId(key)) record->emplace("id", *id);
      if (defaults) TakeDefaults(*record, defaults->as_object());
    }
    expanded[key] = Expand(member);
  }
  return expanded;
}

json::value Expand(const json::value& value) {
  if (value.is_object()) return ExpandObject(value.get_object());
  json::value expanded = value;
  if (expanded.is_string()) ResolveEnumerator(expanded);
  if (json::array* list = expanded.if_array()) {
    // Elements of a list get no id and no defaults from around it, and texts directly in it have
    // no placeholders filled.
    for (json::value& element : *list) element = Expand(element);
  }
  return expanded;
}

void LayOver(json::value& below, const json::value& above) {
  if (!below.is_object() || !above.is_object()) {
    below = above;
    return;
  }
  // A new key starts as null, which is no object, so the member is copied whole. Lists are
  // replaced, not joined.
  for (const auto& [key, member] : above.get_object()) LayOver(below.get_object()[key], member);
}

json::value ParseFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ContentError("cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  json::error_code error;
  json::value value = json::parse(text.str(), error);
  if (error) throw ContentError("is no JSON: " + error.message());
  return value;
}

}  // namespace

std::string ExpandNotation(const std::vector<std::filesystem::path>& files) {
  json::value whole;
  for (const std::filesystem::path& file : files) LayOver(whole, Expand(ParseFile(file)));
  return json::serialize(whole);
}

}  // namespace velmora::localserver
