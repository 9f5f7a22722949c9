// The development server's technologies and veteran roles, request by
// request without the network: the list a role holds at its level (250), a
// level-up with its points and its refusals (251), the guided tour's
// technology stop, and what a veteran role starts with.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ActionPoints.h"
#include "EvolveService.h"
#include "GameService.h"
#include "ServiceFixture.h"
#include "SkillService.h"
#include "StateFile.h"
#include "TechRules.h"
#include "TutorialTech.h"
#include "engine/core/Text.h"
#include "models/Card.h"
#include "models/PlayerAsset.h"
#include "models/Technology/Technology.h"
#include "support/TableTest.h"
#include "support/game/GameSingletons.h"
#include "util/ParseUtil.h"
#include "util/ReadList.h"

namespace devserver::test {
namespace {

using eng::test::Body;

/// (techId, techLv) of answer 250 as the client's technology reader reads it.
std::vector<std::pair<int, int>> readTechs(const WireFrame& answer)
{
    // Reads with the client's own Technology class, so the tests compare what the client would
    // show and not the raw bytes.
    eng::Text* body = eng::Text::create();
    body->assign(answer.body);
    std::vector<std::pair<int, int>> techs;
    EXPECT_TRUE(readList(*body, "techs", [&techs](eng::Text& b) {
        eng::Ref<Technology> tech = Technology::create();
        if (!tech->initWithData(&b)) return false;
        // Each row carries the id twice, as a number and as the text that a level-up sends back.
        // The two must agree, or the client would ask for something the server does not know.
        EXPECT_EQ(tech->getRoleTechID()->str(), TechRules::roleTechIdOf(tech->getTechID()));
        techs.emplace_back(tech->getTechID(), tech->getTechLV());
        return true;
    }));
    // Left-over bytes mean that a row is longer than the client's reader expects.
    EXPECT_EQ(body->size(), 0u);
    return techs;
}

class Techs : public ServiceFixture {
protected:
    void TearDown() override { eng::test::resetGameSingletons(); }

