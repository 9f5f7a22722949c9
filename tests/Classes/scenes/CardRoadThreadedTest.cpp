// The card road end to end, as a player walks it: from the hub's Team button
// to the card groups, a drag that reorders the group and its save, the
// editor replacing a slot's card and its save; the groups' level-up button,
// the hero and food pickers and the feeding; the merger screen and its
// trade; the sell list, its filter dialog, the sale and back on the card
// groups. Real layouts and sample tables, the fake game server on loopback
// with scripted answers and exact request bytes, taps and drags through the
// touch dispatcher, the stepped clock through the real frame loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "View/Card/CardNode.h"
#include "View/Card/SelectDiyLayer.h"
#include "View/Card/SelectUnitNode.h"
#include "View/Card/SellCardLayer.h"
#include "View/CardGroup/CardGroupConfigLayer.h"
#include "View/CardGroup/CardGroupLayer.h"
#include "View/CardGroup/CardGroupNode.h"
#include "View/Home/HomeLayer.h"
#include "View/TitleLayer.h"
#include "View/Upgrade/MergerResLayer.h"
#include "View/Upgrade/UpgradeCardSelectLayer.h"
#include "View/Upgrade/UpgradeHeroSelectLayer.h"
#include "View/Upgrade/UpgradeMainLayer.h"
#include "engine/core/List.h"
#include "engine/core/Map.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/Menu.h"
#include "engine/ui/SpriteItem.h"
#include "engine/ui/TableView.h"
#include "models/Card.h"
#include "models/CardGroup.h"
#include "models/CardGroupModel.h"
#include "models/ConfigDataModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/PlayerAsset.h"
#include "models/UpgradeModel.h"
#include "net/Command.h"
#include "scenes/BaseController.h"
#include "scenes/MainGameController.h"
#include "support/Layouts.h"
#include "support/StepUntil.h"
#include "support/Widgets.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "support/game/MainScenePages.h"
#include "support/game/Records.h"
#include "util/TripleTableView.h"

