/*
 * Holds compile-time values for other code to read; there is nothing to run, no state and no
 * initialisation order to respect. Most of the values are lookup keys, so the literal is what
 * matters at run time: changing it makes a lookup ask for a different record, while renaming the
 * identifier affects only the code that spells it. kResolutionInUse picks the row of the
 * resolution table, and the two key arrays carry a display order, so their element order is data
 * too. As the variables are inline, the source files that include the header share one object per
 * constant.
 */
#pragma once
// The shared constants: the resolution table, zero geometry values, the
// font and version texts, the update endpoints, and the names of things
// stored elsewhere (text keys of the text tables, saved-settings keys,
// animation cache names, reward and price type keys). Each constant's
// identifier is its text in CamelCase after a "k" ("alert_info_13" is
// kAlertInfo13; a number following a number keeps its "_": "sr_1_2" is
// kSr1_2). Header-only; every value is immutable. The audio group (sound
// files and sound settings keys) is in AudioConstants.h.

#include "engine/core/Geometry.h"

// --- geometry -----------------------------------------------------------

inline constexpr eng::Point kPointZero{0, 0};
// Being constexpr, these zero values need the engine's geometry types to stay literal types: if
// the constructors used here lost their constexpr, this header would stop compiling.
inline constexpr eng::Size kSizeZero{0, 0};
// A rectangle at the origin with no extent. Comparing against it cannot tell a rectangle that was
// never set from a real empty one at the origin.
inline constexpr eng::Rect kRectZero{0, 0, 0, 0};

/// One entry of the resolution table. Plain value.
struct ResolutionEntry {
    /// The pixel size the art of this entry is drawn for.
    eng::Size artSize;
    /// The logical screen size the layouts are made for.
    eng::Size designSize;
    /// Equal to the entry's index; handed to the device model.
    int deviceId;
    /// The art folder of the entry.
    char resourceFolder[100];
};

/// Read by index; the application uses entry 1 alone.
// clang-format off
inline constexpr ResolutionEntry kResolutionTable[5] = {
    {{320, 480}, {320, 480}, 0, "HD"},
    {{640, 960}, {320, 480}, 1, "HD"},
    {{640, 1136}, {320, 568}, 2, "HD"},
    {{768, 1024}, {320, 480}, 3, "HD"},
    {{1536, 2048}, {320, 480}, 4, "HD"},
};
// clang-format on
/// The entry the application uses.
inline constexpr int kResolutionInUse = 1;

// --- single texts ---------------------------------------------------------

/// The TrueType font of the labels the code creates.
inline constexpr char kFontName[] = "FZCuYuan-M03S.ttf";
/// The client version shown on the title screen.
inline constexpr char kVersion[] = "v1.0.0";
/// Saved-settings key (bool) that the store-review callback sets to true.
inline constexpr char kAppstoreReview[] = "appstore_review_1";

// --- update endpoints: paths on the update server (UpdateServer makes the
// --- full addresses) -------------------------------------------------------

/// The resource patch package.
inline constexpr char kPatchPackagePath[] = "patch/patch_valerun.zip";
/// The resource patch version file.
inline constexpr char kVersionFilePath[] = "patch/version_valerun";
/// The server list page.
inline constexpr char kServerListPath[] = "ip_zv_1.html";

// --- string arrays (read by index) -------------------------------------------

/// The entries of the settings list in display order (no "config_2").
inline constexpr const char* kSettingsCellKeys[4] = {"config_0", "config_1", "config_4", "config_3"};
/// The entries of the shop list in display order.
inline constexpr const char* kShopListCellKeys[8] = {"shop_0", "shop_1", "shop_2", "shop_3",
                                                     "shop_4", "shop_5", "shop_6", "shop_7"};

// --- animation cache names ---------------------------------------------------

inline constexpr char kAnimLoading[] = "loading";
// The "Anim" of this identifier is not in the text: the cache name is plain "blade". The same
// holds for "loading", "bladeHero" and "chooseCard", so take the name from the literal and do not
// rebuild it from the identifier.
inline constexpr char kAnimBlade[] = "blade";
// "blade" is the beginning of "bladeHero", so the two names are told apart only by comparing whole
// strings. The capital H counts as well, since an exact string comparison is case-sensitive.
inline constexpr char kAnimBladeHero[] = "bladeHero";
inline constexpr char kAnimChooseCard[] = "chooseCard";
// From here to the end of the group the names are upper case with underscores, and "Animate" in
// the identifier does come from the text: "ANIMATE_DOOR_1" gives kAnimateDoor1. The lower-case
// spelling "animate_door_1" would be a different string.
inline constexpr char kAnimateDoor1[] = "ANIMATE_DOOR_1";
inline constexpr char kAnimateDoor2[] = "ANIMATE_DOOR_2";
// Three names of this group end in FLAG: this one, "ANIMATE_FLAG" and "ANIMATE_QX_FLAG". They are
// separate names, so the middle word decides which animation is meant.
inline constexpr char kAnimateMusouFlag[] = "ANIMATE_MUSOU_FLAG";
inline constexpr char kAnimateMusouTorch[] = "ANIMATE_MUSOU_TORCH";
inline constexpr char kAnimateSmoke[] = "ANIMATE_SMOKE";
inline constexpr char kAnimateFbDoor[] = "ANIMATE_FB_DOOR";
// Short letter groups are treated as words in the identifier: ZF becomes Zf, as MM becomes Mm and
// QX becomes Qx further down. The identifier thus no longer shows the case of the text; copy the
// literal when the name is needed elsewhere.
inline constexpr char kAnimateZfTear[] = "ANIMATE_ZF_TEAR";
inline constexpr char kAnimateMmThunder[] = "ANIMATE_MM_THUNDER";
inline constexpr char kAnimateMmWeapon[] = "ANIMATE_MM_WEAPON";
inline constexpr char kAnimateFlag[] = "ANIMATE_FLAG";
inline constexpr char kAnimateQxDz[] = "ANIMATE_QX_DZ";
inline constexpr char kAnimateQxFlag[] = "ANIMATE_QX_FLAG";
inline constexpr char kAnimateDoubleGold[] = "ANIMATE_DOUBLE_GOLD";

// --- skill-effect and buff-effect resource keys ------------------------------

inline constexpr char kSr1_1[] = "sr_1_1";
// The underscore between two numbers keeps the identifiers unambiguous: without it "sr_1_2" would
// become kSr12, which reads as a key with the single number 12.
inline constexpr char kSr1_2[] = "sr_1_2";
// A first number with a single key still carries the second number, so the text is "sr_2_1" and
// there is no plain "sr_2".
inline constexpr char kSr2_1[] = "sr_2_1";
inline constexpr char kSr3_1[] = "sr_3_1";
// The second number counts within its first number and starts again at 1: "sr_3_1" and "sr_3_2"
// are followed by "sr_4_1".
inline constexpr char kSr3_2[] = "sr_3_2";
inline constexpr char kSr4_1[] = "sr_4_1";
inline constexpr char kSr5_1[] = "sr_5_1";
inline constexpr char kSr6_1[] = "sr_6_1";
inline constexpr char kSr7_1[] = "sr_7_1";
inline constexpr char kSr8_1[] = "sr_8_1";
inline constexpr char kSr8_2[] = "sr_8_2";
// Only the first numbers 8 and 29 have three keys; 1, 3, 20, 21 and 30 have two and the others
// have one, which makes 45 sr keys. A loop over the second number therefore needs a limit of its
// own for each first number.
inline constexpr char kSr8_3[] = "sr_8_3";
inline constexpr char kSr9_1[] = "sr_9_1";
inline constexpr char kSr10_1[] = "sr_10_1";
// Without its underscore this identifier would be kSr111, which could stand for "sr_11_1" as well
// as for "sr_1_11".
inline constexpr char kSr11_1[] = "sr_11_1";
inline constexpr char kSr12_1[] = "sr_12_1";
inline constexpr char kSr13_1[] = "sr_13_1";
inline constexpr char kSr14_1[] = "sr_14_1";
inline constexpr char kSr15_1[] = "sr_15_1";
inline constexpr char kSr16_1[] = "sr_16_1";
inline constexpr char kSr17_1[] = "sr_17_1";
inline constexpr char kSr18_1[] = "sr_18_1";
inline constexpr char kSr19_1[] = "sr_19_1";
inline constexpr char kSr20_1[] = "sr_20_1";
// A second key under 20, as 21 has below. Code that uses just the _1 key of a first number passes
// over this one without any error from the compiler.
inline constexpr char kSr20_2[] = "sr_20_2";
inline constexpr char kSr21_1[] = "sr_21_1";
inline constexpr char kSr21_2[] = "sr_21_2";
inline constexpr char kSr22_1[] = "sr_22_1";
inline constexpr char kSr23_1[] = "sr_23_1";
inline constexpr char kSr24_1[] = "sr_24_1";
inline constexpr char kSr25_1[] = "sr_25_1";
inline constexpr char kSr26_1[] = "sr_26_1";
inline constexpr char kSr27_1[] = "sr_27_1";
inline constexpr char kSr28_1[] = "sr_28_1";
inline constexpr char kSr29_1[] = "sr_29_1";
inline constexpr char kSr29_2[] = "sr_29_2";
inline constexpr char kSr29_3[] = "sr_29_3";
inline constexpr char kSr30_1[] = "sr_30_1";
inline constexpr char kSr30_2[] = "sr_30_2";
inline constexpr char kSr31_1[] = "sr_31_1";
inline constexpr char kSr32_1[] = "sr_32_1";
inline constexpr char kSr33_1[] = "sr_33_1";
inline constexpr char kSr34_1[] = "sr_34_1";
inline constexpr char kSr35_1[] = "sr_35_1";
// The first numbers run from 1 to 36 without a gap and end here. The count of keys is higher,
// because seven of the numbers have more than one key.
inline constexpr char kSr36_1[] = "sr_36_1";
// The br keys are sparse: 2, 3 and 5 exist, 1 and 4 do not. Counting from 1 to 3 would ask for
// "br_1_1", which has no constant here, and would never reach "br_5_1". One letter separates
// kBr2_1 from kSr2_1, and the compiler accepts either where a string is expected.
inline constexpr char kBr2_1[] = "br_2_1";
inline constexpr char kBr3_1[] = "br_3_1";
inline constexpr char kBr5_1[] = "br_5_1";

// --- battle result keys ------------------------------------------------------

inline constexpr char kBattleResultWin[] = "battle_result_win";
// The group has two outcomes and no third key, for example for a draw. Code that reports another
// outcome has to map it to win or lose, or add a key together with its stored text.
inline constexpr char kBattleResultLose[] = "battle_result_lose";

// --- price type keys ---------------------------------------------------------

