#pragma once
// The shared constants: names of things stored elsewhere (text keys of the
// text tables, saved-settings keys). Header-only; every value is immutable.
// The audio group (sound files and sound settings) is in AudioConstants.h.

// Saved-settings keys. The ones marked "per player" are stored under the key
// and the player id joined by "-" (see perPlayerKey).
inline constexpr const char kLoginFirst[] = "login_first";
inline constexpr const char kLoginType[] = "login_type";
inline constexpr const char kLoginApiUid[] = "login_api_uid";
/// Kept in the secret store, never in the plain settings.
inline constexpr const char kLoginApiToken[] = "login_api_token";
inline constexpr const char kLoginServerId[] = "login_server_id";
inline constexpr const char kLoginServerName[] = "login_server_name";
inline constexpr const char kLoginServerIp[] = "login_server_ip";
inline constexpr const char kLoginServerPort[] = "login_server_port";
inline constexpr const char kLoginServerType[] = "login_server_type";
/// Per player.
inline constexpr const char kBattleSpeed[] = "battle_speed";
inline constexpr const char kLocalPlayerList[] = "local_player_list_2";
/// Kept in the secret store, never in the plain settings.
inline constexpr const char kStoreRecepit[] = "store_recepit";
/// Kept in the secret store, never in the plain settings.
inline constexpr const char kStoreRecepitBase64[] = "store_recepit_base64";
inline constexpr const char kAppstoreReview[] = "appstore_review_1";

// Alert text keys.
inline constexpr const char kAlertInfo1[] = "alert_info_1";
inline constexpr const char kAlertInfo13[] = "alert_info_13";
inline constexpr const char kAlertInfo17[] = "alert_info_17";

// Text keys of the notices.
inline constexpr const char kInform5[] = "inform_5";
inline constexpr const char kInformDesc5[] = "inform_desc_5";
inline constexpr const char kInform6[] = "inform_6";
inline constexpr const char kInformDesc6[] = "inform_desc_6";
