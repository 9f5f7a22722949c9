// The road of wearing equipment end to end, as a player walks it: the
// hub's growth button, the growth list's my-equipment row, the equipment
// list (answer 140), a piece no card wears, the wear button, the card list,
// its first card and the confirm with its exact bytes, the server's answer
// 142, the alert and its OK, and the equipment list again showing the
// piece worn. Real layouts and sample tables, the fake game server on
// loopback, taps through the touch dispatcher, the real frame loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "View/Evolve/EvolveListLayer.h"
#include "View/Home/HomeLayer.h"
#include "View/Prop/PropCardListLayer.h"
#include "View/Prop/PropMyPropListLayer.h"
#include "View/TitleLayer.h"
#include "engine/core/List.h"
#include "engine/core/Map.h"
#include "engine/core/Text.h"
#include "engine/ui/SpriteItem.h"
#include "models/Card.h"
#include "models/ConfigDataModel.h"
#include "models/GuideModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/Prop/Equip.h"
#include "models/PropModel.h"
#include "net/Command.h"
#include "support/StepUntil.h"
#include "support/Widgets.h"
#include "support/game/Body.h"
#include "support/game/FakeGameServer.h"
#include "support/game/GameSession.h"
#include "support/game/MainScenePages.h"
#include "support/game/Records.h"
#include "util/TripleTableView.h"

namespace {

using eng::test::Body;
using eng::test::FakeGameServer;
using eng::test::mainScene;

// The growth button opens past this campaign level.
constexpr int kPastTheGrowthLock = 207;

/// Answer 140: a worn armour (203) and an unworn weapon (201).
std::string twoPieces()
{
    // The leading i16 counts the records and must match them. Each record is the piece's id, four
    // i32 of which the first is its equipment number, and a closing byte that is 1 for a worn
    // piece and 0 for an unworn one.
    return Body()
        .i16(2)
        .str("e-armour")
        .i32(203)
        .i32(1)
        .i32(0)
        .i32(0)
        .u8(1)
        .str("e-blade")
        .i32(201)
        .i32(1)
        .i32(0)
        .i32(0)
        .u8(0)
        .bytes();
}

// The helpers read the shared models and the main scene afresh on each call, so they stay valid
// while the road swaps one page for another. Page pointers held by the test do not, and are
// fetched again on arrival.
class EquipRoad : public ::testing::Test {
protected:
    static Player* me() { return MainGameModel::sharedMainGameModel()->getPlayer(); }
    static Card* owned(const char* id) { return me()->getCardDict()->get<Card>(id); }
    static TitleLayer* bar() { return mainScene()->getTitleLayer(); }
    // Null when no alert is up, so the same lookup serves to wait for the alert and to check that
    // it has gone.
    static AlertBoxLayer* alert()
    {
        return dynamic_cast<AlertBoxLayer*>(mainScene()->childByTag(BaseController::kAlertTag));
    }
    /// The row of the growth list that opens my equipment.
    static int myEquipmentRow(EvolveListLayer* list)
    {
        // What a row opens depends on this flag, so the row is searched for instead of being a
        // fixed number.
        const bool evilOpen = MainGameModel::sharedMainGameModel()->getIsEvilOpen();
        for (int row = 0; row < list->getRowCount(); ++row) {
            if (EvolveListLayer::actionAt(row, evilOpen) == EvolveListLayer::Action::kEquipmentMode1) return row;
        }
        return -1;
    }
    // The tappable table of a paged list is the one tagged as current; a null view gives null.
    static eng::TableView* centre(TripleTableView* view)
    {
        return view != nullptr ? view->tableWithTag(TripleTableView::kCurTableTag) : nullptr;
    }
    static int indexOf(eng::List* pieces, const char* id)
    {
        // The null check comes before size(), so a missing list ends the loop at once and gives
        // -1, as an unknown id does.
        for (std::size_t k = 0; pieces != nullptr && k < pieces->size(); ++k) {
            if (pieces->at<Equip>(k)->getRoleEquipId()->str() == id) return static_cast<int>(k);
        }
        return -1;
    }

