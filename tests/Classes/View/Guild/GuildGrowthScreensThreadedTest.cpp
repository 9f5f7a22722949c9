// The own-guild screens that grow the guild, on their real layouts in a
// session logged in against the fake game server: the donation with its
// live preview, the amount it accepts, the scale-up and the experience bar;
// the technology list and a technology's upgrade; the guild tabs and the
// removal from the guild.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "View/Guild/GuildDonateLayer.h"
#include "View/Guild/GuildTechLayer.h"
#include "View/Guild/GuildTechUnitNode.h"
#include "View/Guild/GuildTechUpgradeLayer.h"
#include "View/Home/HomeLayer.h"
#include "View/ScreenList.h"
#include "View/TitleLayer.h"
#include "engine/core/Map.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/Frame.h"
#include "engine/draw/ProgressBar.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/TableCell.h"
#include "engine/ui/TableView.h"
#include "models/ConfigDataModel.h"
#include "models/ConstantData.h"
#include "models/Guild/GuildInfo.h"
#include "models/Guild/GuildLevData.h"
#include "models/Guild/GuildTech.h"
#include "models/GuildModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "net/Command.h"
#include "scenes/BaseController.h"
#include "scenes/MainGameController.h"
#include "support/StepUntil.h"
#include "support/Widgets.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "support/game/GuildRecords.h"
#include "support/game/MainScenePages.h"
#include "util/GameConstants.h"

namespace {

using eng::test::Body;
using eng::test::guildRecord;
using eng::test::guildRow;

// Expected colour of a preview figure that stays as it is, such as a level the donation does not
// raise.
constexpr eng::Rgb kCurrent{255, 240, 199};
// Expected colour of a figure the donation raises.
constexpr eng::Rgb kGain{72, 177, 85};
constexpr eng::Rgb kBlack{0, 0, 0};

/// Sets a game constant for one test and puts the old value back.
class ScopedConstant {
public:
    // The table row is looked up once and kept as a plain pointer that this class does not own. An
    // unknown id gives null, and then neither the constructor nor the destructor touches the
    // table.
    ScopedConstant(int id, int value) : row_(ConfigDataModel::shareConfigDataModel()->getConstantData(id))
    {
        if (row_ == nullptr) return;
        old_ = row_->getConstantNum();
        row_->setConstantNum(value);
    }
    // The constants live in a shared model, so a value left behind would reach the tests that run
    // later in the same process. Running in the destructor, the restore also happens when a failed
    // ASSERT returns early.
    ~ScopedConstant()
    {
        if (row_ != nullptr) row_->setConstantNum(old_);
    }
    // A copy would restore the row a second time, possibly over a value set in between.
    ScopedConstant(const ScopedConstant&) = delete;
    ScopedConstant& operator=(const ScopedConstant&) = delete;

private:
    ConstantData* row_;
    int old_ = 0;
};

// Logs a session in and gives the player a known guild through the shared models, so a test can
// state its figures as plain sums. A test that needs other values overrides them after SetUp and
// before it opens its screen.
class GuildGrowthTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes the framework skip the test body, so the tests may rely
        // on the session and the hub being there.
        ASSERT_TRUE(game.enterGame());
        game.harness().advance(1.0);
        ASSERT_NE(eng::test::shown<HomeLayer>(), nullptr);
        // The own guild: level 4, scale 2, funds 900, 18 of 30 members.
        GuildInfo* guild = GuildInfo::create();
        // The record goes through the same parser that reads a server body, rather than through
        // single setters.
        eng::Text body;
        body.assign(guildRecord(guildRow(1)));
        ASSERT_TRUE(guild->initWithData(&body));
        guilds()->setMyGuild(guild);
        // The model holds the experience apart from the guild record, so it is copied over here;
        // the tests below change and check the model's figure.
        guilds()->setMyGuildExp(guild->getGuildExp());
        // Contribution 50 and prestige 70 differ on purpose from each other and from the funds of
        // 900: a label bound to the wrong figure then fails.
        guilds()->setMyDonate(50);
        guilds()->setMyPrestige(70);
        guilds()->setMyPost(GuildModel::kPostLeader);
    }

    static GuildModel* guilds() { return GuildModel::sharedGuildModel(); }
    static GuildInfo* myGuild() { return guilds()->getMyGuild(); }
    static Player* role() { return MainGameModel::sharedMainGameModel()->getPlayer(); }
    static std::string text(const char* key) { return ConfigDataModel::shareConfigDataModel()->getText(key); }
    static std::string alertInfo(const char* key) { return ConfigDataModel::shareConfigDataModel()->getAlertInfo(key); }
    static std::string alertText()
    {
        // The cast gives null both when nothing carries the alert tag and when that child is of
        // another type. The empty string returned then is what the tests compare with to say that
        // no alert is up.
        auto* alert = dynamic_cast<AlertBoxLayer*>(eng::test::mainScene()->childByTag(BaseController::kAlertTag));
        return alert != nullptr ? alert->infoText() : std::string();
    }
    void pressAlertOk()
    {
        // An ASSERT in a helper leaves the helper alone, not the test that called it; the test
        // goes on and its own checks then fail.
        eng::MenuItem* ok = eng::test::alertOk();
        ASSERT_NE(ok, nullptr);
        ok->activate();
        // The half second lets the press take effect before the caller looks for a following alert
        // or a request.
        game.harness().advance(0.5);
    }
    template <class T>
    T* open(const char* name, const char* file)
    {
        // The change of screen starts from whatever layer is current, as it does in play, and the
        // session is then stepped until the new layer has arrived. A current layer of another type
        // gives null, so callers assert on the result.
        auto* current = dynamic_cast<BaseLayer*>(eng::test::mainScene()->getCurLayer());
        if (current == nullptr) return nullptr;
        current->changeLayerWithAction(name, file);
        return eng::test::arriveAt<T>(game.harness(), name);
    }
    GuildDonateLayer* openDonate() { return open<GuildDonateLayer>("GuildDonateLayer", "guildDonateLayer.ccbi"); }
    /// Steps until the answer `command` has been dispatched `times` times in all.
    [[nodiscard]] bool dispatched(short command, std::size_t times = 1)
    {
        // Answers are recognised by the post name derived from the command. The whole log is
        // recounted at every step, so a test that waits for its second answer to the same command
        // must pass 2, or the first answer would satisfy the wait at once.
        const std::string name = commandName(command);
        return eng::test::stepUntil(game.harness(), [&] {
            std::size_t seen = 0;
            for (const auto& post : game.harness().posts())
                if (post.name == name) ++seen;
            return seen >= times;
        });
    }
    /// The one answer every next request `command` gets (earlier scripts dropped).
    void script(short command, const std::string& body)
    {
        game.server().clearScript();
        game.server().answer(command, body);
    }
    /// Every request sent so far has reached the server.
    [[nodiscard]] bool flushed() { return game.flushRequests(); }
    // Expected request body: the player id p-1 comes first, then the fields of the command itself.
    static std::string withPid(const std::string& rest) { return Body().str("p-1").raw(rest); }
    /// A technology `id` at guild level `lev` and own level `mine`.
    static GuildTech* tech(int id, int lev, int mine)
    {
        // The non-fatal EXPECT is needed here because the framework's ASSERT macros work only in
        // functions that return void.
        GuildTech* t = GuildTech::create();
        eng::Text body;
        body.assign(Body().i32(id).i32(lev).i32(mine));
        EXPECT_TRUE(t->initWithData(&body));
        return t;
    }
    /// Types `amount` into the box of donation `kind` and ends the editing.
    static void typeAmount(GuildDonateLayer* screen, int kind, const std::string& amount)
    {
        // The right button opens the box for kind 1 and the left one for kind 2. The click must
        // come first, since the input is fetched from the screen after it.
        if (kind == 1) {
            screen->onClickRight();
        } else {
            screen->onClickLeft();
        }
        ASSERT_NE(screen->getInput(), nullptr);
        eng::test::typeInto(screen->getInput(), amount);
        // Ending the edit hands the text to the screen; the tests read the preview straight
        // afterwards, without stepping the session.
        screen->getInput()->closeKeyboard();
    }

    // The framework builds a new fixture object for every test, so each one logs in with its own
    // session.
    eng::test::GameSession game;
};

