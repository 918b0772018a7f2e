/*
 * Gives access to the one StaticData in use and supplies the part that comes with the game. The
 * first call to Data creates the object and reads the built-in resource into it; later calls
 * return the same object until SetData puts another in its place.
 */
#include "core/data/StaticData.h"

#include "core/util/TimeUtil.h"
#include "engine/base/Service.h"
#include "engine/json/DescribeRecord.h"
#include "engine/resources/Resources.h"

namespace velmora {

/// The built-in resource: what the server does not send.
struct StaticDatabase {
  int MaxTurns = 0;
  int DefaultPassionLevelLimit = 0;
  std::vector<TooltipData> Tooltips;
};

VELMORA_JSON_RECORD(TooltipData, (), (Id, DescriptionLocalizationId));
VELMORA_JSON_RECORD(StaticDatabase, (), (MaxTurns, DefaultPassionLevelLimit, Tooltips));

StaticData& StaticData::Data() {
  // An object given to SetData is returned as it stands; the resource is not read into it.
  if (StaticData* data = FindService<StaticData>()) return *data;
  StaticData& data = Service<StaticData>();
  // Without the resource the turn and passion limits keep their defaults and the tooltips stay
  // empty.
  if (const auto asset = Resources::Find<TextAsset>(FILE_NAME)) {
    auto builtIn = FromJson<StaticDatabase>(asset->text);
    data.Match3Data.MaxTurns = builtIn.MaxTurns;
    data.Match3Data.DefaultPassionLevelLimit = builtIn.DefaultPassionLevelLimit;
    data.Tooltips = std::move(builtIn.Tooltips);
  }
  return data;
}

void StaticData::SetData(std::shared_ptr<StaticData> data) { Provide(std::move(data)); }

DateTime StaticData::UnixTimeStampToDateTime(double unixTimeStamp) {
  return DateDimeUtil::ConvertFromUnixTimestamp(unixTimeStamp);
}

}  // namespace velmora