inline constexpr char kPriceTypeSilver[] = "price_type_silver";
// "reward_type_gold" exists as well. Both decay to const char*, so the compiler accepts one in
// place of the other and the lookup then asks for the wrong key.
inline constexpr char kPriceTypeGold[] = "price_type_gold";
inline constexpr char kPriceTypePiece[] = "price_type_piece";
// The text ends in "piece", as "price_type_piece" does. Searching for that word inside a key would
// hit both kinds, so they have to be compared as whole strings.
inline constexpr char kPriceTypeSuperPiece[] = "price_type_super_piece";
inline constexpr char kPriceTypeFriendPoint[] = "price_type_friend_point";
// Plain "point" is a price kind without a counterpart among the rewards, which have "friend_point"
// alone. Swapping the prefix does not turn a price key into a reward key in general: this one
// would become "reward_type_point", for which there is no constant.
inline constexpr char kPriceTypePoint[] = "price_type_point";

// --- technology kind keys ----------------------------------------------------

inline constexpr char kTechKind1[] = "tech_kind_1";
// The numbers start at 1, so a zero-based index needs one added: index 1 gives "tech_kind_2",
// index 3 gives "tech_kind_4", and index 4 is already past the end.
inline constexpr char kTechKind2[] = "tech_kind_2";
inline constexpr char kTechKind3[] = "tech_kind_3";
inline constexpr char kTechKind4[] = "tech_kind_4";

// --- reward type keys --------------------------------------------------------

inline constexpr char kRewardTypeSilver[] = "reward_type_silver";
inline constexpr char kRewardTypeGold[] = "reward_type_gold";
// Gold and free gold have separate keys as rewards, while the price group has a single gold key.
// Code that handles rewards by key has to test for both.
inline constexpr char kRewardTypeFreeGold[] = "reward_type_free_gold";
inline constexpr char kRewardTypeCard[] = "reward_type_card";
inline constexpr char kRewardTypeExp[] = "reward_type_exp";
// "exp" and "equip_exp" are two reward kinds. Testing whether a key ends in "exp" would treat them
// as one.
inline constexpr char kRewardTypeEquipExp[] = "reward_type_equip_exp";
inline constexpr char kRewardTypeAp[] = "reward_type_ap";
inline constexpr char kRewardTypePiece[] = "reward_type_piece";
inline constexpr char kRewardTypeSuperPiece[] = "reward_type_super_piece";
// Five endings are shared with the price keys: silver, gold, piece, super_piece and friend_point.
// The other seven of the twelve reward keys have no price key.
inline constexpr char kRewardTypeFriendPoint[] = "reward_type_friend_point";
// One key covers technology as a reward; the four numbered kinds have keys of their own with the
// prefix "tech_kind_", not under this prefix.
inline constexpr char kRewardTypeTech[] = "reward_type_tech";
// The letters wzq are part of the lookup text and appear again in "nanban_wzq_num". Changing them
// in one key does not change the other.
inline constexpr char kRewardTypeWzq[] = "reward_type_wzq";

// --- menu item label keys ----------------------------------------------------

inline constexpr char kMenu1[] = "menu_1";
// The numbers run from 1 to 34 without a gap and carry no leading zero. A key built with "%d"
// matches, "menu_2", whereas "%02d" would give "menu_02" and miss the numbers below 10.
inline constexpr char kMenu2[] = "menu_2";
inline constexpr char kMenu3[] = "menu_3";
inline constexpr char kMenu4[] = "menu_4";
inline constexpr char kMenu5[] = "menu_5";
inline constexpr char kMenu6[] = "menu_6";
inline constexpr char kMenu7[] = "menu_7";
inline constexpr char kMenu8[] = "menu_8";
inline constexpr char kMenu9[] = "menu_9";
// From here the number has two digits. Sorted as text, "menu_10" to "menu_19" would fall between
// "menu_1" and "menu_2", so a display order has to be taken from the number and not from the
// string.
inline constexpr char kMenu10[] = "menu_10";
inline constexpr char kMenu11[] = "menu_11";
inline constexpr char kMenu12[] = "menu_12";
inline constexpr char kMenu13[] = "menu_13";
inline constexpr char kMenu14[] = "menu_14";
inline constexpr char kMenu15[] = "menu_15";
inline constexpr char kMenu16[] = "menu_16";
inline constexpr char kMenu17[] = "menu_17";
inline constexpr char kMenu18[] = "menu_18";
inline constexpr char kMenu19[] = "menu_19";
// "menu_2" is the beginning of "menu_20" to "menu_29". A test for the beginning of a key would
// therefore confuse entry 2 with ten others.
inline constexpr char kMenu20[] = "menu_20";
inline constexpr char kMenu21[] = "menu_21";
inline constexpr char kMenu22[] = "menu_22";
inline constexpr char kMenu23[] = "menu_23";
inline constexpr char kMenu24[] = "menu_24";
inline constexpr char kMenu25[] = "menu_25";
inline constexpr char kMenu26[] = "menu_26";
inline constexpr char kMenu27[] = "menu_27";
inline constexpr char kMenu28[] = "menu_28";
inline constexpr char kMenu29[] = "menu_29";
inline constexpr char kMenu30[] = "menu_30";
inline constexpr char kMenu31[] = "menu_31";
inline constexpr char kMenu32[] = "menu_32";
inline constexpr char kMenu33[] = "menu_33";
// The highest menu number. Adding a constant for 35 is half of the work: the text tables need a
// text under the same key, because the compiler checks the identifier and not whether the key is
// stored.
inline constexpr char kMenu34[] = "menu_34";

// --- screen title keys -------------------------------------------------------