// --- the donation preview -----------------------------------------------------------

struct PreviewRow {
    // Becomes the last part of the generated test name, so it must be unique in its list and made
    // of letters and digits.
    const char* name;
    int vip;
    // Guild experience before the donation. The gain is added to it to find the previewed level.
    int exp;
    // Gains are compared as shown, with a leading space and a plus sign; current values carry
    // neither.
    const char* funds;
    const char* gained;
    const char* level;
    eng::Rgb levelColor;
};

class DonationPreview : public GuildGrowthTest, public ::testing::WithParamInterface<PreviewRow> {};

TEST_P(DonationPreview, ShowsWhatTheAmountBrings)
{
    const PreviewRow& row = GetParam();
    // Both constants are pinned before the screen opens and stay so until the test body ends,
    // which keeps the expected figures independent of the configured values.
    ScopedConstant funds(26, 10000);
    ScopedConstant points(28, 1000);
    role()->setVipLevel(row.vip);
    // Replaces the 4500 from SetUp, so that a row can start right at the edge of the next level.
    guilds()->setMyGuildExp(row.exp);
    GuildDonateLayer* screen = openDonate();
    ASSERT_NE(screen, nullptr);
    typeAmount(screen, 1, "20000");
    EXPECT_EQ(screen->_title->text(), text(kTextInfo27));
    // One gain feeds two labels: the funds figure also appears as the prestige gain, and the
    // experience figure below as the contribution gain.
    EXPECT_EQ(screen->_pResLabel->text(), row.funds);
    EXPECT_EQ(screen->_pWWLabel->text(), row.funds);
    EXPECT_EQ(screen->_pExpLabel->text(), row.gained);
    EXPECT_EQ(screen->_pGXLabel->text(), row.gained);
    EXPECT_EQ(screen->_pResLabel->color(), kGain);
    // The next total must be passed, not just met: 8000 + 2000 = 10000 stays at level 4, while
    // 8001 + 2000 = 10001 shows level 5. With the doubled gain, 4500 + 4000 = 8500 still falls
    // short.
    EXPECT_EQ(screen->_pLvLabel->text(), row.level);
    EXPECT_EQ(screen->_pLvLabel->color(), row.levelColor);
}

