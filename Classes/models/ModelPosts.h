#pragma once
#include <string>

/// Names of the notifications the models (and a few screens) post when
/// their state changed, for the screens that redraw or move on. Every
/// poster and every observer uses these; the text is the name in the
/// notification centre.

// Session (MainGameModel).
/// The re-login after a reconnect refreshed the role (answer 3 again).
inline constexpr char kPostReloginDone[] = "got0";
/// The card list arrived and the hub opened: the session entered the game.
inline constexpr char kPostEnteredGame[] = "got2";
/// The asset push was applied; the bars refresh. No object.
inline constexpr char kPostAssetsChanged[] = "got3";
/// Rewards granted (push 9002 of any kind but 1); the object is the list.
inline constexpr char kPostRewardList[] = "got4";
/// Dungeon rewards granted (push 9002 of kind 1); the object is the list.
inline constexpr char kPostDungeonRewardList[] = "got15";
/// The social red dot goes on: rewards wait (push 9004) or a trophy was reached.
inline constexpr char kPostSocialDotOn[] = "got13";
/// A tower position was lost; the hub shows its tower red dot.
inline constexpr char kPostMusouLost[] = "got35";
/// The DLD list has arrived (answers 464, 466); the hub then opens it.
inline constexpr char kPostDldList[] = "got54";
/// The tower model refreshed a tower's positions after a won occupation.
inline constexpr char kPostTowerOccupied[] = "got34";
/// The hub's offer flags changed; the hub rebuilds its offer row.
inline constexpr char kPostOffersChanged[] = "got1009";
/// The wait event of a connection attempt (the title scene's connect, the
/// reconnect watcher); waitEndName(kConnectWait) ends it.
inline constexpr char kConnectWait[] = "connect";
/// A wait gave up (the wait overlay, the reconnect watcher, a server
/// alert "game_1").
inline constexpr char kPostTimeout[] = "timeout";

// Platform, channel and store (no command behind them).
/// The channel SDK's login succeeded (LJUserDelegate); the login screen shows the account.
inline constexpr char kPostChannelLogin[] = "ljLogin";
/// The server refused the client's version (answer 2); the title and login
/// screens offer the update page.
inline constexpr char kPostLowVersion[] = "lowversion";
/// The app came back to the foreground without a new renderer start (AppEntry).
inline constexpr char kPostCameToForeground[] = "event_come_to_foreground";
/// The store's product list arrived (JavaNatives); the object is its text.
/// Also the wait the store's product request shows; waitEndName() ends it.
inline constexpr char kStoreProducts[] = "as1";
/// A store purchase's receipt arrived (JavaNatives); the object is the receipt.
inline constexpr char kPostStoreReceipt[] = "as2";
/// The wait of a store purchase; it never gives up and ends either way.
inline constexpr char kStorePurchaseWait[] = "as3";
/// The wait of a social share in progress; waitEndName() ends it.
inline constexpr char kShareWait[] = "snsloading";
/// A social share finished well (JavaNatives); the share screen grants its reward.
inline constexpr char kPostShareSucceeded[] = "sns3";
/// The store asked for a review (JavaNatives); DailyModel answers it.
inline constexpr char kPostStoreReview[] = "storeReview";
/// A touch sound should play (posted from the Java side's views).
inline constexpr char kPostSoundTouch[] = "sound_touch";
/// The touch sound of a cancelled touch.
inline constexpr char kPostSoundTouchCancel[] = "sound_touch_cancel";

// Battle (BattleModel).
/// Turns to play back arrived; the object is the turn list.
inline constexpr char kPostBattleTurns[] = "got1";
/// A battle was decided without playback (skipped); the result shows.
inline constexpr char kPostBattleDecided[] = "got11";
/// A battle result is known; the object is its ResultInfo.
inline constexpr char kPostBattleResult[] = "got18";