    eng::test::GameSession game;
    // Bound to the session's own harness, so it must be declared after game: members are
    // initialised in declaration order.
    eng::test::Harness& h = game.harness();
};

TEST_F(EquipRoad, FromTheGrowthButtonAnUnwornPieceGoesOnTheFirstCardAndTheListShowsItWorn)
{
    ASSERT_TRUE(game.enterGame(eng::test::RoleRow(),
                               {eng::test::cardRow("hero", 1001, 0, 1), eng::test::cardRow("other", 1015, 0)}));
    h.advance(1.0);
    me()->setMaxLevelId(kPastTheGrowthLock);
    // With every picture from 1 to 15 marked as seen, no tutorial picture comes between the taps.
    for (int picture = 1; picture <= 15; ++picture) GuideModel::sharedGuideModel()->setIsGuidePic(picture, true);
    // Scripted before the taps, so the reply is ready when the growth list's row sends the
    // request.
    game.server().answer(kCmdEquipList, twoPieces());

    auto* hub = eng::test::shown<HomeLayer>();
    ASSERT_NE(hub, nullptr);
    h.step(h.tapNode(hub->_evolveMenuItem));
    EvolveListLayer* growth = eng::test::arriveAt<EvolveListLayer>(h, "the growth list");
    ASSERT_NE(growth, nullptr);
    const int row = myEquipmentRow(growth);
    ASSERT_GE(row, 0);
    ASSERT_TRUE(eng::test::tapCell(h, growth->getTableView(), row));
    ASSERT_TRUE(game.waitForCommand(kCmdEquipList));
    PropMyPropListLayer* list = eng::test::arriveAt<PropMyPropListLayer>(h, "the equipment list");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(PropModel::sharedPropModel()->getType(), PropModel::kTypeMyEquipment);

    // The position in pieces() doubles as the cell's row in the current table; the id check after
    // the tap confirms that the two agree.
    const int blade = indexOf(list->pieces(), "e-blade");
    ASSERT_GE(blade, 0);
    ASSERT_TRUE(eng::test::tapCell(h, centre(list->pagedList()), blade));
    ASSERT_NE(list->getSelected(), nullptr);
    EXPECT_EQ(list->getSelected()->getRoleEquipId()->str(), "e-blade");
    ASSERT_TRUE(bar()->_rightMenuItem->isEnabled());
    h.step(h.tapNode(bar()->_rightMenuItem));
    PropCardListLayer* cards = eng::test::arriveAt<PropCardListLayer>(h, "the card list");
    ASSERT_NE(cards, nullptr);
    EXPECT_FALSE(PropModel::sharedPropModel()->getIsForOff());
    ASSERT_EQ(cards->getCards()->size(), 2u);
    // Compared by pointer: the row must hold the role's own Card, the object whose equipment is
    // checked at the end.
    EXPECT_EQ(cards->getCards()->at<Card>(0), owned("hero")) << "locked cards first";
    // The title bar is shared by the pages, so the button enabled for the chosen piece must be off
    // again until a card is chosen.
    EXPECT_FALSE(bar()->_rightMenuItem->isEnabled());

    ASSERT_TRUE(eng::test::tapCell(h, centre(cards->getTableView()), 0));
    EXPECT_EQ(cards->getChosenCard(), owned("hero"));
    ASSERT_TRUE(bar()->_rightMenuItem->isEnabled());
    h.step(h.tapNode(bar()->_rightMenuItem));
    ASSERT_TRUE(game.waitForCommand(kCmdEquipOn));
    const auto sent = game.requestsOf(kCmdEquipOn);
    ASSERT_EQ(sent.size(), 1u);
    // The order is role, card, then piece; with the last two swapped the frame would have the same
    // fields but different bytes.
    EXPECT_EQ(sent[0].bytes, FakeGameServer::frame(kCmdEquipOn, Body().str("p-1").str("hero").str("e-blade")));

    // Pushed only after the request was checked, so the count and bytes above are those of a
    // client still waiting. The single byte 1 reports success.
    game.server().push(kCmdEquipOn, Body().u8(1).bytes());
    ASSERT_TRUE(game.deliver());
    ASSERT_TRUE(eng::test::stepUntil(h, [] { return alert() != nullptr; }));
    EXPECT_EQ(alert()->infoText(), ConfigDataModel::shareConfigDataModel()->getText("text_info_212"));
    h.advance(0.5);
    ASSERT_NE(eng::test::alertOk(), nullptr);
    h.step(h.tapNode(eng::test::alertOk()));
    // Assigned anew because the earlier pointer belongs to the page left for the card list.
    list = eng::test::arriveAt<PropMyPropListLayer>(h, "the equipment list again");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(alert(), nullptr);

    const int shown = indexOf(list->pieces(), "e-blade");
    ASSERT_GE(shown, 0);
    // The scripted list answer still has 0 for this piece, so a true flag can only come from the
    // client applying the wear answer.
    EXPECT_TRUE(list->pieces()->at<Equip>(static_cast<std::size_t>(shown))->getIsLock()) << "the piece shows worn";
    // The other side of the link: exactly one entry, so the piece was neither missed nor added
    // twice.
    ASSERT_EQ(owned("hero")->getEquipList()->size(), 1u);
    EXPECT_EQ(owned("hero")->getEquipList()->at<Equip>(0)->getRoleEquipId()->str(), "e-blade");
    EXPECT_EQ(PropModel::sharedPropModel()->getCurEquip(), nullptr);
    EXPECT_EQ(game.requestsOf(kCmdEquipOn).size(), 1u) << "nothing sent twice";
}

}  // namespace
