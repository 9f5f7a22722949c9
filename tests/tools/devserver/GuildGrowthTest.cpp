// The development server's guild growth through its game service: what a
// donation brings and the level it reaches (only past a level's total),
// the scale-up, raising a technology's guild level and buying the role's
// own, every refusal leaving the world as it was, and the state file
// keeping what grew.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuildGrowth.h"
#include "GuildRules.h"
#include "ServiceFixture.h"
#include "StateFile.h"
#include "net/Command.h"
#include "support/game/Body.h"

namespace devserver::test {
namespace {

using eng::test::Body;

// Gives each test one role, whose id ask() puts into the requests. The world, the save counter and
// the saved text come from the base fixture, so a test can compare the answer, the live state and
// the stored state.
class GuildGrowthTest : public ServiceFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first because roleFor works on what it sets up. The fatal check
        // below stops a test from running without a role.
        ServiceFixture::SetUp();
        me = roleFor("02:00:00:00:00:01", "Liu Bei");
        ASSERT_FALSE(me.empty());
    }

    // Puts the role's player id ahead of `rest`, so callers pass only the fields that follow it.
    std::vector<WireFrame> ask(short command, const std::string& rest = std::string())
    {
        return send(command, Body().str(me).raw(rest));
    }
    // A fatal check inside a helper returns only from the helper, so a test goes on to its next
    // line even when founding failed.
    void found() { ASSERT_EQ(ask(kCmdGuildCreate, Body().str("Oath").i32(1)).front().body, std::string(Body().u8(1))); }
    // Looks the role up again on each call and hands out a mutable reference. Tests use it to set
    // assets, contribution or post directly, without a request. `me` must name a role in the
    // world, since the result is dereferenced unchecked.
    Role& role() { return *world.findByPlayerId(me)->role; }
    /// The role's guild as the guild answers would show it with its growth.
    GuildView grown()
    {
        // The guild rules give the plain guild, while funds, experience, level and scale are kept
        // apart in the world and laid over it. The check is not fatal because gtest's fatal checks
        // need a void function, so the empty list is handled by hand.
        std::vector<GuildView> own = GuildRules::ownGuild(world, role());
        EXPECT_FALSE(own.empty());
        if (own.empty()) return GuildView();
        GuildGrowth::overlay(world, own.front());
        return own.front();
    }
    // The amount stays signed on the wire, which lets the refusal rows send -5.
    std::vector<WireFrame> donate(int kind, int amount)
    {
        return ask(kCmdGuildDonate, Body().u8(static_cast<unsigned char>(kind)).i32(amount));
    }
    static WireFrame answer(short command, const std::string& body) { return WireFrame{command, body}; }

    std::string me;
};

// The rates are ten-thousandths of the amount given, and the guild's experience grows by the same
// number as the role's points.
TEST_F(GuildGrowthTest, ADonationBringsItsRatesAndTheLevelFollowsOnlyPastATotal)
{
    found();
    // Silver: funds 10000 and points 10 in ten-thousandths.
    std::vector<WireFrame> frames = donate(GuildGrowth::kSilverKind, 5000);
    // 5000 silver gives 5000 * 10000 / 10000 = 5000 funds and 5000 * 10 / 10000 = 5 points. The
    // answer names the points before the funds.
    ASSERT_EQ(commands(frames), (std::vector<short>{kCmdGuildDonate, kCmdPlayerAsset}));
    EXPECT_EQ(frames.front(), answer(kCmdGuildDonate, Body().u8(1).i32(5).i32(5000).i32(20)));
    EXPECT_EQ(role().assets.silver, 0);
    EXPECT_EQ(role().guild.donate, 5);
    EXPECT_EQ(role().guild.prestige, 5000);
    EXPECT_EQ(grown().money, 5000);

    // Level 2 begins at 1000 experience: reaching it is not passing it.
    role().assets.silver = 10000000;
    (void)donate(GuildGrowth::kSilverKind, 995000);
    // 995000 silver adds 995 points to the earlier 5, which lands exactly on 1000. The next 1000
    // silver adds the single point that passes it.
    EXPECT_EQ(grown().exp, 1000);
    EXPECT_EQ(grown().level, 1);
    (void)donate(GuildGrowth::kSilverKind, 1000);
    EXPECT_EQ(grown().exp, 1001);
    EXPECT_EQ(grown().level, 2);

    // Gold: funds 20 and points 30 in ten-thousandths.
    role().assets.gold = 20000;
    frames = donate(GuildGrowth::kGoldKind, 20000);
    // 20000 * 30 / 10000 = 60 points and 20000 * 20 / 10000 = 40 funds. The answer carries what
    // this donation brought, not the running totals.
    EXPECT_EQ(frames.front(), answer(kCmdGuildDonate, Body().u8(1).i32(60).i32(40).i32(20)));
    EXPECT_EQ(role().assets.gold, 0);
}

