// Card refining in a session logged in against the fake game server: the
// refine menu, the four card slots (drawn without writing the shared card
// rows), the picker's multi and single picks, the fast pick, the preview
// 168 with its reward slots, and the refine 164 with the reward popup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "View/Card/CardNode.h"
#include "View/Card/SelectUnitNode.h"
#include "View/Refine/RefineCardLayer.h"
#include "View/Refine/RefineChooseCardLayer.h"
#include "View/Refine/RefineFMLayer.h"
#include "View/Refine/RefineListLayer.h"
#include "View/Refine/RefineRewardSlots.h"
#include "View/Refine/RefineTexts.h"
#include "View/ScreenTitle.h"
#include "View/Stage/BattleRewardLayer.h"
#include "View/TitleLayer.h"
#include "engine/core/List.h"
#include "engine/core/Map.h"
#include "engine/core/Text.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/SpriteItem.h"
#include "engine/ui/TableCell.h"
#include "engine/ui/TableView.h"
#include "models/Card.h"
#include "models/CardData.h"
#include "models/CardExtraInfo.h"
#include "models/CardGroup.h"
#include "models/ConfigDataModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/Prop/Equip.h"
#include "models/Reward.h"
#include "models/UpgradeModel.h"
#include "net/Command.h"
#include "scenes/MainGameController.h"
#include "support/Widgets.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "support/game/MainScenePages.h"
#include "support/game/Records.h"
#include "util/TextValue.h"

namespace {

using eng::test::Body;
using Icon = RefineRewardSlots::Icon;

// Three-star and more: pc-1 (1001, five), pc-2 (1002, five), pc-4 (1004,
// four, evil status 2), pc-7 (1007, four), pc-14 (1014, three); pc-3 (1003,
// five) is locked; pc-17 (1017) has two stars.
std::vector<eng::test::CardRow> cards()
{
    // The third argument is what the oldest-first sort goes by. pc-4 has 30 and pc-3 has 40, so
    // that order differs from the order of the card ids. A fourth argument of 1 locks the card.
    eng::test::CardRow evil = eng::test::cardRow("pc-4", 1004, 30);
    // The shared configuration row of card 1004 has status 0, so a status of 2 on the player's own
    // card makes the two distinguishable.
    evil.evolveStatus = 2;
    evil.level = 12;
    return {eng::test::cardRow("pc-1", 1001, 10),    eng::test::cardRow("pc-2", 1002, 20),
            eng::test::cardRow("pc-3", 1003, 40, 1), evil,
            eng::test::cardRow("pc-7", 1007, 50),    eng::test::cardRow("pc-14", 1014, 60),
            eng::test::cardRow("pc-17", 1017, 70)};
}

Card* owned(const char* playerCardId)
{
    // Looks the card up afresh on each call and gives null once the role no longer has it, which
    // is how the tests see that a refine took a card.
    return MainGameModel::sharedMainGameModel()->getPlayer()->getCardDict()->get<Card>(playerCardId);
}

std::vector<std::string> idsOf(eng::List* list)
{
    std::vector<std::string> ids;
    // The null test comes before size() in the condition, so a null list gives an empty vector
    // just as an empty one does.
    for (std::size_t k = 0; list != nullptr && k < list->size(); ++k)
        ids.push_back(TextValue::of(list->at<Card>(k)->getPlayerCardId()));
    return ids;
}

/// The body of a 168 or 164 request for `ids`.
std::string cardsRequest(const std::vector<std::string>& ids)
{
    Body body;
    // The count goes first as 16 bits, then the ids in the given order: {"pc-2"} becomes "p-1", 1,
    // "pc-2". Tests compare whole bodies, so the order of the ids counts.
    body.str("p-1").i16(static_cast<short>(ids.size()));
    for (const std::string& id : ids) body.str(id);
    return body.bytes();
}

/// One reward record without a card.
Body& reward(Body& body, int type, int item, int count)
{
    // The closing zero byte says that no card follows. The body is returned by reference so that
    // the caller can append the next field directly.
    return body.u8(static_cast<unsigned char>(type)).i32(item).i32(count).u8(0);
}

/// The message of the alert the main scene shows, then the alert closed;
/// empty without one.
std::string takeAlert()
{
    auto* alert = dynamic_cast<AlertBoxLayer*>(eng::test::mainScene()->childByTag(BaseController::kAlertTag));
    if (alert == nullptr) return std::string();
    // The text is copied out before the alert is removed, since the pointer must not be used after
    // that. Removing it also keeps a later call from reading the same message twice.
    const std::string shown = alert->infoText();
    eng::test::mainScene()->removeByTag(BaseController::kAlertTag);
    return shown;
}

std::string textOf(const char* key)
{
    return ConfigDataModel::shareConfigDataModel()->getText(key);
}

TitleLayer* bar()
{
    return ScreenTitle::bar();
}

// The fixture logs in with the seven cards above and walks the screens as a player does: menu,
// refine screen, picker. The open helpers return null when a step fails, so tests assert on the
// pointer before using it. The choice of cards lives in the shared UpgradeModel, which tests also
// fill directly to skip the picker.
class RefineCards : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests can rely on being
    // logged in.
    void SetUp() override { ASSERT_TRUE(game.enterGame(eng::test::RoleRow(), cards())); }

