// The equipment fragments of a session logged in against the fake game
// server: used-up kinds not listed, the empty screen's label and alert,
// the icon's popup, the exchange (154) leaving the rest of a kind or
// taking the kind away, a kind short of a set not exchangeable, and a
// refused exchange changing nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/View/Prop/PropListFixture.h"
#include "View/Prop/PropChipsLayer.h"
#include "View/Prop/PropChipsUnitNode.h"
#include "View/Shop/PreviewInfoLayer.h"
#include "engine/draw/Sprite.h"
#include "net/Command.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "util/GameConstants.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"

namespace {

using eng::test::Body;
using prop_test::fragments;
using prop_test::kBarX;
using prop_test::kBlade;
using prop_test::kIconX;
using prop_test::kSeal;

// SetUp() logs in and prepares the tables. Each test then fills the model with holdFragments()
// before openChips(), because the screen drops used-up kinds and picks its empty state as it
// opens.
class PropChipsTest : public ::testing::Test, public prop_test::PropScreensFixture {
protected:
    void SetUp() override
    {
        enter();
        // This follows the login because it adds to the session's tables, which supply the piece
        // names shown in the rows. The single 4 leaves one star row, star 2.
        prop_test::addTables({4});
        model()->setType(PropModel::kTypeFragments);
    }

    PropChipsLayer* openChips() { return open<PropChipsLayer>("PropChipsLayer", "propChipsLayer.ccbi"); }

    // Reads the screen's own list, so a test can check it apart from the model's.
    static std::vector<std::string> shownIds(PropChipsLayer* screen)
    {
        std::vector<std::string> ids;
        for (eng::Object* o : *screen->kinds())
            ids.push_back(TextValue::of(static_cast<EquipSplit*>(o)->getRoleEquipSplitId()));
        return ids;
    }

    // The index counts rows on the shown page. The result is null if that row is not visible.
    static PropChipsUnitNode* row(PropChipsLayer* screen, int idx)
    {
        return rowAt<PropChipsUnitNode>(screen->pagedList(), idx);
    }

    static bool shown(eng::Node* node) { return node != nullptr && node->isVisible(); }
};

TEST_F(PropChipsTest, UsedUpKindsAreNotListedAndTheIconOpensThePopup)
{
    // Counts of 0 and -1 are both used up. Three seals out of five are too few to exchange but are
    // still listed.
    holdFragments({fragments("f1", kBlade, 0), fragments("f2", kSeal, 3), fragments("f3", kBlade, -1)});
    PropChipsLayer* screen = openChips();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(shownIds(screen), std::vector<std::string>{"f2"});
    EXPECT_EQ(model()->getMyEquipSplitList()->size(), 1u) << "the model drops them too";
    EXPECT_FALSE(shown(screen->_noListLabel));
    EXPECT_EQ(bar()->_rightMenuItemLabel->text(), ScreenText::text(kTextInfo207));
    EXPECT_FALSE(rightEnabled());
    PropChipsUnitNode* seal = row(screen, 0);
    ASSERT_NE(seal, nullptr);
    EXPECT_EQ(seal->_nameLabel->text(), "Shards 303");
    // The 5 is the default needCount of fragments(), and the piece name comes from the config row
    // of the same equipment id.
    EXPECT_EQ(seal->_descLabel->text(), "Fragments 3/5 to make Seal");
    EXPECT_TRUE(shown(seal->_box));

    // The same row tapped at the bar's x would select the kind; at the icon's x it opens the popup
    // instead.
    ASSERT_TRUE(tapRow(screen->pagedList(), 0, kIconX));
    auto* popup = dynamic_cast<PreviewInfoLayer*>(screen->childByTag(PropChipsLayer::kPreviewTag));
    ASSERT_NE(popup, nullptr) << "the icon opens the fragments' popup on the screen";
    EXPECT_EQ(popup->zOrder(), PropChipsLayer::kPreviewTag);
    EXPECT_EQ(screen->getSelected(), nullptr) << "the popup leaves the selection alone";
}

TEST_F(PropChipsTest, NoFragmentsShowTheEmptyTextInTheLabelAndAnAlert)
{
    // The model holds one used-up kind rather than none, so the empty state must be decided after
    // the filtering.
    holdFragments({fragments("f1", kBlade, 0)});
    PropChipsLayer* screen = openChips();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->total(), 0);
    const std::string empty = ConfigDataModel::shareConfigDataModel()->getAlertInfo(kAlertInfo126);
    // The alert may take some steps to appear, so the test steps until it is there before reading
    // its text.
    ASSERT_TRUE(eng::test::stepUntil(h(), [this] { return alert() != nullptr; }));
    EXPECT_EQ(alertText(), empty);
    EXPECT_TRUE(shown(screen->_noListLabel));
    EXPECT_EQ(screen->_noListLabel->text(), empty);
}

