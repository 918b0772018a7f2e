// The stored settings that a screen keeps, and that a new session or a reset of the progress puts back.
#pragma once

namespace velmora {

/// The ids of the running matches.
inline constexpr char MATCH_ID_KEY[] = "CurrentMatchId";
inline constexpr char DUNGEON_MATCH_ID_KEY[] = "CurrentDungeonEventMatchId";

/// What is shown once a session.
inline constexpr char PROMO_DUE_KEY[] = "ShowPromoPopup";
inline constexpr char CALENDAR_DUE_KEY[] = "ShowCalendarPopup";
inline constexpr char CALENDAR_ICON_KEY[] = "ShowCalendarIcon";
inline constexpr char BORROW_SHOWN_KEY[] = "BorrowGirlEventPopupShowed";
inline constexpr char DUNGEON_SHOWN_KEY[] = "DungeonEventPopupShowed";

/// Where the player stood when last looking at the league.
inline constexpr char LAST_PLACE_KEY[] = "last_place";
inline constexpr char LAST_RATING_KEY[] = "last_rating";

}  // namespace velmora
