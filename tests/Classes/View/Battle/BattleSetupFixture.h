#pragma once
// A battle in the battle model with two participants, and the battle
// screen opened on it from its shipped layout in a running scene: what the
// screen's set-up shows is read back from its widgets.
#include <string>
#include <vector>

#include "View/Battle/BattleLayer.h"
#include "engine/core/Text.h"
#include "engine/draw/Frame.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "models/Battle/Battle.h"
#include "models/BattleModel.h"
#include "models/Card.h"
#include "models/CardData.h"
#include "models/CardGroup.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "support/Harness.h"
#include "support/Layouts.h"
#include "support/Png.h"
#include "support/game/GameTestEnv.h"

class BattleSetupFixture {
protected:
    /// The badge frames of evolve status 1 to 3.
    static constexpr const char* kBadges[] = {"head_tag_80.png", "head_tag_81.png", "head_tag_82.png"};

    BattleSetupFixture()
    {
        // Virtual time unscaled: the battle screen applies the saved speed.
        MainGameModel::sharedMainGameModel()->setBattleSpeed(1);
        (void)eng::SpriteFrames::shared().addSheet("battle.plist");
        folder.writeFile("badges.png", eng::test::pngBytes(64, 64));
        for (const char* badge : kBadges)
            eng::SpriteFrames::shared().add(eng::Frame::create("badges.png", eng::Rect(0, 0, 16, 16)), badge);
        local = participant("me", "Liu", 12, 100, 0);
        local->setAvatarId(1);
        MainGameModel::sharedMainGameModel()->setPlayer(local);
        opponent = participant("them", "Dong", 15, 80, 0, -1);
        battle()->setDownPlayer(local);
        battle()->setUpPlayer(opponent);
    }
    ~BattleSetupFixture()
    {
        for (const char* badge : kBadges) eng::SpriteFrames::shared().remove(badge);
    }

    static Battle* battle() { return BattleModel::shareBattleModel()->getBattle(); }

    /// A participant with a battle group of `cards` cards "<id>-0", ... of
    /// `side` (as the battle model reads them).
    Player* participant(const std::string& id, const std::string& name, int level, int hp, int cards, int side = 1)
    {
        Player* player = Player::create();
        players.push_back(player);
        player->setPlayerId(eng::Text::create(id));
        player->setPlayerName(eng::Text::create(name));
        player->setLevel(level);
        player->setHp(hp);
        player->setCurHp(hp);
        CardGroup* group = CardGroup::create();
        player->setBattleCardGroup(group);
        for (int k = 0; k < cards; ++k) {
            Card* card = makeCard(id + "-" + std::to_string(k));
            card->setSide(side);
            group->getCardList()->push(card);
            player->addCard(card);
        }
        return player;
    }

    /// A battle card whose cool-down starts at `baseCd`.
    Card* makeCard(const std::string& id, int cardType = Card::kOwnCard, int baseCd = 0)
    {
        CardData* data = CardData::create();
        data->setCdTurn(baseCd);
        Card* card = Card::create();
        cards.push_back(card);
        card->setPlayerCardId(eng::Text::create(id));
        card->setCardType(cardType);
        card->setCardData(data);
        card->setHp(40);
        card->setAttack(20);
        return card;
    }

    /// The screen read from "battleLayer.ccbi" into a running scene.
    BattleLayer* open()
    {
        scene = eng::Scene::create();
        eng::SceneRunner::shared().start(scene);
        layer = eng::LayoutReader().readAs<BattleLayer>("battleLayer.ccbi");
        if (layer == nullptr) return nullptr;
        scene->add(layer.get());
        h.step();
        return layer.get();
    }

    eng::test::Harness h;
    eng::test::GameTestEnv env;
    eng::test::LayoutFolder folder;
    eng::Scene* scene = nullptr;
    eng::Ref<BattleLayer> layer;
    Player* local = nullptr;
    Player* opponent = nullptr;
    std::vector<eng::Ref<Player>> players;
    std::vector<eng::Ref<Card>> cards;
};
