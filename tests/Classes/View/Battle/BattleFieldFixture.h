#pragma once
// The battle screen read from its shipped layout and entered into a
// running scene, so that the actions of its rows and widgets run on the
// frame loop; and battle cards to move about on it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/Battle/BattleLayer.h"
#include "View/Battle/TableCardNode.h"
#include "View/Card/CardNode.h"
#include "engine/actions/Action.h"
#include "engine/core/Text.h"
#include "engine/draw/Sprite.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "models/Card.h"
#include "models/CardData.h"
#include "models/MainGameModel.h"
#include "support/Harness.h"
#include "support/game/GameTestEnv.h"

class BattleFieldFixture {
protected:
    BattleFieldFixture()
    {
        scene = eng::Scene::create();
        eng::SceneRunner::shared().start(scene);
        // Virtual time unscaled: the battle screen applies the saved speed.
        MainGameModel::sharedMainGameModel()->setBattleSpeed(1);
        layer = eng::LayoutReader().readAs<BattleLayer>("battleLayer.ccbi");
        if (layer == nullptr) return;
        scene->add(layer.get());
        h.step();
    }

    /// A battle card of `side` whose cool-down starts at `baseCd`.
    Card* makeCard(const std::string& id, int cardType = Card::kOwnCard, int side = 1, int baseCd = 0)
    {
        eng::Ref<CardData> data = CardData::create();
        data->setCdTurn(baseCd);
        rows.push_back(data);
        Card* card = Card::create();
        cards.push_back(card);
        card->setPlayerCardId(eng::Text::create(id));
        card->setCardType(cardType);
        card->setSide(side);
        card->setCardData(data.get());
        card->resetBattleData();
        return card;
    }

    /// A widget read from "cardNode.ccbi" showing `card`, under `holder`.
    CardNode* widgetUnder(eng::Node* holder, Card* card)
    {
        auto* widget = eng::LayoutReader().readAs<CardNode>("cardNode.ccbi");
        if (widget == nullptr) return nullptr;
        widget->initWithDataHand(card);
        holder->add(widget);
        return widget;
    }

    /// `point` of `from`'s space in `to`'s space.
    static eng::Point convert(const eng::Node* from, eng::Point point, const eng::Node* to)
    {
        return to->worldToLocal(from->localToWorld(point));
    }

    eng::test::Harness h;
    eng::test::GameTestEnv env;
    eng::Scene* scene = nullptr;
    eng::Ref<BattleLayer> layer;
    std::vector<eng::Ref<CardData>> rows;
    std::vector<eng::Ref<Card>> cards;
};