    /// The refine menu, reached from the current screen.
    RefineListLayer* openMenu()
    {
        // Works from whichever layer is current, so a test can come back to the menu from a refine
        // screen.
        auto* current = dynamic_cast<BaseLayer*>(eng::test::mainScene()->getCurLayer());
        if (current == nullptr) return nullptr;
        current->changeLayerWithAction("RefineListLayer", "refineListLayer.ccbi");
        return eng::test::arriveAt<RefineListLayer>(game.harness(), "RefineListLayer");
    }
    /// Card refining, through its row of the menu.
    RefineCardLayer* openCardRefining()
    {
        RefineListLayer* menu = openMenu();
        // Row 1 of the menu is card refining; rows 0 and 2 lead to the other refine screen.
        if (menu == nullptr || !eng::test::tapCell(game.harness(), menu->getTableView(), 1)) return nullptr;
        return eng::test::arriveAt<RefineCardLayer>(game.harness(), "RefineCardLayer");
    }
    /// The picker of the current refine screen.
    RefineChooseCardLayer* openPicker(BaseLayer* from)
    {
        // The button handlers belong to a separate interface of the screen, so the layer is cast
        // across to it; a screen without that interface gives null.
        auto* delegate = dynamic_cast<SwordMenuDelegate*>(from);
        if (delegate == nullptr) return nullptr;
        delegate->onClickLeft();
        return eng::test::arriveAt<RefineChooseCardLayer>(game.harness(), "RefineChooseCardLayer");
    }
    /// Taps the picker's row that shows `playerCardId`.
    [[nodiscard]] bool tapCard(RefineChooseCardLayer* picker, const char* playerCardId)
    {
        // The position of the card in getCards() is the index of its row, so the row is worked out
        // from the current order at each tap. True means that the tap landed, not that the picker
        // accepted the card; false can also mean that the card is not listed.
        const std::vector<std::string> shown = idsOf(picker->getCards());
        for (std::size_t k = 0; k < shown.size(); ++k) {
            if (shown[k] == playerCardId)
                return eng::test::tapPickerRowBar(game.harness(), picker, static_cast<int>(k));
        }
        return false;
    }
    /// The request `command` the server gets after `act`.
    std::string sent(short command, const std::function<void()>& act)
    {
        // Requests of this command sent earlier are counted first, so an identical second request
        // is still recognised as a new one.
        const std::size_t before = game.requestsOf(command).size();
        act();
        // The marker differs from any body built by cardsRequest, so a request that never arrives
        // fails the comparison.
        if (!game.waitForCommand(command, before + 1)) return "<none>";
        return game.requestsOf(command).back().body;
    }

    eng::test::GameSession game;
};

