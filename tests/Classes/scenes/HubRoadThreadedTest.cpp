// The hub road end to end, as a player walks it: login into the hub with
// its two entry requests, the bars filled by the asset push, a locked
// button's alert, the top bar's settings button, the sound screen writing
// the settings file, the card catalogue asked for with 108 and a lit card's
// detail, back to the hub without a second home information request, then
// the top bar's reinforcement head, the choice list with its help page and
// the new reinforcement card set with 105. Real layouts and sample tables,
// the fake game server on loopback with scripted answers and exact request
// bytes, taps through the touch dispatcher, the stepped clock through the
// real frame loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/Card/CardDetailLayer.h"
#include "View/Card/CardHeadNode.h"
#include "View/Card/SelectUnitNode.h"
#include "View/Config/CardBookNode.h"
#include "View/Config/ConfigCardBookLayer.h"
#include "View/Config/ConfigLayer.h"
#include "View/Config/ConfigSoundLayer.h"
#include "View/Home/BottomBarLayer.h"
#include "View/Home/ChangeReinforceLayer.h"
#include "View/Home/ChooseReinforceLayer.h"
#include "View/Home/HomeLayer.h"
#include "View/Home/TopBarLayer.h"
#include "View/ScreenList.h"
#include "View/Shop/PreviewInfoLayer.h"
#include "View/TitleLayer.h"
#include "engine/audio/Audio.h"
#include "engine/core/Map.h"
#include "engine/draw/GlyphLabel.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Menu.h"
#include "engine/ui/PictureItem.h"
#include "engine/ui/SpriteItem.h"
#include "engine/ui/TableCell.h"
#include "engine/ui/TableView.h"
#include "models/Card.h"
#include "models/CardData.h"
#include "models/ConfigDataModel.h"
#include "models/Guide/HelpData.h"
#include "models/LevelExpData.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/Shop/VipData.h"
#include "net/Command.h"
#include "scenes/BaseController.h"
#include "scenes/MainGameController.h"
#include "support/Layouts.h"
#include "support/StepUntil.h"
#include "support/Widgets.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "support/game/MainScenePages.h"
#include "util/TripleTableView.h"