// Level 5 begins at 10000 experience: reaching it exactly is not enough.
INSTANTIATE_TEST_SUITE_P(
    GuildGrowth, DonationPreview,
    ::testing::Values(PreviewRow{"Vip0", 0, 4500, " +20000", " +2000", " 4", kCurrent},
                      PreviewRow{"Vip1Doubles", 1, 4500, " +40000", " +4000", " 4", kCurrent},
                      PreviewRow{"ExactlyTheNextTotalStays", 0, 8000, " +20000", " +2000", " 4", kCurrent},
                      PreviewRow{"PastTheNextTotalRises", 0, 8001, " +20000", " +2000", " 5", kGain}),
    [](const ::testing::TestParamInfo<PreviewRow>& info) { return info.param.name; });

// With nothing typed there is no gain to add, so the labels fall back to the plain figures set in
// SetUp.
TEST_F(GuildGrowthTest, AnEmptyAmountPreviewsTheCurrentValues)
{
    GuildDonateLayer* screen = openDonate();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->_inputNode->isVisible());
    typeAmount(screen, 2, "");
    EXPECT_TRUE(screen->_inputNode->isVisible());
    // The input panel and the experience bar take turns: choosing a donation hides the bar, and
    // cancelling brings it back.
    EXPECT_FALSE(screen->_expBar->isVisible());
    EXPECT_EQ(screen->getInput()->tag(), BaseLayer::kEditBoxHolderTag);
    EXPECT_EQ(screen->_title->text(), text(kTextInfo26));
    EXPECT_EQ(screen->_pResLabel->text(), "900");
    EXPECT_EQ(screen->_pExpLabel->text(), "4500");
    EXPECT_EQ(screen->_pLvLabel->text(), "4");
    // Prestige is 70 and contribution 50, which shows which of the two labels holds which figure.
    EXPECT_EQ(screen->_pWWLabel->text(), "70");
    EXPECT_EQ(screen->_pGXLabel->text(), "50");
    EXPECT_EQ(screen->_pGXLabel->color(), kCurrent);

    screen->onClickCancel(nullptr);
    EXPECT_FALSE(screen->_inputNode->isVisible());
    EXPECT_TRUE(screen->_expBar->isVisible());
}

// --- the amount that reaches the server ----------------------------------------------

struct AmountRow {
    const char* name;
    // Donation kind, 1 or 2. It selects the button, the wording of the confirmation and the first
    // byte after the player id in the request.
    int kind;
    const char* typed;
    /// Whether the confirmation is asked.
    bool confirms;
    /// The alert after the confirmation; empty: the request goes.
    const char* refusal;
};

class DonationAmount : public GuildGrowthTest, public ::testing::WithParamInterface<AmountRow> {};

// An amount passes two gates. Text that is not a positive number in range is dropped silently
// before the confirmation; a kind 1 amount below the least is turned down after it, with an alert.
TEST_P(DonationAmount, OnlyOneTo2147483647InDigitsIsSent)
{
    const AmountRow& row = GetParam();
    GuildDonateLayer* screen = openDonate();
    ASSERT_NE(screen, nullptr);
    typeAmount(screen, row.kind, row.typed);
    screen->onClickOK(nullptr);
    if (!row.confirms) {
        EXPECT_EQ(alertText(), "");
        // No action may stay pending after a dropped amount, or a later confirmation could act on
        // it.
        EXPECT_EQ(screen->getAction(), GuildDonateLayer::kActionNone);
    } else {
        const std::string asked = row.kind == 1 ? text(kTextInfo29) : text(kTextInfo28);
        // The confirmation repeats the typed text in place of its marker, and its wording depends
        // on the kind.
        EXPECT_EQ(alertText(), eng::text::replaceFirst(asked, "<money>", row.typed));
        pressAlertOk();
        // Pressing OK closes the question, so the text read here belongs to the alert that follows
        // it.
        if (*row.refusal != '\0') EXPECT_EQ(alertText(), alertInfo(row.refusal));
    }
    // Without this wait an empty list of requests could simply mean that one is still on its way.
    ASSERT_TRUE(flushed());
    const auto sent = game.requestsOf(kCmdGuildDonate);
    if (!row.confirms || *row.refusal != '\0') {
        EXPECT_TRUE(sent.empty());
        return;
    }
    ASSERT_EQ(sent.size(), 1u);
    // Kind travels as one byte and the amount as a 32-bit integer. The conversion cannot throw
    // here, because rows with unusable text have already returned above.
    EXPECT_EQ(sent.front().body, withPid(Body().u8(static_cast<unsigned char>(row.kind)).i32(std::stoi(row.typed))));
}

