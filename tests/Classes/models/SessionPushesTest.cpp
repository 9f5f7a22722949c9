// The session pushes, one table: each row posts one push as the dispatcher
// does and checks the session, the role, the shop and the notifications.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "View/Shop/PreviewInfoLayer.h"
#include "engine/platform/FakeChannelSdk.h"
#include "engine/scene/SceneRunner.h"
#include "models/CardExtraInfo.h"
#include "models/ConfigDataModel.h"
#include "models/Inform.h"
#include "models/InformModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Reward.h"
#include "models/ShopModel.h"
#include "net/Command.h"
#include "scenes/BattleController.h"
#include "scenes/MainGameController.h"
#include "scenes/MainMenuController.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "support/game/Records.h"

namespace {

using eng::test::Body;

// Feeds hand-built push bodies to the session's command handlers and checks what they leave behind
// in the shared models, on the running scene and among the notifications. SetUp gives the role
// known numbers and cards and starts the scene the row asks for. The test then clears the recorded
// posts, posts the row's body under "cmd" plus its number, runs the row's check and compares the
// posts. No frame is stepped between the post and the check, so a handler has to finish its work
// inside the post. The small builders between the test and the table write the wire bytes that
// several rows share.
enum class SceneKind { None, Title, Main, Battle };

// Columns: name, the scene running, the command and body of the push, what
// must hold afterwards, the posts expected, the posts that must not happen.
struct PushCase {
    const char* name;
    // The scene matters because the same push can end differently on it: the home icons of command
    // 1015 open a layer on Main, but not during a Battle.
    SceneKind scene;
    short cmd;
    // A function and not a finished string, so the bytes are built when the row's test runs and
    // not while the table is set up.
    std::function<std::string()> body;
    // Gets the running scene as it stands after the push. An ASSERT that fails in here leaves the
    // check alone; the two loops over the posts still run afterwards.
    std::function<void(MainGameModel*, eng::Scene*)> check;
    // A post named in neither list is not looked at, so a row with both lists empty rests on its
    // check alone.
    std::vector<std::string> posts;
    std::vector<std::string> absent;
};

// Holds the starting state the rows' numbers lean on: level 5, one group, four cards allowed, last
// asset time 100, and the cards pc-1 and pc-2. Changing one of these shifts the expected values of
// the rows that compare against it.
class SessionPushTest : public ::testing::TestWithParam<PushCase> {
protected:
    void SetUp() override
    {
        model = MainGameModel::sharedMainGameModel();
        Player* me = model->getPlayer();
        me->setPlayerId(eng::Text::create("p-1"));
        // The asset rows send levels 18, 5 and 3 against this 5, for a rise, no change and a drop.
        me->setLevel(5);
        me->setGroupCount(1);
        me->setCardCount(4);
        // The asset rows send 101, which is applied, and 100, which is not.
        me->getPlayerAsset()->setLastTime(100);
        // The group and extra-info rows name these two ids. The card reward brings pc-9, which is
        // not among them, so its arrival can be told from the start.
        for (const char* id : {"pc-1", "pc-2"}) {
            Card* c = Card::create();
            c->setPlayerCardId(eng::Text::create(id));
            me->addCard(c);
        }
        // Stays null for SceneKind::None; then no scene is started and no wait overlay goes up.
        eng::Scene* scene = nullptr;
        switch (GetParam().scene) {
            case SceneKind::Title:
                scene = MainMenuController::create();
                break;
            case SceneKind::Main:
                scene = MainGameController::create();
                break;
            case SceneKind::Battle:
                scene = BattleController::create();
                break;
            case SceneKind::None:
                break;
        }
        if (scene != nullptr) {
            eng::SceneRunner::shared().start(scene);
            // Puts up the wait overlay that the alert rows look for under tag 1000. No row posts
            // "cmd5", so where the overlay is gone, the push under test took it down.
            if (auto* controller = dynamic_cast<BaseController*>(scene)) controller->showLoading("cmd5");
        }
        // A text with the marker the gold notice fills (after the title
        // scene, which loads the text tables).
        ConfigDataModel::shareConfigDataModel()->getTextDict()->set("inform_desc_5",
                                                                    eng::Text::create("You received <money> gold."));
    }