TEST_F(RefineCards, EachMenuRowStartsANewSelectionOfItsTypeAndOpensItsScreen)
{
    struct RowCase {
        int row;
        int refineType;
        bool cardRefining;
    };
    // Row r sets refine type r + 1. The loop opens the menu three times, from the second round on
    // out of the screen that the previous round reached.
    for (const RowCase& c : {RowCase{0, 1, false}, RowCase{1, 2, true}, RowCase{2, 3, false}}) {
        SCOPED_TRACE(c.row);
        RefineListLayer* menu = openMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->getTableView()->cellCount(), RefineListLayer::kRowCount);
        UpgradeModel* growth = UpgradeModel::sharedUpgradeModel();
        // A hero and a reward are planted as leftovers of an earlier selection; without them the
        // checks for a cleared model below would prove nothing.
        growth->setHero(owned("pc-1"));
        growth->getRefineRewardList()->push(Reward::create());
        ASSERT_TRUE(eng::test::tapCell(game.harness(), menu->getTableView(), c.row));
        if (c.cardRefining) {
            ASSERT_NE(eng::test::arriveAt<RefineCardLayer>(game.harness(), "RefineCardLayer"), nullptr);
        } else {
            ASSERT_NE(eng::test::arriveAt<RefineFMLayer>(game.harness(), "RefineFMLayer"), nullptr);
        }
        EXPECT_EQ(growth->getRefineType(), c.refineType);
        EXPECT_EQ(growth->getHero(), nullptr);
        EXPECT_TRUE(growth->getRefineRewardList()->empty());
    }
}

TEST_F(RefineCards, WithNoCardChosenTheRefineButtonIsOffAndEverySlotBlinks)
{
    RefineCardLayer* screen = openCardRefining();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(bar()->_rightMenuItem->isEnabled());
    EXPECT_TRUE(bar()->_leftMenuItem->isEnabled());
    for (eng::Node* slot : screen->_hero) {
        ASSERT_NE(slot, nullptr);
        // Checked with ASSERT because front() on an empty child list is undefined.
        ASSERT_EQ(slot->children().size(), 1u);
        EXPECT_EQ(dynamic_cast<CardNode*>(slot->children().front()), nullptr);
        EXPECT_GT(slot->children().front()->actionCount(), 0u) << "the add button blinks";
    }
    // Refine with nothing chosen sends nothing.
    screen->onClickRight();
    // The flush lets anything already sent reach the server first, so the empty list means that
    // nothing was sent and not that it is still on its way.
    ASSERT_TRUE(game.flushRequests());
    EXPECT_TRUE(game.requestsOf(kCmdRefineCards).empty());
}