namespace {

using eng::test::alertOk;
using eng::test::Body;
using eng::test::FakeGameServer;
using eng::test::mainScene;
using eng::test::shown;

// What the asset push brings (the enter-game answer leaves the record empty).
constexpr int kGold = 321;
constexpr int kSilver = 45678;
constexpr int kActionPoints = 7;
constexpr int kAssetTime = 1767225700;
// The catalogue's lit cards: the second head of the first row and of the
// second (the sample cards are ordered by their ids from 1001).
constexpr int kLitFirstRow = 1002;
constexpr int kLitSecondRow = 1007;
constexpr int kMaskedFirstRow = 1001;
// A tap inside a catalogue head (their anchor is the bottom left).
const eng::Point kIntoHead(10, 10);
// A tap on a popup away from its slots, skills and buttons: it closes.
const eng::Point kBlankSpot(160, 20);

using Ids = std::vector<std::string>;

Ids idsOf(const eng::List* cards)
{
    Ids ids;
    for (eng::Object* entry : *cards) {
        auto* card = dynamic_cast<Card*>(entry);
        ids.push_back(card != nullptr && card->getPlayerCardId() != nullptr ? card->getPlayerCardId()->str() : "?");
    }
    return ids;
}

std::string text(const char* key)
{
    return ConfigDataModel::shareConfigDataModel()->getText(key);
}

/// Push 9003: the role's assets at level `level`, then bag, friends and
/// points counts.
std::string assetPush(int level)
{
    return Body()
        .str("p-1")
        .i32(level)
        .i32(0)
        .i32(kSilver)
        .i32(kGold)
        .i32(0)
        .i32(kActionPoints)
        .i32(0)
        .i32(0)
        .i32(0)
        .i32(0)
        .i32(0)
        .i32(kAssetTime)
        .i32(70)
        .i32(30)
        .i32(15);
}

class HubRoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.enterGame());
        h.advance(1.0);
        ASSERT_EQ(h.runningScene(), mainScene());
        ASSERT_NE(shown<HomeLayer>(), nullptr);
    }

    Player* me() const { return MainGameModel::sharedMainGameModel()->getPlayer(); }
    Card* owned(const char* id) const { return me()->getCardDict()->get<Card>(id); }
    TitleLayer* title() const { return mainScene()->getTitleLayer(); }
    TopBarLayer* topBar() const { return mainScene()->getTopBarLayer(); }
    /// The requests of `command` once every request sent so far arrived.
    std::vector<eng::test::ReceivedRequest> sent(short command)
    {
        EXPECT_TRUE(game.flushRequests());
        return game.requestsOf(command);
    }
    template <class T>
    T* arriveAt(const char* what)
    {
        return eng::test::arriveAt<T>(h, what);
    }
    std::string alertText() const
    {
        auto* alert = dynamic_cast<AlertBoxLayer*>(mainScene()->childByTag(BaseController::kAlertTag));
        return alert != nullptr ? alert->infoText() : std::string();
    }
    /// Taps the title bar's Return and waits for `T`.
    template <class T>
    T* goBack(const char* what)
    {
        eng::Node* back = title()->_backMenu;
        EXPECT_TRUE(back->isVisible()) << what;
        if (back->children().empty()) return nullptr;
        h.step(h.tapNode(back->children().front()));
        return arriveAt<T>(what);
    }
    /// The reinforcement head the top bar shows, or null.
    CardHeadNode* reinforceHead() const
    {
        eng::Node* holder = topBar()->_headNodePlaceholder;
        if (holder == nullptr || holder->children().empty()) return nullptr;
        return dynamic_cast<CardHeadNode*>(holder->children().front());
    }

    /// Login: exactly one 1010 and one 56, the asset push, and the bars
    /// with the role's name, gold, silver, level and action points.
    void enterTheHub()
    {
        const auto homeInfo = sent(kCmdHomeInfo);
        ASSERT_EQ(homeInfo.size(), 1u);
        EXPECT_EQ(homeInfo[0].bytes, FakeGameServer::frame(kCmdHomeInfo, Body().str("p-1")));
        const auto signState = sent(kCmdSignState);
        ASSERT_EQ(signState.size(), 1u);
        EXPECT_EQ(signState[0].bytes, FakeGameServer::frame(kCmdSignState, Body().str("p-1")));
        EXPECT_TRUE(MainGameModel::sharedMainGameModel()->getIsGetLoadInfo());
        EXPECT_EQ(mainScene()->getPageId(), MainGameController::kPageHome);
        EXPECT_FALSE(title()->isVisible()) << "the hub hides the title bar";

        const int level = me()->getLevel();
        game.server().push(kCmdPlayerAsset, assetPush(level));
        ASSERT_TRUE(game.deliver());
        h.step();
        TopBarLayer* top = topBar();
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(top->_nameLabel->text(), "Liu Bei");
        EXPECT_EQ(top->_goldLabel->text(), std::to_string(kGold));
        EXPECT_EQ(top->_silverLabel->text(), std::to_string(kSilver));
        EXPECT_EQ(top->_levelLabel->text(), std::to_string(level));
        ASSERT_NE(reinforceHead(), nullptr);
        EXPECT_EQ(reinforceHead()->getCard(), owned("pc-1"));

        ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
        LevelExpData* row = config->getLevelExpData(level);
        ASSERT_NE(row, nullptr);
        auto* vip = config->getVipDict()->get<VipData>(me()->getVipLevel());
        const int maximum = row->getActionCnt() + (vip != nullptr ? vip->getActivePoint() : 0);
        ASSERT_LT(kActionPoints, maximum) << "the pool must not be full";
        BottomBarLayer* bottom = mainScene()->getBottomBarLayer();
        ASSERT_NE(bottom, nullptr);
        // From none to seven the number rolls (0.2 s), then the countdown runs.
        h.advance(1.0);
        EXPECT_EQ(bottom->_apLabel->text(), std::to_string(kActionPoints) + "/" + std::to_string(maximum));
        EXPECT_FALSE(bottom->_apFullTextLabel->isVisible());
        EXPECT_TRUE(bottom->_recoverTimeLabel->isVisible()) << "the pool refills towards the next mark";
    }

    /// A later visit of the hub: the title bar hidden again, and neither
    /// entry request sent a second time in this login.
    void expectTheHubAgain()
    {
        EXPECT_EQ(mainScene()->getPageId(), MainGameController::kPageHome);
        EXPECT_FALSE(title()->isVisible());
        EXPECT_EQ(sent(kCmdHomeInfo).size(), 1u) << "the home information is asked once a login";
        EXPECT_EQ(sent(kCmdSignState).size(), 1u);
    }

    /// The technology button while the campaign is short of its lock: the
    /// alert, its OK, and the hub still shown with nothing asked.
    void pressALockedButton()
    {
        HomeLayer* hub = shown<HomeLayer>();
        ASSERT_NE(hub, nullptr);
        ASSERT_LE(me()->getMaxLevelId(), 200) << "the technology button is open";
        const std::size_t requests = game.server().requests().size();
        h.step(h.tapNode(hub->_techMenuItem));
        ASSERT_TRUE(eng::test::stepUntil(h, [] { return alertOk() != nullptr; }));
        EXPECT_EQ(alertText(), text("home_btn_info_5"));
        h.advance(0.5);
        h.step(h.tapNode(alertOk()));
        h.advance(0.5);
        EXPECT_EQ(mainScene()->childByTag(BaseController::kAlertTag), nullptr);
        EXPECT_EQ(shown<HomeLayer>(), hub);
        // The heartbeat is the sentinel: nothing went out before it.
        ASSERT_TRUE(game.flushRequests());
        EXPECT_EQ(game.server().requests().size(), requests + 1);
    }

    /// The top bar's settings button → the settings list.
    ConfigLayer* openTheSettings()
    {
        eng::MenuItem* button = eng::test::menuItemFor(topBar(), "onClickConfig");
        EXPECT_NE(button, nullptr);
        if (button == nullptr) return nullptr;
        h.step(h.tapNode(button));
        auto* list = arriveAt<ConfigLayer>("the settings list");
        if (list == nullptr) return nullptr;
        EXPECT_EQ(title()->getTitle()->str(), text("title_config"));
        EXPECT_TRUE(title()->isVisible());
        EXPECT_EQ(list->numberOfCellsInTableView(list->tableView()), 4);
        return list;
    }

    /// The sound row → the sound screen → music off, then on, each in the
    /// settings file → Return.
    void switchTheMusicOffAndOn(ConfigLayer* list)
    {
        ASSERT_TRUE(eng::test::tapCell(h, list->tableView(), 0));
        auto* sound = arriveAt<ConfigSoundLayer>("the sound settings");
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(title()->getTitle()->str(), text("title_sound"));
        EXPECT_TRUE(sound->_musicSelected->isVisible());
        EXPECT_TRUE(sound->_soundSelected->isVisible());
        EXPECT_FALSE(sound->_greenModeSelected->isVisible());
        eng::MenuItem* toggle = eng::test::menuItemFor(sound, "onClickMusic");
        ASSERT_NE(toggle, nullptr);
        eng::Settings& settings = eng::Settings::shared();
        eng::Audio& audio = eng::Audio::shared();
        audio.clearCalls();

        h.step(h.tapNode(toggle));
        EXPECT_FALSE(sound->_musicSelected->isVisible());
        ASSERT_FALSE(audio.calls().empty());
        EXPECT_EQ(audio.calls().back().op, "stopMusic");
        EXPECT_FALSE(audio.isMusicPlaying());
        // What is on disk, read again as a restart would.
        settings.reload();
        EXPECT_FALSE(settings.getBool("bgm_selected", true));
        EXPECT_TRUE(settings.getBool("sound_effect_selected", true)) << "the effects are not touched";

        audio.clearCalls();
        h.step(h.tapNode(toggle));
        EXPECT_TRUE(sound->_musicSelected->isVisible());
        // The main scene's music again (the sample resources carry no such
        // file, so the engine records the call and plays nothing).
        ASSERT_FALSE(audio.calls().empty());
        EXPECT_EQ(audio.calls().back().op, "playMusic");
        EXPECT_EQ(audio.calls().back().file, MainGameController::kMusic);
        EXPECT_TRUE(audio.calls().back().loop);
        settings.reload();
        EXPECT_TRUE(settings.getBool("bgm_selected", false));
        EXPECT_EQ(shown<ConfigSoundLayer>(), sound);
    }

    /// The catalogue row → exactly one 108 → its answer → the catalogue
    /// with the two cards lit → a lit head → its detail → closed.
    void openTheCatalogue(ConfigLayer* list)
    {
        game.server().answer(kCmdCardBook, Body().i16(2).i32(kLitFirstRow).i32(kLitSecondRow));
        ASSERT_TRUE(eng::test::tapCell(h, list->tableView(), 1));
        ASSERT_TRUE(game.waitForCommand(kCmdCardBook));
        const auto asked = sent(kCmdCardBook);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].bytes, FakeGameServer::frame(kCmdCardBook, Body().str("p-1")));
        auto* book = arriveAt<ConfigCardBookLayer>("the card catalogue");
        ASSERT_NE(book, nullptr);
        EXPECT_EQ(title()->getTitle()->str(), text("title_card_book"));
        eng::Map* lit = MainGameModel::sharedMainGameModel()->getLightCardDict();
        EXPECT_EQ(lit->size(), 2u);
        EXPECT_TRUE(lit->has(kLitFirstRow));
        EXPECT_TRUE(lit->has(kLitSecondRow));
        const int cards = static_cast<int>(book->getCardArr()->size());
        EXPECT_EQ(book->numberOfCellsInTableView(book->tableView()), (cards + 4) / 5);

        for (int r = 0; r < 2; ++r) {
            eng::TableCell* cell = book->tableView()->visibleCell(r);
            ASSERT_NE(cell, nullptr) << r;
            auto* row = dynamic_cast<CardBookNode*>(cell->childByTag(ScreenList::kRowTag));
            ASSERT_NE(row, nullptr) << r;
            ASSERT_EQ(row->childCount(), 5u) << r;
            for (int k = 0; k < 5; ++k) {
                CardHeadNode* head = row->headAt(k);
                const int cardId = head->getCardData()->getCardId();
                EXPECT_EQ(head->getIsMaskInBook(), !lit->has(cardId)) << cardId;
            }
        }
        eng::TableCell* cell = book->tableView()->visibleCell(0);
        auto* first = dynamic_cast<CardBookNode*>(cell->childByTag(ScreenList::kRowTag));
        ASSERT_EQ(first->headAt(0)->getCardData()->getCardId(), kMaskedFirstRow);
        CardHeadNode* litHead = first->headAt(1);
        ASSERT_EQ(litHead->getCardData()->getCardId(), kLitFirstRow);

        const eng::Point at = litHead->parent()->localToWorld(litHead->position()) + kIntoHead;
        h.step(h.tap(at));
        h.advance(0.5);
        auto* detail = dynamic_cast<CardDetailLayer*>(mainScene()->childByTag(BaseController::kCardDetailTag));
        ASSERT_NE(detail, nullptr);
        ASSERT_NE(detail->getCurCard(), nullptr);
        EXPECT_EQ(detail->getCurCard()->getCardData()->getCardId(), kLitFirstRow);
        EXPECT_EQ(alertText(), "");

        h.step(h.tap(kBlankSpot));
        h.advance(0.5);
        EXPECT_EQ(mainScene()->childByTag(BaseController::kCardDetailTag), nullptr);
        EXPECT_EQ(shown<ConfigCardBookLayer>(), book);
    }

    /// The top bar's reinforcement head → the popup → OK → the choice list
    /// with the current card first.
    ChooseReinforceLayer* openTheReinforcementChoice()
    {
        CardHeadNode* head = reinforceHead();
        EXPECT_NE(head, nullptr);
        if (head == nullptr || head->_cardAvatarItem == nullptr) return nullptr;
        h.step(h.tapNode(head->_cardAvatarItem));
        h.advance(0.5);
        auto* popup = dynamic_cast<ChangeReinforceLayer*>(mainScene()->childByTag(BaseController::kReinforceTag));
        EXPECT_NE(popup, nullptr);
        if (popup == nullptr) return nullptr;
        EXPECT_EQ(popup->_playerNameLabel->text(), "Liu Bei");
        EXPECT_EQ(popup->_playerLvLabel->text(), std::to_string(me()->getLevel()));
        EXPECT_EQ(popup->_serverNameLabel->text(), "[Luoyang]");
        EXPECT_EQ(popup->_attLabel->text(), std::to_string(owned("pc-1")->getAttack()));
        eng::MenuItem* ok = eng::test::menuItemFor(popup, "onClickOK");
        EXPECT_NE(ok, nullptr);
        if (ok == nullptr) return nullptr;
        h.step(h.tapNode(ok));
        auto* choice = arriveAt<ChooseReinforceLayer>("the reinforcement choice");
        EXPECT_EQ(mainScene()->childByTag(BaseController::kReinforceTag), nullptr) << "the popup closed";
        return choice;
    }

    /// The help button → help page 11 → closed by a tap.
    void readTheHelpPage()
    {
        auto* help = HelpData::create();
        help->setId(ChooseReinforceLayer::kHelpType);
        help->setTitle(eng::Text::create("Reinforcements"));
        help->setDesc(eng::Text::create("Lend one card."));
        ConfigDataModel::shareConfigDataModel()->getHelpDataDict()->set(ChooseReinforceLayer::kHelpType, help);
        eng::MenuItem* button = eng::test::menuItemFor(title(), "onClickHelp");
        ASSERT_NE(button, nullptr);
        h.step(h.tapNode(button));
        h.advance(0.5);
        auto* page = dynamic_cast<PreviewInfoLayer*>(mainScene()->childByTag(BaseController::kAlertTag));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->_titleLabel2->text(), "Reinforcements");
        h.step(h.tap(kBlankSpot));
        h.advance(0.5);
        EXPECT_EQ(mainScene()->childByTag(BaseController::kAlertTag), nullptr);
    }

    /// The title bar's right button → the `n`th 105, with pc-3 → the
    /// answer `result`.
    void confirmTheChoice(std::size_t n, int result)
    {
        ASSERT_TRUE(title()->_rightMenuItem->isVisible());
        h.step(h.tapNode(title()->_rightMenuItem));
        ASSERT_TRUE(game.waitForCommand(kCmdSetAid, n));
        const auto sets = sent(kCmdSetAid);
        ASSERT_EQ(sets.size(), n);
        EXPECT_EQ(sets.back().bytes, FakeGameServer::frame(kCmdSetAid, Body().str("p-1").str("pc-3")));
        game.server().push(kCmdSetAid, Body().u8(result));
        ASSERT_TRUE(game.deliver());
    }

    eng::test::GameSession game;
    eng::test::Harness& h = game.harness();
};

