// The skill road end to end, as a player walks it: the hub's growth button,
// the growth menu's skills row, the hero chooser and an evolved card, the
// card's empty slot and the learn button, the book list it asks for (130)
// opening the book chooser, a book, the preview and its learn request
// (132), the alert of its answer and back on the skill screen showing the
// new skill. Real layouts and sample tables, the fake game server on
// loopback with scripted answers and exact request bytes, taps through the
// touch dispatcher, the stepped clock through the real frame loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/View/Evolve/SkillScreensFixture.h"
#include "View/Evolve/EvolveListLayer.h"
#include "View/Evolve/SkillCardListLayer.h"
#include "View/Evolve/SkillChooseBookLayer.h"
#include "View/Evolve/SkillMainLayer.h"
#include "View/Evolve/SkillPreviewLayer.h"
#include "View/Evolve/SkillUnitNode.h"
#include "View/Home/HomeLayer.h"
#include "View/ScreenList.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/SpriteItem.h"
#include "engine/ui/TableCell.h"
#include "engine/ui/TableView.h"
#include "net/Command.h"
#include "support/StepUntil.h"
#include "support/Widgets.h"
#include "support/game/Body.h"
#include "support/game/FakeGameServer.h"
#include "support/game/MainScenePages.h"
#include "util/GameConstants.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"
#include "util/TripleTableView.h"

namespace {

using eng::test::Body;
using eng::test::FakeGameServer;

// The hub's growth button opens past this campaign level.
constexpr int kGrowthOpenLevel = 206;
constexpr int kSkillsRow = 2;
constexpr float kHeroButtonX = 60;
constexpr float kHeroButtonY = 360;
constexpr float kBookBarX = 200;
constexpr int kKnownBook = 904;
constexpr int kLearntBook = 906;
// Learning names the slot by this open level, whichever empty slot it is.
constexpr int kLearnOpenLevel = 15;

class SkillRoad : public ::testing::Test, public skill_test::SkillScreensFixture {
protected:
    void SetUp() override
    {
        enter();
        skill_test::addLevel({kKnownBook, 1});
        skill_test::addLevel({kLearntBook, 1});
        MainGameModel::sharedMainGameModel()->getPlayer()->setMaxLevelId(kGrowthOpenLevel + 1);
        // The rows of the growth menu as a player past evil sees them.
        MainGameModel::sharedMainGameModel()->setIsEvilOpen(true);
        Card* card = MainGameModel::sharedMainGameModel()->getPlayer()->getCardDict()->get<Card>("pc-1");
        ASSERT_NE(card, nullptr);
        card->setEvolveStatus(1);
        eng::List* skills = eng::List::create();
        skills->push(skill_test::entryAt(kKnownBook, 1, 5));
        card->setSkillList(skills);
    }

    void tapRight() { h().step(h().tapNode(bar()->_rightMenuItem)); }