TEST_F(RefineCards, RefiningThreeCardsSendsTheirIdsInChosenOrderAndSuccessTakesThemFromTheRole)
{
    RefineCardLayer* screen = openCardRefining();
    ASSERT_NE(screen, nullptr);
    RefineChooseCardLayer* picker = openPicker(screen);
    ASSERT_NE(picker, nullptr);
    EXPECT_FALSE(bar()->_rightMenuItem->isEnabled());
    // The taps follow neither the list order nor the id order, so the ids in the request show that
    // the order of choosing is kept.
    ASSERT_TRUE(tapCard(picker, "pc-7"));
    ASSERT_TRUE(tapCard(picker, "pc-1"));
    ASSERT_TRUE(tapCard(picker, "pc-14"));
    EXPECT_EQ(idsOf(picker->getSelectList()), (std::vector<std::string>{"pc-7", "pc-1", "pc-14"}));
    EXPECT_TRUE(bar()->_rightMenuItem->isEnabled());

    Body preview;
    preview.i16(1);
    reward(preview, 7, 0, 3).i16(0);
    // The answer is set before the click that triggers the request, so the server has it ready
    // when the request comes in.
    game.server().answer(kCmdRefinePreview, preview.bytes());
    EXPECT_EQ(sent(kCmdRefinePreview, [picker] { picker->onClickRight(); }), cardsRequest({"pc-7", "pc-1", "pc-14"}));
    ASSERT_TRUE(game.deliver());
    // Confirming the picker leads to a newly opened refine screen, so the pointer is taken again;
    // the old one must not be used from here on.
    screen = eng::test::arriveAt<RefineCardLayer>(game.harness(), "RefineCardLayer");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(idsOf(screen->getShown()), (std::vector<std::string>{"pc-7", "pc-1", "pc-14"}));
    EXPECT_NE(dynamic_cast<CardNode*>(screen->_hero[0]->children().front()), nullptr);
    EXPECT_EQ(screen->rewardSlots().shown().size(), 1u);
    EXPECT_TRUE(bar()->_rightMenuItem->isEnabled());

    // The refine answer is a single result byte. It carries no rewards; those arrive later in a
    // push of their own.
    game.server().answer(kCmdRefineCards, Body().u8(1).bytes());
    EXPECT_EQ(sent(kCmdRefineCards, [screen] { screen->onClickRight(); }), cardsRequest({"pc-7", "pc-1", "pc-14"}));
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(owned("pc-7"), nullptr);
    EXPECT_EQ(owned("pc-1"), nullptr);
    EXPECT_EQ(owned("pc-14"), nullptr);
    // The cards must leave the list as well as the dictionary that owned() reads: seven less three
    // leaves these four.
    EXPECT_EQ(idsOf(MainGameModel::sharedMainGameModel()->getPlayer()->getCardList()),
              (std::vector<std::string>{"pc-2", "pc-3", "pc-4", "pc-17"}));
    UpgradeModel* growth = UpgradeModel::sharedUpgradeModel();
    // The selection is emptied but the refine type stays at 2, so the player can choose the next
    // cards on the same screen.
    EXPECT_TRUE(growth->getSelectList()->empty());
    EXPECT_EQ(growth->getRefineType(), 2);
    EXPECT_TRUE(screen->getShown()->empty());
    EXPECT_TRUE(screen->rewardSlots().shown().empty());
    for (eng::Node* slot : screen->_hero) EXPECT_EQ(dynamic_cast<CardNode*>(slot->children().front()), nullptr);
    EXPECT_FALSE(bar()->_rightMenuItem->isEnabled());

    // The rewards come as the reward push and show in the popup.
    Body granted;
    // One reward record of type 7 with a count of 3, the same as the preview promised.
    granted.i16(1);
    reward(granted, 7, 0, 3).i16(0);
    game.server().push(kCmdRewardList, granted.bytes());
    ASSERT_TRUE(game.deliver());
    auto* popup = dynamic_cast<BattleRewardLayer*>(eng::test::mainScene()->childByTag(BaseController::kRewardPopupTag));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->_titleLabel1->text(), textOf(RefineTexts::kCardRefineName));
}

TEST_F(RefineCards, ARefusedRefineKeepsTheCardsAndTheSelection)
{
    RefineCardLayer* screen = openCardRefining();
    ASSERT_NE(screen, nullptr);
    // The selection goes straight into the model, and reset() makes the screen draw it. Without
    // reset() the slots would still show the empty selection from opening.
    UpgradeModel::sharedUpgradeModel()->getSelectList()->push(owned("pc-2"));
    screen->reset();
    game.server().answer(kCmdRefineCards, Body().u8(0).bytes());
    EXPECT_EQ(sent(kCmdRefineCards, [screen] { screen->onClickRight(); }), cardsRequest({"pc-2"}));
    ASSERT_TRUE(game.deliver());
    // With result 0 the card, the slots and the model's selection all remain, so the player can
    // try again.
    EXPECT_NE(owned("pc-2"), nullptr);
    EXPECT_EQ(idsOf(screen->getShown()), (std::vector<std::string>{"pc-2"}));
    EXPECT_EQ(idsOf(UpgradeModel::sharedUpgradeModel()->getSelectList()), (std::vector<std::string>{"pc-2"}));
}

TEST_F(RefineCards, ACardSlotDrawsTheCardsEvolveStatusWithoutWritingTheSharedRow)
{
    RefineCardLayer* screen = openCardRefining();
    ASSERT_NE(screen, nullptr);
    CardData* row = ConfigDataModel::shareConfigDataModel()->getCardData(1004);
    ASSERT_NE(row, nullptr);
    // Read before the slot is drawn. The check for 0 at the end gives the comparison its force:
    // had the row held 2 already, writing the card's status of 2 into it would go unnoticed.
    const int before = row->getEvolveStatus();
    UpgradeModel::sharedUpgradeModel()->getSelectList()->push(owned("pc-4"));
    screen->reset();
    ASSERT_EQ(screen->_hero[0]->children().size(), 1u);
    auto* face = dynamic_cast<CardNode*>(screen->_hero[0]->children().front());
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(row->getEvolveStatus(), before) << "the card row every face shares stays as it was";
    EXPECT_EQ(before, 0);
}