// One refused donation. Kind 1 is gold and kind 2 is silver; the refusal is the exact alert text
// expected.
struct RefusalRow {
    // Becomes the end of the generated test's name, so gtest needs it unique and made of letters
    // and digits.
    const char* name;
    bool inGuild;
    int kind;
    int amount;
    const char* refusal;
};

class DonationRefusal : public GuildGrowthTest, public ::testing::WithParamInterface<RefusalRow> {};

TEST_P(DonationRefusal, ChangesNothing)
{
    const RefusalRow& row = GetParam();
    if (row.inGuild) found();
    // Counted after founding, so a save made by founding is not taken for one made by the refused
    // donation.
    const int saved = saves;
    // Compares the whole answer: one alert and no asset frame after it.
    EXPECT_EQ(donate(row.kind, row.amount), std::vector<WireFrame>{alert(row.refusal)});
    EXPECT_EQ(saves, saved);
    // 5000 silver and 100 gold are what the role starts with, so the silver row's 5001 is one too
    // many.
    EXPECT_EQ(role().assets.silver, 5000);
    EXPECT_EQ(role().assets.gold, 100);
    EXPECT_EQ(role().guild.donate, 0);
    // Founding alone adds no growth entry, and a refused donation must not create one either.
    EXPECT_TRUE(world.guildGrowth().empty());
}

// The two gold rows fix the order of the checks. With 100 gold in hand, 9999 is refused for being
// under the least donation, and only 10000 gets as far as the check of the purse.
INSTANTIATE_TEST_SUITE_P(GuildGrowth, DonationRefusal,
                         ::testing::Values(RefusalRow{"NoGuild", false, 2, 100, GuildGrowth::kNoGuild},
                                           RefusalRow{"UnknownKind", true, 3, 100, GuildGrowth::kNoDonation},
                                           RefusalRow{"Zero", true, 2, 0, GuildGrowth::kNoDonation},
                                           RefusalRow{"Negative", true, 2, -5, GuildGrowth::kNoDonation},
                                           RefusalRow{"GoldBelowTheLeast", true, 1, 9999, GuildGrowth::kNoDonation},
                                           RefusalRow{"TooLittleGold", true, 1, 10000, GuildGrowth::kTooLittleGold},
                                           RefusalRow{"TooLittleSilver", true, 2, 5001, GuildGrowth::kTooLittleSilver}),
                         [](const ::testing::TestParamInfo<RefusalRow>& info) { return info.param.name; });

TEST_F(GuildGrowthTest, TheScaleUpTakesTheNextScalesGoldFromTheOfficers)
{
    found();
    // Enough for the whole climb: 200 + 300 + 400 + 500 = 1400, which leaves the 100 checked
    // below.
    role().assets.gold = 1500;
    // The target must be the very next scale, so going from 1 straight to 3 is refused although
    // the gold would do.
    EXPECT_EQ(ask(kCmdGuildScaleUp, Body().i32(3)), std::vector<WireFrame>{alert(GuildGrowth::kNoScale)});
    std::vector<WireFrame> frames = ask(kCmdGuildScaleUp, Body().i32(2));
    ASSERT_EQ(commands(frames), (std::vector<short>{kCmdGuildScaleUp, kCmdPlayerAsset}));
    EXPECT_EQ(frames.front(), answer(kCmdGuildScaleUp, Body().u8(1).i32(0).i32(0).i32(2).i32(20)));
    EXPECT_EQ(role().assets.gold, 1300);
    EXPECT_EQ(grown().mode, 2);
    // Scale 5 allows 35 members; the three steps cost 300, 400 and 500.
    for (int target = 3; target <= 5; ++target) (void)ask(kCmdGuildScaleUp, Body().i32(target));
    EXPECT_EQ(grown().totalMember, 35);
    EXPECT_EQ(role().assets.gold, 100);
    // The table ends at scale 5.
    EXPECT_EQ(ask(kCmdGuildScaleUp, Body().i32(6)), std::vector<WireFrame>{alert(GuildGrowth::kNoScale)});

    // Scale 6 was just refused as no scale. The same request now gets the officers' refusal, so
    // the post is checked before the target.
    role().guild.post = 2;
    EXPECT_EQ(ask(kCmdGuildScaleUp, Body().i32(6)), std::vector<WireFrame>{alert(GuildGrowth::kOfficersOnly)});
}