    static std::vector<std::string> skillNames(Card* card)
    {
        std::vector<std::string> names;
        for (eng::Object* o : *card->getSkillList()) {
            auto* entry = static_cast<CardSkillData*>(o);
            names.push_back(entry->getSkillData() != nullptr ? TextValue::of(entry->getSkillData()->getSkillName())
                                                             : std::string("?"));
        }
        return names;
    }
};

TEST_F(SkillRoad, FromTheHubALearntBookBecomesTheHerosNewSkill)
{
    FakeGameServer& server = game.server();
    auto* hub = eng::test::arriveAt<HomeLayer>(h(), "the hub");
    ASSERT_NE(hub, nullptr);
    h().step(h().tapNode(hub->_evolveMenuItem));
    auto* menu = eng::test::arriveAt<EvolveListLayer>(h(), "the growth menu");
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(eng::test::tapCell(h(), menu->getTableView(), kSkillsRow));
    auto* skills = eng::test::arriveAt<SkillMainLayer>(h(), "the skill screen without a hero");
    ASSERT_NE(skills, nullptr);
    EXPECT_EQ(skills->getSlotCount(), 0);

    h().step(h().tap(kHeroButtonX, kHeroButtonY));
    auto* heroes = eng::test::arriveAt<SkillCardListLayer>(h(), "the hero chooser");
    ASSERT_NE(heroes, nullptr);
    ASSERT_EQ(heroes->getCards()->size(), 1u) << "only the evolved card";
    ASSERT_TRUE(eng::test::tapPickerRowBar(h(), heroes, 0));
    Card* hero = heroes->getChosenCard();
    ASSERT_NE(hero, nullptr);
    tapRight();
    skills = eng::test::arriveAt<SkillMainLayer>(h(), "the skill screen with the hero");
    ASSERT_NE(skills, nullptr);
    ASSERT_EQ(skills->getSlotCount(), 4);

    // The first empty slot, then learn: no books held, so the list is asked for.
    server.answer(kCmdSkillBookList,
                  Body().i16(1).str("b1").i32(kLearntBook).str("Book of Fire").str("Burns\\nall").i32(3));
    ASSERT_TRUE(eng::test::tapCell(h(), skills->getTableView(), 1));
    ASSERT_TRUE(rightEnabled());
    tapRight();
    ASSERT_TRUE(game.waitForCommand(kCmdSkillBookList));
    EXPECT_EQ(game.requestsOf(kCmdSkillBookList).back().bytes,
              FakeGameServer::frame(kCmdSkillBookList, Body().str("p-1")));
    auto* books = eng::test::arriveAt<SkillChooseBookLayer>(h(), "the book chooser");
    ASSERT_NE(books, nullptr);
    ASSERT_EQ(books->total(), 1);

    eng::TableView* page = books->pagedList()->tableWithTag(TripleTableView::kCurTableTag);
    ASSERT_NE(page, nullptr);
    eng::TableCell* cell = page->visibleCell(0);
    ASSERT_NE(cell, nullptr);
    const eng::Rect rect = page->container()->toWorld().apply(eng::Rect(cell->position(), page->cellSize()));
    h().step(h().tap(kBookBarX, rect.midY()));
    h().step();
    ASSERT_NE(books->getChosenBook(), nullptr);
    server.answer(kCmdSkillLuckPoints, Body().i32(0));
    tapRight();
    auto* preview = eng::test::arriveAt<SkillPreviewLayer>(h(), "the preview");
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(game.waitForCommand(kCmdSkillLuckPoints));
    EXPECT_EQ(game.requestsOf(kCmdSkillLuckPoints).back().bytes,
              FakeGameServer::frame(kCmdSkillLuckPoints, Body().str("p-1").i32(skill_test::skillIdOf(kLearntBook, 1))));

    // Accepted and succeeded.
    server.answer(kCmdSkillLearn, Body().u8(1).u8(1));
    tapRight();
    ASSERT_TRUE(game.waitForCommand(kCmdSkillLearn));
    EXPECT_EQ(game.requestsOf(kCmdSkillLearn).back().bytes,
              FakeGameServer::frame(kCmdSkillLearn, Body().str("p-1").str("pc-1").i32(kLearnOpenLevel).str("b1")));
    ASSERT_TRUE(eng::test::stepUntil(h(), [] { return eng::test::alertOk() != nullptr; }));
    EXPECT_EQ(alert()->_infoLabel->text(), eng::text::replaceFirst(ScreenText::text(kTextInfo116), "<skill1>",
                                                                   skill_test::skillNameOf(kLearntBook, 1)));
    // The alert takes touches once it has opened.
    h().advance(0.5);
    h().step(h().tapNode(eng::test::alertOk()));
    skills = eng::test::arriveAt<SkillMainLayer>(h(), "the skill screen after learning");
    ASSERT_NE(skills, nullptr);
    EXPECT_EQ(skillNames(hero), (std::vector<std::string>{skill_test::skillNameOf(kKnownBook, 1),
                                                          skill_test::skillNameOf(kLearntBook, 1)}));
    eng::TableCell* learnt = skills->getTableView()->visibleCell(1);
    ASSERT_NE(learnt, nullptr);
    auto* row = dynamic_cast<SkillUnitNode*>(learnt->childByTag(ScreenList::kRowTag));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getNameLabel()->text(), skill_test::skillNameOf(kLearntBook, 1));
}

}  // namespace