TEST_F(RefineCards, TheFastPickFillsTheFreeSlotsWithCardsNotChosenYetLowestFirst)
{
    RefineCardLayer* screen = openCardRefining();
    ASSERT_NE(screen, nullptr);
    UpgradeModel* growth = UpgradeModel::sharedUpgradeModel();
    // pc-14 is the lowest candidate: chosen already, it is not taken again.
    growth->getSelectList()->push(owned("pc-14"));
    game.server().answer(kCmdRefinePreview, Body().i16(0).i16(0).bytes());
    // Star ascending, then card id: pc-14 (3), pc-4 (4, 1004), pc-7 (4, 1007), pc-1 (5).
    EXPECT_EQ(sent(kCmdRefinePreview, [screen] { screen->onClickFastPick(nullptr); }),
              cardsRequest({"pc-14", "pc-4", "pc-7", "pc-1"}));
    // The answer must be delivered before the slots are read, and before the second fast pick
    // starts from the full selection.
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(idsOf(screen->getShown()), (std::vector<std::string>{"pc-14", "pc-4", "pc-7", "pc-1"}));
    // Full: a second fast pick adds nothing and sends the same four.
    EXPECT_EQ(sent(kCmdRefinePreview, [screen] { screen->onClickFastPick(nullptr); }),
              cardsRequest({"pc-14", "pc-4", "pc-7", "pc-1"}));
}

TEST_F(RefineCards, TheFastPickWithoutCandidatesSendsTheSelectionUnchanged)
{
    RefineCardLayer* screen = openCardRefining();
    ASSERT_NE(screen, nullptr);
    UpgradeModel* growth = UpgradeModel::sharedUpgradeModel();
    // Each card drops out for a different reason: pc-3 is locked, pc-17 has two stars and pc-2 is
    // already chosen.
    eng::List* onlyLow = eng::List::create();
    onlyLow->push(owned("pc-3"));
    onlyLow->push(owned("pc-17"));
    onlyLow->push(owned("pc-2"));
    growth->setCardList(onlyLow);
    growth->getSelectList()->push(owned("pc-2"));
    // The request still goes out with the one chosen card. No answer is prepared because the test
    // looks at the request alone.
    EXPECT_EQ(sent(kCmdRefinePreview, [screen] { screen->onClickFastPick(nullptr); }), cardsRequest({"pc-2"}));
}

TEST_F(RefineCards, APreviewOfEquipmentExperienceSpreadsNoneWhileTheGrantDoes)
{
    RefineCardLayer* screen = openCardRefining();
    ASSERT_NE(screen, nullptr);
    CardGroup* group = MainGameModel::sharedMainGameModel()->getPlayer()->getCardGroup();
    ASSERT_NE(group, nullptr);
    ASSERT_FALSE(group->getCardList()->empty());
    Equip* equip = Equip::create();
    equip->setEquipId(201);
    equip->setStar(1);
    // The piece is given to a card of the group because that is where granted equipment experience
    // goes.
    group->getCardList()->at<Card>(0)->getEquipList()->push(equip);
    Body preview;
    preview.i16(1);
    // Type 5 is equipment experience, here 50 points with no item.
    reward(preview, 5, 0, 50).i16(0);
    // Pushed without a request before it: the handling of a preview depends on its command and not
    // on a pending question.
    game.server().push(kCmdRefinePreview, preview.bytes());
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(UpgradeModel::sharedUpgradeModel()->getRefineRewardList()->size(), 1u);
    // The same kind of record passes through both commands. If the preview granted it too, the
    // piece would have 50 here and 100 after the push below.
    EXPECT_EQ(equip->getExp(), 0) << "a preview grants nothing";
    // The same record in the reward push is a grant.
    Body granted;
    granted.i16(1);
    reward(granted, 5, 0, 50).i16(0);
    game.server().push(kCmdRewardList, granted.bytes());
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(equip->getExp(), 50);
}

// A case pairs the rewards the server previews with the icon kinds expected in the slots, in slot
// order. The second list is shorter when rewards have no icon or do not fit.
struct PreviewCase {
    std::string name;
    std::vector<std::pair<int, int>> rewards;  ///< (type, item)
    std::vector<Icon::Kind> shown;
};