// Technology, card groups, stages, shop.
/// The technology list arrived (TechnologyModel).
inline constexpr char kPostTechList[] = "got5";
/// The equipment list arrived, and for the star-up entry the fragments too (PropModel).
inline constexpr char kPostEquipList[] = "got65";
/// The fragment list arrived (PropModel).
inline constexpr char kPostEquipSplitList[] = "got87";
/// A card group was saved (CardGroupModel).
inline constexpr char kPostCardGroupSaved[] = "got19";
/// The server refused to save a card group; the role's group is unchanged (CardGroupModel).
inline constexpr char kPostCardGroupRefused[] = "card_group_refused";
/// The chapter list arrived or a level pass was taken in (StageModel).
inline constexpr char kPostStageList[] = "got36";
/// The dungeon's rewards were kept as the stage model's fbRewardList
/// (StageModel); the reward page shows them.
inline constexpr char kPostFbReward[] = "got51";
/// The current dungeon's floors were replaced by a sync answer (StageModel).
inline constexpr char kPostFbSynced[] = "got45";
/// The reward box list arrived (ShopModel).
inline constexpr char kPostTreasureList[] = "got52";
/// The card fragment list arrived (ShopModel).
inline constexpr char kPostFragmentList[] = "got53";
/// The mystery shop's goods arrived (ShopModel).
inline constexpr char kPostMysteryShop[] = "got55";
/// The mystery shop's ranking arrived (ShopModel).
inline constexpr char kPostMysteryRank[] = "got56";
/// The friend-point shop's goods arrived (ShopModel).
inline constexpr char kPostFriendPointShop[] = "got81";
/// The mystery shop opened or closed; the shop button's red dot follows
/// ShopModel::getMysteryShopOpen() (ShopModel).
inline constexpr char kPostMysteryShopOpen[] = "got57";
/// The shop's card status changed (ShopModel).
inline constexpr char kPostShopCardStatus[] = "got1013";

// Deputies and fetters (DeputyModel).
/// The deputy view (answer 3002) was read.
inline constexpr char kPostDeputyView[] = "got_deputy_view";
/// A card's deputies were set (answer 3003 succeeded).
inline constexpr char kPostDeputyResult[] = "got_deputy_result";
/// A card group's fetters (answer 3004) were read.
inline constexpr char kPostCardGroupDeputy[] = "got_card_group_deputy";
/// One card's deputies and fetters (answer 3005) were read.
inline constexpr char kPostOneCardDeputy[] = "got_one_card_deputy";

// Card growth (UpgradeModel).
/// The skill books the role owns (answer 130) were read.
inline constexpr char kPostSkillBookList[] = "got58";
/// A card was deified (answer 3001 succeeded); the card is the model's hero.
inline constexpr char kPostCardDeified[] = "got_deify_1";

// Friends, trophies, chat (FriendModel).
/// The friend list arrived.
inline constexpr char kPostFriendList[] = "got8";
/// The reward mailbox was replaced.
inline constexpr char kPostRewardMailbox[] = "got12";
/// The trophy list arrived.
inline constexpr char kPostTrophyList[] = "got16";
/// A chat line arrived (the chat window appends it).
inline constexpr char kPostNewTalk[] = "got46";
/// A chat line arrived (the hub; no visible change).
inline constexpr char kPostNewTalkHub[] = "got61";
/// A system message arrived; the hub shows its ticker.
inline constexpr char kPostSystemTalk[] = "got62";
/// The world boss's window times arrived.
inline constexpr char kPostBossTime[] = "got59";
/// The social red dot goes off: nothing is pending any more.
inline constexpr char kPostSocialDotOff[] = "got14";
/// The daily tasks arrived (answer 306).
inline constexpr char kPostDailyTrophyList[] = "got82";
/// The events arrived (answer 314).
inline constexpr char kPostEventList[] = "got41";
/// The event rewards arrived (answer 316).
inline constexpr char kPostEventRewardList[] = "got42";
/// The chat record was asked for and both chat lists emptied; the lines follow as pushes.
inline constexpr char kPostTalkRecord[] = "got1005";

// Guilds (GuildModel).
/// The guild list arrived (the role has no guild).
inline constexpr char kPostGuildList[] = "got20";
/// The role's own guild arrived.
inline constexpr char kPostMyGuild[] = "got25";
/// The guild search's result arrived (answer 324).
inline constexpr char kPostGuildSearch[] = "got21";
/// The guilds the role applied to arrived (answer 325).
inline constexpr char kPostGuildMyApplyList[] = "got22";
/// The applicants to the role's guild arrived (answer 327).
inline constexpr char kPostGuildApplyList[] = "got23";
/// The members of the role's guild arrived (answer 330).
inline constexpr char kPostGuildMemberList[] = "got24";
/// The role was removed from its guild (push 370 with its own id).
inline constexpr char kPostGuildRemoved[] = "got26";
/// The technologies of the role's guild arrived (answer 348).
inline constexpr char kPostGuildTechList[] = "got47";

// PK (PkModel).
/// The solo PK opponents arrived; the hub opens the solo PK screen.
inline constexpr char kPostSoloList[] = "got27";
/// The rob targets arrived.
inline constexpr char kPostRobList[] = "got28";
/// The solo PK reports arrived; the hub opens the report screen.
inline constexpr char kPostSoloReports[] = "got31";
/// The rob reports arrived.
inline constexpr char kPostRobReports[] = "got32";
/// The tower reports arrived.
inline constexpr char kPostTowerReports[] = "got33";
/// The five-player tournament reports arrived.
inline constexpr char kPostFiveReports[] = "got80";
/// The ranks around the role's own arrived.
inline constexpr char kPostRankListMine[] = "got29";
/// The first pages of the ranking arrived.
inline constexpr char kPostRankListFirst[] = "got30";
/// Further pages of the ranking arrived.
inline constexpr char kPostRankListFurther[] = "got43";
/// The arena's reports arrived, with a banner row before each new stage.
inline constexpr char kPostArenaReports[] = "got_arena_2005";
/// The lucky-rank winners arrived; the ranking opens their popup.
inline constexpr char kPostLuckyRankWinners[] = "got1007";