inline constexpr char kTitleArena[] = "title_arena";
// "text_arena_rule" further down differs from this key in the leading word alone, and so do the
// identifiers kTitleArenaRule and kTextArenaRule. They are two keys with a text of their own, so
// mind the prefix when picking one.
inline constexpr char kTitleArenaRule[] = "title_arena_rule";
// The ending chooses between a famous and a gold form, here and again in the "signup_label_type"
// pair. Code that selects by kind needs both keys of a pair, and a new kind needs a key in both
// places.
inline constexpr char kTitleArenaSignupTitleFamous[] = "title_arena_signup_title_famous";
inline constexpr char kTitleArenaSignupTitleGold[] = "title_arena_signup_title_gold";
// This sign-up label has no famous or gold form, so it serves whichever kind is shown.
inline constexpr char kTitleArenaSignupLabelRank[] = "title_arena_signup_label_rank";
// Three keys speak of charts: this one, "title_arena_charts_rank" and "title_arena_charts", which
// stands much further down. The last is the beginning of the other two, so match the whole key.
inline constexpr char kTitleArenaChartsScoreRank[] = "title_arena_charts_score_rank";
inline constexpr char kTitleArenaChartsRank[] = "title_arena_charts_rank";
inline constexpr char kTitleArenaSignupLabelTypeFamous[] = "title_arena_signup_label_type_famous";
inline constexpr char kTitleArenaSignupLabelTypeGold[] = "title_arena_signup_label_type_gold";
inline constexpr char kTitleArenaSignupBtnLabelOk[] = "title_arena_signup_btn_label_ok";
inline constexpr char kTitleArenaSignupBtnLabelCancel[] = "title_arena_signup_btn_label_cancel";
// "ftitle" is one word in the key, with no underscore inside, so the identifier has Ftitle with a
// small t. The same goes for gtitle. Splitting the word in the literal would give a different key.
inline constexpr char kTitleArenaSignupBtnLabelFtitle[] = "title_arena_signup_btn_label_ftitle";
inline constexpr char kTitleArenaSignupBtnLabelGtitle[] = "title_arena_signup_btn_label_gtitle";
// The one key of this arena block that begins with "text_" in place of "title_". Code that gathers
// title keys by their prefix will not find it.
inline constexpr char kTextArenaRule[] = "text_arena_rule";
inline constexpr char kTitleNanban[] = "title_nanban";
// "nanban_des" is defined as well, a few lines below. The prefix "title_" is the whole difference
// between the two keys.
inline constexpr char kTitleNanbanDes[] = "title_nanban_des";
inline constexpr char kTitleNanbanRule[] = "title_nanban_rule";
// From here to "nanban_dead" the twelve keys drop the "title_" prefix, although they stand among
// the titles. The position in the listing therefore does not tell the prefix; read the literal.
inline constexpr char kNanbanShop[] = "nanban_shop";
// Four keys of this run end in "defense": this one, and those with go, begin and config before it.
// The word in front tells them apart.
inline constexpr char kNanbanDefense[] = "nanban_defense";
inline constexpr char kNanbanDes[] = "nanban_des";
// Not the same as "nanban_choose_use_card" below. The extra word is easily missed, and a mix-up
// compiles and shows the text of the other key.
inline constexpr char kNanbanChooseCard[] = "nanban_choose_card";
inline constexpr char kNanbanGoDefense[] = "nanban_go_defense";
inline constexpr char kNanbanBeginDefense[] = "nanban_begin_defense";
inline constexpr char kNanbanUseProps[] = "nanban_use_props";
inline constexpr char kNanbanConfigDefense[] = "nanban_config_defense";
inline constexpr char kNanbanMyProps[] = "nanban_my_props";
inline constexpr char kNanbanWzqNum[] = "nanban_wzq_num";
inline constexpr char kNanbanChooseUseCard[] = "nanban_choose_use_card";
inline constexpr char kNanbanDead[] = "nanban_dead";
// The "title_" prefix starts again here and holds to the end of the group.
inline constexpr char kTitleCharmConvert[] = "title_charm_convert";
inline constexpr char kTitleCharmShop[] = "title_charm_shop";
// More arena titles stand here, apart from the arena block at the top of the group. Search for the
// text before adding a key, since related keys are not always neighbours.
inline constexpr char kTitleArenaDeployCards[] = "title_arena_deploy_cards";
inline constexpr char kTitleArenaReport[] = "title_arena_report";
inline constexpr char kTitleBattleReady[] = "title_battle_ready";
// The upgrade titles name their object: main, hero or card. There is no plain "title_upgrade" to
// fall back on for another object.
inline constexpr char kTitleUpgradeMain[] = "title_upgrade_main";
inline constexpr char kTitleUpgradeHero[] = "title_upgrade_hero";
inline constexpr char kTitleUpgradeCard[] = "title_upgrade_card";
inline constexpr char kTitleStage[] = "title_stage";
inline constexpr char kTitleNightmare[] = "title_nightmare";
inline constexpr char kTitleFriend[] = "title_friend";
inline constexpr char kTitleTech[] = "title_tech";
inline constexpr char kTitleCardGroup[] = "title_card_group";
// The key says "conf" here, while "title_config" and "nanban_config_defense" use the longer form.
// Each identifier follows its own key, so the two spellings cannot be exchanged.
inline constexpr char kTitleConfCardGroup[] = "title_conf_card_group";
inline constexpr char kTitleSellCard[] = "title_sell_card";
inline constexpr char kTitleSocial[] = "title_social";
inline constexpr char kTitleFindFriend[] = "title_find_friend";
// This key and "title_invite_friends" use the plural, "title_friend" and "title_find_friend" the
// singular. The number of the word is part of the lookup text.
inline constexpr char kTitleMyFriends[] = "title_my_friends";
inline constexpr char kTitleCoupon[] = "title_coupon";
inline constexpr char kTitleInviteFriends[] = "title_invite_friends";
inline constexpr char kTitleRewardBattleFail[] = "title_reward_battle_fail";
// "title_reward_battle" is the beginning of "title_reward_battle_fail". A test for the beginning
// of the key would accept the failure title as well, so compare the whole text or test the longer
// key first.
inline constexpr char kTitleRewardBattle[] = "title_reward_battle";
inline constexpr char kTitleRewardStage[] = "title_reward_stage";
inline constexpr char kTitleRewardSign[] = "title_reward_sign";
inline constexpr char kTitleRewardVip[] = "title_reward_vip";
inline constexpr char kTitleRewardTarget[] = "title_reward_target";
inline constexpr char kTitleRewardPresent[] = "title_reward_present";
// The word treasure occurs in three title keys: this one, "title_treasure" and
// "title_menu_treasure". The part before it decides which text is found.
inline constexpr char kTitleRewardTreasure[] = "title_reward_treasure";
// The plain form of its family. The thirteen keys from "title_reward_battle_fail" to
// "title_reward_level" all begin with this text, so it cannot serve as a search prefix for itself
// alone.
inline constexpr char kTitleReward[] = "title_reward";
inline constexpr char kTitleRewardAll[] = "title_reward_all";
// The letters "mession" are the lookup text itself, here and in the next key, and the identifiers
// copy them. Changing the spelling in this header alone makes the lookup ask for another key; the
// stored text's key has to change in the same step.
inline constexpr char kTitleRewardMessionDaily[] = "title_reward_mession_daily";
inline constexpr char kTitleRewardMession[] = "title_reward_mession";
inline constexpr char kTitleRewardLevel[] = "title_reward_level";
inline constexpr char kTitleChooseReinforce[] = "title_choose_reinforce";
inline constexpr char kTitleShop[] = "title_shop";
inline constexpr char kTitleGold[] = "title_gold";
// "luckydraw" is a single word in the key, which is why the identifier has Luckydraw with one
// capital. Writing LuckyDraw would suggest a key with an underscore.
inline constexpr char kTitleCardLuckydraw[] = "title_card_luckydraw";
inline constexpr char kTitleExchange[] = "title_exchange";
inline constexpr char kTitleVip[] = "title_vip";
inline constexpr char kTitleTreasure[] = "title_treasure";
inline constexpr char kTitleFragment[] = "title_fragment";
// Letter groups such as dld here, bf below and hd_fb further down belong to the keys as they
// stand. Each group counts as one word, giving Dld, Bf and HdFb.
inline constexpr char kTitleDld[] = "title_dld";
inline constexpr char kTitleMysteryShop[] = "title_mystery_shop";
inline constexpr char kTitleBuyBf[] = "title_buy_bf";
inline constexpr char kTitleRecoverAp[] = "title_recover_ap";
inline constexpr char kTitleBag[] = "title_bag";
// Differs from "title_friend" by its ending, and the shorter key is the beginning of this one. It
// is also the beginning of "title_friend_point_shop", so only a full comparison is exact.
inline constexpr char kTitleFriendExt[] = "title_friend_ext";
// A run of eighteen keys with the prefix "title_menu_" starts here and ends at
// "title_menu_qualified_player". They end in words, unlike the numbered "menu_" keys above, and
// the two families do not overlap.
inline constexpr char kTitleMenuStar[] = "title_menu_star";
inline constexpr char kTitleMenuAtt[] = "title_menu_att";
inline constexpr char kTitleMenuHp[] = "title_menu_hp";
inline constexpr char kTitleMenuLv[] = "title_menu_lv";
inline constexpr char kTitleMenuCd[] = "title_menu_cd";
inline constexpr char kTitleMenuTime[] = "title_menu_time";
// "ingroup" is one word in the key and so has one capital in the identifier. The text is not
// "in_group".
inline constexpr char kTitleMenuIngroup[] = "title_menu_ingroup";
inline constexpr char kTitleMenuCount[] = "title_menu_count";
// "delete_all" and the plain "all" two keys below share their last word. Checking the ending of a
// key would match both.
inline constexpr char kTitleMenuDeleteAll[] = "title_menu_delete_all";
inline constexpr char kTitleMenuMysteryRank[] = "title_menu_mystery_rank";
inline constexpr char kTitleMenuAll[] = "title_menu_all";
inline constexpr char kTitleMenuWeapon[] = "title_menu_weapon";
inline constexpr char kTitleMenuMount[] = "title_menu_mount";
// Weapon, mount, treasure and armor stand together and are separate keys with no number. They
// cannot be reached by counting, so code that maps a kind to its title has to name each of them.
inline constexpr char kTitleMenuTreasure[] = "title_menu_treasure";
inline constexpr char kTitleMenuArmor[] = "title_menu_armor";
// "famous" is also the ending of two arena sign-up keys. The prefix "title_menu_" separates this
// one from them.
inline constexpr char kTitleMenuFamous[] = "title_menu_famous";
inline constexpr char kTitleMenuGod[] = "title_menu_god";
inline constexpr char kTitleMenuQualifiedPlayer[] = "title_menu_qualified_player";
inline constexpr char kTitleOneMerger[] = "title_one_merger";
// The heading key for the charts; the two longer charts keys in the arena block extend it.
inline constexpr char kTitleArenaCharts[] = "title_arena_charts";
inline constexpr char kTitleConfig[] = "title_config";
inline constexpr char kTitleSound[] = "title_sound";
inline constexpr char kTitleBind[] = "title_bind";
inline constexpr char kTitleCardBook[] = "title_card_book";
inline constexpr char kTitleSwitchPlayer[] = "title_switch_player";
inline constexpr char kTitleTrade[] = "title_trade";
// Eleven guild titles follow, up to the arena report. All but "title_my_guild" begin with
// "title_guild_", so a search for that prefix finds ten of them.
inline constexpr char kTitleGuildList[] = "title_guild_list";
inline constexpr char kTitleGuildCreate[] = "title_guild_create";
inline constexpr char kTitleMyGuild[] = "title_my_guild";
// "my_apply_list" and the later "apply_list" are different lists in the key names, with the word
// "my" as the one difference. Using the wrong one compiles and shows the other title.
inline constexpr char kTitleGuildMyApplyList[] = "title_guild_my_apply_list";
inline constexpr char kTitleGuildSearch[] = "title_guild_search";
inline constexpr char kTitleGuildGuide[] = "title_guild_guide";
inline constexpr char kTitleGuildMemberList[] = "title_guild_member_list";
inline constexpr char kTitleGuildDonate[] = "title_guild_donate";
inline constexpr char kTitleGuildTech[] = "title_guild_tech";
inline constexpr char kTitleGuildApplyList[] = "title_guild_apply_list";
inline constexpr char kTitleGuildArenaReport[] = "title_guild_arena_report";
// The three pk titles have no common plain key: "title_pk" alone is not defined, so a mode without
// its own key has no title to fall back on.
inline constexpr char kTitlePkSolo[] = "title_pk_solo";
inline constexpr char kTitlePkRank[] = "title_pk_rank";
inline constexpr char kTitlePkRob[] = "title_pk_rob";
inline constexpr char kTitleReport[] = "title_report";
inline constexpr char kTitleMusou[] = "title_musou";
// Extends "title_musou", the key before it. Both are complete keys, so cutting off "_main" yields
// a valid but different title.
inline constexpr char kTitleMusouMain[] = "title_musou_main";
inline constexpr char kTitleEvent[] = "title_event";
// "daily_event" puts its extra word before "event", "event_reward" puts it after. A search for the
// prefix "title_event" therefore finds "title_event_reward" but not this key.
inline constexpr char kTitleDailyEvent[] = "title_daily_event";
inline constexpr char kTitleEventReward[] = "title_event_reward";
inline constexpr char kTitleSys[] = "title_sys";
inline constexpr char kTitleHdFb[] = "title_hd_fb";
inline constexpr char kTitleEvolve[] = "title_evolve";
// The evolve family has a plain title and two longer ones that end in name and star. Cutting the
// ending off gives the plain title and not an error.
inline constexpr char kTitleEvolveSameName[] = "title_evolve_same_name";
inline constexpr char kTitleEvolveSameStar[] = "title_evolve_same_star";
inline constexpr char kTitleDeifyName[] = "title_deify_name";
inline constexpr char kTitleEvil[] = "title_evil";
// Three keys end in "same_name": the evolve, evil and prop ones. The word before the ending says
// which screen title is meant, and "title_deify_name" lacks the word "same".
inline constexpr char kTitleEvilSameName[] = "title_evil_same_name";
inline constexpr char kTitleSkillBook[] = "title_skill_book";
// The shorter "title_skill_book" is the beginning of this key, while "title_skill_preview" shares
// "title_skill_" only. There is no plain "title_skill".
inline constexpr char kTitleSkillBookChoose[] = "title_skill_book_choose";
inline constexpr char kTitleSkillPreview[] = "title_skill_preview";
inline constexpr char kTitleProp[] = "title_prop";
// The prop family consists of the plain "title_prop" and five keys that extend it.
// "title_prop_evolve" is not a form of "title_evolve"; each belongs to its own prefix.
inline constexpr char kTitlePropMine[] = "title_prop_mine";
inline constexpr char kTitlePropUpgrade[] = "title_prop_upgrade";
inline constexpr char kTitlePropEvolve[] = "title_prop_evolve";
inline constexpr char kTitlePropGrid[] = "title_prop_grid";
inline constexpr char kTitlePropSameName[] = "title_prop_same_name";
// The word "five" is part of the prefix and not a count: the numbers run from 1 to 12. As they
// start at 1, a zero-based index 0 belongs to this key and index 11 to "title_five_12".
inline constexpr char kTitleFive1[] = "title_five_1";
inline constexpr char kTitleFive2[] = "title_five_2";
inline constexpr char kTitleFive3[] = "title_five_3";
inline constexpr char kTitleFive4[] = "title_five_4";
inline constexpr char kTitleFive5[] = "title_five_5";
inline constexpr char kTitleFive6[] = "title_five_6";
inline constexpr char kTitleFive7[] = "title_five_7";
inline constexpr char kTitleFive8[] = "title_five_8";
inline constexpr char kTitleFive9[] = "title_five_9";
// Sorted as text, the keys with 10, 11 and 12 would come before "title_five_2". Keep to the
// numeric order when listing them.
inline constexpr char kTitleFive10[] = "title_five_10";
inline constexpr char kTitleFive11[] = "title_five_11";
inline constexpr char kTitleFive12[] = "title_five_12";
// Its first words match "price_type_friend_point" and "reward_type_friend_point", but those name a
// kind of value and this one is a title. The prefix keeps them apart.
inline constexpr char kTitleFriendPointShop[] = "title_friend_point_shop";
inline constexpr char kTitleRecycle[] = "title_recycle";

// --- other label keys --------------------------------------------------------

