#pragma once
// What the card widget's tests share: a running scene, stand-in frames for
// every picture the face switches to, a configuration row and a card of it,
// and widgets read from the shipped "cardNode.ccbi".
#include <string>
#include <vector>

#include "View/Card/CardNode.h"
#include "engine/core/Text.h"
#include "engine/draw/Frame.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "models/Card.h"
#include "models/CardData.h"
#include "support/Harness.h"
#include "support/Layouts.h"
#include "support/Png.h"
#include "support/game/GameTestEnv.h"

namespace cardtest {

/// The pictures the face may show, as cached frames of one sheet.
inline std::vector<std::string> facePictures()
{
    std::vector<std::string> names = {"7_body.png", "suit_1.png", "suit_3.png", "suit_80.png", "suit_81.png"};
    for (int look : {1, 3, 5, 6, 80, 81, 82}) {
        names.push_back("card_bm_" + std::to_string(look) + "_s.png");
        names.push_back("card_bg_" + std::to_string(look) + "_s.png");
    }
    return names;
}

class CardFixture {
public:
    CardFixture()
    {
        folder.writeFile("faces.png", eng::test::pngBytes(80, 110));
        for (const std::string& name : facePictures()) {
            eng::SpriteFrames::shared().add(eng::Frame::create("faces.png", eng::Rect(0, 0, 70, 100)), name);
        }
        scene = eng::Scene::create();
        eng::SceneRunner::shared().start(scene);
        h.step();
    }
    ~CardFixture()
    {
        for (const std::string& name : facePictures()) eng::SpriteFrames::shared().remove(name);
    }
    CardFixture(const CardFixture&) = delete;
    CardFixture& operator=(const CardFixture&) = delete;

    /// A configuration row of suit 1, face 10, not evolved, 100 HP, 40
    /// attack, cool-down 2, picture 7.
    CardData* row(int suit = 1, int face = 10)
    {
        CardData* data = CardData::create();
        data->setCardId(1001);
        data->setName(eng::Text::create("Guan"));
        data->setSuit(suit);
        data->setFace(face);
        data->setCardRes(7);
        data->setHp(100);
        data->setAttack(40);
        data->setCdTurn(2);
        rows.push_back(data);
        return data;
    }
    /// A player's card of `data` at its full values.
    Card* card(CardData* data)
    {
        Card* c = Card::create();
        c->setCardId(data->getCardId());
        c->setCardData(data);
        c->setPlayerCardId(eng::Text::create("pc-1"));
        c->setLevel(3);
        c->setHp(data->getHp());
        c->setCurHp(data->getHp());
        c->setAttack(data->getAttack());
        c->setCurAttack(data->getAttack());
        c->setSide(1);
        return c;
    }
    /// A widget read from the shipped layout, in the scene.
    CardNode* widget()
    {
        auto* node = eng::LayoutReader().readAs<CardNode>("cardNode.ccbi");
        scene->add(node);
        return node;
    }

    eng::test::Harness h;
    eng::test::GameTestEnv env;
    eng::test::LayoutFolder folder;
    eng::Scene* scene = nullptr;
    std::vector<eng::Ref<CardData>> rows;
};

}  // namespace cardtest