// Answers the hub waits for to open a screen.
/// The VIP state arrived; the hub opens the VIP screen.
inline constexpr char kPostVipInfo[] = "got48";
/// The world boss arrived; the hub opens the world boss screen.
inline constexpr char kPostWorldBossInfo[] = "got60";
/// The world boss ranking arrived (FriendModel, answer 534).
inline constexpr char kPostBossRankList[] = "got63";
/// The role's world boss bonus level rose (the enhance popup, answer 538).
inline constexpr char kPostBossEnhanced[] = "got64";
/// The arena's charm view arrived; the event hub opens the arena hub.
inline constexpr char kPostArenaView[] = "got_arena_2000";
/// The arena's sign-up view arrived (answer 906); the arena hub opens the sign-up screen.
inline constexpr char kPostArenaSignUpView[] = "got_arena_2001";
/// The arena sign-up was saved (answer 901 granted).
inline constexpr char kPostArenaSignedUp[] = "got_arena_2002";
/// The arena's first chart rows arrived (answer 910).
inline constexpr char kPostArenaCharts[] = "got_arena_2003";
/// The role's arena rows arrived (answer 1970); nobody observes it.
inline constexpr char kPostArenaReportRows[] = "got_arena_2004";
/// The arena's knockout arrived with at least one match (answer 970).
inline constexpr char kPostArenaRounds[] = "got_arena_2006";
/// Arena points were converted into charm (answer 930); its object is the
/// charm as an eng::Int, 0 when not above 0.
inline constexpr char kPostArenaCharmConverted[] = "got_arena_2007";
/// An arena opponent's detail arrived (answer 920).
inline constexpr char kPostArenaRoundDetail[] = "got_arena_2008";
/// The arena's reward texts arrived (answer 941).
inline constexpr char kPostArenaRewards[] = "got_allPVP_all_rewards";
/// The tournament's charm shop list arrived (answer 696).
inline constexpr char kPostFiveShopList[] = "got79";
/// The Nanban defence view arrived; the event hub opens its screen.
inline constexpr char kPostNanbanView[] = "got_nanban_1";
/// The Nanban props shop arrived (answer 2015).
inline constexpr char kPostNanbanPropsShop[] = "got_nanban_2";
/// The Nanban group arrived (answer 2040, or the save that followed it).
inline constexpr char kPostNanbanGroup[] = "got_nanban_3";
/// The Nanban defence view arrived (answer 2025, or the save that followed it).
inline constexpr char kPostNanbanDefense[] = "got_nanban_4";
/// A Nanban reset was answered (2035), granted or not.
inline constexpr char kPostNanbanReset[] = "got_nanban_5";
/// The owned Nanban props arrived (answer 2020).
inline constexpr char kPostNanbanProps[] = "got_nanban_6";
/// A Nanban prop was used (answer 2045 granted).
inline constexpr char kPostNanbanPropUsed[] = "got_nanban_7";
/// A Nanban prop was bought (answer 2050 granted).
inline constexpr char kPostNanbanPropBought[] = "got_nanban_8";
/// The next Nanban enemy's detail arrived (answer 2030).
inline constexpr char kPostNanbanEnemyDetail[] = "got_nanban_9";
/// A Nanban group save the group screen asked for was granted (answer 2001).
inline constexpr char kPostNanbanGroupSaved[] = "got_nanban_10";
/// The Nanban VIP reset rules arrived (answer 2098).
inline constexpr char kPostNanbanVipRules[] = "got_nanban_vip_rules";
/// The Nanban group grid changed the battle list; the battle grid redraws.
inline constexpr char kPostNanbanBattleListChanged[] = "update_nanban_1";
/// The Nanban battle grid took a card out of the battle list (the group's
/// RemoveCardFromeBattle); the group grid clears its mark.
inline constexpr char kPostNanbanBattleCardOut[] = "update_nanban_2";
/// The five-player tournament view arrived (650, or the team view 652); the
/// event hub opens its screen.
inline constexpr char kPostFiveView[] = "got66";
/// A page of the tournament's team list arrived (664).
inline constexpr char kPostFiveTeamList[] = "got67";
/// The team search found a team (668).
inline constexpr char kPostFiveSearch[] = "got68";
/// The applications to the role's team arrived (674).
inline constexpr char kPostFiveApplyList[] = "got70";
/// The role's team members changed (652, pushes 655 and 657).
inline constexpr char kPostFiveTeamMates[] = "got75";
/// The role's encourage level rose (the encourage popup); the team room
/// redraws its bonus labels.
inline constexpr char kPostFiveEncouraged[] = "got72";
/// The role left its team (answer 654 to the member popup); the team room redraws.
inline constexpr char kPostFiveTeamLeft[] = "got73";
/// The leader removed a member (answer 656 to the member popup); the team room redraws.
inline constexpr char kPostFiveMemberKicked[] = "got74";
/// The tournament's rounds were pushed (680, 682, 684).
inline constexpr char kPostFiveRound1[] = "got76";
inline constexpr char kPostFiveRound2[] = "got77";
inline constexpr char kPostFiveRound3[] = "got78";
/// The level fund arrived (answer 73); the hub opens it.
inline constexpr char kPostGoldPlans[] = "got1011";
/// The gold big offer arrived (answer 71); the hub opens it.
inline constexpr char kPostGoldBigOffer[] = "got1012";