inline constexpr char kButtonNormal[] = "button_normal";
// Three button keys end in words, so there is no number to count through. The word "nightmare"
// also ends "title_nightmare"; the prefix "button_" makes this a separate text.
inline constexpr char kButtonNightmare[] = "button_nightmare";
inline constexpr char kButtonSell[] = "button_sell";
inline constexpr char kLeftInfo1[] = "left_info_1";
inline constexpr char kLeftInfo2[] = "left_info_2";
// An inserted key: number 2 has the plain "left_info_2" and this one. Without the underscore the
// identifier would be kLeftInfo22, which reads as number 22.
inline constexpr char kLeftInfo2_2[] = "left_info_2_2";
// The plain numbering goes on after the inserted key, so position and number differ from here:
// "left_info_3" is the fourth key, and the numbers 1 to 9 cover ten keys.
inline constexpr char kLeftInfo3[] = "left_info_3";
inline constexpr char kLeftInfo4[] = "left_info_4";
inline constexpr char kLeftInfo5[] = "left_info_5";
inline constexpr char kLeftInfo6[] = "left_info_6";
inline constexpr char kLeftInfo7[] = "left_info_7";
inline constexpr char kLeftInfo8[] = "left_info_8";
inline constexpr char kLeftInfo9[] = "left_info_9";
// The key has a capital B, "editBox". The identifier does not reveal this, because
// "edit_box_info_1" would give the same kEditBoxInfo1; typing the key from the identifier can
// produce a string that does not match.
inline constexpr char kEditBoxInfo1[] = "editBox_info_1";
inline constexpr char kEditBoxInfo2[] = "editBox_info_2";
inline constexpr char kEditBoxInfo3[] = "editBox_info_3";
inline constexpr char kEditBoxInfo4[] = "editBox_info_4";
inline constexpr char kEditBoxInfo5[] = "editBox_info_5";
inline constexpr char kEditBoxInfo6[] = "editBox_info_6";
inline constexpr char kEditBoxInfo7[] = "editBox_info_7";
inline constexpr char kEditBoxInfo8[] = "editBox_info_8";
inline constexpr char kEditBoxInfo9[] = "editBox_info_9";
// "editBox_info_1" is the beginning of this key and of the four after it, so a comparison must
// cover the whole text, including its end.
inline constexpr char kEditBoxInfo10[] = "editBox_info_10";
inline constexpr char kEditBoxInfo11[] = "editBox_info_11";
inline constexpr char kEditBoxInfo12[] = "editBox_info_12";
inline constexpr char kEditBoxInfo13[] = "editBox_info_13";
// The edit-box numbers run from 1 to 14 without a gap and end here.
inline constexpr char kEditBoxInfo14[] = "editBox_info_14";
// Five posts, numbered from 1. A value of 0 would ask for "guild_post_0", which has no constant,
// so code that uses 0 for "none" has to handle it before the lookup.
inline constexpr char kGuildPost1[] = "guild_post_1";
inline constexpr char kGuildPost2[] = "guild_post_2";
inline constexpr char kGuildPost3[] = "guild_post_3";
inline constexpr char kGuildPost4[] = "guild_post_4";
inline constexpr char kGuildPost5[] = "guild_post_5";

// --- alert text keys ---------------------------------------------------------
// No keys numbered 135 to 139.

inline constexpr char kAlertInfo1[] = "alert_info_1";
// The number tells nothing about the content of the message; that is found in the text stored
// under the key. Look it up before reusing a constant, because two places that share a key also
// share every later change of its text.
inline constexpr char kAlertInfo2[] = "alert_info_2";
// The constants are arrays and not pointers: sizeof counts the characters and the terminating
// zero, so "alert_info_3" gives 13. Comparing two of them with == compares addresses and not
// characters; use a string type or strcmp.
inline constexpr char kAlertInfo3[] = "alert_info_3";
inline constexpr char kAlertInfo4[] = "alert_info_4";
inline constexpr char kAlertInfo5[] = "alert_info_5";
inline constexpr char kAlertInfo6[] = "alert_info_6";
inline constexpr char kAlertInfo7[] = "alert_info_7";
inline constexpr char kAlertInfo8[] = "alert_info_8";
inline constexpr char kAlertInfo9[] = "alert_info_9";
// "alert_info_1" is the beginning of this key, of the others in the tens and of those from 100 on.
// Matching by the beginning would take any of them for number 1.
inline constexpr char kAlertInfo10[] = "alert_info_10";
inline constexpr char kAlertInfo11[] = "alert_info_11";
inline constexpr char kAlertInfo12[] = "alert_info_12";
inline constexpr char kAlertInfo13[] = "alert_info_13";
inline constexpr char kAlertInfo14[] = "alert_info_14";
inline constexpr char kAlertInfo15[] = "alert_info_15";
inline constexpr char kAlertInfo16[] = "alert_info_16";
inline constexpr char kAlertInfo17[] = "alert_info_17";
inline constexpr char kAlertInfo18[] = "alert_info_18";
inline constexpr char kAlertInfo19[] = "alert_info_19";
inline constexpr char kAlertInfo20[] = "alert_info_20";
inline constexpr char kAlertInfo21[] = "alert_info_21";
inline constexpr char kAlertInfo22[] = "alert_info_22";
inline constexpr char kAlertInfo23[] = "alert_info_23";
inline constexpr char kAlertInfo24[] = "alert_info_24";
inline constexpr char kAlertInfo25[] = "alert_info_25";
inline constexpr char kAlertInfo26[] = "alert_info_26";
inline constexpr char kAlertInfo27[] = "alert_info_27";
inline constexpr char kAlertInfo28[] = "alert_info_28";
inline constexpr char kAlertInfo29[] = "alert_info_29";
inline constexpr char kAlertInfo30[] = "alert_info_30";
inline constexpr char kAlertInfo31[] = "alert_info_31";
inline constexpr char kAlertInfo32[] = "alert_info_32";
inline constexpr char kAlertInfo33[] = "alert_info_33";
inline constexpr char kAlertInfo34[] = "alert_info_34";
inline constexpr char kAlertInfo35[] = "alert_info_35";
inline constexpr char kAlertInfo36[] = "alert_info_36";
inline constexpr char kAlertInfo37[] = "alert_info_37";
inline constexpr char kAlertInfo38[] = "alert_info_38";
inline constexpr char kAlertInfo39[] = "alert_info_39";
inline constexpr char kAlertInfo40[] = "alert_info_40";
inline constexpr char kAlertInfo41[] = "alert_info_41";
inline constexpr char kAlertInfo42[] = "alert_info_42";
inline constexpr char kAlertInfo43[] = "alert_info_43";
inline constexpr char kAlertInfo44[] = "alert_info_44";
inline constexpr char kAlertInfo45[] = "alert_info_45";
inline constexpr char kAlertInfo46[] = "alert_info_46";
inline constexpr char kAlertInfo47[] = "alert_info_47";
inline constexpr char kAlertInfo48[] = "alert_info_48";
inline constexpr char kAlertInfo49[] = "alert_info_49";
// Nothing in the code ties an identifier to its literal. When a line is copied to add a key, both
// numbers have to change: a forgotten literal compiles and gives two identifiers for the same
// text.
inline constexpr char kAlertInfo50[] = "alert_info_50";
inline constexpr char kAlertInfo51[] = "alert_info_51";
inline constexpr char kAlertInfo52[] = "alert_info_52";
inline constexpr char kAlertInfo53[] = "alert_info_53";
inline constexpr char kAlertInfo54[] = "alert_info_54";
inline constexpr char kAlertInfo55[] = "alert_info_55";
inline constexpr char kAlertInfo56[] = "alert_info_56";
inline constexpr char kAlertInfo57[] = "alert_info_57";
inline constexpr char kAlertInfo58[] = "alert_info_58";
inline constexpr char kAlertInfo59[] = "alert_info_59";
inline constexpr char kAlertInfo60[] = "alert_info_60";
inline constexpr char kAlertInfo61[] = "alert_info_61";
inline constexpr char kAlertInfo62[] = "alert_info_62";
inline constexpr char kAlertInfo63[] = "alert_info_63";
inline constexpr char kAlertInfo64[] = "alert_info_64";
inline constexpr char kAlertInfo65[] = "alert_info_65";
inline constexpr char kAlertInfo66[] = "alert_info_66";
inline constexpr char kAlertInfo67[] = "alert_info_67";
inline constexpr char kAlertInfo68[] = "alert_info_68";
inline constexpr char kAlertInfo69[] = "alert_info_69";
inline constexpr char kAlertInfo70[] = "alert_info_70";
inline constexpr char kAlertInfo71[] = "alert_info_71";
inline constexpr char kAlertInfo72[] = "alert_info_72";
inline constexpr char kAlertInfo73[] = "alert_info_73";
inline constexpr char kAlertInfo74[] = "alert_info_74";
inline constexpr char kAlertInfo75[] = "alert_info_75";
inline constexpr char kAlertInfo76[] = "alert_info_76";
inline constexpr char kAlertInfo77[] = "alert_info_77";
inline constexpr char kAlertInfo78[] = "alert_info_78";
inline constexpr char kAlertInfo79[] = "alert_info_79";
inline constexpr char kAlertInfo80[] = "alert_info_80";
inline constexpr char kAlertInfo81[] = "alert_info_81";
inline constexpr char kAlertInfo82[] = "alert_info_82";
inline constexpr char kAlertInfo83[] = "alert_info_83";
inline constexpr char kAlertInfo84[] = "alert_info_84";
inline constexpr char kAlertInfo85[] = "alert_info_85";
inline constexpr char kAlertInfo86[] = "alert_info_86";
inline constexpr char kAlertInfo87[] = "alert_info_87";
inline constexpr char kAlertInfo88[] = "alert_info_88";
inline constexpr char kAlertInfo89[] = "alert_info_89";
inline constexpr char kAlertInfo90[] = "alert_info_90";
inline constexpr char kAlertInfo91[] = "alert_info_91";
inline constexpr char kAlertInfo92[] = "alert_info_92";
inline constexpr char kAlertInfo93[] = "alert_info_93";
inline constexpr char kAlertInfo94[] = "alert_info_94";
inline constexpr char kAlertInfo95[] = "alert_info_95";
inline constexpr char kAlertInfo96[] = "alert_info_96";
inline constexpr char kAlertInfo97[] = "alert_info_97";
inline constexpr char kAlertInfo98[] = "alert_info_98";
inline constexpr char kAlertInfo99[] = "alert_info_99";
// From here the number has three digits. "alert_info_100" has 14 characters and needs 15 bytes
// with its terminating zero; a buffer that just fits "alert_info_99" is one byte too short.
inline constexpr char kAlertInfo100[] = "alert_info_100";
inline constexpr char kAlertInfo101[] = "alert_info_101";
inline constexpr char kAlertInfo102[] = "alert_info_102";
inline constexpr char kAlertInfo103[] = "alert_info_103";
inline constexpr char kAlertInfo104[] = "alert_info_104";
inline constexpr char kAlertInfo105[] = "alert_info_105";
inline constexpr char kAlertInfo106[] = "alert_info_106";
inline constexpr char kAlertInfo107[] = "alert_info_107";
inline constexpr char kAlertInfo108[] = "alert_info_108";
inline constexpr char kAlertInfo109[] = "alert_info_109";
inline constexpr char kAlertInfo110[] = "alert_info_110";
inline constexpr char kAlertInfo111[] = "alert_info_111";
inline constexpr char kAlertInfo112[] = "alert_info_112";
inline constexpr char kAlertInfo113[] = "alert_info_113";
inline constexpr char kAlertInfo114[] = "alert_info_114";
inline constexpr char kAlertInfo115[] = "alert_info_115";
inline constexpr char kAlertInfo116[] = "alert_info_116";
inline constexpr char kAlertInfo117[] = "alert_info_117";
inline constexpr char kAlertInfo118[] = "alert_info_118";
inline constexpr char kAlertInfo119[] = "alert_info_119";
inline constexpr char kAlertInfo120[] = "alert_info_120";
inline constexpr char kAlertInfo121[] = "alert_info_121";
inline constexpr char kAlertInfo122[] = "alert_info_122";
inline constexpr char kAlertInfo123[] = "alert_info_123";
inline constexpr char kAlertInfo124[] = "alert_info_124";
inline constexpr char kAlertInfo125[] = "alert_info_125";
inline constexpr char kAlertInfo126[] = "alert_info_126";
inline constexpr char kAlertInfo127[] = "alert_info_127";
inline constexpr char kAlertInfo128[] = "alert_info_128";
inline constexpr char kAlertInfo129[] = "alert_info_129";
inline constexpr char kAlertInfo130[] = "alert_info_130";
inline constexpr char kAlertInfo131[] = "alert_info_131";
inline constexpr char kAlertInfo132[] = "alert_info_132";
inline constexpr char kAlertInfo133[] = "alert_info_133";
// The numbers from 1 up to this one have no gap, so within this range the number equals the
// position in the list. That ends with the next key.
inline constexpr char kAlertInfo134[] = "alert_info_134";
// After the jump the number no longer gives the position: 140 is the 135th alert key. An array
// filled in this order would hold it at index 134, not at 139.
inline constexpr char kAlertInfo140[] = "alert_info_140";
// The last plain alert number, which is not the count: 134 keys before the jump and 2 after it
// make 136.
inline constexpr char kAlertInfo141[] = "alert_info_141";
// A second numbering starts at 1 under its own prefix, so "alert_nanban_1" and "alert_info_1" are
// unrelated although the numbers agree.
inline constexpr char kAlertNanban1[] = "alert_nanban_1";
inline constexpr char kAlertNanban2[] = "alert_nanban_2";
inline constexpr char kAlertNanban3[] = "alert_nanban_3";
inline constexpr char kAlertNanban4[] = "alert_nanban_4";
inline constexpr char kAlertNanban5[] = "alert_nanban_5";
inline constexpr char kAlertNanban6[] = "alert_nanban_6";
inline constexpr char kAlertNanban7[] = "alert_nanban_7";
inline constexpr char kAlertNanban8[] = "alert_nanban_8";
inline constexpr char kAlertNanban9[] = "alert_nanban_9";
inline constexpr char kAlertNanban10[] = "alert_nanban_10";
inline constexpr char kAlertNanban11[] = "alert_nanban_11";
inline constexpr char kAlertNanban12[] = "alert_nanban_12";
inline constexpr char kAlertNanban13[] = "alert_nanban_13";
inline constexpr char kAlertNanban14[] = "alert_nanban_14";
inline constexpr char kAlertNanban15[] = "alert_nanban_15";
inline constexpr char kAlertNanban16[] = "alert_nanban_16";
inline constexpr char kAlertNanban17[] = "alert_nanban_17";
// The numbers of this family run from 1 to 18. The similar family "alert_notice_nanban_" below has
// its own numbers and stops at 8.
inline constexpr char kAlertNanban18[] = "alert_nanban_18";
inline constexpr char kAlertMerger1[] = "alert_merger_1";
// The merger alerts are two, while the title for merging is a single key, "title_one_merger".
// Their prefixes differ in the first word, so they do not form one family.
inline constexpr char kAlertMerger2[] = "alert_merger_2";
// A number is kept although the family has a single key, so the text is "alert_deify_1" and not
// "alert_deify".
inline constexpr char kAlertDeify1[] = "alert_deify_1";
// Begins with "notice_" and not with "alert_", although it stands among the alerts. Code that
// recognises alerts by their prefix would leave this key out, and kAlertDeify1 is not a substitute
// for it.
inline constexpr char kNoticeDeify1[] = "notice_deify_1";
// "notice" is an extra word here: "alert_notice_nanban_1" and "alert_nanban_1" are both defined.
// The numbers 1 to 8 exist in both families, so a wrong prefix gives a valid key with another
// text.
inline constexpr char kAlertNoticeNanban1[] = "alert_notice_nanban_1";
inline constexpr char kAlertNoticeNanban2[] = "alert_notice_nanban_2";
inline constexpr char kAlertNoticeNanban3[] = "alert_notice_nanban_3";
inline constexpr char kAlertNoticeNanban4[] = "alert_notice_nanban_4";
inline constexpr char kAlertNoticeNanban5[] = "alert_notice_nanban_5";
inline constexpr char kAlertNoticeNanban6[] = "alert_notice_nanban_6";
inline constexpr char kAlertNoticeNanban7[] = "alert_notice_nanban_7";
inline constexpr char kAlertNoticeNanban8[] = "alert_notice_nanban_8";
// Although the prefix begins with "alert_info_", a word follows it and not a number. Code that
// reads a number right after "alert_info_" has to expect this family as well.
inline constexpr char kAlertInfoPelmora1[] = "alert_info_pelmora_1";
inline constexpr char kAlertInfoPelmora2[] = "alert_info_pelmora_2";
inline constexpr char kAlertInfoPelmora3[] = "alert_info_pelmora_3";
inline constexpr char kAlertInfoPelmora4[] = "alert_info_pelmora_4";
inline constexpr char kAlertInfoPelmora5[] = "alert_info_pelmora_5";
inline constexpr char kAlertInfoPelmora6[] = "alert_info_pelmora_6";
inline constexpr char kAlertInfoPelmora7[] = "alert_info_pelmora_7";
inline constexpr char kAlertInfoPelmora8[] = "alert_info_pelmora_8";
inline constexpr char kAlertInfoPelmora9[] = "alert_info_pelmora_9";
inline constexpr char kAlertInfoPelmora10[] = "alert_info_pelmora_10";
inline constexpr char kAlertInfoPelmora11[] = "alert_info_pelmora_11";
inline constexpr char kAlertInfoPelmora12[] = "alert_info_pelmora_12";
inline constexpr char kAlertInfoPelmora13[] = "alert_info_pelmora_13";
inline constexpr char kAlertInfoPelmora14[] = "alert_info_pelmora_14";
// The gapless part of this family ends at 15; the next number is 97.
inline constexpr char kAlertInfoPelmora15[] = "alert_info_pelmora_15";
// The numbers jump from 15 to 97, so the family has 18 keys while its highest number is 99. A loop
// up to 99 would ask for 81 keys that have no constant here, namely 16 to 96.
inline constexpr char kAlertInfoPelmora97[] = "alert_info_pelmora_97";
inline constexpr char kAlertInfoPelmora98[] = "alert_info_pelmora_98";
inline constexpr char kAlertInfoPelmora99[] = "alert_info_pelmora_99";