// The rows sit on the edges: 9999 and 10000 around the least for kind 1, and 2147483648, one more
// than a signed 32-bit integer can hold. Kind 2 takes as little as 5.
INSTANTIATE_TEST_SUITE_P(
    GuildGrowth, DonationAmount,
    ::testing::Values(AmountRow{"KindOneBelowTheLeast", 1, "9999", true, kAlertInfo105},
                      AmountRow{"KindOneAtTheLeast", 1, "10000", true, ""}, AmountRow{"KindTwoSmall", 2, "5", true, ""},
                      AmountRow{"Zero", 2, "0", false, ""}, AmountRow{"NotDigits", 2, "12a", false, ""},
                      AmountRow{"Negative", 2, "-5", false, ""}, AmountRow{"AboveTheI32", 2, "2147483648", false, ""},
                      AmountRow{"Empty", 2, "", false, ""}),
    [](const ::testing::TestParamInfo<AmountRow>& info) { return info.param.name; });

// Three answers to the same donation in turn: refused, cut short and complete. The first two must
// leave every checked figure as it was, so the sums at the end still start from the SetUp values.
TEST_F(GuildGrowthTest, AnAcceptedDonationGrowsTheGuildAndARefusalChangesNothing)
{
    GuildDonateLayer* screen = openDonate();
    ASSERT_NE(screen, nullptr);
    typeAmount(screen, 2, "5000");
    // A leading 0 byte means refused, and no figures follow it.
    script(kCmdGuildDonate, Body().u8(0));
    screen->onClickOK(nullptr);
    pressAlertOk();
    ASSERT_TRUE(dispatched(kCmdGuildDonate));
    EXPECT_EQ(guilds()->getMyDonate(), 50);
    // The typed amount survives a refusal, which is why the next two rounds can press OK again
    // without typing.
    EXPECT_EQ(screen->getSearchID(), "5000");
    EXPECT_EQ(alertText(), "");

    // An answer cut inside its figures takes none of them.
    script(kCmdGuildDonate, Body().u8(1).i32(6000).i32(300));
    screen->onClickOK(nullptr);
    pressAlertOk();
    // The count covers the whole session, so this waits for the second answer, and the complete
    // one below for the third.
    ASSERT_TRUE(dispatched(kCmdGuildDonate, 2));
    EXPECT_EQ(guilds()->getMyDonate(), 50);
    EXPECT_EQ(guilds()->getMyGuildExp(), 4500);
    EXPECT_EQ(myGuild()->getGuildMoney(), 900);
    EXPECT_EQ(alertText(), "");

    // 4500 + 6000 experience passes level 5's 10000.
    script(kCmdGuildDonate, Body().u8(1).i32(6000).i32(300).i32(32));
    screen->onClickOK(nullptr);
    pressAlertOk();
    ASSERT_TRUE(dispatched(kCmdGuildDonate, 3));
    // The first figure, 6000, is added to contribution and experience: 50 + 6000 = 6050 and 4500 +
    // 6000 = 10500. The second, 300, is added to prestige and funds: 70 + 300 = 370 and 900 + 300
    // = 1200.
    EXPECT_EQ(guilds()->getMyDonate(), 6050);
    EXPECT_EQ(guilds()->getMyGuildExp(), 10500);
    EXPECT_EQ(guilds()->getMyPrestige(), 370);
    EXPECT_EQ(myGuild()->getGuildMoney(), 1200);
    // The third figure replaces the member limit instead of being added to it; the 18 present
    // members stay.
    EXPECT_EQ(myGuild()->getGuildTotalMember(), 32);
    EXPECT_EQ(myGuild()->getGuildLevel(), 5);
    EXPECT_EQ(screen->_moneyLabel->text(), "1200");
    EXPECT_EQ(screen->_levelLabel->text(), "5");
    EXPECT_EQ(screen->_memberLabel->text(), "18/32");
    // After success the amount is cleared both in the screen's state and in the box, so a further
    // OK does not repeat the donation.
    EXPECT_EQ(screen->getSearchID(), "");
    EXPECT_EQ(screen->getInput()->text(), "");
    std::string thanks = text(kTextInfo75);
    // The message has four markers for two figures, and each marker is filled by its own
    // replacement, since a call replaces just the first match.
    for (const char* key : {"<val2>", "<val4>"}) thanks = eng::text::replaceFirst(thanks, key, "6000");
    for (const char* key : {"<val1>", "<val3>"}) thanks = eng::text::replaceFirst(thanks, key, "300");
    EXPECT_EQ(alertText(), thanks);
}

// --- the scale-up --------------------------------------------------------------------

