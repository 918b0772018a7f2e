/*
 * Applies a player profile to StaticData. A profile may be partial, so the Update overloads write
 * a field only when a value came and otherwise keep the old one. ParseServerProfileData runs the
 * steps in a fixed order, from the clock offset and plain fields through the events to rewards and
 * dynamic data. ParseWholeProfile does the same after a call to ForgetUnlisted.
 */
#include "core/data/Session.h"
#include "core/parse/ProfileSteps.h"
#include "core/util/Numbers.h"
#include "core/util/TimeUtil.h"

namespace velmora {
namespace {

template <class T>
void Update(T& target, const std::optional<T>& value) {
  if (value) target = *value;
}

// An int field with an optional float lands here, because the template would need one type for
// both. An optional int still takes the template, which matches it exactly.
void Update(int& target, std::optional<float> amount) {
  if (amount) target = TruncateToInt(*amount);
}

// Empty text counts as not sent, so a stored text cannot be cleared this way.
void Update(std::string& target, const std::string& text) {
  if (!text.empty()) target = text;
}

void ParseScalars(ProfileStaticData& profile, const SRIProfile& source) {
  Update(profile.EnergyUpdateNextTime, source.energy_update_next_time);
  Update(profile.Day, source.days_from_start);
  Update(profile.HardCurrency, source.hard_currency_count);
  Update(profile.LastUpdateTime, source.last_update_time);
  Update(profile.MaxEnergy, source.max_energy);
  Update(profile.Nickname, source.nickname);
  Update(profile.PhotoMaxCount, source.max_photo_count);
  Update(profile.SoftCurrency, source.soft_currency_count);
  Update(profile.TimeOfDay, source.time_of_day);
  Update(profile.UserId, source.id);
  Update(profile.IsFirstScenarioComplete, source.is_first_scenario_complete);
  Update(profile.CurrentDateCount, source.current_date_count);
  Update(profile.AllowShowVideoReward, source.allow_show_video_reward);
  Update(profile.MatchWinCount, source.match_win_count);
  Update(profile.MatchWinWithoutFarmCount, source.match_win_count_without_farm);
  Update(profile.FarmCount, source.farm_count);
  Update(profile.LaunchAppCount, source.launch_app_count);
  Update(profile.LastVersionUpdateDate, source.last_version_update_date);
  Update(profile.InstallDate, source.install_date);
  Update(profile.LastLoginDate, source.last_login_date);
  Update(profile.Version, source.version);
  Update(profile.DailyQuestUpdateDate, source.quest_update_date);
  Update(profile.GatchaRollNextTime, source.gacha_roll_next_time);
  Update(profile.TotalDonationAmount, source.total_donation_amount);
}

void ParseCurrentEvent(StaticData& data, const SRIProfile& source) {
  // The id and the end time are needed together; with just one of them the current event stays
  // untouched.
  if (!source.current_event_id || !source.current_event_end_time) return;
  ClearEvent(data);
  ParsePlayerEventData(data, *source.current_event_id, *source.current_event_end_time);
  // The popup flag lives on the event record, so the static content must be parsed before the
  // profile. If the event is not listed there, the flag is dropped.
  const auto event = FindById(data.Events, data.Profile.CurrentEventId);
  if (event && source.json_data) Update(event->AllowEventPopup, source.json_data->allow_event_popup);
}

void ParseCalendar(StaticData& data, const SRIProfile& source) {
  if (!source.daily_reward_next_day) return;
  // On day 0 the waiting time and the availability flag keep their values. The daily rewards below
  // are still parsed on that day.
  if (source.time_to_next_reward && *source.daily_reward_next_day != 0) {
    data.Profile.TimeToNextCalendarReward = *source.time_to_next_reward;
    data.Profile.IsCalendarAvaliable = true;
  }
  if (source.can_get_daily_reward) {
    ParsePlayerDailyRewards(data, *source.daily_reward_next_day, *source.can_get_daily_reward);
  }
}

void ParseCrosspromo(StaticData& data, const SRIProfileJsonData& extras) {
  // An absent id reads as 0, so it ends this step just as a zero or negative id does, and the
  // current crosspromo is kept.
  if (extras.cross_promo_id.value_or(0) <= 0) return;
  data.Profile.CurrentCrosspromoId = TruncateToInt(static_cast<double>(*extras.cross_promo_id));
  const auto crosspromo = FindById(data.Crosspromo, data.Profile.CurrentCrosspromoId);
  // The end time is stored on the crosspromo record, so an id that is not listed still becomes the
  // current one but gets no end time.
  if (crosspromo && extras.cross_promo_end) {
    crosspromo->EndTime = StaticData::UnixTimeStampToDateTime(*extras.cross_promo_end);
  }
}

void ParseExtras(StaticData& data, const SRIProfileJsonData& extras) {
  ProfileStaticData& profile = data.Profile;
  Update(profile.AllowShowRateUs, extras.allow_show_rate_us);
  Update(profile.InterstitialIsDisabled, extras.interstitial_is_disabled);
  Update(profile.AllowInterstitialAfterDatetime, extras.allow_interstitial_after_datetime);
  if (extras.dungeon_event) ParseDungeonEventData(data, *extras.dungeon_event);
  if (extras.borrow_girl_event) ParseBorrowGirlEvent(data, *extras.borrow_girl_event);
  Update(profile.AdsRefillEnergyCount, extras.ads_refill_energy_count);
  Update(profile.LoseRefillEnergyCount, extras.lose_refill_energy_count);
  ParseCrosspromo(data, extras);
}

}  // namespace

void StaticData::ParseServerProfileData(const std::optional<SRIProfile>& profile) {
  if (!profile) return;
  const SRIProfile& source = *profile;

  // The deviation is measured while it is still unset or zero, and later profiles keep the value
  // found. A server clock 5 seconds ahead of the local one gives 5, and one that is behind gives a
  // negative number.
  if (!Profile.ServerTimeDeviationSeconds) {
    const std::chrono::duration<double> ahead =
        UnixTimeStampToDateTime(source.timestamp) - DateDimeUtil::UtcNow();
    Profile.ServerTimeDeviationSeconds = TruncateToInt(ahead.count());
  }
  // A difference that leaves the flag out reads as false, so it can only turn on.
  Profile.FacebookRewardTaken |= source.facebook_reward_taken;
  if (source.current_energy) MainData().SetEnergyCount(TruncateToInt(*source.current_energy));

  ParseScalars(Profile, source);
  ParseCurrentEvent(*this, source);
  ParseCalendar(*this, source);
  ParsePuzzleEventData(*this, source.puzzle_event);
  if (source.json_data) ParseExtras(*this, *source.json_data);
  if (source.rewards) ParseRewards(*this, *source.rewards);
  ParseServerDynamicData(*this, source);
}

void StaticData::ParseWholeProfile(const SRIProfile& profile) {
  // This has to come first, since the parse leaves absent fields alone and would not remove
  // anything that the full profile no longer lists.
  ForgetUnlisted(*this, profile);
  ParseServerProfileData(profile);
}

}  // namespace velmora