// The guild's level is paid from the guild's funds, the role's own level from the role's
// contribution. The two start at 1 and 0.
TEST_F(GuildGrowthTest, TechnologyLevelsCostTheNextRowAndTheOwnStaysAtMostTheGuilds)
{
    found();
    // A newly founded guild has no funds yet.
    EXPECT_EQ(ask(kCmdGuildTechUpgrade, Body().i32(1)), std::vector<WireFrame>{alert(GuildGrowth::kTooLittleFunds)});
    (void)donate(GuildGrowth::kSilverKind, 5000);
    // Technology 1 level 2 costs 200 experience's worth of funds.
    EXPECT_EQ(ask(kCmdGuildTechUpgrade, Body().i32(1)),
              std::vector<WireFrame>{answer(kCmdGuildTechUpgrade, Body().u8(1).i32(200).i32(1).i32(2))});
    EXPECT_EQ(grown().money, 4800);
    EXPECT_EQ(GuildGrowth::guildTechLevel(world, role().guild.guildId, 1), 2);
    EXPECT_EQ(ask(kCmdGuildTechUpgrade, Body().i32(99)), std::vector<WireFrame>{alert(GuildGrowth::kNoTechLevel)});

    // Level 1 costs 10 guild points of the contribution (5 so far).
    EXPECT_EQ(ask(kCmdGuildTechBuy, Body().i32(1)), std::vector<WireFrame>{alert(GuildGrowth::kTooLittleContribution)});
    // Set directly so that two purchases can be paid: 100 - 10 - 20 = 70.
    role().guild.donate = 100;
    EXPECT_EQ(ask(kCmdGuildTechBuy, Body().i32(1)),
              std::vector<WireFrame>{answer(kCmdGuildTechBuy, Body().u8(1).i32(10).i32(1).i32(1))});
    EXPECT_EQ(ask(kCmdGuildTechBuy, Body().i32(1)),
              std::vector<WireFrame>{answer(kCmdGuildTechBuy, Body().u8(1).i32(20).i32(1).i32(2))});
    EXPECT_EQ(role().guild.donate, 70);
    // The own level 2 now equals the guild's level 2, so a further purchase has to wait for the
    // guild.
    EXPECT_EQ(ask(kCmdGuildTechBuy, Body().i32(1)), std::vector<WireFrame>{alert(GuildGrowth::kNotBelowGuild)});
    EXPECT_EQ(GuildGrowth::ownTechLevel(role(), 1), 2);

    role().guild.post = 1;
    EXPECT_EQ(ask(kCmdGuildTechUpgrade, Body().i32(1)), std::vector<WireFrame>{alert(GuildGrowth::kLeaderOnly)});
}

TEST_F(GuildGrowthTest, TheStateFileKeepsWhatGrew)
{
    found();
    (void)donate(GuildGrowth::kSilverKind, 5000);
    (void)ask(kCmdGuildTechUpgrade, Body().i32(1));
    // The donation gave only 5 points, and the purchase needs 10.
    role().guild.donate = 100;
    (void)ask(kCmdGuildTechBuy, Body().i32(1));
    std::string error;
    // Decodes into a second world, so the checks below read what was written and not the live
    // state.
    std::optional<World> back = StateFile::decode(saved, &error);
    ASSERT_TRUE(back) << error;
    const Role& again = *back->findByPlayerId(me)->role;
    EXPECT_EQ(GuildGrowth::ownTechLevel(again, 1), 1);
    EXPECT_EQ(GuildGrowth::guildTechLevel(*back, again.guild.guildId, 1), 2);
    ASSERT_EQ(back->guildGrowth().size(), 1u);
    const GuildGrowthState& kept = back->guildGrowth().begin()->second;
    // 5000 donated less the 200 for the technology; the experience of 5 is untouched by spending.
    EXPECT_EQ(kept.money, 4800);
    EXPECT_EQ(kept.exp, 5);
    EXPECT_EQ(kept.memberLimit, 20);
}

}  // namespace
}  // namespace devserver::test
