/*
 * Names the members of the downloaded configuration that take part in its JSON form, from the
 * bundle groups up to `MainConfig`, which holds the other records.
 */
#include "wire/MainConfig.h"

#include "engine/json/DescribeRecord.h"

namespace velmora {

VELMORA_JSON_RECORD(BundleGroup, (), (GroupName, EnabledInBuild, Bundles));
// All three lists hold BundleGroup records; only among the dungeon events does the group's name
// act as an id.
VELMORA_JSON_RECORD(AssetBundleDownloadingOrder, (),
                    (BundlesForDownloadMain, BundlesForDownloadBackground, DungeonEvents));
VELMORA_JSON_RECORD(PromoConfigInfo, (), (Type, PromoOrEventId, NumberfGamesToShow));
VELMORA_JSON_RECORD(MainConfig, (),
                    (ServerType, HendariProductionServerURL, HendariTestServerURL, AndroidProductionServerURL,
                     AndroidTestServerURL, IOsProductionServerURL, IOsTestServerURL,
                     HendariProductionBundleURL, HendariTestBundleURL, AndroidProductionBundleURL,
                     AndroidTestBundleURL, IOsProductionBundleURL, IOsTestBundleURL, BundlesDownloadingOrder,
                     Promos, isServerWorksInProgress, LoggingType, EnableErrorPopups, EnableAllOutfits));

}  // namespace velmora