    /// A veteran role of a new account: level 25, every technology held.
    std::string veteranRole(const std::string& mac)
    {
        // The option stays on for the service, so each role made later in the same test is a
        // veteran too. Make ordinary roles first.
        service->setVeteran(true);
        // The name ends in the last letter of the login, "Veta" for "mac-a", which keeps two
        // veterans apart. An empty login would make substr throw.
        return roleFor(mac, "Vet" + mac.substr(mac.size() - 1));
    }
    Role& role(const std::string& id) { return *world.findByPlayerId(id)->role; }
    // Goes out on the fixture's current session, so the id should be that of the role made last.
    std::vector<WireFrame> levelUp(const std::string& id, const std::string& roleTechId)
    {
        return send(251, Body().str(id).str(roleTechId));
    }
};

// Columns: name, the role's level, the technologies it then holds.
struct HeldAt {
    const char* name;
    int level;
    std::vector<std::pair<int, int>> techs;
};

class TechsByLevel : public Techs, public ::testing::WithParamInterface<HeldAt> {};

TEST_P(TechsByLevel, AreThoseOpenAtTheRolesLevelAtLevelZero)
{
    const std::string id = roleFor("mac-a", "Hero");
    // Set on the server's role directly. The list is worked out from the level when it is asked
    // for, so nothing has to be made again.
    role(id).level = GetParam().level;
    const std::vector<WireFrame> frames = send(250, Body().str(id));
    ASSERT_EQ(commands(frames), std::vector<short>{250});
    EXPECT_EQ(readTechs(frames[0]), GetParam().techs);
}

// The second number of each pair is 0 because none was raised: being open at the role's level is
// enough to be listed.
INSTANTIATE_TEST_SUITE_P(TechList, TechsByLevel,
                         ::testing::Values(HeldAt{"levelOneHoldsNone", 1, {}},
                                           HeldAt{"levelFiveHoldsThePair", 5, {{1, 0}}},
                                           HeldAt{"levelTwelveHoldsThree", 12, {{1, 0}, {2, 0}, {3, 0}}},
                                           HeldAt{"levelTwentyFiveHoldsAll", 25, {{1, 0}, {2, 0}, {3, 0}, {4, 0}}}),
                         eng::test::RowName());

TEST_F(Techs, ALevelUpSpendsTheRowsPointsAnswersOneThenTheAssetsAndIsKept)
{
    const std::string id = veteranRole("mac-a");
    // Creating the role may have saved already, so only saves after this point count.
    const int savesBefore = saves;
    const std::vector<WireFrame> frames = levelUp(id, "t2");
    ASSERT_EQ(commands(frames), (std::vector<short>{251, 9003}));
    EXPECT_EQ(frames[0].body, std::string(Body().u8(1)));
    eng::Text* assets = eng::Text::create();
    assets->assign(frames[1].body);
    eng::Ref<PlayerAsset> read = PlayerAsset::create();
    ASSERT_TRUE(read->updateWithData(assets));
    // The technology stood at level 0, so the first entry of its cost row is what it costs. The
    // balance is read from the pushed assets, as the client gets it.
    EXPECT_EQ(read->getTechPoint(), GameService::kVeteranTechPoints - data->techs().at(2).needExp[0]);

    EXPECT_EQ(readTechs(send(250, Body().str(id))[0]),
              (std::vector<std::pair<int, int>>{{1, 0}, {2, 1}, {3, 0}, {4, 0}}));
    EXPECT_GT(saves, savesBefore);
    // `saved` is the text of the last save, decoded here as after a restart.
    std::optional<World> kept = StateFile::decode(saved, nullptr);
    ASSERT_TRUE(kept);
    // Only the raised technology is kept, although list 250 shows four. The ones at level 0 follow
    // from the role's level and are never stored.
    EXPECT_EQ(kept->findByPlayerId(id)->role->techLevels, (std::map<int, int>{{2, 1}}));
    EXPECT_EQ(kept->findByPlayerId(id)->role->assets.techPoint, read->getTechPoint());
}

TEST_F(Techs, EachLevelCostsTheRowAtItsLevelUpToTheCap)
{
    const std::string id = veteranRole("mac-a");
    // The cap comes from the game's table, so the loop follows it if it changes. The veteran's
    // points must then still pay for every level up to it.
    const int cap = *data->constant(TechRules::kLevelCapConstant);
    int spent = 0;
    for (int level = 0; level < cap; ++level) {
        ASSERT_EQ(commands(levelUp(id, "t1")), (std::vector<short>{251, 9003})) << "level " << level;
        // Going from `level` to `level + 1` costs entry `level`: the first raise takes entry 0,
        // the last one entry cap - 1.
        spent += data->techs().at(1).needExp[static_cast<std::size_t>(level)];
    }
    EXPECT_EQ(role(id).techLevels.at(1), cap);
    EXPECT_EQ(role(id).assets.techPoint, GameService::kVeteranTechPoints - spent);
    // One more request is refused for being at the top and must leave the level where it is.
    EXPECT_EQ(levelUp(id, "t1"), std::vector<WireFrame>{alert(GameService::kTechAtTop)});
    EXPECT_EQ(role(id).techLevels.at(1), cap);
}

// Columns: name, the role's level, its technology points, the level of
// technology 1, the id asked for, the refusal.
struct Refusal {
    const char* name;
    int roleLevel;
    int points;
    // The level technology 1 already has; the row's request may still name another one.
    int techLevel;
    const char* roleTechId;
    const char* text;
};

class TechRefusals : public Techs, public ::testing::WithParamInterface<Refusal> {};

TEST_P(TechRefusals, AlertAndChangeNothing)
{
    const Refusal& r = GetParam();
    const std::string id = roleFor("mac-a", "Hero");
    role(id).level = r.roleLevel;
    role(id).assets.techPoint = r.points;
    // Level 0 is left out of the map, as it is for a role that never raised anything.
    if (r.techLevel > 0) role(id).techLevels[1] = r.techLevel;
    // The whole world as text, so a change anywhere would show, not just in the points or the
    // level.
    const std::string before = StateFile::encode(world);
    const int savesBefore = saves;
    EXPECT_EQ(levelUp(id, r.roleTechId), std::vector<WireFrame>{alert(r.text)});
    EXPECT_EQ(StateFile::encode(world), before);
    // A refusal must not write the state file either.
    EXPECT_EQ(saves, savesBefore);
}

// Level 4 is just below the level 5 at which technology 1 opens. The bare "1" is refused because
// only the form "t1" is an id. The row at 7 shows that a level above the cap counts as at the top.
// The last two rows show that the price follows the level held: 399 points would pay for the first
// raise, yet are too few at level 3.
INSTANTIATE_TEST_SUITE_P(
    TechLevelup, TechRefusals,
    ::testing::Values(Refusal{"unknownId", 25, 3000, 0, "t9", GameService::kTechNotHeld},
                      Refusal{"anotherFormOfTheId", 25, 3000, 0, "1", GameService::kTechNotHeld},
                      Refusal{"notOpenAtTheRolesLevel", 4, 3000, 0, "t1", GameService::kTechNotHeld},
                      Refusal{"atTheCap", 25, 3000, 5, "t1", GameService::kTechAtTop},
                      Refusal{"pastTheCap", 25, 3000, 7, "t1", GameService::kTechAtTop},
                      Refusal{"onePointShortAtLevelZero", 25, 99, 0, "t1", GameService::kTooFewTechPoints},
                      Refusal{"onePointShortAtLevelThree", 25, 399, 3, "t1", GameService::kTooFewTechPoints}),
    eng::test::RowName());

// Columns: name, the role's saved guide step, the level of technology 1
// it raised before, the technologies a level-1 role then holds.
struct TourStop {
    const char* name;
    int guideStep;
    int raised;
    std::vector<std::pair<int, int>> techs;
};

class TechsInTheTour : public Techs, public ::testing::WithParamInterface<TourStop> {};

// The role stays at level 1, where it holds nothing by level. What the list shows can therefore
// only come from the tour's step or from an earlier raise.
TEST_P(TechsInTheTour, HoldTheFirstOnlyAtTheStopOrOnceRaised)
{
    const TourStop& t = GetParam();
    const std::string id = roleFor("mac-a", "Hero");
    role(id).guideStep = t.guideStep;
    if (t.raised > 0) role(id).techLevels[1] = t.raised;
    const std::vector<WireFrame> frames = send(250, Body().str(id));
    ASSERT_EQ(commands(frames), std::vector<short>{250});
    EXPECT_EQ(readTechs(frames[0]), t.techs);
}

// The last two rows have the same step and differ only in the raise: the tour's technology goes
// when the stop is passed, unless the role has raised it.
INSTANTIATE_TEST_SUITE_P(TechList, TechsInTheTour,
                         ::testing::Values(TourStop{"theStepBeforeHoldsNone", TutorialTech::kStopStep - 1, 0, {}},
                                           TourStop{"theStopHoldsTheFirst", TutorialTech::kStopStep, 0, {{1, 0}}},
                                           TourStop{"theStepAfterHoldsNone", TutorialTech::kStopStep + 6, 0, {}},
                                           TourStop{"oneRaisedStaysHeld", TutorialTech::kStopStep + 6, 1, {{1, 1}}}),
                         eng::test::RowName());

TEST_F(Techs, TheToursStopRaisesTheFirstToLevelOneForNothingAndNoFurther)
{
    const std::string id = roleFor("mac-a", "Hero");
    role(id).guideStep = TutorialTech::kStopStep;
    // With no points to begin with, the raise below cannot have been paid for.
    ASSERT_EQ(role(id).assets.techPoint, 0);
    ASSERT_EQ(commands(levelUp(id, "t1")), (std::vector<short>{251, 9003}));
    EXPECT_EQ(role(id).techLevels, (std::map<int, int>{{1, 1}}));
    // Still 0 and not below: the free raise takes nothing off.
    EXPECT_EQ(role(id).assets.techPoint, 0);
    // The next level costs its row's points, which the new role lacks.
    EXPECT_EQ(levelUp(id, "t1"), std::vector<WireFrame>{alert(GameService::kTooFewTechPoints)});
    // The stop opens the first technology only; the second is refused as not held, even before
    // points matter.
    EXPECT_EQ(levelUp(id, "t2"), std::vector<WireFrame>{alert(GameService::kTechNotHeld)});
    role(id).guideStep = TutorialTech::kStopStep + 6;
    // Past the stop it stays in the list at level 1, because it was raised.
    EXPECT_EQ(readTechs(send(250, Body().str(id))[0]), (std::vector<std::pair<int, int>>{{1, 1}}));
}

TEST_F(Techs, ALevelUpWithoutATechnologyIdEndsTheWaitSilently)
{
    const std::string id = veteranRole("mac-a");
    // The body ends after the player id. It is answered all the same, with the silent alert, so
    // that the client does not go on waiting.
    EXPECT_EQ(send(251, Body().str(id)), std::vector<WireFrame>{alert(GameService::kSilentError)});
}

TEST_F(Techs, AVeteranRoleStartsHigherWithSpareCardsInNoGroup)
{
    // Made before the option is switched on by veteranRole; compared at the end to show that the
    // option changes new roles only.
    const std::string earlier = roleFor("mac-a", "Early");
    const std::string id = veteranRole("mac-b");
    const Role& made = role(id);
    EXPECT_EQ(made.level, GameService::kVeteranLevel);
    EXPECT_EQ(made.assets.gold, GameService::kVeteranGold);
    EXPECT_EQ(made.assets.silver, GameService::kVeteranSilver);
    EXPECT_EQ(made.assets.techPoint, GameService::kVeteranTechPoints);
    // The pool's size depends on the role, so it is worked out for this one instead of being
    // written as a number.
    EXPECT_EQ(made.assets.actionPoint, ActionPoints::cap(made, *data)) << "the pool of level 25";
    // As many groups as the level table allows at this level, and the first holds just the starter
    // cards.
    EXPECT_EQ(made.groups.size(), static_cast<std::size_t>(data->level(GameService::kVeteranLevel)->cardGroupCnt));
    EXPECT_EQ(made.groups.at(1).size(), GameService::starterCards().size());

    // The card list as the client reads it: the starters in the group, then
    // the spare cards of the table in turn, none of them locked.
    const std::vector<WireFrame> list = send(100, Body().str(id));
    ASSERT_EQ(commands(list), std::vector<short>{100});
    eng::Text* body = eng::Text::create();
    body->assign(list[0].body);
    std::string reinforce;
    // Answer 100 begins with a text of its own ahead of the list. It has to be read off for the
    // list to start at the right byte.
    ASSERT_TRUE(ParseUtil::readString(*body, reinforce));
    std::vector<std::pair<int, bool>> cards;  // (card table id, locked)
    ASSERT_TRUE(readList(*body, "cards", [&cards](eng::Text& b) {
        eng::Ref<Card> card = Card::create();
        if (!card->initWithData(&b)) return false;
        cards.emplace_back(card->getCardId(), card->getIsLock());
        return true;
    }));
    std::vector<std::pair<int, bool>> expected;
    // The starters are in group 1, and the client shows a grouped card as locked.
    for (int cardId : GameService::starterCards()) expected.emplace_back(cardId, true);
    // Ten spare cards from a table of three: three full rounds and then the first once more.
    for (int cardId : {1015, 1016, 1020, 1015, 1016, 1020, 1015, 1016, 1020, 1015})
        expected.emplace_back(cardId, false);
    // Then the cards of the two evolution stages and the skill screens' card.
    for (const VeteranGrowthCard& growth : EvolveService::veteranCards()) {
        for (int i = 0; i < growth.count; ++i) expected.emplace_back(growth.cardId, false);
    }
    expected.emplace_back(SkillService::kVeteranCard, false);
    // Compared as a whole, so the order and the number of cards count as well as their ids.
    EXPECT_EQ(cards, expected);

    // A role made before, or without the option, stays as it was.
    EXPECT_EQ(role(earlier).level, 1);
    EXPECT_EQ(role(earlier).assets.techPoint, 0);
    EXPECT_EQ(role(earlier).cards.size(), GameService::starterCards().size());
}

}  // namespace
}  // namespace devserver::test