namespace {

using eng::test::alertOk;
using eng::test::mainScene;
using eng::test::shown;

using eng::test::Body;
using eng::test::FakeGameServer;

// Seven usable slots at this role level.
constexpr int kRoleLevel = 16;
// Past the level-up's lock on the card groups.
constexpr int kCampaignLevel = CardGroupLayer::kUpgradeLockedTo + 1;
// Where the bottom bar's Team button sits.
constexpr float kTeamButtonX = 81;
constexpr float kBottomBarY = 30;
// The hero's level and experience after the feeding.
constexpr int kFedLevel = 3;
constexpr int kFedExp = 120;
constexpr long long kSilver = 100000;
constexpr int kOneStarCards = 9;
// The merger's button trading five cards of kind 1 for one.
constexpr int kFiveForOneTag = 2;
// What the sale of f-8 and f-9 fetches.
constexpr int kSaleAmount = 400;

using Ids = std::vector<std::string>;

/// The role's cards: three group members (locked, as the server marks cards
/// in a group), a four-star spare and nine one-star cards f-1 … f-9, f-9
/// the newest.
std::vector<eng::test::CardRow> roleCards()
{
    std::vector<eng::test::CardRow> cards{eng::test::cardRow("g-1", 1001, 10, 1),
                                          eng::test::cardRow("g-2", 1002, 20, 1),
                                          eng::test::cardRow("g-3", 1003, 30, 1), eng::test::cardRow("s-1", 1004, 40)};
    for (int k = 1; k <= kOneStarCards; ++k)
        cards.push_back(eng::test::cardRow(("f-" + std::to_string(k)).c_str(), 1015, 50 + k));
    return cards;
}

const Ids kOpeningGroup{"g-1", "g-2", "g-3"};

/// Answer 106: group 1 as the card list brought it.
std::string groupList()
{
    return Body().i16(1).raw(eng::test::groupRecord(1, kOpeningGroup));
}

/// Request 103 saving group 1 as `cards`.
std::string saveRequest(const Ids& cards)
{
    Body body;
    body.str("p-1").i32(1).i16(static_cast<short>(cards.size()));
    for (const std::string& card : cards) body.str(card);
    return FakeGameServer::frame(kCmdSaveCardGroup, body);
}

Ids idsOf(const eng::List* cards)
{
    Ids ids;
    for (eng::Object* entry : *cards) {
        auto* card = dynamic_cast<Card*>(entry);
        ids.push_back(card != nullptr && card->getPlayerCardId() != nullptr ? card->getPlayerCardId()->str() : "?");
    }
    return ids;
}

Ids boardIds(const CardGroupNode* board)
{
    Ids ids;
    for (eng::Object* entry : *board->getCardNodeList()) {
        Card* card = static_cast<CardNode*>(entry)->getCard();
        ids.push_back(card != nullptr ? card->getPlayerCardId()->str() : "?");
    }
    return ids;
}

eng::Point slotCentre(const CardGroupNode* board, int slot)
{
    return board->localToWorld(board->_tableCard[slot]->rectInParent().center());
}

std::string alertText()
{
    auto* alert = dynamic_cast<AlertBoxLayer*>(mainScene()->childByTag(BaseController::kAlertTag));
    return alert != nullptr ? alert->infoText() : std::string();
}

/// The first menu item under `root` with `tag`, or null.
eng::MenuItem* menuItemTagged(eng::Node* root, int tag)
{
    auto* item = dynamic_cast<eng::MenuItem*>(root);
    if (item != nullptr && item->tag() == tag) return item;
    for (eng::Node* child : root->children()) {
        if (eng::MenuItem* found = menuItemTagged(child, tag)) return found;
    }
    return nullptr;
}

/// The filter dialog over the main scene, or null.
SelectDiyLayer* filterDialog()
{
    for (eng::Node* child : mainScene()->children()) {
        if (auto* dialog = dynamic_cast<SelectDiyLayer*>(child)) return dialog;
    }
    return nullptr;
}

/// The list row of `card` on a picker's current page, or -1.
int rowIndexOf(const CardPickerLayer* picker, const Card* card)
{
    const eng::List* cards = picker->getCards();
    for (std::size_t k = 0; k < cards->size() && k < CardGroupConfigLayer::kPageRows; ++k) {
        if (cards->at(k) == card) return static_cast<int>(k);
    }
    return -1;
}

class CardRoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The login road of GameSession::enterGame, with the group the
        // server keeps rather than every card.
        ASSERT_TRUE(game.startServer());
        game.runTitleScene();
        ASSERT_TRUE(game.connect());
        eng::test::RoleRow role;
        role.level = kRoleLevel;
        role.cardCount = static_cast<int>(roleCards().size());
        game.scriptLoginRoad(role, roleCards());
        FakeGameServer& server = game.server();
        server.answer(kCmdCardList, eng::test::cardListAnswer("g-1", roleCards(), 1, kOpeningGroup));
        game.sendDeviceLogin();
        for (int answer = 0; answer < 3; ++answer) ASSERT_TRUE(game.deliver());
        h.advance(1.0);
        ASSERT_TRUE(game.answerHubEntry());
        ASSERT_NE(mainScene(), nullptr);
        ASSERT_EQ(h.runningScene(), mainScene());
        ASSERT_EQ(me()->getCardList()->size(), roleCards().size());
        // The campaign's progress, which the enter-game answer does not vary.
        me()->setMaxLevelId(kCampaignLevel);
        // Silver for the feeding; the asset push that carries it is not
        // this road's.
        me()->getPlayerAsset()->setSilver(kSilver);
        server.answer(kCmdCardGroupList, groupList());
        server.answer(kCmdSaveCardGroup, Body().u8(1));
    }

    Player* me() const { return MainGameModel::sharedMainGameModel()->getPlayer(); }
    Card* owned(const char* id) const { return me()->getCardDict()->get<Card>(id); }
    Ids groupIds() const { return idsOf(me()->getCardGroup()->getCardList()); }
    /// The requests of `command` once every request sent so far arrived.
    std::vector<eng::test::ReceivedRequest> sent(short command)
    {
        EXPECT_TRUE(game.flushRequests());
        return game.requestsOf(command);
    }
    /// Steps until the main scene shows a `T` whose slide-in has ended.
    template <class T>
    T* arriveAt(const char* what)
    {
        return eng::test::arriveAt<T>(h, what);
    }
    void stepFrames(int frames)
    {
        for (int k = 0; k < frames; ++k) h.step();
    }
    TitleLayer* title() const { return mainScene()->getTitleLayer(); }

    /// Hub → Team button → 106 → the card groups showing group 1.
    void openTheCardGroups()
    {
        ASSERT_EQ(mainScene()->getPageId(), MainGameController::kPageHome);
        h.step(h.tap(kTeamButtonX, kBottomBarY));
        ASSERT_TRUE(game.waitForCommand(kCmdCardGroupList));
        EXPECT_EQ(sent(kCmdCardGroupList).at(0).bytes, FakeGameServer::frame(kCmdCardGroupList, Body().str("p-1")));
        groups = arriveAt<CardGroupLayer>("the card groups");
        ASSERT_NE(groups, nullptr);
        board = groups->getBoard();
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(boardIds(board), kOpeningGroup);
        EXPECT_EQ(groupIds(), kOpeningGroup);
    }

    /// The first card dragged onto the last one's slot → exactly one 103 →
    /// its yes → the role's group in the new order.
    void dragTheFirstCardLast()
    {
        const eng::Point from = slotCentre(board, 0);
        const eng::Point to = slotCentre(board, 2);
        h.touchDown(1, from.x, from.y);
        h.touchMove(1, from.x + 10, from.y);
        h.touchMove(1, (from.x + to.x) / 2, (from.y + to.y) / 2);
        h.touchMove(1, to.x, to.y);
        stepFrames(3);
        EXPECT_TRUE(groups->isDragging());
        const Ids dragged{"g-2", "g-3", "g-1"};
        EXPECT_EQ(boardIds(board), dragged);
        EXPECT_EQ(groupIds(), kOpeningGroup) << "the group waits for the server";
        h.touchUp(1, to.x, to.y);
        stepFrames(1);
        EXPECT_FALSE(groups->isDragging());
        ASSERT_TRUE(game.waitForCommand(kCmdSaveCardGroup));
        ASSERT_TRUE(eng::test::stepUntil(h, [this, &dragged] { return groupIds() == dragged; }));
        const auto saves = sent(kCmdSaveCardGroup);
        ASSERT_EQ(saves.size(), 1u);
        EXPECT_EQ(saves[0].bytes, saveRequest(dragged));
        h.advance(0.5);
        EXPECT_EQ(boardIds(groups->getBoard()), dragged);
        for (std::size_t k = 0; k < dragged.size(); ++k) {
            EXPECT_EQ(board->getCardNodeList()->at<CardNode>(k)->position(), board->getTablePos(static_cast<int>(k)))
                << k;
        }
        EXPECT_EQ(shown<CardGroupLayer>(), groups);
    }

    /// A tap on slot 1 (g-3) → the editor → the spare's row → confirm →
    /// 103 with the spare in the slot → back on the card groups.
    void replaceTheMiddleCard()
    {
        h.step(h.tap(slotCentre(board, 1)));
        auto* editor = arriveAt<CardGroupConfigLayer>("the card editor");
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(CardGroupModel::sharedCardGroupModel()->getReplaceIndex(), 1);
        // The slot's card leads, then the cards outside the group by star.
        const Ids listed = idsOf(editor->getTempCardList());
        ASSERT_EQ(listed.size(), 2u + kOneStarCards);
        EXPECT_EQ(listed[0], "g-3");
        EXPECT_EQ(listed[1], "s-1");
        eng::TableView* table = editor->getTableView()->tableWithTag(TripleTableView::kCurTableTag);
        ASSERT_NE(table, nullptr);
        ASSERT_TRUE(eng::test::tapCell(h, table, 1));
        ASSERT_NE(CardGroupModel::sharedCardGroupModel()->getChooseCard(), nullptr);
        EXPECT_EQ(CardGroupModel::sharedCardGroupModel()->getChooseCard(), owned("s-1"));
        ASSERT_TRUE(title()->_rightMenuItem->isVisible());
        h.step(h.tapNode(title()->_rightMenuItem));
        ASSERT_TRUE(game.waitForCommand(kCmdSaveCardGroup, 2));
        const Ids replaced{"g-2", "s-1", "g-1"};
        const auto saves = sent(kCmdSaveCardGroup);
        ASSERT_EQ(saves.size(), 2u);
        EXPECT_EQ(saves[1].bytes, saveRequest(replaced));
        groups = arriveAt<CardGroupLayer>("the card groups after the editor");
        ASSERT_NE(groups, nullptr);
        board = groups->getBoard();
        EXPECT_EQ(groupIds(), replaced);
        EXPECT_EQ(boardIds(board), replaced);
        // The card taken out may be fed or sold now; the one put in may not.
        EXPECT_FALSE(owned("g-3")->getIsLock());
        EXPECT_TRUE(owned("s-1")->getIsLock());
    }

    /// The title bar's left button → the level-up workbench → its hero
    /// button → the hero picker → g-2 → the food picker → f-1 and f-2 →
    /// back on the workbench with both.
    void chooseTheHeroAndTwoFoods()
    {
        UpgradeModel* upgrade = UpgradeModel::sharedUpgradeModel();
        ASSERT_TRUE(title()->_leftMenuItem->isVisible());
        h.step(h.tapNode(title()->_leftMenuItem));
        workbench = arriveAt<UpgradeMainLayer>("the level-up workbench");
        ASSERT_NE(workbench, nullptr);
        EXPECT_EQ(upgrade->getHero(), nullptr);
        eng::MenuItem* heroButton = eng::test::menuItemFor(workbench, "onClickHero");
        ASSERT_NE(heroButton, nullptr);
        h.step(h.tapNode(heroButton));
        auto* heroes = arriveAt<UpgradeHeroSelectLayer>("the hero picker");
        ASSERT_NE(heroes, nullptr);
        const int heroRow = rowIndexOf(heroes, owned("g-2"));
        ASSERT_GE(heroRow, 0);
        ASSERT_TRUE(eng::test::tapPickerRowBar(h, heroes, heroRow));
        ASSERT_EQ(heroes->getChosenCard(), owned("g-2"));
        ASSERT_TRUE(title()->_rightMenuItem->isVisible());
        h.step(h.tapNode(title()->_rightMenuItem));

        auto* foods = arriveAt<UpgradeCardSelectLayer>("the food picker");
        ASSERT_NE(foods, nullptr);
        EXPECT_EQ(upgrade->getHero(), owned("g-2"));
        EXPECT_FALSE(foods->getCandidates()->contains(owned("g-2")));
        EXPECT_FALSE(foods->getCandidates()->contains(owned("s-1"))) << "a group member is locked";
        for (const char* food : {"f-1", "f-2"}) {
            const int row = rowIndexOf(foods, owned(food));
            ASSERT_GE(row, 0) << food;
            ASSERT_TRUE(eng::test::tapPickerRowBar(h, foods, row)) << food;
        }
        EXPECT_EQ(idsOf(foods->getChosenFood()), (Ids{"f-1", "f-2"}));
        EXPECT_FALSE(foods->getIsNotEnough());
        h.step(h.tapNode(title()->_rightMenuItem));
        workbench = arriveAt<UpgradeMainLayer>("the workbench with the food");
        ASSERT_NE(workbench, nullptr);
        EXPECT_EQ(upgrade->getHero(), owned("g-2"));
        EXPECT_EQ(idsOf(upgrade->getSelectList()), (Ids{"f-1", "f-2"}));
        EXPECT_EQ(workbench->_count->text(), "2");
        EXPECT_GT(upgrade->getNeedMoney(), 0);
        EXPECT_LE(upgrade->getNeedMoney(), kSilver);
        EXPECT_EQ(workbench->_useMoney->text(), std::to_string(upgrade->getNeedMoney()));
    }

    /// The right button → exactly one 102 → its answer → the feeding
    /// played to its end with the hero's new figures.
    void feedTheHero()
    {
        const long long silver = me()->getPlayerAsset()->getSilver();
        h.step(h.tapNode(title()->_rightMenuItem));
        ASSERT_TRUE(game.waitForCommand(kCmdCardLevelup));
        const auto levelUps = sent(kCmdCardLevelup);
        ASSERT_EQ(levelUps.size(), 1u);
        EXPECT_EQ(levelUps[0].bytes,
                  FakeGameServer::frame(kCmdCardLevelup, Body().str("p-1").str("g-2").i16(2).str("f-1").str("f-2")));
        EXPECT_EQ(workbench->_lv1->text(), "1");
        game.server().push(kCmdCardLevelup,
                           Body().u8(1).str("g-2").i32(3400).i32(1040).i16(0).i32(kFedLevel).i32(0).i32(kFedExp));
        ASSERT_TRUE(game.deliver());
        Card* hero = owned("g-2");
        EXPECT_EQ(hero->getLevel(), kFedLevel);
        EXPECT_EQ(hero->getHp(), 3400);
        EXPECT_EQ(hero->getAttack(), 1040);
        EXPECT_EQ(hero->getCurExp(), kFedExp);
        EXPECT_EQ(owned("f-1"), nullptr);
        EXPECT_EQ(owned("f-2"), nullptr);
        EXPECT_EQ(me()->getCardList()->size(), roleCards().size() - 2);
        EXPECT_EQ(workbench->_lv1->text(), "1") << "the numbers wait for the feeding";
        h.advance(2.5);
        EXPECT_EQ(workbench->_lv1->text(), std::to_string(kFedLevel));
        EXPECT_EQ(workbench->_att1->text(), "1040");
        EXPECT_EQ(workbench->_hp1->text(), "3400");
        EXPECT_EQ(workbench->_count->text(), "0");
        for (int tag = UpgradeMainLayer::kFirstParticleTag; tag < UpgradeMainLayer::kFirstParticleTag + 5; ++tag) {
            EXPECT_EQ(workbench->childByTag(tag), nullptr) << tag;
        }
        EXPECT_EQ(me()->getPlayerAsset()->getSilver(), silver) << "the server's asset push brings the silver";
        EXPECT_EQ(groupIds(), (Ids{"g-2", "s-1", "g-1"}));
    }

    /// Taps the OK of the alert shown once it has come.
    void tapAlertOk(const char* what)
    {
        ASSERT_TRUE(eng::test::stepUntil(h, [] { return alertOk() != nullptr; })) << what;
        h.advance(0.5);
        h.step(h.tapNode(alertOk()));
        h.step();
    }

    /// The workbench's title menu → the merger screen → its five-for-one
    /// button → exactly one 190 → its answer trading f-3 … f-7 for m-1.
    void mergeFiveCards()
    {
        ASSERT_TRUE(title()->_topButton->isVisible());
        h.step(h.tapNode(title()->_topButton));
        auto* merger = arriveAt<MergerResLayer>("the merger screen");
        ASSERT_NE(merger, nullptr);
        eng::MenuItem* five = menuItemTagged(merger, kFiveForOneTag);
        ASSERT_NE(five, nullptr);
        h.step(h.tapNode(five));
        ASSERT_TRUE(game.waitForCommand(kCmdMergeCards));
        const auto merges = sent(kCmdMergeCards);
        ASSERT_EQ(merges.size(), 1u);
        EXPECT_EQ(merges[0].bytes, FakeGameServer::frame(kCmdMergeCards, Body().str("p-1").i16(5).i32(1).i16(1)));
        Body answer;
        answer.u8(1).i16(5);
        for (int k = 3; k <= 7; ++k) answer.str("f-" + std::to_string(k));
        answer.i16(1).raw(eng::test::cardRecord(eng::test::cardRow("m-1", 1002, 100)));
        game.server().push(kCmdMergeCards, answer);
        ASSERT_TRUE(game.deliver());
        for (int k = 3; k <= 7; ++k) EXPECT_EQ(owned(("f-" + std::to_string(k)).c_str()), nullptr) << k;
        ASSERT_NE(owned("m-1"), nullptr);
        EXPECT_EQ(me()->getCardList()->size(), roleCards().size() - 2 - 5 + 1);
        std::string told = ConfigDataModel::shareConfigDataModel()->getText("alert_merger_1");
        told.replace(told.find("<n>"), 3, "1");
        ASSERT_TRUE(eng::test::stepUntil(h, [] { return alertOk() != nullptr; }));
        EXPECT_EQ(alertText(), told);
        ASSERT_NO_FATAL_FAILURE(tapAlertOk("the merger's result"));
        EXPECT_EQ(shown<MergerResLayer>(), merger);
    }

    /// Return → the hub → Team (the groups are held: no second 106) → the
    /// card groups' top button → the sell list.
    SellCardLayer* openTheSellList()
    {
        // The merger's result alert closes first.
        h.advance(0.5);
        eng::Node* back = title()->_backMenu;
        EXPECT_TRUE(back->isVisible());
        if (back->children().empty()) return nullptr;
        h.step(h.tapNode(back->children().front()));
        if (arriveAt<HomeLayer>("the hub") == nullptr) return nullptr;
        EXPECT_EQ(mainScene()->getPageId(), MainGameController::kPageHome);
        h.step(h.tap(kTeamButtonX, kBottomBarY));
        groups = arriveAt<CardGroupLayer>("the card groups again");
        if (groups == nullptr) return nullptr;
        EXPECT_EQ(sent(kCmdCardGroupList).size(), 1u);
        EXPECT_EQ(boardIds(groups->getBoard()), (Ids{"g-2", "s-1", "g-1"}));
        h.step(h.tapNode(title()->_topButton));
        return arriveAt<SellCardLayer>("the sell list");
    }

    /// The sell list's filter dialog → the five-star toggle off → the rows
    /// keep only the one-star cards while the dialog stays; its OK closes it.
    void filterTheSellList(SellCardLayer* sale)
    {
        h.step(h.tapNode(title()->_topButton));
        h.advance(0.2);
        SelectDiyLayer* dialog = filterDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getDelegate(), static_cast<SelectDiyLayerDelegate*>(sale));
        EXPECT_EQ(dialog->_cntLabel->text(), "4 cards");
        TripleTableView* before = sale->getTableView();
        eng::MenuItem* toggle = eng::test::menuItemFor(dialog, "onClickStar5");
        ASSERT_NE(toggle, nullptr);
        h.step(h.tapNode(toggle));
        EXPECT_NE(sale->getTableView(), before) << "the rows are built anew";
        Ids left = idsOf(sale->getCards());
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, (Ids{"f-8", "f-9"})) << "m-1 and g-3 have five stars";
        EXPECT_EQ(dialog->_cntLabel->text(), "2 cards");
        EXPECT_EQ(filterDialog(), dialog) << "the dialog stays open";
        eng::MenuItem* ok = eng::test::menuItemFor(dialog, "onClickOK");
        ASSERT_NE(ok, nullptr);
        h.step(h.tapNode(ok));
        h.advance(0.5);
        EXPECT_EQ(filterDialog(), nullptr);
    }

    /// f-8 and f-9 marked on their bars → sell → the confirmation's OK →
    /// exactly one 107 → its answer → its OK → the card groups.
    void sellTwoOneStarCards(SellCardLayer* sale)
    {
        for (const char* card : {"f-8", "f-9"}) {
            const int row = rowIndexOf(sale, owned(card));
            ASSERT_GE(row, 0) << card;
            ASSERT_TRUE(eng::test::tapPickerRowBar(h, sale, row)) << card;
        }
        EXPECT_EQ(idsOf(sale->getSelectedList()), (Ids{"f-8", "f-9"}));
        ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
        const int price = 2 * owned("f-8")->getCardData()->getPrice();
        EXPECT_EQ(title()->_leftInfoLabel->text(),
                  config->getText("left_info_4") + "2\n" + config->getText("left_info_5") + std::to_string(price));
        ASSERT_TRUE(title()->_rightMenuItem->isEnabled());
        h.step(h.tapNode(title()->_rightMenuItem));
        EXPECT_TRUE(sent(kCmdSellCard).empty()) << "the sale waits for the confirmation";
        ASSERT_NO_FATAL_FAILURE(tapAlertOk("the sale's confirmation"));
        ASSERT_TRUE(game.waitForCommand(kCmdSellCard));
        const auto sales = sent(kCmdSellCard);
        ASSERT_EQ(sales.size(), 1u);
        EXPECT_EQ(sales[0].bytes, FakeGameServer::frame(kCmdSellCard, Body().str("p-1").i16(2).str("f-8").str("f-9")));
        game.server().push(kCmdSellCard, Body().u8(1).i32(kSaleAmount));
        ASSERT_TRUE(game.deliver());
        EXPECT_EQ(owned("f-8"), nullptr);
        EXPECT_EQ(owned("f-9"), nullptr);
        EXPECT_TRUE(sale->getSelectedList()->empty());
        // The result replaces the confirmation, which may still be closing.
        const std::string told = config->getAlertInfo("alert_info_1") + std::to_string(kSaleAmount);
        ASSERT_TRUE(eng::test::stepUntil(h, [&told] { return alertText() == told; })) << alertText();
        EXPECT_EQ(me()->getPlayerAsset()->getSilver(), kSilver) << "the server's asset push brings the silver";
        ASSERT_NO_FATAL_FAILURE(tapAlertOk("the sale's result"));
    }

    eng::test::GameSession game;
    eng::test::Harness& h = game.harness();
    CardGroupLayer* groups = nullptr;
    CardGroupNode* board = nullptr;
    UpgradeMainLayer* workbench = nullptr;
};

