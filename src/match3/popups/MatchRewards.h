#pragma once

#include <vector>

#include "core/data/ZoneRecords.h"
#include "engine/templates/Template.h"

namespace velmora {

class RewardElement;

/// Whether a row of rewards ends with the berries of the running match, when it has collected some for a
/// puzzle event.
enum class WithBerries { No, Yes };

/// Fills `row` anew with an element of that template for each reward.
std::vector<Ref<RewardElement>> ShowMatchRewards(Node& row, const TemplatePtr& rewardTemplate,
                                                 const std::vector<ZoneReward>& rewards, WithBerries berries);

}  // namespace velmora
