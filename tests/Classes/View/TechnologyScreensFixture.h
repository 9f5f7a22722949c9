/*
 * Provides the logged-in session and the navigation that the technology tests share, leaving the
 * gtest base to each suite. enter() comes first, since it sets the main scene that the other
 * helpers use. answerTheList() must then fill the model before openUpgrade() can find a
 * technology, while openList() also works with no list yet. Members are public so that check
 * functions outside the class can use them.
 */
#pragma once
// The technology screens' session for a test: logged in against the fake
// game server on the main scene, with the list answered and the screens
// opened the way the player opens them.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "View/BaseLayer.h"
#include "View/Technology/TechMainLayer.h"
#include "View/Technology/TechUnitNode.h"
#include "View/Technology/TechUpgradeLayer.h"
#include "engine/core/Notifications.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/TableCell.h"
#include "engine/ui/TableView.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/PlayerAsset.h"
#include "models/Technology/Technology.h"
#include "models/TechnologyModel.h"
#include "scenes/MainGameController.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"

namespace tech_test {

using eng::test::Body;

/// Answer 250 with (roleTechId, techId, level) records.
inline std::string techList(const std::vector<std::tuple<std::string, int, int>>& techs)
{
    // A 16-bit count comes first, then a string and two 32-bit numbers for each record. An empty
    // vector gives just the count 0.
    Body b;
    b.i16(static_cast<short>(techs.size()));
    for (const auto& [id, tech, level] : techs) b.str(id).i32(tech).i32(level);
    return b;
}

class TechnologyScreensFixture {
public:
    void enter()
    {
        // A failed assertion only leaves this function, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_TRUE(game.enterGame());
        main = MainGameController::sharedMainGameController();
        ASSERT_NE(main, nullptr);
        MainGameModel::sharedMainGameModel()->getPlayer()->getPlayerAsset()->setTechPoint(340);
    }
    eng::test::Harness& h() { return game.harness(); }
    /// The main scene's build asked for the list; the server answers it now.
    void answerTheList(const std::string& body)
    {
        ASSERT_TRUE(game.waitForCommand(250));
        ASSERT_TRUE(game.server().waitForConnections(1));
        // Pushed instead of prepared, because the request went out when the scene was built.
        game.server().push(250, body);
        ASSERT_TRUE(game.deliver());
    }
    TechMainLayer* openList()
    {
        h().advance(0.5);
        main->changeLayerToTechnology();
        h().advance(0.7);
        return dynamic_cast<TechMainLayer*>(main->getCurLayer());
    }
    TechUpgradeLayer* openUpgrade(int techIndex)
    {
        TechnologyModel* model = TechnologyModel::sharedTechnologyModel();
        auto* tech = model->getTechList()->at<Technology>(static_cast<std::size_t>(techIndex));
        if (tech == nullptr) return nullptr;
        // The list counts from 0 and the technology's own index from 1, so entry 0 gets index 1.
        tech->setTechIdx(techIndex + 1);
        model->setCurTech(tech);
        h().advance(0.5);
        // If the current layer is no BaseLayer the switch is left out, and the cast at the end
        // normally yields null for the caller to assert on.
        if (auto* screen = dynamic_cast<BaseLayer*>(main->getCurLayer()))
            screen->changeLayerWithAction("TechUpgradeLayer", "techUpgradeLayer.ccbi");
        h().advance(0.7);
        return dynamic_cast<TechUpgradeLayer*>(main->getCurLayer());
    }
    AlertBoxLayer* alert() const { return dynamic_cast<AlertBoxLayer*>(main->childByTag(BaseController::kAlertTag)); }
    std::vector<std::string> rowNames(TechMainLayer* screen) const
    {
        std::vector<std::string> names;
        // Covers only the rows on show. A cell without the expected node yields "?", which keeps
        // the positions and fails the comparison.
        for (int idx : screen->tableView()->visibleIndices()) {
            auto* row = dynamic_cast<TechUnitNode*>(screen->tableView()->visibleCell(idx)->childByTag(123));
            names.push_back(row != nullptr ? row->_nameLabel->text() + " " + row->_lvLabel->text() : "?");
        }
        return names;
    }

    /// The tutorial overlay's place on the main scene, taken.
    void overlayUp() { main->add(eng::Node::create(), BaseController::kGuideZ, BaseController::kGuideTag); }
    void post(const char* name)
    {
        eng::Notifications::shared().post(name);
        // Gives a screen change started by the notification time to finish.
        h().advance(0.7);
    }

    eng::test::GameSession game;
    MainGameController* main = nullptr;
};

}  // namespace tech_test