TEST_F(HubRoad, FromLoginThroughSettingsAndCatalogueToANewReinforcementCard)
{
    ASSERT_NO_FATAL_FAILURE(enterTheHub());
    ASSERT_NO_FATAL_FAILURE(pressALockedButton());

    ConfigLayer* list = openTheSettings();
    ASSERT_NE(list, nullptr);
    ASSERT_NO_FATAL_FAILURE(switchTheMusicOffAndOn(list));
    list = goBack<ConfigLayer>("the settings list after the sound");
    ASSERT_NE(list, nullptr);
    ASSERT_NO_FATAL_FAILURE(openTheCatalogue(list));
    ASSERT_NE(goBack<ConfigLayer>("the settings list after the catalogue"), nullptr);
    ASSERT_NE(goBack<HomeLayer>("the hub after the settings"), nullptr);
    ASSERT_NO_FATAL_FAILURE(expectTheHubAgain());

    ChooseReinforceLayer* choice = openTheReinforcementChoice();
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(idsOf(choice->getCards()), (Ids{"pc-1", "pc-2", "pc-3"}));
    EXPECT_EQ(choice->getChosenCard(), owned("pc-1"));
    CardData* current = owned("pc-1")->getCardData();
    EXPECT_EQ(title()->_leftInfoLabel->text(), text("left_info_8") + "\n" + current->getName1()->str() + "(Lv1)");
    ASSERT_TRUE(eng::test::tapPickerRowBar(h, choice, 2));
    ASSERT_EQ(choice->getChosenCard(), owned("pc-3"));
    ASSERT_NO_FATAL_FAILURE(readTheHelpPage());

    // A refusal changes nothing: the same choice confirmed again succeeds.
    ASSERT_NO_FATAL_FAILURE(confirmTheChoice(1, 0));
    h.advance(1.0);
    EXPECT_EQ(shown<ChooseReinforceLayer>(), choice);
    EXPECT_EQ(me()->getReinforceCard(), owned("pc-1"));
    EXPECT_FALSE(owned("pc-3")->getIsLock());
    EXPECT_EQ(choice->getChosenCard(), owned("pc-3"));
    EXPECT_EQ(alertText(), "");
    ASSERT_NO_FATAL_FAILURE(confirmTheChoice(2, 1));
    EXPECT_EQ(me()->getReinforceCard(), owned("pc-3"));
    EXPECT_TRUE(owned("pc-3")->getIsLock());
    EXPECT_TRUE(owned("pc-1")->getIsLock()) << "still in the card group";

    ASSERT_NE(arriveAt<HomeLayer>("the hub with the new reinforcement"), nullptr);
    ASSERT_NO_FATAL_FAILURE(expectTheHubAgain());
    ASSERT_NE(reinforceHead(), nullptr);
    EXPECT_EQ(reinforceHead()->getCard(), owned("pc-3"));
}

}  // namespace