TEST_F(GuildGrowthTest, ScaleUpAsksWithTheNextScalesPriceAndAtTenRefuses)
{
    GuildDonateLayer* screen = openDonate();
    ASSERT_NE(screen, nullptr);
    // Scale 10 is the top. The refusal comes from the client itself, so the check below finds no
    // request at all.
    myGuild()->setGuildMode(10);
    screen->onClickUpdate(nullptr);
    EXPECT_EQ(alertText(), alertInfo(kAlertInfo56));
    pressAlertOk();
    ASSERT_TRUE(flushed());
    EXPECT_TRUE(game.requestsOf(kCmdGuildScaleUp).empty());

    // Declined, nothing stays pending.
    myGuild()->setGuildMode(2);
    screen->onClickUpdate(nullptr);
    // The pending action tells the screen what an OK on the alert stands for; declining must reset
    // it to none.
    EXPECT_EQ(screen->getAction(), GuildDonateLayer::kActionScaleUp);
    auto* asked = dynamic_cast<AlertBoxLayer*>(eng::test::mainScene()->childByTag(BaseController::kAlertTag));
    ASSERT_NE(asked, nullptr);
    asked->onClickCancel(nullptr);
    game.harness().advance(0.5);
    EXPECT_EQ(screen->getAction(), GuildDonateLayer::kActionNone);

    screen->onClickUpdate(nullptr);
    // The price asked, 300, belongs to scale 3, the one being bought, and not to the current scale
    // 2.
    EXPECT_EQ(alertText(), eng::text::replaceFirst(text(kTextInfo55), "<money>", "300"));
    // The first two figures are changes and may be negative: 50 - 5 = 45 contribution and 70 + 7 =
    // 77 prestige. The last two are new values, scale 3 and a limit of 25 members.
    script(kCmdGuildScaleUp, Body().u8(1).i32(-5).i32(7).i32(3).i32(25));
    pressAlertOk();
    ASSERT_TRUE(dispatched(kCmdGuildScaleUp));
    // The request names the wanted scale, 2 + 1 = 3.
    EXPECT_EQ(game.requestsOf(kCmdGuildScaleUp).front().body, withPid(Body().i32(3)));
    EXPECT_EQ(guilds()->getMyDonate(), 45);
    EXPECT_EQ(guilds()->getMyPrestige(), 77);
    EXPECT_EQ(screen->_modelLabel->text(), "3");
    EXPECT_EQ(screen->_memberLabel->text(), "18/25");
}

// --- the experience bar --------------------------------------------------------------

struct BarRow {
    const char* name;
    int level;
    // Total experience, not the part gained within the level; the bar subtracts the start of the
    // band.
    int exp;
    /// Level 10's total for the test; 0 keeps the table's.
    int topTotal;
    const char* label;
    float percent;
};

class ExperienceBar : public GuildGrowthTest, public ::testing::WithParamInterface<BarRow> {};

TEST_P(ExperienceBar, ShowsTheBandOfTheNextLevel)
{
    const BarRow& row = GetParam();
    // This row belongs to the shared level table, so a changed total has to be put back for the
    // tests that follow.
    auto* top = ConfigDataModel::shareConfigDataModel()->getGuildLevDict()->get<GuildLevData>(10);
    ASSERT_NE(top, nullptr);
    const int keptTotal = top->getAllExp();
    if (row.topTotal != 0) top->setAllExp(row.topTotal);
    // Level and experience are set independently, which allows pairs such as level 10 with 40000
    // that lie below the level's own total.
    myGuild()->setGuildLevel(row.level);
    guilds()->setMyGuildExp(row.exp);
    GuildDonateLayer* screen = openDonate();
    // Restored as soon as the screen has read it and before the first check, so a failed ASSERT
    // cannot leave the table changed.
    top->setAllExp(keptTotal);
    ASSERT_NE(screen, nullptr);
    // Level 4 spans 6000 to 10000, so 8000 shows 2000/4000. Level 10 has no next level and uses
    // the band below it: 40000 - 36000 = 4000 of 45000 - 36000 = 9000. At 50000 the figure is held
    // at 9000. With both totals at 36000 the band is 0, and the bar must be full rather than
    // divide by zero.
    EXPECT_EQ(screen->_expBarLabel->text(), row.label);
    ASSERT_NE(screen->getBar(), nullptr);
    EXPECT_EQ(screen->_expBar->childByTag(GuildDonateLayer::kBarTag), screen->getBar());
    EXPECT_NEAR(screen->getBar()->percent(), row.percent, 0.01);
}

// Level 9 begins at 36000, level 10 at 45000.
INSTANTIATE_TEST_SUITE_P(GuildGrowth, ExperienceBar,
                         ::testing::Values(BarRow{"MidLevel", 4, 8000, 0, "2000/4000", 50},
                                           BarRow{"TopLevelShowsTheBandBelow", 10, 40000, 0, "4000/9000", 44.444f},
                                           BarRow{"PastTheTopIsFull", 10, 50000, 0, "9000/9000", 100},
                                           BarRow{"AnEmptyBandIsFull", 10, 40000, 36000, "0/0", 100}),
                         [](const ::testing::TestParamInfo<BarRow>& info) { return info.param.name; });

// --- the technologies ----------------------------------------------------------------

