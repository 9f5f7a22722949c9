// The equipment commands against the real development server on loopback,
// read by the client's own models: the veteran's card carries its worn
// piece, the equipment model takes the pieces and fragments, and a sale
// brings the price of the client's equipment table in the asset push.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "ClientModels.h"
#include "RawClient.h"
#include "ServerFixture.h"
#include "ServiceFixture.h"
#include "models/Card.h"
#include "models/ConfigDataModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/PlayerAsset.h"
#include "models/Prop/Equip.h"
#include "models/Prop/EquipData.h"
#include "models/Prop/EquipSplit.h"
#include "models/PropModel.h"
#include "net/Command.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "util/TextValue.h"

namespace devserver::test {
namespace {

using eng::test::Body;

// Pairs the raw loopback connection with the client's own models, so that the test can read card,
// equipment and asset state as the game would see it.
class EquipModelsOnLoopback : public ServerFixture {
protected:
    // The order is fixed: connect, log in, create the role, enter the game, then fetch the cards.
    // A fatal assertion at any step ends the setup, and the test body does not run.
    void SetUp() override
    {
        DevServerConfig c = config();
        c.veteran = true;
        ASSERT_TRUE(startServer(std::move(c)));
        client = std::make_unique<RawClient>(server->gamePort());
        ASSERT_TRUE(client->connected());
        ASSERT_TRUE(ask(*client, 2, deviceLogin("02:00:00:00:00:72"), 2));
        ASSERT_TRUE(ask(*client, 30, Body().str("u1").u8(1).str("Hero").u8(1), 30));
        ASSERT_TRUE(ask(*client, 3, Body().str("p1"), 180));
        // Without this request the player's card dictionary would have no "c1" or "c2" for the
        // test to look up.
        ASSERT_TRUE(ask(*client, kCmdCardList, Body().str("p1"), kCmdCardList));
    }

    static Player* player() { return MainGameModel::sharedMainGameModel()->getPlayer(); }

    // Built with the fixture, so it is in place before SetUp handles its first answer; declared
    // ahead of the connection, it is also destroyed after it.
    eng::test::GameSession game;
    std::unique_ptr<RawClient> client;
};

TEST_F(EquipModelsOnLoopback, TheClientReadsTheWornPieceTheListsAndASale)
{
    ASSERT_NE(player(), nullptr);
    Card* wearer = player()->getCardDict()->get<Card>("c1");
    ASSERT_NE(wearer, nullptr);
    ASSERT_NE(wearer->getEquipList(), nullptr);
    ASSERT_EQ(wearer->getEquipList()->size(), 1u);
    Equip* worn = wearer->getEquipList()->at<Equip>(0);
    EXPECT_EQ(TextValue::of(worn->getRoleEquipId()), "e2");
    EXPECT_TRUE(worn->getIsLock());
    Card* other = player()->getCardDict()->get<Card>("c2");
    ASSERT_NE(other, nullptr);
    // A card that wears nothing may have no list at all or an empty one; both count as bare.
    EXPECT_TRUE(other->getEquipList() == nullptr || other->getEquipList()->empty());

    PropModel* model = PropModel::sharedPropModel();
    // The type is set before the list is requested, so the equipment answer arrives with the
    // star-up entry already selected.
    model->setType(PropModel::kTypeStarUp);
    ASSERT_TRUE(ask(*client, kCmdEquipList, Body().str("p1"), kCmdEquipList));
    // The star-up entry asks for the fragments itself; the test plays its connection.
    ASSERT_TRUE(ask(*client, kCmdEquipSplitList, Body().str("p1"), kCmdEquipSplitList));
    // Fatal checks, because the fixed indexes used below would otherwise reach past the end of a
    // shorter list.
    ASSERT_EQ(model->getMyEquipList()->size(), 3u);
    ASSERT_EQ(model->getMyEquipSplitList()->size(), 2u);
    EXPECT_EQ(model->getMyEquipSplitList()->at<EquipSplit>(0)->getCount(), 6);
    EXPECT_EQ(model->getMyEquipSplitList()->at<EquipSplit>(0)->getNeedCount(), 5);
    Equip* mount = model->getMyEquipList()->at<Equip>(2);
    ASSERT_NE(mount->getEquipData(), nullptr) << "the client's table knows the server's pieces";

    // Silver and price are copied out before the sale, since the asset push changes the one and
    // the sold piece is not touched again afterwards.
    const long long before = player()->getPlayerAsset()->getSilver();
    const int price = mount->getEquipData()->getPrice();
    std::optional<WireFrame> sold = ask(*client, kCmdEquipSell, Body().str("p1").i16(1).str("e3"), kCmdEquipSell);
    ASSERT_TRUE(sold);
    EXPECT_EQ(sold->body, Body().u8(1).i32(price).bytes());
    // The sale's answer carries only the success flag and the price. The new balance comes in a
    // separate push, which has to be read before silver is compared.
    ASSERT_TRUE(pass(*client, kCmdPlayerAsset));
    EXPECT_EQ(player()->getPlayerAsset()->getSilver(), before + price);
}

}  // namespace
}  // namespace devserver::test