TEST_F(CardRoad, FromTheTeamButtonThroughSavesFeedingMergerAndSaleBackToTheCardGroups)
{
    ASSERT_NO_FATAL_FAILURE(openTheCardGroups());
    ASSERT_NO_FATAL_FAILURE(dragTheFirstCardLast());
    ASSERT_NO_FATAL_FAILURE(replaceTheMiddleCard());
    ASSERT_NO_FATAL_FAILURE(chooseTheHeroAndTwoFoods());
    ASSERT_NO_FATAL_FAILURE(feedTheHero());
    ASSERT_NO_FATAL_FAILURE(mergeFiveCards());
    SellCardLayer* sale = openTheSellList();
    ASSERT_NE(sale, nullptr);
    EXPECT_EQ(idsOf(sale->getCards()), (Ids{"m-1", "f-9", "f-8", "g-3"}));
    ASSERT_NO_FATAL_FAILURE(filterTheSellList(sale));
    ASSERT_NO_FATAL_FAILURE(sellTwoOneStarCards(sale));

    // Back on the card groups with the group as the saves left it.
    groups = arriveAt<CardGroupLayer>("the card groups after the sale");
    ASSERT_NE(groups, nullptr);
    EXPECT_EQ(groupIds(), (Ids{"g-2", "s-1", "g-1"}));
    EXPECT_EQ(boardIds(groups->getBoard()), groupIds());
    EXPECT_EQ(owned("g-2")->getLevel(), kFedLevel);
    EXPECT_EQ(idsOf(me()->getCardList()).size(), 5u);
    for (const char* id : {"g-1", "g-2", "g-3", "s-1", "m-1"}) EXPECT_NE(owned(id), nullptr) << id;
    EXPECT_EQ(sent(kCmdSaveCardGroup).size(), 2u);
    EXPECT_EQ(sent(kCmdCardLevelup).size(), 1u);
    EXPECT_EQ(sent(kCmdSellCard).size(), 1u);
}

}  // namespace