class RefinePreviewSlots : public RefineCards, public ::testing::WithParamInterface<PreviewCase> {};

TEST_P(RefinePreviewSlots, RewardsTakeSlotsInOrderByTheirIcon)
{
    const PreviewCase& c = GetParam();
    RefineCardLayer* screen = openCardRefining();
    ASSERT_NE(screen, nullptr);
    Body preview;
    preview.i16(static_cast<short>(c.rewards.size()));
    int count = 1;
    // The counts run 1, 2, 3 and so on, giving each record in the body a different count.
    for (const auto& [type, item] : c.rewards) reward(preview, type, item, count++);
    preview.i16(0);
    game.server().push(kCmdRefinePreview, preview.bytes());
    ASSERT_TRUE(game.deliver());
    std::vector<Icon::Kind> kinds;
    for (const Icon& icon : screen->rewardSlots().shown()) kinds.push_back(icon.kind);
    EXPECT_EQ(kinds, c.shown);
    // The model keeps all the rewards, including those without a slot: the first case stores seven
    // and shows five.
    EXPECT_EQ(UpgradeModel::sharedUpgradeModel()->getRefineRewardList()->size(), c.rewards.size());
    for (std::size_t slot = 0; slot < RefineRewardSlots::kSlotCount; ++slot) {
        // Slots fill from the left without gaps. With two icons, slots 0 and 1 have a visible
        // badge and one child, while the others are hidden and empty.
        const bool used = slot < c.shown.size();
        EXPECT_EQ(screen->rewardSlots().badges[slot]->isVisible(), used) << slot;
        EXPECT_EQ(screen->rewardSlots().cards[slot]->children().size(), used ? 1u : 0u) << slot;
    }
}

// In the second case types 99 and 3 have no icon and are passed over, so type 7 takes slot 0 and
// the card fragment takes slot 1 right behind it.
INSTANTIATE_TEST_SUITE_P(
    Previews, RefinePreviewSlots,
    ::testing::Values(PreviewCase{"sevenRewardsShowTheFirstFive",
                                  {{7, 0}, {8, 0}, {21, 0}, {15, 1}, {4, 1001}, {13, 10001}, {14, 0}},
                                  {Icon::Kind::kFramed, Icon::Kind::kFramed, Icon::Kind::kFramed, Icon::Kind::kFramed,
                                   Icon::Kind::kCardHead}},
                      PreviewCase{"anUnknownTypeTakesNoSlot",
                                  {{99, 0}, {7, 0}, {3, 0}, {13, 1001}},
                                  {Icon::Kind::kFramed, Icon::Kind::kCardPiece}},
                      PreviewCase{"noRewardsEmptyTheSlots", {}, {}}),
    [](const ::testing::TestParamInfo<PreviewCase>& info) { return info.param.name; });

TEST_F(RefineCards, ThePickerRefusesALockedCardAndAFifthCard)
{
    RefineCardLayer* screen = openCardRefining();
    ASSERT_NE(screen, nullptr);
    RefineChooseCardLayer* picker = openPicker(screen);
    ASSERT_NE(picker, nullptr);
    // Card refining lists every card of three stars or more, locked ones too.
    EXPECT_EQ(idsOf(picker->getCards()), (std::vector<std::string>{"pc-14", "pc-4", "pc-7", "pc-1", "pc-2", "pc-3"}));
    // The locked card is listed and can be touched, but the touch ends in an alert and an
    // unchanged selection.
    ASSERT_TRUE(tapCard(picker, "pc-3"));
    EXPECT_TRUE(picker->getSelectList()->empty());
    // takeAlert() also closes the alert, so the message read after the fifth card is sure to be a
    // new one.
    EXPECT_EQ(takeAlert(), textOf(RefineTexts::kCardLocked));
    for (const char* id : {"pc-14", "pc-4", "pc-7", "pc-1"}) ASSERT_TRUE(tapCard(picker, id));
    ASSERT_EQ(picker->getSelectList()->size(), 4u);
    // Four is the limit: the fifth card is turned away and the four chosen ones stay.
    ASSERT_TRUE(tapCard(picker, "pc-2"));
    EXPECT_EQ(picker->getSelectList()->size(), 4u);
    EXPECT_EQ(takeAlert(), textOf(RefineTexts::kFourCardsChosen));
    // Touching a chosen card again takes it out.
    ASSERT_TRUE(tapCard(picker, "pc-4"));
    // The others keep their order when one is taken out of the middle.
    EXPECT_EQ(idsOf(picker->getSelectList()), (std::vector<std::string>{"pc-14", "pc-7", "pc-1"}));
}

