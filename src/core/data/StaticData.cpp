#include "core/data/StaticData.h"

#include "core/util/TimeUtil.h"
#include "engine/base/Service.h"

namespace velmora {

StaticData& StaticData::Data() { return Service<StaticData>(); }

void StaticData::SetData(std::shared_ptr<StaticData> data) { Provide(std::move(data)); }

DateTime StaticData::UnixTimeStampToDateTime(double unixTimeStamp) {
  return DateDimeUtil::ConvertFromUnixTimestamp(unixTimeStamp);
}

}  // namespace velmora
