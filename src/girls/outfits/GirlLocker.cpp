/*
 * Tints a figure's skeleton black or white, through a component that is added on first use.
 */
#include "girls/outfits/GirlLocker.h"

#include "engine/skeleton/SkeletonView.h"

namespace velmora {

GirlLocker& GirlLocker::Of(Node& figure) {
  GirlLocker* locker = figure.Get<GirlLocker>();
  return locker ? *locker : figure.Add<GirlLocker>();
}

void GirlLocker::Lock(bool isLocked) {
  // Hidden nodes are searched too, so a skeleton that is not showing is also tinted.
  GetNode().GetBelow<SkeletonView>(Hidden::Include)->color = isLocked ? Color::Grey(0) : Color::White();
}

}  // namespace velmora