TEST_F(GuildGrowthTest, TheTechnologyTabFetchesTheListAndShowsItsRows)
{
    // Stand-in pictures under the two frame names.
    eng::SpriteFrames::shared().add(eng::Frame::create("flyNumber.png"), "guild_tech_07.png");
    eng::SpriteFrames::shared().add(eng::Frame::create("flyNumber.png"), "guild_tech_12.png");
    GuildDonateLayer* donate = openDonate();
    ASSERT_NE(donate, nullptr);
    // A 16-bit count of 3, then id, guild level and own level for each technology: (1, 2, 1), (7,
    // 3, 0) and (12, 4, 4). It is scripted before the tab is pressed because the press sends the
    // request.
    script(kCmdGuildTechList, Body().i16(3).i32(1).i32(2).i32(1).i32(7).i32(3).i32(0).i32(12).i32(4).i32(4));
    donate->menuDelegate(GuildGrowthScreen::kTabTech);
    auto* screen = eng::test::arriveAt<GuildTechLayer>(game.harness(), "GuildTechLayer");
    ASSERT_NE(screen, nullptr);
    // The list is requested for a guild, so the guild's id follows the player's.
    EXPECT_EQ(game.requestsOf(kCmdGuildTechList).front().body, withPid(Body().str("g-1")));
    ASSERT_NE(screen->table(), nullptr);
    EXPECT_EQ(screen->table()->tag(), ScreenList::kListTag);
    EXPECT_EQ(screen->numberOfCellsInTableView(screen->table()), 3);

    // The cell is only a container; the row itself hangs under it by tag. A missing row gives
    // null, which the checks below catch.
    auto row = [&](int idx) {
        return dynamic_cast<GuildTechUnitNode*>(
            screen->tableCellAtIndex(screen->table(), idx)->childByTag(ScreenList::kRowTag));
    };
    GuildTechUnitNode* first = row(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->_nameLabel->text(), "Whetstones");
    EXPECT_EQ(first->_label1->text(), text(kTextInfo69) + "2");
    EXPECT_EQ(first->_label2->text(), text(kTextInfo70) + "1");
    GuildTechUnitNode* seventh = row(1);
    ASSERT_NE(seventh, nullptr);
    // The picture's name carries the id padded to two digits: 7 becomes 07, while 12 stays as it
    // is.
    EXPECT_EQ(seventh->_avatar->frameName(), "guild_tech_07.png");
    GuildTechUnitNode* twelfth = row(2);
    ASSERT_NE(twelfth, nullptr);
    EXPECT_EQ(twelfth->_avatar->frameName(), "guild_tech_12.png");

    // The funds and the contribution on the title bar; a tap explains them.
    TitleLayer* bar = eng::test::mainScene()->getTitleLayer();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(std::string(screen->textLeftInfoLabel()), text(kTextInfo68_1) + "900\n" + text(kTextInfo68_2) + "50");
    screen->onClickLeftInfo();
    EXPECT_EQ(alertText(), text(kTextInfo71));
    pressAlertOk();

    // The touch has to record the technology as current before the upgrade screen opens, since
    // that screen takes what it shows from the model.
    screen->tableCellTouched(screen->table(), screen->table()->visibleCell(0));
    ASSERT_NE(eng::test::arriveAt<GuildTechUpgradeLayer>(game.harness(), "GuildTechUpgradeLayer"), nullptr);
    ASSERT_NE(guilds()->getCurGuildTech(), nullptr);
    EXPECT_EQ(guilds()->getCurGuildTech()->getTechId(), 1);
    // The frame cache is shared, so the added names are taken out again for the tests that follow.
    eng::SpriteFrames::shared().remove("guild_tech_07.png");
    eng::SpriteFrames::shared().remove("guild_tech_12.png");
}

struct UpgradeRow {
    const char* name;
    // The player's post in the guild: with 0 the guild's level may be raised, with 1 it may not.
    int post;
    int lev;
    int mine;
    bool leftEnabled;
    bool rightEnabled;
    /// Next rows' texts; empty: the top level's text in black.
    const char* leftNext;
    const char* rightNext;
};

class TechUpgrade : public GuildGrowthTest, public ::testing::WithParamInterface<UpgradeRow> {};

TEST_P(TechUpgrade, EnablesWhatThePostAndTheLevelsAllow)
{
    const UpgradeRow& row = GetParam();
    guilds()->setMyPost(row.post);
    // Must be set before the screen opens, because the screen reads the current technology while
    // it is being built.
    guilds()->setCurGuildTech(tech(1, row.lev, row.mine));
    auto* screen = open<GuildTechUpgradeLayer>("GuildTechUpgradeLayer", "guildTechUpgradeLayer.ccbi");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->_nameLabel->text(), "Whetstones");
    EXPECT_EQ(screen->_descLabel->text(), "Raises the attack of every member.");
    EXPECT_EQ(screen->_leftInfo1->text(), text(kTextInfo69) + " " + std::to_string(row.lev));
    EXPECT_EQ(screen->_rightInfo1->text(), text(kTextInfo70) + " " + std::to_string(row.mine));
    // The left button needs the right post and a guild level below the top. The right one ignores
    // the post and needs an own level below the guild's: 1 of 2 and 4 of 5 are allowed, 2 of 2 and
    // 5 of 5 are not.
    EXPECT_EQ(screen->_leftBtn->isEnabled(), row.leftEnabled);
    EXPECT_EQ(screen->_rightBtn->isEnabled(), row.rightEnabled);
    auto expectNext = [&](eng::TextLabel* label, const char* key, const char* next) {
        if (*next == '\0') {
            EXPECT_EQ(label->text(), text(kTextInfo74));
            EXPECT_EQ(label->color(), kBlack);
        } else {
            EXPECT_EQ(label->text(), text(key) + " " + next);
        }
    };
    // Each side shows the price of its own next level: guild level 2 asks 300 for level 3, while
    // own level 1 asks 20 for level 2.
    expectNext(screen->_leftInfo2, kTextInfo72, row.leftNext);
    expectNext(screen->_rightInfo2, kTextInfo73, row.rightNext);
}