TEST_F(RefineCards, ReturningFromThePickerKeepsTheEarlierSelection)
{
    RefineCardLayer* screen = openCardRefining();
    ASSERT_NE(screen, nullptr);
    // Chosen before the picker opens, because the picker takes its starting selection and its
    // front row from the model.
    UpgradeModel::sharedUpgradeModel()->getSelectList()->push(owned("pc-2"));
    RefineChooseCardLayer* picker = openPicker(screen);
    ASSERT_NE(picker, nullptr);
    // By star and card id pc-14 would lead the list, as it does when nothing is chosen.
    EXPECT_EQ(idsOf(picker->getCards()).front(), "pc-2") << "the chosen card comes first";
    ASSERT_TRUE(tapCard(picker, "pc-1"));
    // A tap changes the picker's own list. The model still holds the earlier choice, so leaving
    // without confirming loses nothing.
    EXPECT_EQ(idsOf(UpgradeModel::sharedUpgradeModel()->getSelectList()), (std::vector<std::string>{"pc-2"}));
}

TEST_F(RefineCards, TheFmCleanPickerListsOnlyCardsWithExtraInfoAndTheSinglePickToggles)
{
    Player* me = MainGameModel::sharedMainGameModel()->getPlayer();
    eng::List* infos = eng::List::create();
    // One card below three stars, one with five and one id that the role does not own. The first
    // must be listed despite its stars; the last must not produce a row.
    for (const char* id : {"pc-17", "pc-2", "pc-gone"}) {
        CardExtraInfo* info = CardExtraInfo::create();
        info->setCardId(eng::Text::create(id));
        infos->push(info);
    }
    // Set before the picker is opened, since its list is built from these entries.
    me->setCardExtraInfoList(infos);
    RefineListLayer* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(eng::test::tapCell(game.harness(), menu->getTableView(), 2));
    auto* fm = eng::test::arriveAt<RefineFMLayer>(game.harness(), "RefineFMLayer");
    ASSERT_NE(fm, nullptr);
    RefineChooseCardLayer* picker = openPicker(fm);
    ASSERT_NE(picker, nullptr);
    // Two stars or not, only the cards with an entry; sorted by star.
    EXPECT_EQ(idsOf(picker->getCards()), (std::vector<std::string>{"pc-17", "pc-2"}));
    EXPECT_FALSE(bar()->_rightMenuItem->isEnabled());
    ASSERT_TRUE(tapCard(picker, "pc-2"));
    // This picker holds one card instead of a list: touching the card sets it, touching it again
    // clears it, and the button follows.
    EXPECT_EQ(picker->getPick(), owned("pc-2"));
    EXPECT_TRUE(bar()->_rightMenuItem->isEnabled());
    ASSERT_TRUE(tapCard(picker, "pc-2"));
    EXPECT_EQ(picker->getPick(), nullptr);
    EXPECT_FALSE(bar()->_rightMenuItem->isEnabled());
    ASSERT_TRUE(tapCard(picker, "pc-17"));
    // Confirming writes the pick to the model as the hero and goes back to the refine screen. The
    // picker must not be used after this.
    picker->onClickRight();
    ASSERT_NE(eng::test::arriveAt<RefineFMLayer>(game.harness(), "RefineFMLayer"), nullptr);
    EXPECT_EQ(UpgradeModel::sharedUpgradeModel()->getHero(), owned("pc-17"));
}