// --- text keys ---------------------------------------------------------------
// No plain general keys numbered 21, 68 or 85.

inline constexpr char kBoxInfo1[] = "box_info_1";
// The box texts are numbered from 1 to 7. For a box counted from zero add one: box 1 then takes
// "box_info_2" and box 6 takes "box_info_7".
inline constexpr char kBoxInfo2[] = "box_info_2";
inline constexpr char kBoxInfo3[] = "box_info_3";
inline constexpr char kBoxInfo4[] = "box_info_4";
inline constexpr char kBoxInfo5[] = "box_info_5";
inline constexpr char kBoxInfo6[] = "box_info_6";
inline constexpr char kBoxInfo7[] = "box_info_7";
// A key without a number, between two numbered families. It starts with "text_" but not with
// "text_info_", so it lies outside the general numbering below.
inline constexpr char kTextGot[] = "text_got";
// Four texts with numbers of their own. The last, "online_info_4", is unrelated to "text_info_4"
// in spite of the shared ending.
inline constexpr char kOnlineInfo1[] = "online_info_1";
inline constexpr char kOnlineInfo2[] = "online_info_2";
inline constexpr char kOnlineInfo3[] = "online_info_3";
inline constexpr char kOnlineInfo4[] = "online_info_4";
// The general texts start here and reach 232 before other families interrupt them; they go on at
// 1001 further down. With the keys that have a second number this first stretch holds 244 keys, 12
// more than its highest number.
inline constexpr char kTextInfo1[] = "text_info_1";
inline constexpr char kTextInfo2[] = "text_info_2";
inline constexpr char kTextInfo3[] = "text_info_3";
// Number 3 has both a plain key and this second one. The underscore in the identifier is needed:
// without it the name would be kTextInfo32, which already belongs to "text_info_32", and the
// header would not compile.
inline constexpr char kTextInfo3_2[] = "text_info_3_2";
inline constexpr char kTextInfo4[] = "text_info_4";
inline constexpr char kTextInfo5[] = "text_info_5";
inline constexpr char kTextInfo6[] = "text_info_6";
inline constexpr char kTextInfo7[] = "text_info_7";
inline constexpr char kTextInfo8[] = "text_info_8";
inline constexpr char kTextInfo9[] = "text_info_9";
inline constexpr char kTextInfo10[] = "text_info_10";
inline constexpr char kTextInfo11[] = "text_info_11";
inline constexpr char kTextInfo12[] = "text_info_12";
inline constexpr char kTextInfo13[] = "text_info_13";
inline constexpr char kTextInfo14[] = "text_info_14";
inline constexpr char kTextInfo15[] = "text_info_15";
inline constexpr char kTextInfo16[] = "text_info_16";
inline constexpr char kTextInfo17[] = "text_info_17";
inline constexpr char kTextInfo18[] = "text_info_18";
inline constexpr char kTextInfo19[] = "text_info_19";
inline constexpr char kTextInfo20[] = "text_info_20";
// Number 21 exists only with a second number, from 1 to 10. The underscore again prevents a real
// clash: kTextInfo211 is the identifier of "text_info_211". The same applies to 21_2 up to 21_9
// against 212 up to 219.
inline constexpr char kTextInfo21_1[] = "text_info_21_1";
inline constexpr char kTextInfo21_2[] = "text_info_21_2";
inline constexpr char kTextInfo21_3[] = "text_info_21_3";
inline constexpr char kTextInfo21_4[] = "text_info_21_4";
inline constexpr char kTextInfo21_5[] = "text_info_21_5";
inline constexpr char kTextInfo21_6[] = "text_info_21_6";
inline constexpr char kTextInfo21_7[] = "text_info_21_7";
inline constexpr char kTextInfo21_8[] = "text_info_21_8";
inline constexpr char kTextInfo21_9[] = "text_info_21_9";
// The second number reaches two digits, and "text_info_21_1" is the beginning of this key. Sorted
// as text, this key would come directly after 21_1 and before 21_2.
inline constexpr char kTextInfo21_10[] = "text_info_21_10";
// Plain numbers resume. The ten keys of 21 and the extra key of 3 have shifted the listing, so
// this is the 32nd general key and not the 22nd.
inline constexpr char kTextInfo22[] = "text_info_22";
inline constexpr char kTextInfo23[] = "text_info_23";
inline constexpr char kTextInfo24[] = "text_info_24";
inline constexpr char kTextInfo25[] = "text_info_25";
inline constexpr char kTextInfo26[] = "text_info_26";
inline constexpr char kTextInfo27[] = "text_info_27";
inline constexpr char kTextInfo28[] = "text_info_28";
inline constexpr char kTextInfo29[] = "text_info_29";
inline constexpr char kTextInfo30[] = "text_info_30";
inline constexpr char kTextInfo31[] = "text_info_31";
// The identifier closest to this one is kTextInfo3_2, which names "text_info_3_2". One underscore
// decides between two existing keys, so the compiler does not catch a slip.
inline constexpr char kTextInfo32[] = "text_info_32";
inline constexpr char kTextInfo33[] = "text_info_33";
inline constexpr char kTextInfo34[] = "text_info_34";
inline constexpr char kTextInfo35[] = "text_info_35";
inline constexpr char kTextInfo36[] = "text_info_36";
inline constexpr char kTextInfo37[] = "text_info_37";
inline constexpr char kTextInfo38[] = "text_info_38";
inline constexpr char kTextInfo39[] = "text_info_39";
inline constexpr char kTextInfo40[] = "text_info_40";
inline constexpr char kTextInfo41[] = "text_info_41";
inline constexpr char kTextInfo42[] = "text_info_42";
inline constexpr char kTextInfo43[] = "text_info_43";
inline constexpr char kTextInfo44[] = "text_info_44";
inline constexpr char kTextInfo45[] = "text_info_45";
inline constexpr char kTextInfo46[] = "text_info_46";
inline constexpr char kTextInfo47[] = "text_info_47";
inline constexpr char kTextInfo48[] = "text_info_48";
inline constexpr char kTextInfo49[] = "text_info_49";
inline constexpr char kTextInfo50[] = "text_info_50";
inline constexpr char kTextInfo51[] = "text_info_51";
inline constexpr char kTextInfo52[] = "text_info_52";
inline constexpr char kTextInfo53[] = "text_info_53";
inline constexpr char kTextInfo54[] = "text_info_54";
inline constexpr char kTextInfo55[] = "text_info_55";
inline constexpr char kTextInfo56[] = "text_info_56";
inline constexpr char kTextInfo57[] = "text_info_57";
inline constexpr char kTextInfo58[] = "text_info_58";
inline constexpr char kTextInfo59[] = "text_info_59";
inline constexpr char kTextInfo60[] = "text_info_60";
inline constexpr char kTextInfo61[] = "text_info_61";
inline constexpr char kTextInfo62[] = "text_info_62";
inline constexpr char kTextInfo63[] = "text_info_63";
inline constexpr char kTextInfo64[] = "text_info_64";
inline constexpr char kTextInfo65[] = "text_info_65";
inline constexpr char kTextInfo66[] = "text_info_66";
inline constexpr char kTextInfo67[] = "text_info_67";
// Number 68 is split into two keys and has no plain form, so cutting off the second number gives
// "text_info_68", a key without a constant. Number 85 is built in the same way; number 3 differs,
// since its plain key exists.
inline constexpr char kTextInfo68_1[] = "text_info_68_1";
inline constexpr char kTextInfo68_2[] = "text_info_68_2";
inline constexpr char kTextInfo69[] = "text_info_69";
inline constexpr char kTextInfo70[] = "text_info_70";
inline constexpr char kTextInfo71[] = "text_info_71";
inline constexpr char kTextInfo72[] = "text_info_72";
inline constexpr char kTextInfo73[] = "text_info_73";
inline constexpr char kTextInfo74[] = "text_info_74";
inline constexpr char kTextInfo75[] = "text_info_75";
inline constexpr char kTextInfo76[] = "text_info_76";
inline constexpr char kTextInfo77[] = "text_info_77";
inline constexpr char kTextInfo78[] = "text_info_78";
inline constexpr char kTextInfo79[] = "text_info_79";
inline constexpr char kTextInfo80[] = "text_info_80";
inline constexpr char kTextInfo81[] = "text_info_81";
inline constexpr char kTextInfo82[] = "text_info_82";
inline constexpr char kTextInfo83[] = "text_info_83";
inline constexpr char kTextInfo84[] = "text_info_84";
// The last number with a second part. Code that builds a key from one number reaches neither this
// key nor its partner, so both have to be named directly.
inline constexpr char kTextInfo85_1[] = "text_info_85_1";
inline constexpr char kTextInfo85_2[] = "text_info_85_2";
inline constexpr char kTextInfo86[] = "text_info_86";
inline constexpr char kTextInfo87[] = "text_info_87";
inline constexpr char kTextInfo88[] = "text_info_88";
inline constexpr char kTextInfo89[] = "text_info_89";
inline constexpr char kTextInfo90[] = "text_info_90";
inline constexpr char kTextInfo91[] = "text_info_91";
inline constexpr char kTextInfo92[] = "text_info_92";
inline constexpr char kTextInfo93[] = "text_info_93";
inline constexpr char kTextInfo94[] = "text_info_94";
inline constexpr char kTextInfo95[] = "text_info_95";
inline constexpr char kTextInfo96[] = "text_info_96";
inline constexpr char kTextInfo97[] = "text_info_97";
inline constexpr char kTextInfo98[] = "text_info_98";
inline constexpr char kTextInfo99[] = "text_info_99";
// The number grows to three digits. "text_info_100" takes 13 characters and 14 bytes with the
// terminating zero, which matters where a key is put together in a fixed buffer.
inline constexpr char kTextInfo100[] = "text_info_100";
inline constexpr char kTextInfo101[] = "text_info_101";
inline constexpr char kTextInfo102[] = "text_info_102";
inline constexpr char kTextInfo103[] = "text_info_103";
inline constexpr char kTextInfo104[] = "text_info_104";
inline constexpr char kTextInfo105[] = "text_info_105";
inline constexpr char kTextInfo106[] = "text_info_106";
inline constexpr char kTextInfo107[] = "text_info_107";
inline constexpr char kTextInfo108[] = "text_info_108";
inline constexpr char kTextInfo109[] = "text_info_109";
inline constexpr char kTextInfo110[] = "text_info_110";
inline constexpr char kTextInfo111[] = "text_info_111";
inline constexpr char kTextInfo112[] = "text_info_112";
inline constexpr char kTextInfo113[] = "text_info_113";
inline constexpr char kTextInfo114[] = "text_info_114";
inline constexpr char kTextInfo115[] = "text_info_115";
inline constexpr char kTextInfo116[] = "text_info_116";
inline constexpr char kTextInfo117[] = "text_info_117";
inline constexpr char kTextInfo118[] = "text_info_118";
inline constexpr char kTextInfo119[] = "text_info_119";
inline constexpr char kTextInfo120[] = "text_info_120";
inline constexpr char kTextInfo121[] = "text_info_121";
inline constexpr char kTextInfo122[] = "text_info_122";
inline constexpr char kTextInfo123[] = "text_info_123";
inline constexpr char kTextInfo124[] = "text_info_124";
inline constexpr char kTextInfo125[] = "text_info_125";
inline constexpr char kTextInfo126[] = "text_info_126";
inline constexpr char kTextInfo127[] = "text_info_127";
inline constexpr char kTextInfo128[] = "text_info_128";
inline constexpr char kTextInfo129[] = "text_info_129";
inline constexpr char kTextInfo130[] = "text_info_130";
inline constexpr char kTextInfo131[] = "text_info_131";
inline constexpr char kTextInfo132[] = "text_info_132";
inline constexpr char kTextInfo133[] = "text_info_133";
inline constexpr char kTextInfo134[] = "text_info_134";
inline constexpr char kTextInfo135[] = "text_info_135";
inline constexpr char kTextInfo136[] = "text_info_136";
inline constexpr char kTextInfo137[] = "text_info_137";
inline constexpr char kTextInfo138[] = "text_info_138";
inline constexpr char kTextInfo139[] = "text_info_139";
inline constexpr char kTextInfo140[] = "text_info_140";
inline constexpr char kTextInfo141[] = "text_info_141";
inline constexpr char kTextInfo142[] = "text_info_142";
inline constexpr char kTextInfo143[] = "text_info_143";
inline constexpr char kTextInfo144[] = "text_info_144";
inline constexpr char kTextInfo145[] = "text_info_145";
inline constexpr char kTextInfo146[] = "text_info_146";
inline constexpr char kTextInfo147[] = "text_info_147";
inline constexpr char kTextInfo148[] = "text_info_148";
inline constexpr char kTextInfo149[] = "text_info_149";
inline constexpr char kTextInfo150[] = "text_info_150";
inline constexpr char kTextInfo151[] = "text_info_151";
inline constexpr char kTextInfo152[] = "text_info_152";
inline constexpr char kTextInfo153[] = "text_info_153";
inline constexpr char kTextInfo154[] = "text_info_154";
inline constexpr char kTextInfo155[] = "text_info_155";
inline constexpr char kTextInfo156[] = "text_info_156";
inline constexpr char kTextInfo157[] = "text_info_157";
inline constexpr char kTextInfo158[] = "text_info_158";
inline constexpr char kTextInfo159[] = "text_info_159";
inline constexpr char kTextInfo160[] = "text_info_160";
inline constexpr char kTextInfo161[] = "text_info_161";
inline constexpr char kTextInfo162[] = "text_info_162";
inline constexpr char kTextInfo163[] = "text_info_163";
inline constexpr char kTextInfo164[] = "text_info_164";
inline constexpr char kTextInfo165[] = "text_info_165";
inline constexpr char kTextInfo166[] = "text_info_166";
inline constexpr char kTextInfo167[] = "text_info_167";
inline constexpr char kTextInfo168[] = "text_info_168";
inline constexpr char kTextInfo169[] = "text_info_169";
inline constexpr char kTextInfo170[] = "text_info_170";
inline constexpr char kTextInfo171[] = "text_info_171";
inline constexpr char kTextInfo172[] = "text_info_172";
inline constexpr char kTextInfo173[] = "text_info_173";
inline constexpr char kTextInfo174[] = "text_info_174";
inline constexpr char kTextInfo175[] = "text_info_175";
inline constexpr char kTextInfo176[] = "text_info_176";
inline constexpr char kTextInfo177[] = "text_info_177";
inline constexpr char kTextInfo178[] = "text_info_178";
inline constexpr char kTextInfo179[] = "text_info_179";
inline constexpr char kTextInfo180[] = "text_info_180";
inline constexpr char kTextInfo181[] = "text_info_181";
inline constexpr char kTextInfo182[] = "text_info_182";
inline constexpr char kTextInfo183[] = "text_info_183";
inline constexpr char kTextInfo184[] = "text_info_184";
inline constexpr char kTextInfo185[] = "text_info_185";
inline constexpr char kTextInfo186[] = "text_info_186";
inline constexpr char kTextInfo187[] = "text_info_187";
inline constexpr char kTextInfo188[] = "text_info_188";
inline constexpr char kTextInfo189[] = "text_info_189";
inline constexpr char kTextInfo190[] = "text_info_190";
inline constexpr char kTextInfo191[] = "text_info_191";
inline constexpr char kTextInfo192[] = "text_info_192";
inline constexpr char kTextInfo193[] = "text_info_193";
inline constexpr char kTextInfo194[] = "text_info_194";
inline constexpr char kTextInfo195[] = "text_info_195";
inline constexpr char kTextInfo196[] = "text_info_196";
inline constexpr char kTextInfo197[] = "text_info_197";
inline constexpr char kTextInfo198[] = "text_info_198";
inline constexpr char kTextInfo199[] = "text_info_199";
inline constexpr char kTextInfo200[] = "text_info_200";
inline constexpr char kTextInfo201[] = "text_info_201";
inline constexpr char kTextInfo202[] = "text_info_202";
inline constexpr char kTextInfo203[] = "text_info_203";
inline constexpr char kTextInfo204[] = "text_info_204";
inline constexpr char kTextInfo205[] = "text_info_205";
inline constexpr char kTextInfo206[] = "text_info_206";
inline constexpr char kTextInfo207[] = "text_info_207";
inline constexpr char kTextInfo208[] = "text_info_208";
inline constexpr char kTextInfo209[] = "text_info_209";
inline constexpr char kTextInfo210[] = "text_info_210";
// Keep apart from kTextInfo21_1: this is the single number 211, that one is part 1 of number 21.
// Both exist, so exchanging them compiles and shows a different text.
inline constexpr char kTextInfo211[] = "text_info_211";
inline constexpr char kTextInfo212[] = "text_info_212";
inline constexpr char kTextInfo213[] = "text_info_213";
inline constexpr char kTextInfo214[] = "text_info_214";
inline constexpr char kTextInfo215[] = "text_info_215";
inline constexpr char kTextInfo216[] = "text_info_216";
inline constexpr char kTextInfo217[] = "text_info_217";
inline constexpr char kTextInfo218[] = "text_info_218";
inline constexpr char kTextInfo219[] = "text_info_219";
inline constexpr char kTextInfo220[] = "text_info_220";
inline constexpr char kTextInfo221[] = "text_info_221";
inline constexpr char kTextInfo222[] = "text_info_222";
inline constexpr char kTextInfo223[] = "text_info_223";
inline constexpr char kTextInfo224[] = "text_info_224";
inline constexpr char kTextInfo225[] = "text_info_225";
inline constexpr char kTextInfo226[] = "text_info_226";
inline constexpr char kTextInfo227[] = "text_info_227";
inline constexpr char kTextInfo228[] = "text_info_228";
inline constexpr char kTextInfo229[] = "text_info_229";
inline constexpr char kTextInfo230[] = "text_info_230";
inline constexpr char kTextInfo231[] = "text_info_231";
// The first stretch of general texts ends at 232. No constant covers the numbers from 233 to 1000.
inline constexpr char kTextInfo232[] = "text_info_232";
// The deputy texts use three prefixes: "deputy_label_", "title_deputy_" and "deputy_alert_". A
// search for the beginning "deputy_" finds six of the seven keys and misses the title.
inline constexpr char kDeputyLabel1[] = "deputy_label_1";
inline constexpr char kDeputyLabel2[] = "deputy_label_2";
// The word title stands at both ends of the key, and the identifier repeats it. Shortening it to
// "title_deputy" would give a key that has no constant here.
inline constexpr char kTitleDeputyTitle[] = "title_deputy_title";
// These four alerts are kept with the deputy texts and not in the alert group. Their prefix is
// "deputy_alert_", with the words in the opposite order to keys such as "alert_deify_1".
inline constexpr char kDeputyAlert1[] = "deputy_alert_1";
inline constexpr char kDeputyAlert2[] = "deputy_alert_2";
inline constexpr char kDeputyAlert3[] = "deputy_alert_3";
inline constexpr char kDeputyAlert4[] = "deputy_alert_4";
// A key of its own in front of the arena stages: "text_info_arena_" has "info" in the middle,
// "text_arena_stage_" does not.
inline constexpr char kTextInfoArena1[] = "text_info_arena_1";
// This family starts at 0, unlike the other numbered text families here, so a stage number from 0
// to 9 goes into the key as it is. Adding one, as the families that start at 1 need for a
// zero-based index, would shift the texts by one stage and run past the end at 9.
inline constexpr char kTextArenaStage0[] = "text_arena_stage_0";
inline constexpr char kTextArenaStage1[] = "text_arena_stage_1";
inline constexpr char kTextArenaStage2[] = "text_arena_stage_2";
inline constexpr char kTextArenaStage3[] = "text_arena_stage_3";
inline constexpr char kTextArenaStage4[] = "text_arena_stage_4";
inline constexpr char kTextArenaStage5[] = "text_arena_stage_5";
inline constexpr char kTextArenaStage6[] = "text_arena_stage_6";
inline constexpr char kTextArenaStage7[] = "text_arena_stage_7";
inline constexpr char kTextArenaStage8[] = "text_arena_stage_8";
// The tenth and last arena stage, because the count starts at 0. Stage 10 would need a new key and
// a stored text.
inline constexpr char kTextArenaStage9[] = "text_arena_stage_9";
// Six texts numbered from 1. "alert_nanban_" and "alert_notice_nanban_" also use the numbers 1 to
// 6, so the same number names three different texts, and the prefix selects the one that is
// wanted.
inline constexpr char kTextNanban1[] = "text_nanban_1";
inline constexpr char kTextNanban2[] = "text_nanban_2";
inline constexpr char kTextNanban3[] = "text_nanban_3";
inline constexpr char kTextNanban4[] = "text_nanban_4";
inline constexpr char kTextNanban5[] = "text_nanban_5";
inline constexpr char kTextNanban6[] = "text_nanban_6";
// Stages again, but under "text_info_stage_" and numbered from 1 to 7. "text_arena_stage_1" is a
// different text, and the value 0, valid there, has no key here.
inline constexpr char kTextInfoStage1[] = "text_info_stage_1";
inline constexpr char kTextInfoStage2[] = "text_info_stage_2";
inline constexpr char kTextInfoStage3[] = "text_info_stage_3";
inline constexpr char kTextInfoStage4[] = "text_info_stage_4";
inline constexpr char kTextInfoStage5[] = "text_info_stage_5";
inline constexpr char kTextInfoStage6[] = "text_info_stage_6";
inline constexpr char kTextInfoStage7[] = "text_info_stage_7";
// Six choices numbered from 1. The prefix is short and general, so "select_1" gives no hint of its
// screen; look for the uses of the constant before changing its text.
inline constexpr char kSelect1[] = "select_1";
inline constexpr char kSelect2[] = "select_2";
inline constexpr char kSelect3[] = "select_3";
inline constexpr char kSelect4[] = "select_4";
inline constexpr char kSelect5[] = "select_5";
inline constexpr char kSelect6[] = "select_6";
// The general texts go on under the same prefix "text_info_" after the jump from 232. A range
// check for such a number has to allow two stretches, 1 to 232 and 1001 to 1085, and a single
// upper limit would let the gap through.
inline constexpr char kTextInfo1001[] = "text_info_1001";
inline constexpr char kTextInfo1002[] = "text_info_1002";
inline constexpr char kTextInfo1003[] = "text_info_1003";
inline constexpr char kTextInfo1004[] = "text_info_1004";
inline constexpr char kTextInfo1005[] = "text_info_1005";
inline constexpr char kTextInfo1006[] = "text_info_1006";
inline constexpr char kTextInfo1007[] = "text_info_1007";
inline constexpr char kTextInfo1008[] = "text_info_1008";
inline constexpr char kTextInfo1009[] = "text_info_1009";
// Four digits make the key 14 characters long, one more than in the hundreds. "text_info_101" is
// the beginning of "text_info_1010" to "text_info_1019", so a match on the beginning could pick a
// text of the other stretch.
inline constexpr char kTextInfo1010[] = "text_info_1010";
inline constexpr char kTextInfo1011[] = "text_info_1011";
inline constexpr char kTextInfo1012[] = "text_info_1012";
inline constexpr char kTextInfo1013[] = "text_info_1013";
inline constexpr char kTextInfo1014[] = "text_info_1014";
inline constexpr char kTextInfo1015[] = "text_info_1015";
inline constexpr char kTextInfo1016[] = "text_info_1016";
inline constexpr char kTextInfo1017[] = "text_info_1017";
inline constexpr char kTextInfo1018[] = "text_info_1018";
inline constexpr char kTextInfo1019[] = "text_info_1019";
inline constexpr char kTextInfo1020[] = "text_info_1020";
inline constexpr char kTextInfo1021[] = "text_info_1021";
inline constexpr char kTextInfo1022[] = "text_info_1022";
inline constexpr char kTextInfo1023[] = "text_info_1023";
inline constexpr char kTextInfo1024[] = "text_info_1024";
inline constexpr char kTextInfo1025[] = "text_info_1025";
inline constexpr char kTextInfo1026[] = "text_info_1026";
inline constexpr char kTextInfo1027[] = "text_info_1027";
inline constexpr char kTextInfo1028[] = "text_info_1028";
inline constexpr char kTextInfo1029[] = "text_info_1029";
inline constexpr char kTextInfo1030[] = "text_info_1030";
inline constexpr char kTextInfo1031[] = "text_info_1031";
inline constexpr char kTextInfo1032[] = "text_info_1032";
inline constexpr char kTextInfo1033[] = "text_info_1033";
inline constexpr char kTextInfo1034[] = "text_info_1034";
inline constexpr char kTextInfo1035[] = "text_info_1035";
inline constexpr char kTextInfo1036[] = "text_info_1036";
inline constexpr char kTextInfo1037[] = "text_info_1037";
inline constexpr char kTextInfo1038[] = "text_info_1038";
inline constexpr char kTextInfo1039[] = "text_info_1039";
inline constexpr char kTextInfo1040[] = "text_info_1040";
inline constexpr char kTextInfo1041[] = "text_info_1041";
inline constexpr char kTextInfo1042[] = "text_info_1042";
inline constexpr char kTextInfo1043[] = "text_info_1043";
inline constexpr char kTextInfo1044[] = "text_info_1044";
inline constexpr char kTextInfo1045[] = "text_info_1045";
inline constexpr char kTextInfo1046[] = "text_info_1046";
inline constexpr char kTextInfo1047[] = "text_info_1047";
inline constexpr char kTextInfo1048[] = "text_info_1048";
inline constexpr char kTextInfo1049[] = "text_info_1049";
// In this stretch the position is the number minus 1000: 1050 is the 50th key. Unlike the first
// stretch it has no keys with a second number, so that rule holds to its end.
inline constexpr char kTextInfo1050[] = "text_info_1050";
inline constexpr char kTextInfo1051[] = "text_info_1051";
inline constexpr char kTextInfo1052[] = "text_info_1052";
inline constexpr char kTextInfo1053[] = "text_info_1053";
inline constexpr char kTextInfo1054[] = "text_info_1054";
inline constexpr char kTextInfo1055[] = "text_info_1055";
inline constexpr char kTextInfo1056[] = "text_info_1056";
inline constexpr char kTextInfo1057[] = "text_info_1057";
inline constexpr char kTextInfo1058[] = "text_info_1058";
inline constexpr char kTextInfo1059[] = "text_info_1059";
inline constexpr char kTextInfo1060[] = "text_info_1060";
inline constexpr char kTextInfo1061[] = "text_info_1061";
inline constexpr char kTextInfo1062[] = "text_info_1062";
inline constexpr char kTextInfo1063[] = "text_info_1063";
inline constexpr char kTextInfo1064[] = "text_info_1064";
inline constexpr char kTextInfo1065[] = "text_info_1065";
inline constexpr char kTextInfo1066[] = "text_info_1066";
inline constexpr char kTextInfo1067[] = "text_info_1067";
inline constexpr char kTextInfo1068[] = "text_info_1068";
inline constexpr char kTextInfo1069[] = "text_info_1069";
inline constexpr char kTextInfo1070[] = "text_info_1070";
inline constexpr char kTextInfo1071[] = "text_info_1071";
inline constexpr char kTextInfo1072[] = "text_info_1072";
inline constexpr char kTextInfo1073[] = "text_info_1073";
inline constexpr char kTextInfo1074[] = "text_info_1074";
inline constexpr char kTextInfo1075[] = "text_info_1075";
inline constexpr char kTextInfo1076[] = "text_info_1076";
inline constexpr char kTextInfo1077[] = "text_info_1077";
inline constexpr char kTextInfo1078[] = "text_info_1078";
inline constexpr char kTextInfo1079[] = "text_info_1079";
inline constexpr char kTextInfo1080[] = "text_info_1080";
inline constexpr char kTextInfo1081[] = "text_info_1081";
inline constexpr char kTextInfo1082[] = "text_info_1082";
inline constexpr char kTextInfo1083[] = "text_info_1083";
inline constexpr char kTextInfo1084[] = "text_info_1084";
// The stretch ends here with 85 keys. The next free number is 1086; filling the gap below 1001
// would also work, but would break the split into two ranges.
inline constexpr char kTextInfo1085[] = "text_info_1085";
// Two families run side by side from 1 to 8: "inform_" and "inform_desc_". A ninth entry in one of
// them needs one in the other if the numbers are to keep matching.
inline constexpr char kInform1[] = "inform_1";
inline constexpr char kInform2[] = "inform_2";
inline constexpr char kInform3[] = "inform_3";
inline constexpr char kInform4[] = "inform_4";
inline constexpr char kInform5[] = "inform_5";
inline constexpr char kInform6[] = "inform_6";
inline constexpr char kInform7[] = "inform_7";
inline constexpr char kInform8[] = "inform_8";
// "inform_" is also the beginning of this family, so code that sorts keys by prefix has to test
// "inform_desc_" first, or it would expect a number where "desc" stands.
inline constexpr char kInformDesc1[] = "inform_desc_1";
inline constexpr char kInformDesc2[] = "inform_desc_2";
inline constexpr char kInformDesc3[] = "inform_desc_3";
inline constexpr char kInformDesc4[] = "inform_desc_4";
inline constexpr char kInformDesc5[] = "inform_desc_5";
inline constexpr char kInformDesc6[] = "inform_desc_6";
inline constexpr char kInformDesc7[] = "inform_desc_7";
inline constexpr char kInformDesc8[] = "inform_desc_8";
// These are keys of texts, while kTalkLevel and kTalkType further down are keys of saved settings.
// The shared word does not make them interchangeable: a settings key looked up among the texts is
// in the wrong store.
inline constexpr char kTalkInfo1[] = "talk_info_1";
inline constexpr char kTalkInfo2[] = "talk_info_2";
inline constexpr char kTalkInfo3[] = "talk_info_3";
inline constexpr char kTalkInfo4[] = "talk_info_4";
inline constexpr char kTalkInfo5[] = "talk_info_5";
inline constexpr char kTalkInfo6[] = "talk_info_6";
inline constexpr char kTalkInfo7[] = "talk_info_7";
// Thirteen texts numbered from 1. The key says "btn", as two of the arena sign-up labels with
// "btn_label" do, and not "button" as in "button_sell".
inline constexpr char kHomeBtnInfo1[] = "home_btn_info_1";
inline constexpr char kHomeBtnInfo2[] = "home_btn_info_2";
inline constexpr char kHomeBtnInfo3[] = "home_btn_info_3";
inline constexpr char kHomeBtnInfo4[] = "home_btn_info_4";
inline constexpr char kHomeBtnInfo5[] = "home_btn_info_5";
inline constexpr char kHomeBtnInfo6[] = "home_btn_info_6";
inline constexpr char kHomeBtnInfo7[] = "home_btn_info_7";
inline constexpr char kHomeBtnInfo8[] = "home_btn_info_8";
inline constexpr char kHomeBtnInfo9[] = "home_btn_info_9";
inline constexpr char kHomeBtnInfo10[] = "home_btn_info_10";
inline constexpr char kHomeBtnInfo11[] = "home_btn_info_11";
inline constexpr char kHomeBtnInfo12[] = "home_btn_info_12";
// The last of the family. "home_btn_info_1" is the beginning of this key and of 10, 11 and 12, so
// compare whole keys.
inline constexpr char kHomeBtnInfo13[] = "home_btn_info_13";
// Six descriptions, numbered from 1. The title that shares the word is "title_fragment", which has
// no number and stands in the title group.
inline constexpr char kFragmentDesc1[] = "fragment_desc_1";
inline constexpr char kFragmentDesc2[] = "fragment_desc_2";
inline constexpr char kFragmentDesc3[] = "fragment_desc_3";
inline constexpr char kFragmentDesc4[] = "fragment_desc_4";
inline constexpr char kFragmentDesc5[] = "fragment_desc_5";
inline constexpr char kFragmentDesc6[] = "fragment_desc_6";
// Four texts numbered from 1. "ex" is a separate part of the key, so the identifier has Ex
// followed by the number.
inline constexpr char kGuideEx1[] = "guide_ex_1";
inline constexpr char kGuideEx2[] = "guide_ex_2";
inline constexpr char kGuideEx3[] = "guide_ex_3";
inline constexpr char kGuideEx4[] = "guide_ex_4";
// Here "text" comes after the family name, "qx_text_1", so these keys are not found under the
// prefix "text_". The animation names with QX are upper case and belong to the animation cache,
// not to the text tables.
inline constexpr char kQxText1[] = "qx_text_1";
inline constexpr char kQxText2[] = "qx_text_2";
inline constexpr char kQxText3[] = "qx_text_3";
// The last text key before the saved-settings keys. The constants of both groups are plain
// character arrays, so the compiler cannot tell a text key from a settings key; the group a
// constant stands in is the guide.
inline constexpr char kQxText4[] = "qx_text_4";

