// Every screen, popup and widget layout shipped for the later subsystems
// reads into its class through the loader registry, with every member and
// selector it names bound: no layout warning and no failed-binding line.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>

#include "View/Arena/ArenaRuleContentLayer.h"
#include "View/Arena/ArenaRuleLayer.h"
#include "View/Battle/BattleLayer.h"
#include "View/Battle/ResultLayer.h"
#include "View/Card/CardDetailLayer.h"
#include "View/Card/CardHeadNode.h"
#include "View/Card/CardNode.h"
#include "View/CardGroup/CardGroupFettersLayer.h"
#include "View/CardGroup/CardGroupFettersNode.h"
#include "View/Home/ShareSnsLayer.h"
#include "View/LightLayer.h"
#include "View/Nanban/NanbanRuleContentLayer.h"
#include "View/Shop/PreviewInfoLayer.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutReader.h"
#include "support/Harness.h"
#include "support/TableTest.h"
#include "support/game/GameTestEnv.h"

namespace {

// Columns: the layout file and whether its root is the class it names.
struct LayoutRow {
    std::string name;
    std::string file;
    std::function<bool(eng::Node*)> isClass;
};

template <class T>
std::function<bool(eng::Node*)> is()
{
    return [](eng::Node* n) { return dynamic_cast<T*>(n) != nullptr; };
}

class ShippedScreens : public ::testing::TestWithParam<LayoutRow> {
protected:
    eng::test::Harness h;
    eng::test::GameTestEnv env;
};

TEST_P(ShippedScreens, ReadsIntoItsClassWithEveryMemberBound)
{
    const LayoutRow& row = GetParam();
    const std::size_t before = eng::Log::shared().lines().size();
    eng::Ref<eng::Node> root = eng::LayoutReader().read(row.file);
    ASSERT_NE(root.get(), nullptr);
    eng::Node* read = root.get();
    EXPECT_TRUE(row.isClass(read)) << typeid(*read).name();
    const auto lines = eng::Log::shared().lines();
    for (std::size_t k = before; k < lines.size(); ++k) {
        const eng::LogLine& line = lines[k];
        EXPECT_FALSE(line.tagged && (line.tag == "layout" || line.tag == "ccb")) << line.message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ShippedScreens,
    ::testing::Values(LayoutRow{"battle", "battleLayer.ccbi", is<BattleLayer>()},
                      LayoutRow{"result", "resultLayer.ccbi", is<ResultLayer>()},
                      LayoutRow{"light", "lightLayer.ccbi", is<LightLayer>()},
                      LayoutRow{"cardNode", "cardNode.ccbi", is<CardNode>()},
                      LayoutRow{"cardHead", "cardHeadNode.ccbi", is<CardHeadNode>()},
                      LayoutRow{"cardDetail", "cardDetailLayer.ccbi", is<CardDetailLayer>()},
                      LayoutRow{"fetters", "cardGroupFettersLayer.ccbi", is<CardGroupFettersLayer>()},
                      LayoutRow{"fettersRow", "cardGroupFettersNode.ccbi", is<CardGroupFettersNode>()},
                      LayoutRow{"rules", "arenaRuleLayer.ccbi", is<ArenaRuleLayer>()},
                      LayoutRow{"arenaRules", "arenaRuleContentLayer.ccbi", is<ArenaRuleContentLayer>()},
                      LayoutRow{"nanbanRules", "nanbanRuleContentLayer.ccbi", is<NanbanRuleContentLayer>()},
                      LayoutRow{"share", "shareSnsLayer.ccbi", is<ShareSnsLayer>()},
                      LayoutRow{"preview", "previewInfoLayer.ccbi", is<PreviewInfoLayer>()}),
    eng::test::RowName());

}  // namespace
