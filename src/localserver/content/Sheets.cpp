/*
 * Lists the fields of the sheet structs for Boost.Describe and instantiates the JSON codecs built
 * on them. A field added in Sheets.h has to be added to its list here as well, or the description
 * will not include it. The descriptions stand before the instantiations that depend on them.
 */
#include "localserver/content/Sheets.h"

#include "engine/json/DescribeRecord.h"

namespace velmora {
namespace localserver {

// The empty parentheses are the list of base classes. Boost.Describe needs these lines in the
// namespace of the structs themselves.
BOOST_DESCRIBE_STRUCT(StartingKit, (), (cash, crystals, gallery_size, zones, girls, met, items))
BOOST_DESCRIBE_STRUCT(CountRange, (), (least, most))
BOOST_DESCRIBE_STRUCT(VideoRewardRules, (), (cash, energy, pause_seconds))
BOOST_DESCRIBE_STRUCT(LeagueRules, (), (best_rival_score, first_names, last_names))
BOOST_DESCRIBE_STRUCT(Rules, (),
                      (new_player, energy_seconds, girl_energy_seconds, super_date_cash_factor, date_drop,
                       event_drop, video_reward, rate_us_pause_seconds, league))

BOOST_DESCRIBE_STRUCT(Schedule, (), (after_minutes, lasts_hours, pause_hours))
BOOST_DESCRIBE_STRUCT(PackVariants, (), (id_offset, price_percent, amount_percent))
BOOST_DESCRIBE_STRUCT(LevelExtras, (), (chest))
BOOST_DESCRIBE_STRUCT(Extras, (), (next, quests, schedule, pack_variants, levels))

BOOST_DESCRIBE_STRUCT(UpgradeStep, (), (items, score_multiplier))
BOOST_DESCRIBE_STRUCT(GiftSheet, (), (slot, cost, talk_bonus, date_bonus))
BOOST_DESCRIBE_STRUCT(AffectionSheet, (), (type, goal, outfit, rewards))
BOOST_DESCRIBE_STRUCT(CommonGirlSheet, (),
                      (date_goals, goal_per_gift, upgrade_steps, super_date_counts, idle_message_hearts,
                       gifts, outfits, affections))
BOOST_DESCRIBE_STRUCT(GirlSheet, (),
                      (id, order, favorite_gem, unfavorite_gem, goal_factor, home, haunts, asleep,
                       upgrade_items, super_date_items, extra_outfits))

BOOST_DESCRIBE_STRUCT(ScriptAnswer, (), (say, right, then))
BOOST_DESCRIBE_STRUCT(ScriptStep, (), (she, you, ask, answers, ask_fact, background, date, mode, jump))
BOOST_DESCRIBE_STRUCT(ScriptScene, (), (zone, steps))
BOOST_DESCRIBE_STRUCT(Script, (), (girl, lines, scenes, talks, facts))

}  // namespace localserver

// AffectionSheet holds these rewards; their codec is instantiated elsewhere, and this keeps a
// second copy from being made here.
extern template struct JsonCodec<SRIStaticDataAffectionReward>;

// An explicit instantiation has to stand in a namespace that encloses the template, so localserver
// is closed first.
template struct JsonCodec<localserver::Rules>;
template struct JsonCodec<localserver::Extras>;
template struct JsonCodec<localserver::CommonGirlSheet>;
template struct JsonCodec<localserver::GirlSheet>;
template struct JsonCodec<localserver::Script>;

}  // namespace velmora