// Config loading (ConfigDataModel) and the title screen.
/// One config loading step ran.
inline constexpr char kPostConfigPieceLoaded[] = "got1001";
/// The last config loading step ran.
inline constexpr char kPostConfigLoaded[] = "got1002";
/// Forces the announcement on the title screen; nothing posts it.
inline constexpr char kPostForceAnnounce[] = "got1003";
/// A newer version exists; observed by the title screen, nothing posts it.
inline constexpr char kPostNewVersion[] = "got1010";

// The friend requests and list (FriendModel and the friend screens).
/// The request list changed: answer 274 (refused too), or a screen's
/// accept or refuse that had nothing to send.
inline constexpr char kPostFriendRequestsChanged[] = "got6";
/// A friend was removed (answer 275), or the friend asked to remove is gone.
inline constexpr char kPostFriendRemoved[] = "got7";
/// The friend requests arrived (answer 271).
inline constexpr char kPostFriendRequestList[] = "got9";
/// The invitation achievements arrived (answer 310).
inline constexpr char kPostInvitationList[] = "got40";

// The mailbox's claims and the coupon codes (FriendModel, FriendModelMail.cpp).
/// One mailbox entry was taken (answer 33 granted) and left the mailbox.
inline constexpr char kPostMailRewardTaken[] = "got_mail_taken";
/// Every mailbox entry was taken (answer 35 granted); the mailbox is empty.
inline constexpr char kPostMailRewardsAllTaken[] = "got_mail_all_taken";
/// A code was redeemed (answer 42 granted); the object is the kind sent
/// (an Int: 1 gift code, 2 invitation code).
inline constexpr char kPostCodeRedeemed[] = "got_code_redeemed";

// Posted by screens.
/// The tutorial presses the alert's OK (the guide step table); every alert
/// box closes as if OK had been pressed.
inline constexpr char kPostTutorialAlertOk[] = "got17";
/// The sign-in board closes; nothing in the client posts it.
inline constexpr char kPostCloseSignin[] = "got83";
/// The title bar's return button was pressed (TitleLayer); posted first,
/// before kPostTitleReturnDone and before the bar switches the screen.
inline constexpr char kPostTitleReturn[] = "got84";
/// The title bar's return button was pressed (TitleLayer); posted second.
inline constexpr char kPostTitleReturnDone[] = "got85";
/// A share's reward was granted (ShareSnsLayer).
inline constexpr char kPostShareRewarded[] = "got44";
/// A saved role was deleted from the login list (PlayerNode).
inline constexpr char kPostSavedRoleDeleted[] = "got1006";
/// A skill-learning choice was made in the preview (PreviewInfoLayer).
inline constexpr char kPostSkillLearnChosen[] = "got1014";
/// A day's sign-in was made (the sign-in board); the all-rewards page
/// rebuilds its rows.
inline constexpr char kPostSignedIn[] = "got1004";

// VIP and the gold offers (ShopModel).
/// The double-gold offer changed (push 1011).
inline constexpr char kPostDoubleGold[] = "got1008";

// Platform logins the account binding hears of (no command behind them).
/// A login through the named platform finished on the platform side.
inline constexpr char kPostFacebookLogin[] = "facebookLogin";
inline constexpr char kPostTwitterLogin[] = "twitterLogin";
inline constexpr char kPostWeiboLogin[] = "weiboLogin";
inline constexpr char kPostTcWeiboLogin[] = "tcWeiboLogin";

/// The double-gold offer changed (the gold shop redraws its rows).
inline constexpr char kPostQxDoubleGold[] = "got1008";

/// The notification of a tutorial press at `step`: "guide" + step in decimal;
/// the screen under the tutorial overlay observes it to press its own button.
std::string guideStepName(int step);
