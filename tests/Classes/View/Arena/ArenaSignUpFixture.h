#pragma once
// A session logged in against the fake game server, with the arena model
// set as a test case needs it, and the arena screens opened through the
// main scene's own screen switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "View/BaseLayer.h"
#include "engine/core/List.h"
#include "engine/core/Map.h"
#include "engine/core/Text.h"
#include "models/Arena/ArenaCardGroup.h"
#include "models/ArenaModel.h"
#include "models/Card.h"
#include "models/ConfigDataModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "scenes/BaseController.h"
#include "scenes/MainGameController.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "support/game/Records.h"

namespace eng::test {

/// Cards "pc-1" … "pc-n", all of config card `cardId` (stars as its row).
inline std::vector<CardRow> arenaCards(int n, int cardId)
{
    std::vector<CardRow> rows;
    for (int k = 1; k <= n; ++k) {
        CardRow row;
        row.playerCardId = "pc-" + std::to_string(k);
        row.cardId = cardId;
        rows.push_back(row);
    }
    return rows;
}

class ArenaScreens {
public:
    /// Config cards of three stars (the famous arena's) and of five.
    static constexpr int kThreeStars = 1014;
    static constexpr int kFiveStars = 1001;
    static constexpr int kFourStars = 1004;

    void enter(const std::vector<CardRow>& cards)
    {
        ASSERT_TRUE(game.enterGame(RoleRow(), cards));
        main = MainGameController::sharedMainGameController();
        ASSERT_NE(main, nullptr);
        game.harness().advance(1.0);
    }
    static Player* me() { return MainGameModel::sharedMainGameModel()->getPlayer(); }
    static ArenaModel* arena() { return ArenaModel::sharedArenaModel(); }
    static ArenaCardGroup* team() { return arena()->getArenaCardGroup(); }
    static Card* card(const std::string& id) { return me()->getCardDict()->get<Card>(id); }
    /// The arena team: these cards of the player, in this order.
    static void setTeam(const std::vector<std::string>& ids)
    {
        eng::List* cards = eng::List::create();
        for (const std::string& id : ids) cards->push(card(id));
        team()->setCardList(cards);
    }
    static void setArena(bool signedUp, int stage, int kind)
    {
        arena()->setIsSignUp(signedUp ? 1 : 0);
        arena()->setStage(stage);
        arena()->setMArenaType(kind);
    }
    /// Replaces a text of the loaded text table for this test.
    static void setText(const std::string& key, const std::string& value)
    {
        ConfigDataModel::shareConfigDataModel()->getTextDict()->set(key, eng::Text::create(value));
    }
    static std::string text(const char* key) { return ConfigDataModel::shareConfigDataModel()->getText(key); }
    static std::string alertText(const char* key) { return ConfigDataModel::shareConfigDataModel()->getAlertInfo(key); }
    static std::vector<std::string> idsOf(const eng::List* cards)
    {
        std::vector<std::string> ids;
        if (cards == nullptr) return ids;
        for (eng::Object* entry : *cards) {
            auto* c = dynamic_cast<Card*>(entry);
            ids.push_back(c != nullptr && c->getPlayerCardId() != nullptr ? c->getPlayerCardId()->str() : "?");
        }
        return ids;
    }
    static std::vector<std::string> teamIds() { return idsOf(team()->getCardList()); }

    /// Switches from the current screen to `name`, past the slide-in.
    template <class T>
    T* open(const char* name, const char* ccbi)
    {
        auto* shown = dynamic_cast<BaseLayer*>(main->getCurLayer());
        if (shown == nullptr) return nullptr;
        shown->changeLayerWithAction(name, ccbi);
        game.harness().advance(0.8);
        return current<T>();
    }
    template <class T>
    T* current() const
    {
        return dynamic_cast<T*>(main->getCurLayer());
    }
    /// Steps until the current screen is a `T`, then past its slide-in.
    template <class T>
    T* arrive()
    {
        for (int k = 0; k < 120 && current<T>() == nullptr; ++k) game.harness().step();
        game.harness().advance(0.8);
        return current<T>();
    }
    /// The text the topmost alert shows, or "" without one.
    std::string shownAlert() const
    {
        auto* box = dynamic_cast<AlertBoxLayer*>(main->childByTag(BaseController::kAlertTag));
        return box != nullptr ? box->infoText() : std::string();
    }
    void closeAlerts()
    {
        while (main->childByTag(BaseController::kAlertTag) != nullptr) main->removeByTag(BaseController::kAlertTag);
    }
    void stepFrames(int frames)
    {
        for (int k = 0; k < frames; ++k) game.harness().step();
    }
    /// The team list of a request 901 or 915 body after its head.
    static std::string teamBody(const std::vector<std::string>& ids)
    {
        Body body;
        body.i16(static_cast<short>(ids.size()));
        for (const std::string& id : ids) body.str(id);
        return body;
    }

    GameSession game;
    MainGameController* main = nullptr;
};

}  // namespace eng::test
