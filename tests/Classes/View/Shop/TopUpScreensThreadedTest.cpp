// The web and prepaid top-up of a session against the fake game server:
// the top-up list's rows and amounts (9913), the page of its answer opened
// over https only, and the code popup sending what was typed (9911).
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "GoldShopFixture.h"
#include "View/Shop/PayLayer1.h"
#include "View/Shop/PayLayer2.h"
#include "engine/core/List.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/TableCell.h"
#include "net/Command.h"
#include "util/GameConstants.h"
#include "util/ScreenText.h"

namespace eng::test {
namespace {

// Drives both top-up screens by their handlers and checks what they send and open. The list takes
// its rows from the configured options; a touched row stores an amount and asks, and only the
// confirmed alert sends it. The server's answer then decides whether a browser page opens, which
// the recording Java bridge counts. The code popup goes straight from OK to its request, and an
// accepted answer ends in an alert.
class TopUpScreens : public GoldShopTest {
protected:
    // Puts 15 options in the configuration after the base session exists and before any list is
    // opened, two more than there are amounts.
    void SetUp() override
    {
        GoldShopTest::SetUp();
        auto* options = List::create();
        for (int i = 0; i < 15; ++i) options->push(Text::create("option " + std::to_string(i)));
        ConfigDataModel::shareConfigDataModel()->getTextDict()->set("pay2_list", options);
    }
    PayLayer2* openList()
    {
        hub()->changeLayerWithAction("PayLayer2", "payLayer2.ccbi");
        return arriveAt<PayLayer2>(game.harness(), "the top-up list");
    }
    // Calls the touch handler directly with a bare cell that carries only its index, so a row can
    // be touched wherever the table is scrolled. The reference keeps the cell alive during the
    // call.
    static void touchRow(PayLayer2* list, int index)
    {
        Ref<TableCell> cell(TableCell::create());
        cell->setIndex(index);
        list->tableCellTouched(list->getTableView(), cell.get());
    }
    /// The pages opened in the browser so far.
    static std::size_t pagesOpened() { return RecordingJavaBridge::headless().count("openUrl"); }
};

TEST_F(TopUpScreens, FifteenOptionsShowFifteenRowsAndOnlyTheFirstThirteenHaveAnAmount)
{
    PayLayer2* list = openList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getOptionCount(), 15);
    // Indexes start at 0, so 13 and 14 are the two rows past the last amount. They are touched
    // first, while the alert is still empty, to show that they ask nothing.
    touchRow(list, 13);
    touchRow(list, 14);
    EXPECT_EQ(alertText(), "");
    touchRow(list, 9);
    EXPECT_EQ(list->getChosenAmount(), 1150);
    EXPECT_EQ(alertText(), ScreenText::text(kTextInfo221) + "option 9?");
    // The request goes out only after this confirmation and carries the amount of row 9, 1150,
    // rather than the row's index.
    list->onClickAlertOK();
    ASSERT_TRUE(game.waitForCommand(kCmdTopUpPage));
    EXPECT_EQ(game.requestsOf(kCmdTopUpPage)[0].body, Body().str(playerId()).i32(1150).bytes());
}

TEST_F(TopUpScreens, TheAnswersPageOpensOnlyOverHttps)
{
    PayLayer2* list = openList();
    ASSERT_NE(list, nullptr);
    // Earlier calls are cleared so that the counts below start at zero.
    RecordingJavaBridge::headless().clearCalls();
    // Both answers report success with a leading 1, so only the scheme of the address can keep the
    // page closed.
    for (const char* page : {"http://pay.invalid/topup?amount=10", "javascript:alert(1)"}) {
        game.server().push(kCmdTopUpPage, Body().u8(1).str(page).bytes());
        ASSERT_TRUE(game.deliver());
        EXPECT_EQ(pagesOpened(), 0u) << page;
    }
    // A leading 0 is a refusal and carries no address; nothing may open.
    game.server().push(kCmdTopUpPage, Body().u8(0).bytes());
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(pagesOpened(), 0u);
    game.server().push(kCmdTopUpPage, Body().u8(1).str("https://pay.invalid/topup?amount=10").bytes());
    ASSERT_TRUE(game.deliver());
    ASSERT_EQ(pagesOpened(), 1u);
    // The address reaches the browser unchanged, query included.
    EXPECT_EQ(std::get<std::string>(RecordingJavaBridge::headless().calls().back().args.at(0)),
              "https://pay.invalid/topup?amount=10");
}

TEST_F(TopUpScreens, TheCodePopupSendsEmptyCodesAsTypedAndTellsAnAcceptance)
{
    auto* popup = LayoutReader().readAs<PayLayer1>("payLayer1.ccbi");
    ASSERT_NE(popup, nullptr);
    mainScene()->add(popup, 990);
    popup->playAction();
    game.harness().advance(0.5);
    ASSERT_NE(popup->getFirstField(), nullptr);
    EXPECT_EQ(popup->getFirstField()->maxLength(), 30);
    game.server().answer(kCmdTopUpCodes, Body().u8(1).bytes());
    popup->onClickOk(nullptr);
    ASSERT_TRUE(game.waitForCommand(kCmdTopUpCodes));
    // Two empty strings follow the player id: the popup doesn't hold back or drop empty fields,
    // and the server is left to judge them.
    EXPECT_EQ(game.requestsOf(kCmdTopUpCodes)[0].body, Body().str(playerId()).str("").str("").bytes());
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(alertText(), ScreenText::text(kTextInfo219));
}

}  // namespace
}  // namespace eng::test