struct ExchangeRow {
    std::string name;
    // Held against the 5 fragments that make a set.
    int count;
    int result;
    // Whether the button is enabled once the kind is selected. When false, the test ends there and
    // sends nothing.
    bool allowed;
    int left;  ///< the kind's count after the answer; 0: the kind is gone
};

class PropChipsExchange : public PropChipsTest, public ::testing::WithParamInterface<ExchangeRow> {};

TEST_P(PropChipsExchange, SpendsASetOrTakesTheKindAway)
{
    const ExchangeRow& r = GetParam();
    EquipSplit* kind = fragments("f1", kBlade, r.count);
    // The seals come first, so the tested kind is row 1, and the list is not empty once that kind
    // is gone.
    holdFragments({fragments("f0", kSeal, 9), kind});
    PropChipsLayer* screen = openChips();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(tapRow(screen->pagedList(), 1, kBarX));
    // Compared by pointer: the selection is the very object the model holds, so its count can be
    // read from `kind` after the answer.
    ASSERT_EQ(screen->getSelected(), kind);
    EXPECT_TRUE(shown(row(screen, 1)->getSelected()));
    EXPECT_EQ(rightEnabled(), r.allowed);
    if (!r.allowed) return;

    const std::string sent = game.ask(kCmdEquipExchange, Body().u8(r.result), [screen] { screen->onClickRight(); });
    // The request carries no amount, and the answer is one byte, so the client subtracts the set
    // itself.
    EXPECT_EQ(sent, std::string(Body().str("p-1").str("f1")));
    // Time passes before the checks, so that finding no alert after a refusal does not just mean
    // looking too early.
    h().advance(0.5);
    if (r.result == 0) {
        EXPECT_EQ(alert(), nullptr) << "a refusal shows nothing";
        EXPECT_EQ(kind->getCount(), r.count);
        EXPECT_EQ(screen->getSelected(), kind);
        EXPECT_TRUE(rightEnabled());
        return;
    }
    EXPECT_EQ(alertText(), ScreenText::text(kTextInfo214));
    // Seven less a set of five leaves two, so the kind stays listed and its row reads 2/5.
    if (r.left > 0) {
        EXPECT_EQ(kind->getCount(), r.left);
        EXPECT_EQ(shownIds(screen), (std::vector<std::string>{"f0", "f1"}));
        EXPECT_EQ(row(screen, 1)->_descLabel->text(), "Fragments " + std::to_string(r.left) + "/5 to make Blade");
        return;
    }
    // Five less five leaves none: the kind goes from both the screen and the model, and with the
    // selection cleared the button is disabled.
    EXPECT_EQ(shownIds(screen), std::vector<std::string>{"f0"});
    EXPECT_FALSE(model()->getMyEquipSplitList()->contains(kind));
    EXPECT_EQ(screen->getSelected(), nullptr);
    EXPECT_FALSE(rightEnabled());
}

// Seven and five lie on either side of using up the kind, and four is just short of a set. The
// refused row starts from seven, so only the server's answer can stop it.
INSTANTIATE_TEST_SUITE_P(Counts, PropChipsExchange,
                         ::testing::Values(ExchangeRow{"sevenOfFive", 7, 1, true, 2},
                                           ExchangeRow{"fiveOfFive", 5, 1, true, 0},
                                           ExchangeRow{"fourOfFive", 4, 1, false, 4},
                                           ExchangeRow{"refused", 7, 0, true, 7}),
                         eng::test::RowName());

}  // namespace