// Technology 1's rows: level 3 needs 300 experience or 30 points, level 2 20
// points, level 5 is the top.
INSTANTIATE_TEST_SUITE_P(GuildGrowth, TechUpgrade,
                         ::testing::Values(UpgradeRow{"LeaderBelowTheGuild", 0, 2, 1, true, true, "300", "20"},
                                           UpgradeRow{"OfficerCannotRaise", 1, 2, 1, false, true, "300", "20"},
                                           UpgradeRow{"OwnAtTheGuildsLevel", 0, 2, 2, true, false, "300", "30"},
                                           UpgradeRow{"GuildAtTheTop", 0, 5, 4, false, true, "", "50"},
                                           UpgradeRow{"BothAtTheTop", 0, 5, 5, false, false, "", ""}),
                         [](const ::testing::TestParamInfo<UpgradeRow>& info) { return info.param.name; });

// Runs several answers against one open screen, so the figures carry over from step to step: the
// contribution goes 50, 30, 30, 20, 10. A step added or moved changes the sums after it.
TEST_F(GuildGrowthTest, UpgradeAnswersTakeTheirCostAndRaiseTheOpenTechnology)
{
    guilds()->setCurGuildTech(tech(1, 2, 1));
    auto* screen = open<GuildTechUpgradeLayer>("GuildTechUpgradeLayer", "guildTechUpgradeLayer.ccbi");
    ASSERT_NE(screen, nullptr);

    // A success byte, the cost, the technology's id and its new level. The guild's upgrade is paid
    // from the funds: 900 - 300 = 600.
    script(kCmdGuildTechUpgrade, Body().u8(1).i32(300).i32(1).i32(3));
    screen->onClickOKLeft(nullptr);
    ASSERT_TRUE(dispatched(kCmdGuildTechUpgrade));
    EXPECT_EQ(game.requestsOf(kCmdGuildTechUpgrade).front().body, withPid(Body().i32(1)));
    EXPECT_EQ(myGuild()->getGuildMoney(), 600);
    EXPECT_EQ(guilds()->getCurGuildTech()->getTechLev(), 3);
    EXPECT_EQ(screen->_leftInfo1->text(), text(kTextInfo69) + " 3");
    EXPECT_EQ(alertText(), text(kTextInfo76) + "3");
    // The alert is closed here because the next step checks that no new one appears.
    pressAlertOk();

    // Another technology's purchase takes the cost and leaves this one.
    script(kCmdGuildTechBuy, Body().u8(1).i32(20).i32(2).i32(2));
    screen->onClickOKRight(nullptr);
    ASSERT_TRUE(dispatched(kCmdGuildTechBuy));
    EXPECT_EQ(guilds()->getMyDonate(), 30);
    EXPECT_EQ(guilds()->getCurGuildTech()->getMyTechLev(), 1);
    EXPECT_EQ(alertText(), "");

    // A refusal changes nothing.
    script(kCmdGuildTechBuy, Body().u8(0));
    screen->onClickOKRight(nullptr);
    // Purchases are counted apart from the upgrade above, so this is the second answer to this
    // command.
    ASSERT_TRUE(dispatched(kCmdGuildTechBuy, 2));
    EXPECT_EQ(guilds()->getMyDonate(), 30);

    // Without the new level the cost is still taken; the level stays.
    script(kCmdGuildTechBuy, Body().u8(1).i32(10).i32(1));
    screen->onClickOKRight(nullptr);
    ASSERT_TRUE(dispatched(kCmdGuildTechBuy, 3));
    EXPECT_EQ(guilds()->getMyDonate(), 20);
    EXPECT_EQ(guilds()->getCurGuildTech()->getMyTechLev(), 1);
    EXPECT_EQ(alertText(), "");

    // The complete form of the same answer: 20 - 10 = 10 contribution, and the own level rises
    // from 1 to 2.
    script(kCmdGuildTechBuy, Body().u8(1).i32(10).i32(1).i32(2));
    screen->onClickOKRight(nullptr);
    ASSERT_TRUE(dispatched(kCmdGuildTechBuy, 4));
    EXPECT_EQ(guilds()->getMyDonate(), 10);
    EXPECT_EQ(guilds()->getCurGuildTech()->getMyTechLev(), 2);
    EXPECT_EQ(screen->_rightInfo1->text(), text(kTextInfo70) + " 2");
    EXPECT_EQ(alertText(), text(kTextInfo76) + "2");
    pressAlertOk();

    // A corrupt cost holds the figures at the int range instead of wrapping.
    script(kCmdGuildTechBuy, Body().u8(1).i32(std::numeric_limits<int>::min()).i32(2));
    screen->onClickOKRight(nullptr);
    ASSERT_TRUE(dispatched(kCmdGuildTechBuy, 5));
    EXPECT_EQ(guilds()->getMyDonate(), std::numeric_limits<int>::max());
}

