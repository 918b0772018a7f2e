#include "localserver/game/League.h"

namespace velmora::localserver {
namespace {

constexpr size_t RIVAL_COUNT = 99;

/// The higher, the further the few best rivals are ahead of the crowd.
constexpr double FIELD_STEEPNESS = 2.5;
/// The share of their final score that rivals have when a round begins.
constexpr double HEAD_START = 0.05;
/// Below 1 a rival scores early in the round, above it late.
constexpr double EARLIEST_PACE = 0.6;
constexpr double LATEST_PACE = 1.3;

std::vector<std::string> ShuffledNames(const LeagueRules& rules, std::mt19937& random) {
  std::vector<std::string> names;
  for (const std::string& first : rules.first_names) {
    for (const std::string& last : rules.last_names) names.push_back(first + " " + last);
  }
  std::ranges::shuffle(names, random);
  names.resize(RIVAL_COUNT);
  return names;
}

}  // namespace

std::vector<SRIProfilePuzzleEventBot> Rivals(const LeagueRules& rules, int seed, const Round& round,
                                             Moment now) {
  std::mt19937 random(seed);
  const double length = static_cast<double>(std::max<Moment>(round.ends_at - round.starts_at, 1));
  const double elapsed = std::clamp(static_cast<double>(now - round.starts_at) / length, 0.0, 1.0);

  std::vector<SRIProfilePuzzleEventBot> rivals;
  for (std::string& name : ShuffledNames(rules, random)) {
    const double rank = 1 - static_cast<double>(rivals.size()) / RIVAL_COUNT;
    const double finalScore = rules.best_rival_score * std::pow(rank, FIELD_STEEPNESS);
    const double pace = std::uniform_real_distribution(EARLIEST_PACE, LATEST_PACE)(random);
    const double share = HEAD_START + (1 - HEAD_START) * std::pow(elapsed, pace);
    rivals.push_back({static_cast<int>(std::ceil(finalScore * share)), std::move(name)});
  }
  return rivals;
}

int PlaceAmong(const std::vector<SRIProfilePuzzleEventBot>& rivals, int score) {
  const auto isAhead = [score](const SRIProfilePuzzleEventBot& rival) { return rival.score > score; };
  return 1 + static_cast<int>(std::ranges::count_if(rivals, isAhead));
}

}  // namespace velmora::localserver