// --- saved-settings keys -----------------------------------------------------
// A key marked "per player" is stored as the key, "-" and the player id
// ("%s-%s").

/// First-login flag.
inline constexpr char kLoginFirst[] = "login_first";
/// The chosen login type.
inline constexpr char kLoginType[] = "login_type";
/// The channel account's user id.
inline constexpr char kLoginApiUid[] = "login_api_uid";
/// The channel account's token; kept in the secret store, never in the plain settings.
inline constexpr char kLoginApiToken[] = "login_api_token";
/// The chosen server's id.
inline constexpr char kLoginServerId[] = "login_server_id";
/// The chosen server's name.
inline constexpr char kLoginServerName[] = "login_server_name";
/// The chosen server's address.
inline constexpr char kLoginServerIp[] = "login_server_ip";
/// The chosen server's port.
inline constexpr char kLoginServerPort[] = "login_server_port";
/// The chosen server's type.
inline constexpr char kLoginServerType[] = "login_server_type";
/// The battle playback speed; per player.
inline constexpr char kBattleSpeed[] = "battle_speed";
/// Chat filter level; per player.
inline constexpr char kTalkLevel[] = "talk_level";
/// Chat channel; per player.
inline constexpr char kTalkType[] = "talk_type";
/// The level of the battle in progress.
inline constexpr char kCurLevelId[] = "cur_level_id";
/// Its status.
inline constexpr char kCurLevelStatus[] = "cur_level_status";
/// Its stars.
inline constexpr char kCurLevelStar[] = "cur_level_star";
/// Its name.
inline constexpr char kCurLevelName[] = "cur_level_name";
/// Its stage name.
inline constexpr char kCurStageName[] = "cur_stage_name";
/// Time of the last free silver trade; per player.
inline constexpr char kFreeTradeTime[] = "free_trade_time";
/// Reset time of the reinforcement players' cool-downs; per player.
inline constexpr char kFriendStatusResetTime[] = "friend_status_reset_time";
/// The saved local roles as one JSON text.
inline constexpr char kLocalPlayerList[] = "local_player_list_2";
/// State of a pending share reward.
inline constexpr char kShareStatus[] = "share_status";
/// The player of that share.
inline constexpr char kSharePlayerId[] = "share_player_id";
/// The share system of that share.
inline constexpr char kShareSysType[] = "share_sys_type";
/// Login type key of the publisher's accounts.
inline constexpr char kLoginPelmora[] = "login_pelmora";
/// Login type key of a second channel.
inline constexpr char kLoginChannelA[] = "login_channel_a";
/// Login type key of a third channel.
inline constexpr char kLoginChannelB[] = "login_channel_b";
/// A pending store purchase receipt; kept in the secret store, never in the plain settings.
inline constexpr char kStoreRecepit[] = "store_recepit";
/// The same receipt in Base64; kept in the secret store, never in the plain settings.
inline constexpr char kStoreRecepitBase64[] = "store_recepit_base64";
/// Agreement flag.
inline constexpr char kAgreement[] = "agreement";

// --- card state text keys ----------------------------------------------------

inline constexpr char kCardState1[] = "card_state_1";
// The states are numbered from 1 to 4. A state value of 0 or 5 would lead to a key without a
// constant, so the value has to be checked before it becomes part of a key.
inline constexpr char kCardState2[] = "card_state_2";
inline constexpr char kCardState3[] = "card_state_3";
// The highest card state. These are text keys although they follow the saved-settings group, so
// they are looked up in the text tables and are never stored with a player id.
inline constexpr char kCardState4[] = "card_state_4";
