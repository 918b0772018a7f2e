/*
 * Gives the saved records their JSON form by listing their fields for Boost.Describe and then
 * instantiating the codecs of the two outermost records, Progress and SampleSave. The smaller
 * records are reached through the fields of these two. A field added to a struct has to be added
 * to its list here as well, since reflection sees just what is listed.
 */
#include "localserver/game/Progress.h"

#include "engine/json/DescribeRecord.h"

namespace velmora {
namespace localserver {

// The empty parentheses in each description stand for the base classes, of which these structs
// have none.
BOOST_DESCRIBE_STRUCT(GirlProgress, (),
                      (owned, met, zone, fatigue, rested_at, hearts, stars, right_answers, outfit, facts,
                       gifts, upgrades, super_date_items, opening_answers))
BOOST_DESCRIBE_STRUCT(QuestProgress, (), (claimed, goals))
BOOST_DESCRIBE_STRUCT(OpenMatch, (), (id, dungeon_level, extra_moves_bought, lent_girl, dungeon))
BOOST_DESCRIBE_STRUCT(OpenTalk, (), (girl, answered, unpaid_fact, is_opening))
BOOST_DESCRIBE_STRUCT(Round, (), (starts_at, ends_at, rounds_over, announced, finished))
BOOST_DESCRIBE_STRUCT(LeagueProgress, (), (joined, score, seed))
BOOST_DESCRIBE_STRUCT(DungeonProgress, (), (entered, failures, completed_levels, paid_parts))
BOOST_DESCRIBE_STRUCT(Letter, (), (subject, body))
BOOST_DESCRIBE_STRUCT(AnsweredRequest, (), (id, body_hash, response))
BOOST_DESCRIBE_STRUCT(Account, (),
                      (nickname, client_version, push_token, linked_account, installed_at, signed_in_at,
                       updated_at, launches, rated, rate_us_at, spent_in_store, bought_packs, letters,
                       answered))
BOOST_DESCRIBE_STRUCT(Progress, (),
                      (account, cash, crystals, energy, energy_at, items, skills, day, time_of_day, zones,
                       girls, opening_played, tutorial_steps, dates_played, dates_won, farm_wins, match,
                       match_ids, doublable_cash, talk, gallery_size, photos, favorite_photos, messages,
                       quests, quests_renewed_at, claimed_affections, social_reward_taken, calendar_day,
                       calendar_at, free_roll_at, video_reward_at, pending_rewards, rewards_given, rounds,
                       league, dungeons))
BOOST_DESCRIBE_STRUCT(SampleSave, (), (extends, everything_running, progress))

}  // namespace localserver

// Progress holds pending rewards of this type. The declaration keeps their codec from being
// instantiated here, so its definition has to be linked in from elsewhere.
extern template struct JsonCodec<SRIProfileReward>;

// Instantiated explicitly so that other sources can link to these codecs without seeing the
// descriptions above.
template struct JsonCodec<localserver::Progress>;
template struct JsonCodec<localserver::SampleSave>;

}  // namespace velmora
