// The enumerations that travel between the game and its server. They travel as numbers, so the values are
// fixed; a number that names no member is kept as it is.
#pragma once

namespace velmora {

// The map

enum class DayTimeType { Morning = 0, Day = 1, Evening = 2, Night = 3 };

// Beach holds 0, so None had to be another number. Compare with None explicitly; a test against
// zero finds Beach, and `ZoneType{}` gives Beach too.
enum class ZoneType {
  Beach = 0,
  NightClub = 1,
  Square = 2,
  Airport = 3,
  Hotel = 4,
  Mall = 5,
  Park = 6,
  FunPark = 7,
  Planetarium = 8,
  None = 99
};

enum class ZoneOpenConditionType { DateGirl = 0, ReachDay = 1, Items = 2 };

// Girls

enum class GirlState { Locked = 0, Avaliable = 1, NotAvaliable = 2, Tired = 3 };

enum class GiftModifierType { None = 0, Date = 1, Talk = 2 };

/// The members' names are also the skin names of the figures.
enum class OutfitType {
  // Since the names double as skin names, renaming a member changes which skin is asked for. The
  // spelling is as fixed as the number.
  Standart = 0,
  Party = 1,
  Beach = 2,
  EventHalloween = 3,
  EventMaristel = 4,
  Gatcha1 = 5,
  Gatcha2 = 6,
  Gatcha3 = 7
};

enum class AffectionType { None = 0, Facts = 1, Gifts = 2, Personality = 3, SuperDate = 4 };

// Starts at 1, so a value-initialized state is 0 and names no member.
enum class AffectionCompleteState { InProgress = 1, Complete = 2, RewardTaken = 3 };

enum class MessageType { System = 0, GirlIdle = 1, GirlFact = 2, GirlPhoto = 3 };

enum class PhotoType { Photo = 0, AnimatedPhoto = 1, Comics = 2, Crosspromo = 3 };

// Dialogs

enum class ReplicType {
  Start = 0,
  End = 1,
  Match = 2,
  SuperMatch = 3,
  Tired = 4,
  Dialog = 5,
  Question = 6,
  UserQuestion = 7,
  WinMatch = 8,
  LostMatch = 9,
  UserDialog = 10,
  Tutorial = 11,
  SuperGemReplics = 12
};

// Shares some names with ReplicType but not their numbers: Dialog is 1 here and 5 there,
// UserQuestion 3 here and 7 there. Convert by name, never by cast.
enum class StageType {
  ShowGirl = 0,
  Dialog = 1,
  GirlQuestion = 2,
  UserQuestion = 3,
  BackgroundChange = 4,
  GirlChange = 5,
  EndDialog = 6,
  UserDialog = 7,
  Game = 8,
  ToMap = 9,
  SetGirlAndZone = 10,
  FirstDialogQuestion = 11,
  StartDialogStage = 12
};

// Items and the board

enum class ItemType {
  // Not in step with RewardType: an item's Soft_Currency is 2, while 2 as a RewardType is
  // HardCurrency.
  None = 0,
  Collectable = 1,
  Soft_Currency = 2,
  Hard_Currency = 3,
  PowerUp = 4,
  Outfit = 5,
  Girl = 6,
  Puzzle = 7,
  InterstitialAdsDisable = 8
};

enum class CurrencyType { Soft = 0, Hard = 1, Ads = 2 };

/// Bit flags.
enum class PowerUpType {
  // Each member is a single bit, so a new one must take the next power of two, 128. The point
  // members do not add up: 250 and 500 points together make 3, which is not the 4 of 750 points.
  None = 0,
  PowerUp250Points = 1,
  PowerUp500Points = 2,
  PowerUp750Points = 4,
  DisableUnfavoriteGem = 8,
  Compliment = 16,
  RainbowGem = 32,
  AdsPowerUp = 64
};

// Compliment | RainbowGem is 16 | 32 = 48. No member has that number, but the enumeration's
// underlying type is int, so the value is valid and survives.
constexpr PowerUpType operator|(PowerUpType a, PowerUpType b) { return PowerUpType(int(a) | int(b)); }
// To test a flag, compare the result with None: 48 & 32 gives 32, so RainbowGem is set, while 48 &
// 64 gives 0. A scoped enumeration does not convert to bool by itself.
constexpr PowerUpType operator&(PowerUpType a, PowerUpType b) { return PowerUpType(int(a) & int(b)); }

// None and an absent value differ: an item that leaves its usage out counts as All.
enum class PowerUpUsageType { None = 0, All = 1, Date = 2, SuperDate = 3 };

// The four colors share their numbers with GemType and GemColor; from 5 on the meanings part, as 5
// is Passion here and a heart there.
enum class UserSkillType {
  None = 0,
  Red = 1,
  Green = 2,
  Blue = 3,
  Purple = 4,
  Passion = 5,
  Flirt = 6,
  Orgasm = 7,
  Moves = 8
};

enum class GemType {
  None = 0,
  Red = 1,
  Green = 2,
  Blue = 3,
  Purple = 4,
  Heart = 5,
  AdditionalTurn = 6,
  RemoveTurn = 7,
  RemoveColumn = 8,
  RemoveCross = 9,
  RemoveBlock = 10,
  // The power-up gems run 11, 12, 13, while the matching PowerUpType flags are 1, 2, 4. The last
  // two differ as well: 16 is AdsPowerUp as a gem but Compliment as a flag. Going from one to the
  // other takes a mapping.
  PowerUp250Points = 11,
  PowerUp500Points = 12,
  PowerUp750Points = 13,
  Deplicated = 14,
  PowerUpRainbowGem = 15,
  AdsPowerUp = 16
};

enum class GemColor { None = 0, Red = 1, Green = 2, Blue = 3, Purple = 4, Hearth = 5, All = 6 };

// Quests

enum class QuestCompleteState { None = 0, InProgress = 1, Complete = 2, CompleteAndTakeReward = 3 };

enum class QuestType { Normal = 0, Daily = 1, Event = 2 };

// The numbers have gaps: 13 is not used and CompleteAllQuests is 99, so do not loop over the range
// or index an array by it.
enum class QuestGroup {
  None = 0,
  SpendHardCurrency = 1,
  Date = 2,
  Dialog = 3,
  Other = 4,
  Items = 5,
  Gifts = 6,
  Daily = 7,
  SuperDate = 8,
  Fact = 9,
  OpenPhoto = 10,
  UnlockZone = 11,
  GirlUpgrade = 12,
  UpgradeUserSkill = 14,
  EventHalloween = 15,
  EventCorvallo = 16,
  EventMaristel = 17,
  EventBelcarro = 18,
  CompleteAllQuests = 99
};

/// What a goal counts.
enum class QuestGoalType {
  // Numbered apart from QuestGroup even where the names agree: SuperDate is 3 as a goal and 8 as a
  // group, CompleteAllQuests 32 and 99.
  None = 0,
  SpendHardCurrency = 1,
  Date = 2,
  SuperDate = 3,
  OpenFact = 4,
  SpendItems = 5,
  BuyGirlGift = 6,
  OpenIvyAndNightClub = 7,
  ResizeGallery = 8,
  UpgradeUserSkill = 9,
  UpgradeGirlSkill = 10,
  FullUpgradeGirlSkill = 11,
  RechargeEnergy = 12,
  BuyExtraMoves = 13,
  SpendSoftCurrency = 14,
  Dialog = 15,
  UsePowerUp = 16,
  CompleteAllDailyQuests = 17,
  UseFirstPowerUp = 18,
  UseSecondPowerUp = 19,
  UseThirdPowerUp = 20,
  SpendEnergy = 21,
  ActivateFirstSuperGem = 22,
  ActivateSecondSuperGem = 23,
  ActivateThirdSuperGem = 24,
  GetZoneRevenue = 25,
  WatchVideo = 26,
  GetItemFromDate = 27,
  OpenPhoto = 28,
  UnlockHotel = 29,
  UnlockNighClub = 30,
  UnlockBeach = 31,
  CompleteAllQuests = 32,
  DateFarm = 33,
  SuperDateFarm = 34,
  CollectItem = 35
};

// The values 1 to 5 match RewardType; None and Secret exist only here.
enum class QuestRewardType {
  None = 0,
  SoftCurrency = 1,
  HardCurrency = 2,
  Item = 3,
  Girl = 4,
  Photo = 5,
  Secret = 6
};

// The shop and promotions

enum class ShopPackType { StarterPack = 0, Hard_Currency = 1, Soft_Currency = 2 };

/// The store's kind of product.
enum class ProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

/// The badge on a shop pack.
enum class StockType { None = 0, X2 = 1, Discount50 = 2, Popular = 3 };

enum class PromoType {
  Discount = 0,
  HardCost = 1,
  Multiplier = 2,
  NewPack = 3,
  GirlPack = 4,
  SoftHalfSpending = 5,
  HardHalfSpending = 6,
  EnergyRecoverySpeed = 7
};

enum class PromoOrEventType { Promo = 0, Event = 1 };

/// The cross-promoted titles.
enum class ProjectType { Tessaline = 1, Drovik = 2, VL = 3, Amberlo = 4, Quenza = 5 };

// Events and rewards

enum class DailyRewardType { HardCurrency = 0, SoftCurrency = 1, Item = 2, Girl = 3 };

// Here 0 is a real reward, Item, and not an empty value.
enum class GatchaRewardType { Item = 0, Girl = 1, Photo = 2, Outfit = 3, Animation = 4 };

enum class VideoRewardType { None = 0, SoftCurrency = 1, HardCurrency = 2, Energy = 3 };

enum class VideoRewardGroup { MainMenuReward = 0, EnergyReward = 1 };

enum class SpecialEventStatus { Hidden = 0, Ready = 1, InProgress = 2, Completed = 3, Failed = 4 };

enum class DungeonLevelState { NotAvaliable = 0, Locked = 1, Unlocked = 2, Completed = 3 };

enum class DungeonEventZoneType {
  None = 0,
  Envy = 1,
  Laziness = 2,
  Gluttony = 3,
  Greed = 4,
  Pride = 5,
  Lust = 6,
  Anger = 7,
  Final = 8
};

enum class UnlockType { SOFT_CURRENCY = 1, HARD_CURRENCY = 2, ITEM = 3, GIRL = 4, PHOTO = 5 };

enum class RewardType { SoftCurrency = 1, HardCurrency = 2, Item = 3, Girl = 4, Photo = 5 };

// The two events grade in opposite directions: the puzzle chests go from gold (1) down to bronze
// (3), the dungeon wins from bronze (5) up to epic (8). A higher number is therefore not always a
// better reward.
enum class RewardReason {
  PuzzleEventGoldChest = 1,
  PuzzleEventSilverChest = 2,
  PuzzleEventBronzeChest = 3,
  PuzzleEventNewGirl = 4,
  DungeonEventWinGameBronze = 5,
  DungeonEventWinGameSilver = 6,
  DungeonEventWinGameGold = 7,
  DungeonEventWinGameEpic = 8,
  DungeonEventWinGameGirl = 9,
  DungeonEventWinEvent = 10
};

}  // namespace velmora