TEST_F(GuildGrowthTest, TheUpgradesTechnologyTabReturnsToTheFreshList)
{
    guilds()->setCurGuildTech(tech(1, 2, 1));
    auto* screen = open<GuildTechUpgradeLayer>("GuildTechUpgradeLayer", "guildTechUpgradeLayer.ccbi");
    ASSERT_NE(screen, nullptr);
    // One technology in place of a longer list, so the single cell counted below comes from this
    // answer.
    script(kCmdGuildTechList, Body().i16(1).i32(1).i32(3).i32(1));
    screen->menuDelegate(GuildGrowthScreen::kTabTech);
    auto* list = eng::test::arriveAt<GuildTechLayer>(game.harness(), "GuildTechLayer");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->numberOfCellsInTableView(list->table()), 1);
    // The list's own tab does nothing.
    list->menuDelegate(GuildGrowthScreen::kTabTech);
    // The wait makes the count meaningful: a second list request caused by the tab would have
    // arrived by now.
    ASSERT_TRUE(flushed());
    EXPECT_EQ(game.requestsOf(kCmdGuildTechList).size(), 1u);
}

// --- the title bar and the removal from the guild -------------------------------------

struct ScreenRow {
    const char* name;
    const char* className;
    const char* file;
    // A key into the text table, not the title itself; the button captions below are keys too.
    const char* titleKey;
    /// The left and right buttons' captions; empty: hidden.
    const char* leftKey;
    const char* rightKey;
};

class OwnGuildScreen : public GuildGrowthTest, public ::testing::WithParamInterface<ScreenRow> {
protected:
    GuildGrowthScreen* openRow()
    {
        const ScreenRow& row = GetParam();
        // The upgrade screen needs a current technology; setting it for every row keeps one path
        // for all three screens.
        guilds()->setCurGuildTech(tech(1, 2, 1));
        auto* current = dynamic_cast<BaseLayer*>(eng::test::mainScene()->getCurLayer());
        if (current == nullptr) return nullptr;
        current->changeLayerWithAction(row.className, row.file);
        // Repeats the steps of open() because the class is known here just as a name in the row;
        // the result is cast to the base that the three screens share.
        return eng::test::arriveAt<GuildGrowthScreen>(game.harness(), row.className);
    }
};

TEST_P(OwnGuildScreen, ShowsItsTitleWithTheGuildTabs)
{
    const ScreenRow& row = GetParam();
    GuildGrowthScreen* screen = openRow();
    ASSERT_NE(screen, nullptr);
    TitleLayer* bar = eng::test::mainScene()->getTitleLayer();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getTitle()->str(), text(row.titleKey));
    EXPECT_EQ(bar->_buttonLabel->text(), text(kTitleGuildGuide));
    std::vector<std::string> tabs;
    // The list holds plain objects, and the unchecked cast relies on every entry being a text. The
    // order is compared as well, since it is the order of the tabs.
    for (eng::Object* entry : *bar->getButtonList()) tabs.push_back(static_cast<eng::Text*>(entry)->str());
    EXPECT_EQ(tabs, (std::vector<std::string>{text(kTitleMyGuild), text(kTitleGuildMemberList), text(kTitleGuildDonate),
                                              text(kTitleGuildTech), text(kTitleGuildApplyList)}));
    const char* left = screen->textLeftMenuItemLabel();
    const char* right = screen->textRightMenuItemLabel();
    // A null caption means that the button is hidden. It is turned into an empty string first,
    // because building a string from null is undefined.
    EXPECT_EQ(left != nullptr ? std::string(left) : std::string(), *row.leftKey ? text(row.leftKey) : "");
    EXPECT_EQ(right != nullptr ? std::string(right) : std::string(), *row.rightKey ? text(row.rightKey) : "");
}

TEST_P(OwnGuildScreen, ReturnsToTheHubWithTheAlertWhenRemovedFromTheGuild)
{
    ASSERT_NE(openRow(), nullptr);
    // Sent by the server without a request. The id is the player's own, which is what makes it a
    // removal of this player and not of another member.
    game.server().push(kCmdGuildMemberLeft, Body().str("p-1"));
    ASSERT_NE(eng::test::arriveAt<HomeLayer>(game.harness(), "HomeLayer"), nullptr);
    // The guild is dropped from the model as well, so the hub does not work on with a guild the
    // player has left.
    EXPECT_EQ(guilds()->getMyGuild(), nullptr);
    EXPECT_EQ(alertText(), alertInfo(kAlertInfo60));
}

INSTANTIATE_TEST_SUITE_P(GuildGrowth, OwnGuildScreen,
                         ::testing::Values(ScreenRow{"Donation", "GuildDonateLayer", "guildDonateLayer.ccbi",
                                                     kTitleGuildDonate, kMenu24, kMenu25},
                                           ScreenRow{"Technologies", "GuildTechLayer", "guildTechLayer.ccbi",
                                                     kTitleGuildTech, "", ""},
                                           ScreenRow{"Upgrade", "GuildTechUpgradeLayer", "guildTechUpgradeLayer.ccbi",
                                                     kTitleGuildTech, "", ""}),
                         [](const ::testing::TestParamInfo<ScreenRow>& info) { return info.param.name; });

}  // namespace