TEST_F(RefineCards, SortEntryThreePutsTheOldestFirstAndTheHeroInFront)
{
    RefineListLayer* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(eng::test::tapCell(game.harness(), menu->getTableView(), 0));
    auto* fm = eng::test::arriveAt<RefineFMLayer>(game.harness(), "RefineFMLayer");
    ASSERT_NE(fm, nullptr);
    RefineChooseCardLayer* picker = openPicker(fm);
    ASSERT_NE(picker, nullptr);
    // Entry 3 sorts by the third value of the card rows, ascending: 10, 20, 30, 40, 50, 60. pc-17
    // with 70 is absent because it has two stars.
    picker->menuDelegate(3);
    EXPECT_EQ(idsOf(picker->getCards()), (std::vector<std::string>{"pc-1", "pc-2", "pc-4", "pc-3", "pc-7", "pc-14"}));
    UpgradeModel::sharedUpgradeModel()->setHero(owned("pc-7"));
    // Entry 0 sorts by star from high to low, then by card id. pc-7 would come between pc-4 and
    // pc-14 but moves to the front as the hero.
    picker->menuDelegate(0);
    EXPECT_EQ(idsOf(picker->getCards()), (std::vector<std::string>{"pc-7", "pc-1", "pc-2", "pc-3", "pc-4", "pc-14"}));
}

// Icons need the configuration rows only.
struct IconCase {
    std::string name;
    int type;
    int item;
    Icon::Kind kind;
    // Picture and overlay are file names; an empty one means that the icon gives none, as with a
    // card head or an unknown type.
    std::string picture;
    std::string overlay;
};

class RefineRewardIcons : public ::testing::TestWithParam<IconCase> {
protected:
    // Constructed but not logged in: looking up an icon needs no player.
    eng::test::GameSession game;
};

TEST_P(RefineRewardIcons, EachRewardTypeHasItsIcon)
{
    const IconCase& c = GetParam();
    // Type and item are the fields that vary between the cases; no count is set.
    Reward* shown = Reward::create();
    shown->setRewardType(c.type);
    shown->setItemId(c.item);
    // iconOf() is static, so the mapping is tested without opening a screen.
    const Icon icon = RefineRewardSlots::iconOf(shown);
    EXPECT_EQ(icon.kind, c.kind);
    EXPECT_EQ(icon.picture, c.picture);
    EXPECT_EQ(icon.overlay, c.overlay);
}

// Type 13 reads its item in two ways: 10001 and 10002 stand for any four-star or five-star
// fragment, while another item is a card id whose star picks the overlay, so 1001 (five stars)
// gets suipian5.png. For type 15, item 1 is the five-star book, item 2 the four-star one, and item
// 9 falls back to the general picture.
INSTANTIATE_TEST_SUITE_P(
    Icons, RefineRewardIcons,
    ::testing::Values(
        IconCase{"card", 4, 1001, Icon::Kind::kCardHead, "", ""},
        IconCase{"piece", 7, 0, Icon::Kind::kFramed, "refine_piece.png", ""},
        IconCase{"superPiece", 8, 0, Icon::Kind::kFramed, "refine_super_piece.png", ""},
        IconCase{"anyFourStarFragment", 13, 10001, Icon::Kind::kFramed, "suipian4star.png", ""},
        IconCase{"anyFiveStarFragment", 13, 10002, Icon::Kind::kFramed, "suipian5star.png", ""},
        IconCase{"fiveStarCardFragment", 13, 1001, Icon::Kind::kCardPiece, "1001_head.png", "suipian5.png"},
        IconCase{"fourStarCardFragment", 13, 1004, Icon::Kind::kCardPiece, "1004_head.png", "suipian4.png"},
        IconCase{"treasure", 14, 0, Icon::Kind::kFramed, "shop_6.png", ""},
        IconCase{"fiveStarBook", 15, 1, Icon::Kind::kFramed, "refine_skillbook5.png", ""},
        IconCase{"fourStarBook", 15, 2, Icon::Kind::kFramed, "refine_skillbook4.png", ""},
        IconCase{"otherBook", 15, 9, Icon::Kind::kFramed, "skillBook.png", ""},
        IconCase{"fmPoints", 21, 0, Icon::Kind::kFramed, "refine_fm_point.png", ""},
        IconCase{"unknown", 3, 0, Icon::Kind::kNone, "", ""}),
    [](const ::testing::TestParamInfo<IconCase>& info) { return info.param.name; });

}  // namespace