    eng::test::GameSession game;
    MainGameModel* model = nullptr;
};

TEST_P(SessionPushTest, UpdatesTheSessionAndPosts)
{
    const PushCase& c = GetParam();
    // Drops what SetUp caused to be posted, such as by starting the scene. Without this a name in
    // the absent list could be found from before the push.
    eng::Notifications::shared().clearRecords();
    // The number becomes the notification's name, so 9002 is posted as "cmd9002". The body travels
    // as the text object of the post.
    eng::Notifications::shared().post("cmd" + std::to_string(c.cmd), eng::Text::create(c.body()));
    c.check(model, eng::SceneRunner::shared().runningScene());
    for (const std::string& name : c.posts) EXPECT_TRUE(eng::Notifications::shared().wasPosted(name)) << name;
    for (const std::string& name : c.absent) EXPECT_FALSE(eng::Notifications::shared().wasPosted(name)) << name;
}

// Gives null for no scene, for nothing under the tag and for a layer of another type. The cast is
// needed because the preview of the home icons sits under the same tag 1001.
AlertBoxLayer* alertOn(eng::Scene* scene)
{
    return scene != nullptr ? dynamic_cast<AlertBoxLayer*>(scene->childByTag(1001)) : nullptr;
}

// Counts the notices in the shared list, whether or not a scene shows them.
std::size_t noticeCount()
{
    return InformModel::sharedInformModel()->getInformList()->size();
}

// One reward entry without a card: the last byte is 0 and nothing follows it. The caller writes
// the i16 count ahead of the entries.
std::string goldReward(int count)
{
    return Body().u8(2).i32(0).i32(count).u8(0);
}

// One reward entry with a card: the byte that is 0 in a gold reward is 1 here, and the card's
// record follows it. The head before the record is 1 + 4 + 4 + 1 = 10 bytes.
std::string cardReward(const std::string& id)
{
    eng::test::CardRow row;
    row.playerCardId = id;
    return Body().u8(4).i32(1003).i32(1).u8(1).raw(eng::test::cardRecord(row));
}

// The asset record, always with 88 gold, then three counts that the rows read back as 70 bag
// places, 30 friends and 15 FM points. The counts stand after the update time, so a handler can
// stop before them.
std::string asset(int level, int updateTime)
{
    return Body().raw(eng::test::assetRecord("p-1", level, 88, updateTime)).i32(70).i32(30).i32(15);
}

// Seven flags that alternate 1 and 0, then the offer's fields and the gold fields. The numbers
// differ from each other, so a field read out of order shows up as a wrong value in the checks.
std::string homeIcons(int newSuperItem)
{
    return Body()
        .u8(1)
        .u8(0)
        .u8(1)
        .u8(0)
        .u8(1)
        .u8(0)
        .u8(1)
        .i32(501)
        .str("Jade seal")
        .i32(980)
        .i32(3600)
        .u8(2)
        .i32(1200)
        .u8(newSuperItem)
        .u8(1)
        .i32(77)
        .u8(1);
}

INSTANTIATE_TEST_SUITE_P(
    Pushes, SessionPushTest,
    ::testing::Values(
        PushCase{"alert_error_shows_nothing_but_ends_the_wait",
                 SceneKind::Title,
                 9000,
                 [] { return Body().str("error").bytes(); },
                 [](MainGameModel*, eng::Scene* s) {
                     EXPECT_EQ(alertOn(s), nullptr);
                     // Tag 1000 is the wait overlay from SetUp: the "error" text opens no alert,
                     // yet still ends the wait.
                     EXPECT_EQ(s->childByTag(1000), nullptr);
                 },
                 {},
                 {kPostTimeout}},
        PushCase{"alert_game_1_shows_and_times_out",
                 SceneKind::Title,
                 9000,
                 [] { return Body().str("game_1").bytes(); },
                 [](MainGameModel*, eng::Scene* s) {
                     ASSERT_NE(alertOn(s), nullptr);
                     // This text is shown as it came, and the row also expects the time-out post,
                     // which the other alert texts must not cause.
                     EXPECT_EQ(alertOn(s)->infoText(), "game_1");
                     EXPECT_EQ(s->childByTag(1000), nullptr);
                 },
                 {kPostTimeout},
                 {}},
        PushCase{"alert_key_shows_the_alert_text",
                 SceneKind::Title,
                 9000,
                 [] { return Body().str("alert_info_13").bytes(); },
                 [](MainGameModel*, eng::Scene* s) {
                     ASSERT_NE(alertOn(s), nullptr);
                     // Here the text sent is a key, and the alert shows the sentence found for it
                     // instead of the key.
                     EXPECT_EQ(alertOn(s)->infoText(), "Cannot connect to the server.");
                 },
                 {},
                 {kPostTimeout}},
        PushCase{"alert_game_1_without_a_scene_still_times_out",
                 SceneKind::None,
                 9000,
                 [] { return Body().str("game_1").bytes(); },
                 [](MainGameModel*, eng::Scene*) {},
                 {kPostTimeout},
                 {}},
        PushCase{"system_alert_keeps_the_wait",
                 SceneKind::Title,
                 9905,
                 [] { return Body().str("Maintenance at noon").bytes(); },
                 [](MainGameModel*, eng::Scene* s) {
                     ASSERT_NE(alertOn(s), nullptr);
                     EXPECT_EQ(alertOn(s)->infoText(), "Maintenance at noon");
                     // Unlike command 9000, this one shows its text and leaves the overlay up, so
                     // a request still under way goes on waiting.
                     EXPECT_NE(s->childByTag(1000), nullptr);
                 },
                 {},
                 {}},
        PushCase{"gold_49_queues_a_notice_off_the_main_scene",
                 SceneKind::Title,
                 9002,
                 [] { return Body().i16(1).raw(goldReward(49)).i16(0).bytes(); },
                 [](MainGameModel*, eng::Scene*) {
                     // 49 gold raises a notice and 50, two rows further down, raises none, so the
                     // pair pins the limit from both sides.
                     ASSERT_EQ(noticeCount(), 1u);
                     auto* n = InformModel::sharedInformModel()->getInformList()->at<Inform>(0);
                     EXPECT_EQ(n->getType(), 5);
                     EXPECT_EQ(n->getTitle()->str(), "Rewards arrived");
                     // SetUp stored "You received <money> gold." under inform_desc_5; the reward's
                     // count of 49 takes the place of the marker.
                     EXPECT_EQ(n->getDesc()->str(), "You received 49 gold.");
                 },
                 {kPostRewardList},
                 {kPostDungeonRewardList}},
        PushCase{"gold_49_on_the_main_scene_is_shown",
                 SceneKind::Main,
                 9002,
                 [] { return Body().i16(1).raw(goldReward(49)).i16(1).bytes(); },
                 [](MainGameModel*, eng::Scene*) { EXPECT_EQ(noticeCount(), 1u); },
                 {kPostDungeonRewardList},
                 {kPostRewardList}},
        PushCase{"gold_50_raises_no_notice",
                 SceneKind::Main,
                 9002,
                 [] { return Body().i16(1).raw(goldReward(50)).i16(2).bytes(); },
                 [](MainGameModel*, eng::Scene*) { EXPECT_EQ(noticeCount(), 0u); },
                 {kPostRewardList},
                 {kPostDungeonRewardList}},
        PushCase{"card_reward_joins_the_role",
                 SceneKind::Title,
                 9002,
                 [] { return Body().i16(2).raw(cardReward("pc-9")).raw(goldReward(500)).i16(0).bytes(); },
                 [](MainGameModel* m, eng::Scene*) {
                     // The two cards from SetUp plus pc-9 make three. The next line looks in the
                     // dictionary as well, since the role keeps its cards in both.
                     EXPECT_EQ(m->getPlayer()->getCardList()->size(), 3u);
                     EXPECT_NE(m->getPlayer()->getCardDict()->get("pc-9"), nullptr);
                     const auto& posts = eng::Notifications::shared().records();
                     ASSERT_FALSE(posts.empty());
                     // Reads the object of the last post made, so the reward list must be posted
                     // after anything else the push causes.
                     auto* rewards = dynamic_cast<const eng::List*>(posts.back().object);
                     ASSERT_NE(rewards, nullptr);
                     // Both entries travel in the list, the card and the 500 gold, although only
                     // the card changes the role's card list.
                     EXPECT_EQ(rewards->size(), 2u);
                 },
                 {kPostRewardList},
                 {}},
        PushCase{"asset_newer_is_applied_with_its_counts",
                 SceneKind::Title,
                 9003,
                 [] { return asset(5, 101); },
                 [](MainGameModel* m, eng::Scene*) {
                     Player* p = m->getPlayer();
                     EXPECT_EQ(p->getPlayerAsset()->getGold(), 88);
                     EXPECT_EQ(p->getMaxBagCount(), 70);
                     EXPECT_EQ(p->getMaxFriendCount(), 30);
                     EXPECT_EQ(p->getFMPointCount(), 15);
                     // The body's level 5 equals the role's level, so newer assets alone are no
                     // level-up and nothing is reported to the channel.
                     EXPECT_FALSE(p->getIsLevelUp());
                     EXPECT_TRUE(eng::FakeChannelSdk::headless().calls().empty());
                 },
                 {kPostAssetsChanged},
                 {}},
        PushCase{"asset_older_reads_nothing_more",
                 SceneKind::Title,
                 9003,
                 [] { return asset(9, 100); },
                 [](MainGameModel* m, eng::Scene*) {
                     // The time 100 equals the stored one and does not count as newer. The 9 in
                     // the body is therefore not taken over.
                     EXPECT_EQ(m->getPlayer()->getLevel(), 5);
                     // The body carries 70 here; the 0 shows that the counts after a refused
                     // record are left alone too.
                     EXPECT_EQ(m->getPlayer()->getMaxBagCount(), 0);
                 },
                 {},
                 {kPostAssetsChanged}},
        PushCase{"asset_higher_level_is_a_level_up",
                 SceneKind::Title,
                 9003,
                 [] { return asset(18, 101); },
                 [](MainGameModel* m, eng::Scene*) {
                     Player* p = m->getPlayer();
                     EXPECT_EQ(p->getLevel(), 18);
                     EXPECT_TRUE(p->getIsLevelUp());
                     // Going from 5 to 18 also raises what the role may hold: groups from 1 to 4
                     // and cards from 4 to 7. The lower-level row expects the group count to stay
                     // at 1.
                     EXPECT_EQ(p->getGroupCount(), 4);
                     EXPECT_EQ(p->getCardCount(), 7);
                     const auto& calls = eng::FakeChannelSdk::headless().calls();
                     // Exactly one report goes to the channel for the whole jump of 13 levels, not
                     // one for each level.
                     ASSERT_EQ(calls.size(), 1u);
                     EXPECT_NE(calls[0].text.find("\"_id\":\"levelUp\""), std::string::npos);
                     EXPECT_NE(calls[0].text.find("\"roleLevel\":18"), std::string::npos);
                     // The report carries the 88 gold and level 18 of this push, so it has to be
                     // made after the new assets are in the role.
                     EXPECT_NE(calls[0].text.find("\"balance\":88"), std::string::npos);
                 },
                 {kPostAssetsChanged},
                 {}},
        PushCase{"asset_lower_level_is_no_level_up",
                 SceneKind::Title,
                 9003,
                 [] { return asset(3, 101); },
                 [](MainGameModel* m, eng::Scene*) {
                     Player* p = m->getPlayer();
                     // The drop from 5 to 3 is applied because 101 is newer than 100; it just sets
                     // no level-up flag and sends no report.
                     EXPECT_EQ(p->getLevel(), 3);
                     EXPECT_FALSE(p->getIsLevelUp());
                     EXPECT_EQ(p->getGroupCount(), 1);
                     EXPECT_TRUE(eng::FakeChannelSdk::headless().calls().empty());
                 },
                 {kPostAssetsChanged},
                 {}},
        PushCase{"reward_box",
                 SceneKind::Title,
                 9004,
                 [] { return std::string(); },
                 [](MainGameModel* m, eng::Scene*) { EXPECT_TRUE(m->getPlayer()->getHasReward()); },
                 {kPostSocialDotOn},
                 {}},
        PushCase{"musou_lose",
                 SceneKind::Title,
                 460,
                 [] { return std::string(); },
                 [](MainGameModel* m, eng::Scene*) { EXPECT_TRUE(m->getPlayer()->getIsMusouLose()); },
                 {kPostMusouLost},
                 {}},
        PushCase{"vip_bonus_flags_in_wire_order",
                 SceneKind::Title,
                 1009,
                 [] { return Body().u8(1).u8(0).u8(0).u8(1).bytes(); },
                 [](MainGameModel*, eng::Scene*) {
                     // The checks stand in the order 2, 3, 4, 1 beside the bytes 1, 0, 0, 1. Read
                     // as 1, 2, 3, 4, flag 2 would come out false and flag 4 true, and the row
                     // would fail.
                     ShopModel* shop = ShopModel::sharedShopModel();
                     EXPECT_TRUE(shop->getHasbuy2());
                     EXPECT_FALSE(shop->getHasbuy3());
                     EXPECT_FALSE(shop->getHasbuy4());
                     EXPECT_TRUE(shop->getHasbuy1());
                 },
                 {},
                 {}},
        PushCase{"home_icons_on_the_hub_show_the_offer",
                 SceneKind::Main,
                 1015,
                 [] { return homeIcons(1); },
                 [](MainGameModel* m, eng::Scene* s) {
                     EXPECT_TRUE(m->getIsSignReward());
                     EXPECT_FALSE(m->getIsLevelMession());
                     EXPECT_TRUE(m->getIsFirstPay());
                     EXPECT_TRUE(m->getIsVipReward());
                     // The push sent 1 for this flag. Showing the offer on the hub uses it up, so
                     // it is false again by the time of the check.
                     EXPECT_FALSE(m->getIsNewSuperItem());
                     ShopModel* shop = ShopModel::sharedShopModel();
                     EXPECT_EQ(shop->getSuperItemId(), 501);
                     EXPECT_EQ(shop->getSuperItemDesc()->str(), "Jade seal");
                     EXPECT_EQ(shop->getSuperItemPrice(), 980);
                     EXPECT_EQ(shop->getSuperItemTime(), 3600);
                     EXPECT_EQ(shop->getSuperItemType(), 2);
                     EXPECT_EQ(shop->getSuperGoldTime(), 1200);
                     EXPECT_TRUE(shop->getGoldPlan());
                     EXPECT_EQ(shop->getGoldBigTime(), 77);
                     EXPECT_TRUE(shop->getIsGoldBig());
                     // The offer opens under tag 1001, where the other rows look for an alert, so
                     // the cast also proves which of the two layers it is.
                     auto* preview = dynamic_cast<PreviewInfoLayer*>(s->childByTag(1001));
                     ASSERT_NE(preview, nullptr);
                     ASSERT_NE(preview->_typeNode5, nullptr);
                     EXPECT_TRUE(preview->_typeNode5->isVisible());
                 },
                 {kPostOffersChanged},
                 {}},
        PushCase{"home_icons_during_a_battle_keep_the_offer",
                 SceneKind::Battle,
                 1015,
                 [] { return homeIcons(1); },
                 [](MainGameModel* m, eng::Scene* s) {
                     // A battle is not interrupted: no layer opens and the flag stays set, so the
                     // offer is still pending. With no scene at all, the next row expects the flag
                     // cleared.
                     EXPECT_TRUE(m->getIsNewSuperItem());
                     EXPECT_EQ(s->childByTag(1001), nullptr);
                 },
                 {kPostOffersChanged},
                 {}},
        PushCase{"home_icons_without_a_scene_clear_the_offer",
                 SceneKind::None,
                 1015,
                 [] { return homeIcons(1); },
                 [](MainGameModel* m, eng::Scene*) { EXPECT_FALSE(m->getIsNewSuperItem()); },
                 {kPostOffersChanged},
                 {}},
        PushCase{"syn_reward_flags",
                 SceneKind::Title,
                 1020,
                 [] { return Body().u8(1).u8(0).u8(1).u8(0).u8(1).bytes(); },
                 [](MainGameModel* m, eng::Scene*) {
                     Player* p = m->getPlayer();
                     // The five bytes are 1, 0, 1, 0, 1, so two neighbouring flags read in the
                     // wrong order would fail here.
                     EXPECT_TRUE(p->getHasReward());
                     EXPECT_FALSE(p->getHasTrophyDailyReward());
                     EXPECT_TRUE(p->getHasTrophyReward());
                     EXPECT_FALSE(p->getHasLevelReward());
                     EXPECT_TRUE(p->getHasEventReward());
                 },
                 {},
                 {}},
        PushCase{
            "extra_info_replaces_the_list",
            SceneKind::Title,
            180,
            [] { return Body().i16(2).str("pc-1").i32(5).i32(10).i32(20).str("pc-2").i32(1).i32(2).i32(3).bytes(); },
            [](MainGameModel* m, eng::Scene*) {
                eng::List* list = m->getPlayer()->getCardExtraInfoList();
                ASSERT_EQ(list->size(), 2u);
                // Of the three numbers after the id, 5, 10 and 20, the second is the one read as
                // getAttAdd.
                EXPECT_EQ(list->at<CardExtraInfo>(0)->getAttAdd(), 10);
                EXPECT_EQ(list->at<CardExtraInfo>(1)->getCardId()->str(), "pc-2");
            },
            {},
            {}},
        PushCase{"reward_list_cut_keeps_the_rewards_before_the_cut",
                 SceneKind::Title,
                 9002,
                 [] { return Body().i16(2).raw(goldReward(49)).raw(cardReward("pc-9").substr(0, 20)).i16(1).bytes(); },
                 [](MainGameModel* m, eng::Scene*) {
                     // The gold entry before the cut was handled in full, and 49 is low enough to
                     // raise its notice.
                     EXPECT_EQ(noticeCount(), 1u);
                     // The card entry is cut to 20 bytes, its 10-byte head and 10 bytes of the
                     // record. A card read halfway must reach neither the dictionary nor the list,
                     // which stays at the two from SetUp.
                     EXPECT_EQ(m->getPlayer()->getCardDict()->get<Card>("pc-9"), nullptr);
                     EXPECT_EQ(m->getPlayer()->getCardList()->size(), 2u);
                 },
                 {"got4"},
                 {"got15"}},
        PushCase{"reward_list_count_beyond_its_rewards",
                 SceneKind::Title,
                 9002,
                 [] { return Body().i16(32767).raw(goldReward(10)).raw(goldReward(20)).bytes(); },
                 [](MainGameModel*, eng::Scene*) { EXPECT_EQ(noticeCount(), 2u); },
                 {"got4"},
                 {"got15"}},
        PushCase{"extra_info_cut_keeps_the_records_before_the_cut",
                 SceneKind::Title,
                 180,
                 [] { return Body().i16(2).str("pc-1").i32(5).i32(10).i32(20).str("pc-2").i32(1).bytes(); },
                 [](MainGameModel* m, eng::Scene*) {
                     eng::List* list = m->getPlayer()->getCardExtraInfoList();
                     // The count says 2, but the second record ends after the first of its three
                     // numbers. It is dropped whole and not kept with gaps.
                     ASSERT_EQ(list->size(), 1u);
                     EXPECT_EQ(list->at<CardExtraInfo>(0)->getCardId()->str(), "pc-1");
                 },
                 {},
                 {}},
        PushCase{"extra_info_count_beyond_its_records",
                 SceneKind::Title,
                 180,
                 [] { return Body().i16(32767).str("pc-1").i32(5).i32(10).i32(20).bytes(); },
                 [](MainGameModel* m, eng::Scene*) { EXPECT_EQ(m->getPlayer()->getCardExtraInfoList()->size(), 1u); },
                 {},
                 {}},
        PushCase{"card_groups_cut_hold_the_groups_before_the_cut",
                 SceneKind::Main,
                 106,
                 [] {
                     // Built apart so that its last byte can be taken off; the count of 2 ahead of
                     // the groups stays as it was.
                     const std::string second = eng::test::groupRecord(2, {"pc-2", "pc-1"});
                     return Body()
                         .i16(2)
                         .raw(eng::test::groupRecord(1, {"pc-1"}))
                         .raw(second.substr(0, second.size() - 1))
                         .bytes();
                 },
                 [](MainGameModel* m, eng::Scene*) {
                     // The groups count as cached even after a cut push, so this flag does not
                     // tell that all the groups announced have arrived.
                     EXPECT_TRUE(m->getIsCardGroupCached());
                     EXPECT_NE(m->getPlayer()->getCardGroupDict()->get<CardGroup>(1), nullptr);
                     // Missing a single byte is enough for group 2 to be left out, while group 1
                     // before it is held.
                     EXPECT_EQ(m->getPlayer()->getCardGroupDict()->get<CardGroup>(2), nullptr);
                 },
                 {},
                 {}},
        PushCase{"home_icons_cut_open_no_offer_and_post_nothing",
                 SceneKind::Main,
                 1015,
                 [] {
                     // Takes off the one byte after the 77, so every field but the last can still
                     // be read.
                     const std::string whole = homeIcons(1);
                     return whole.substr(0, whole.size() - 1);
                 },
                 [](MainGameModel* m, eng::Scene* s) {
                     // Fields read before the cut stay in the shop; they are not rolled back.
                     EXPECT_EQ(ShopModel::sharedShopModel()->getGoldBigTime(), 77);
                     // The flag was read as 1 and stays set because no offer opened. On this same
                     // scene the whole push opens the offer and clears the flag.
                     EXPECT_TRUE(m->getIsNewSuperItem());
                     EXPECT_EQ(s->childByTag(1001), nullptr);
                 },
                 {},
                 {"got1009"}},
        PushCase{"card_groups_are_held",
                 SceneKind::Main,
                 106,
                 [] {
                     return Body()
                         .i16(2)
                         .raw(eng::test::groupRecord(1, {"pc-1"}))
                         .raw(eng::test::groupRecord(2, {"pc-2", "pc-1"}))
                         .bytes();
                 },
                 [](MainGameModel* m, eng::Scene*) {
                     EXPECT_TRUE(m->getIsCardGroupCached());
                     // The same two groups as in the cut row, now whole: group 2 is held with both
                     // of its cards.
                     EXPECT_EQ(m->getPlayer()->getCardGroupDict()->get<CardGroup>(2)->getCardList()->size(), 2u);
                 },
                 {},
                 {}}),
    eng::test::RowName());

// Stands outside the table because the list must hold an entry before the push, which the table's
// SetUp does not provide. On an empty list, a handler that ignored a count of 0 would pass
// unnoticed.
TEST(SessionPushExtraTest, TheExtraInfoListIsEmptiedByAnEmptyPush)
{
    eng::test::GameSession game;
    MainGameModel* model = MainGameModel::sharedMainGameModel();
    model->getPlayer()->getCardExtraInfoList()->push(CardExtraInfo::create());
    eng::Notifications::shared().post(commandName(kCmdCardExtraInfoList), eng::Text::create(Body().i16(0)));
    EXPECT_TRUE(model->getPlayer()->getCardExtraInfoList()->empty());
}

}  // namespace
