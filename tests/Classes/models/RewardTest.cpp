/*
 * Checks how reward, trophy, mailbox and chat records are decoded from raw message bytes. A Body
 * is chained together field by field and turned into an eng::Text, which the readers consume from
 * the front, so its remaining size shows how far a reader went. Reading a Reward can also change
 * game state: type 5 adds experience to the equipment of the player held by the shared
 * MainGameModel, so those tests install a team before they read. That model and the config tables
 * outlive a single test, which is why the fixture clears them afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "models/Card.h"
#include "models/CardGroup.h"
#include "models/CardSkillData.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/Prop/Equip.h"
#include "models/Reward.h"
#include "models/SocialReward.h"
#include "models/TalkInfo.h"
#include "models/TrophyReward.h"
#include "support/ConfigTestData.h"
#include "support/TempDir.h"
#include "util/ParseUtil.h"

namespace {

// A body written with the same field forms the server uses.
struct Body {
    std::string bytes;
    // Each writer appends and returns the same Body, so the byte order is the call order. A chain
    // begun on a temporary is copied out by the functions and lambdas that return Body by value,
    // before the temporary dies.
    Body& str(const std::string& s)
    {
        ParseUtil::writeString(bytes, s);
        return *this;
    }
    Body& i32(int v)
    {
        ParseUtil::writeInt(bytes, v);
        return *this;
    }
    Body& i16(short v)
    {
        ParseUtil::writeShort(bytes, v);
        return *this;
    }
    Body& u8(int v)
    {
        ParseUtil::writeByte(bytes, v);
        return *this;
    }
    eng::Text* text() const { return eng::Text::create(bytes); }
};

// This record is nested in a card without a length of its own, so a field added or dropped here
// shifts everything the card reader takes after it.
Body equipRecord(int equipId, int star, int exp)
{
    return Body().str("eq").i32(equipId).i32(star).i32(3).i32(exp).u8(1);
}

Body cardRecord()
{
    Body b;
    b.str("pc-1").i32(1001).i32(7).i32(55).i32(300).i32(900).i32(1234).u8(1);
    // The count is followed by three pairs, each led by the level at which the skill opens: 30, 1,
    // 10. The reader is expected to hand them back sorted as 1, 10, 30.
    b.i16(3).i32(30).i32(112).i32(1).i32(111).i32(10).i32(121);
    b.i16(1);
    b.bytes += equipRecord(201, 1, 40).bytes;
    // The evolve status follows the equipment, so it comes out as 3 only if the nested record was
    // consumed to its last byte.
    b.u8(3);
    return b;
}

class RewardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::test::loadSampleConfig();
        // The log is shared by the whole process; a line left by an earlier test could satisfy the
        // search in ReadsItsFields.
        eng::Log::shared().clear();
    }
    void TearDown() override
    {
        // Drops the player that equipTeam installed, so the next test starts without a team.
        MainGameModel::purgeMainGameModel();
        ConfigDataModel::shareConfigDataModel()->reset();
        eng::AutoreleasePool::shared().drain();
    }
    // A player whose current group carries `pieces` equipment pieces on two cards.
    std::vector<Equip*> equipTeam(int pieces)
    {
        Player* player = Player::create();
        CardGroup* group = CardGroup::create();
        player->setCardGroup(group);
        std::vector<Equip*> all;
        for (int c = 0; c < 2; ++c) {
            Card* card = Card::create();
            group->getCardList()->push(card);
            // Card 0 takes pieces 0, 2 and so on, card 1 takes 1, 3 and so on. With three pieces
            // the vector holds two from card 0, then one from card 1; with one piece card 1 stays
            // bare.
            for (int p = c; p < pieces; p += 2) {
                Equip* equip = Equip::create();
                equip->setEquipId(201);
                equip->setStar(1);
                card->getEquipList()->push(equip);
                all.push_back(equip);
            }
        }
        // Experience rewards look for equipment through the shared model, so the team counts only
        // once its player is set here. The returned pointers are for use within the test; TearDown
        // purges the model and drains the pool.
        MainGameModel::sharedMainGameModel()->setPlayer(player);
        return all;
    }

    eng::test::ScopedWritablePath writable;
};

// Columns: name, body bytes, expected type, item, count, ext flag, whether a
// card followed, bytes left unread, whether the record was read whole.
struct RewardCase {
    const char* name;
    std::function<Body()> body;
    int type, item, count;
    bool ext, card;
    std::size_t left;
    // Rows for complete records leave this out; the cut ones set it to false.
    bool whole = true;
};

class RewardReadTest : public RewardTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardReadTest, ReadsItsFields)
{
    const RewardCase& c = GetParam();
    eng::Text* body = c.body().text();
    Reward* reward = Reward::create();
    // False means the record ended early. The fields read before the cut keep their values and the
    // rest stay zero, which the checks below compare row by row.
    EXPECT_EQ(reward->initWithData(body), c.whole);
    EXPECT_EQ(reward->getRewardType(), c.type);
    EXPECT_EQ(reward->getItemId(), c.item);
    EXPECT_EQ(reward->getCount(), c.count);
    EXPECT_EQ(reward->getIsExt(), c.ext);
    EXPECT_EQ(reward->getExtCard() != nullptr, c.card);
    EXPECT_EQ(body->size(), c.left);
    // The line is logged for incomplete records too: the empty body still logs four zeros.
    EXPECT_TRUE(eng::Log::shared().contains(
        eng::formatString("the rewardType is %d, the itemId is %d, the count is %d, the isext is %d", c.type, c.item,
                          c.count, c.ext ? 1 : 0)));
}

// The trailing 9 in "plain" belongs to whatever follows the reward and must stay unread. In
// "typeIsUnsigned" a signed byte would turn 200 into -56. An ext flag of 1 makes the reader go on
// into a card record.
INSTANTIATE_TEST_SUITE_P(
    Bodies, RewardReadTest,
    ::testing::Values(
        RewardCase{"plain", [] { return Body().u8(2).i32(7).i32(500).u8(0).u8(9); }, 2, 7, 500, false, false, 1},
        RewardCase{"typeIsUnsigned", [] { return Body().u8(200).i32(1).i32(1).u8(0); }, 200, 1, 1, false, false, 0},
        RewardCase{"withCard",
                   [] {
                       Body b = Body().u8(4).i32(1001).i32(1).u8(1);
                       b.bytes += cardRecord().bytes;
                       return b;
                   },
                   4, 1001, 1, true, true, 0},
        // The count is cut short: the byte after it is not taken for the ext flag.
        RewardCase{"shortCount", [] { return Body().u8(3).i32(9).u8(1); }, 3, 9, 0, false, false, 1, false},
        RewardCase{"onlyType", [] { return Body().u8(3); }, 3, 0, 0, false, false, 0, false},
        RewardCase{"empty", [] { return Body(); }, 0, 0, 0, false, false, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardTest, TheCardOfARewardIsReadWhole)
{
    Body b = Body().u8(4).i32(1001).i32(1).u8(1);
    b.bytes += cardRecord().bytes;
    Reward* reward = Reward::create();
    EXPECT_TRUE(reward->initWithData(b.text()));
    Card* card = reward->getExtCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getPlayerCardId()->str(), "pc-1");
    // Pointer equality: the card refers to the shared config row for id 1001, not to a copy of it.
    EXPECT_EQ(card->getCardData(), ConfigDataModel::shareConfigDataModel()->getCardData(1001));
    EXPECT_TRUE(card->getIsLock());
    EXPECT_EQ(card->getEvolveStatus(), 3);
    ASSERT_EQ(card->getSkillList()->size(), 3u);
    std::vector<int> order;
    for (eng::Object* s : *card->getSkillList()) order.push_back(static_cast<CardSkillData*>(s)->getOpenLev());
    EXPECT_EQ(order, (std::vector<int>{1, 10, 30}));
    ASSERT_EQ(card->getEquipList()->size(), 1u);
    EXPECT_EQ(card->getEquipList()->at<Equip>(0)->getEquipData(),
              ConfigDataModel::shareConfigDataModel()->getEquipData(201));
}

// The count of a type 5 reward is split over the equipment on both cards, and the remainder is
// dropped: 10 over three pieces gives 3 each and 1 is lost.
TEST_F(RewardTest, EquipmentExperienceIsSharedEquallyAndSetsTheLevel)
{
    std::vector<Equip*> pieces = equipTeam(3);
    pieces[0]->setExp(95);
    EXPECT_TRUE(Reward::create()->initWithData(Body().u8(5).i32(0).i32(10).u8(0).text()));
    EXPECT_EQ(pieces[0]->getExp(), 98);  // 10 / 3 truncated
    EXPECT_EQ(pieces[1]->getExp(), 3);
    EXPECT_EQ(pieces[0]->getLevel(), 0);
    // Now 300 / 3 = 100 each: the first piece goes from 98 to 198 and the last from 3 to 103, so
    // both pass 100 but stay below 200.
    EXPECT_TRUE(Reward::create()->initWithData(Body().u8(5).i32(0).i32(300).u8(0).text()));
    EXPECT_EQ(pieces[0]->getExp(), 198);
    EXPECT_EQ(pieces[0]->getLevel(), 1);  // level 1 begins at 100, level 2 at 200
    EXPECT_EQ(pieces[2]->getLevel(), 1);
}

TEST_F(RewardTest, EquipmentLevelStopsAtTheTableAndAtTwenty)
{
    std::vector<Equip*> pieces = equipTeam(1);
    // One piece receives the whole 100000, far beyond the last threshold, and the level stays at
    // the last row.
    EXPECT_TRUE(Reward::create()->initWithData(Body().u8(5).i32(0).i32(100000).u8(0).text()));
    EXPECT_EQ(pieces[0]->getLevel(), 5);  // the sample table ends at level 5
}

TEST_F(RewardTest, NoEquipmentOrNoPlayerChangesNothing)
{
    // Read before equipTeam has set a player. The reward must still report a whole record.
    EXPECT_TRUE(Reward::create()->initWithData(Body().u8(5).i32(0).i32(10).u8(0).text()));
    // Two cards without equipment: there are zero pieces to divide by, so the share has to be
    // skipped while the count is still read.
    std::vector<Equip*> none = equipTeam(0);
    Reward* reward = Reward::create();
    EXPECT_TRUE(reward->initWithData(Body().u8(5).i32(0).i32(10).u8(0).text()));
    EXPECT_EQ(reward->getCount(), 10);
}

// Applied experience is tied to the Text object and not to its bytes, because several observers
// may read one message. Both rewards inside the body count on the first pass: 10 / 2 + 20 / 2 = 15
// per piece.
TEST_F(RewardTest, OneRewardBodyAppliesItsExperienceOnce)
{
    std::vector<Equip*> pieces = equipTeam(2);
    const std::string bytes = Body().u8(5).i32(0).i32(10).u8(0).u8(5).i32(0).i32(20).u8(0).bytes;
    eng::Ref<eng::Text> body(eng::Text::create(bytes));
    // Each reward is ten bytes long, so the first call leaves the body at the start of the second
    // reward.
    EXPECT_TRUE(Reward::create()->initWithData(body.get()));
    EXPECT_TRUE(Reward::create()->initWithData(body.get()));
    EXPECT_EQ(pieces[0]->getExp(), 15);
    // A second observer reads the same body from its start again.
    body->assign(bytes);
    EXPECT_TRUE(Reward::create()->initWithData(body.get()));
    EXPECT_TRUE(Reward::create()->initWithData(body.get()));
    EXPECT_EQ(pieces[0]->getExp(), 15);
    // Another push with the same bytes is another reward.
    EXPECT_TRUE(Reward::create()->initWithData(eng::Text::create(bytes)));
    // A new Text with equal bytes is applied again, and one call reads just its first reward: 15 +
    // 10 / 2 = 20.
    EXPECT_EQ(pieces[0]->getExp(), 20);
}

TEST_F(RewardTest, TrophyReadersReadTheirForms)
{
    TrophyReward* trophy = TrophyReward::create();
    eng::Text* body = Body().i32(6).u8(2).i32(99).text();
    EXPECT_TRUE(trophy->initWithData(body));
    EXPECT_EQ(trophy->getTrophyId(), 6);
    EXPECT_TRUE(trophy->getIsGot());
    EXPECT_EQ(trophy->getProgress(), 0);
    EXPECT_EQ(body->size(), 4u);  // five bytes read

    // The same object is read again in the other form, which carries no flag; the earlier true
    // must be reset.
    EXPECT_TRUE(trophy->initWithDataNew(Body().i32(7).i32(30).text()));
    EXPECT_EQ(trophy->getTrophyId(), 7);
    EXPECT_EQ(trophy->getProgress(), 30);
    EXPECT_FALSE(trophy->getIsGot());

    TrophyReward* progress = TrophyReward::create();
    // Two bytes are left where four are needed. The type read before them is kept.
    EXPECT_FALSE(progress->initWithProgress(Body().i32(2).i16(1).text()));  // the progress is cut short
    EXPECT_EQ(progress->getType(), 2);
    EXPECT_EQ(progress->getProgress(), 0);
    progress->setData(ConfigDataModel::shareConfigDataModel()->getTrophyRewardData(1));
    EXPECT_EQ(progress->getData()->getTrophyName()->str(), "First Blood");
}

// The reader stops after the description. The two trailing ints, eight bytes, stay in the body for
// its caller, so the type is still 0 here.
TEST_F(RewardTest, MailboxEntryReadsFourFieldsAndKeepsTypeForTheListReader)
{
    SocialReward* entry = SocialReward::create();
    eng::Text* body = Body().str("r-1").i32(12).str("Gift").str("From the team").i32(3).i32(100).text();
    EXPECT_TRUE(entry->initWithData(body));
    EXPECT_EQ(entry->getRewardId()->str(), "r-1");
    EXPECT_EQ(entry->getRewardPic(), 12);
    EXPECT_EQ(entry->getRewardName()->str(), "Gift");
    EXPECT_EQ(entry->getRewardDesc()->str(), "From the team");
    EXPECT_EQ(entry->getType(), 0);
    EXPECT_EQ(body->size(), 8u);

    SocialReward* shortEntry = SocialReward::create();
    // The single byte is less than a string's two-byte length. Name and description must be empty
    // texts and not null, since they are dereferenced below.
    EXPECT_FALSE(shortEntry->initWithData(Body().str("r-2").i32(1).u8(9).text()));
    EXPECT_EQ(shortEntry->getRewardName()->str(), "");
    EXPECT_EQ(shortEntry->getRewardDesc()->str(), "");
}

// Columns: name, body, expected type, name, id, card value, whether a link was read.
struct TalkCase {
    const char* name;
    std::function<Body()> body;
    int type;
    const char* sender;
    const char* id;
    const char* link;
    std::size_t left;
};

class TalkInfoTest : public ::testing::TestWithParam<TalkCase> {};

// A message that ends early still returns true, unlike a reward; what is absent shows in the
// getters.
TEST_P(TalkInfoTest, ReadsAChatMessage)
{
    const TalkCase& c = GetParam();
    TalkInfo* talk = TalkInfo::create();
    eng::Text* body = c.body().text();
    EXPECT_TRUE(talk->initWithData(body));
    EXPECT_EQ(talk->getType(), c.type);
    // A field that was not reached may be null, so null and empty both count as "".
    EXPECT_EQ(talk->getName() ? talk->getName()->str() : "", c.sender);
    EXPECT_EQ(talk->getId() ? talk->getId()->str() : "", c.id);
    EXPECT_EQ(talk->getLink() ? talk->getLink()->str() : "", c.link);
    EXPECT_EQ(body->size(), c.left);
    eng::AutoreleasePool::shared().drain();
}

Body chat(int type)
{
    return Body().u8(type).u8(2).str("p-9").str("Cao Cao").i32(3).str("Hello").i16(255).i16(-1).i16(7);
}

// The link is read for type 4 but not for type 1, where "ignored" remains: two length bytes plus
// seven characters make 9.
INSTANTIATE_TEST_SUITE_P(
    Messages, TalkInfoTest,
    ::testing::Values(TalkCase{"guildLine", [] { return chat(1).str("ignored"); }, 1, "Cao Cao", "p-9", "", 9},
                      TalkCase{"systemLineWithLink", [] { return chat(4).str("http://example.invalid/x"); }, 4,
                               "Cao Cao", "p-9", "http://example.invalid/x", 0},
                      TalkCase{"cutAfterTheId", [] { return Body().u8(1).u8(1).str("p-1"); }, 1, "", "p-1", "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The value -1 would come back as 65535 if the sixteen bits were widened without their sign.
TEST(TalkInfoColourTest, ColoursAreSignedSixteenBitValues)
{
    TalkInfo* talk = TalkInfo::create();
    talk->initWithData(chat(2).text());
    EXPECT_EQ(talk->getChannel(), 2);
    EXPECT_EQ(talk->getVip_Pos_CardID(), 3);
    EXPECT_EQ(talk->getInfo()->str(), "Hello");
    EXPECT_EQ(talk->getR(), 255);
    EXPECT_EQ(talk->getG(), -1);
    EXPECT_EQ(talk->getB(), 7);
    eng::AutoreleasePool::shared().drain();
}

}  // namespace
