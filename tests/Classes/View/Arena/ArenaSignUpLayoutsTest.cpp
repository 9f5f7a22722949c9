// The arena sign-up, team, charts and reports layouts read into their
// classes through the loader registry with every member and selector they
// name bound: no layout warning and no failed-binding line.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>

#include "View/Arena/ArenaCardConfigLayer.h"
#include "View/Arena/ArenaCardGroupNode.h"
#include "View/Arena/ArenaChartsLayer.h"
#include "View/Arena/ArenaChartsUnitNode.h"
#include "View/Arena/ArenaReportLayer.h"
#include "View/Arena/ArenaReportNode.h"
#include "View/Arena/ArenaSignUpLayer.h"
#include "engine/core/Log.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/SpriteItem.h"
#include "support/Harness.h"
#include "support/TableTest.h"
#include "support/game/GameTestEnv.h"

namespace {

// Columns: the layout file, whether its root is the class it names, and
// whether every member the class binds was bound.
struct LayoutRow {
    std::string name;
    std::string file;
    // The root arrives as a plain node pointer, so each row brings its own cast to the class it
    // expects.
    std::function<bool(eng::Node*)> isClassWithItsMembers;
};

// Builds the check for one row. Without an argument the default predicate accepts any T, so
// is<ArenaChartsLayer>() passes on the class alone.
template <class T>
std::function<bool(eng::Node*)> is(std::function<bool(T*)> bound = [](T*) { return true; })
{
    // bound is captured by value because the returned function outlives this call and its
    // parameter.
    return [bound](eng::Node* n) {
        auto* made = dynamic_cast<T*>(n);
        // The null test has to come first: the member predicates dereference their argument
        // without checking it.
        return made != nullptr && bound(made);
    };
}

class ArenaSignUpLayouts : public ::testing::TestWithParam<LayoutRow> {
protected:
    // The sheet goes into a shared frame store, so it must be there before the read and is cleared
    // again after each row.
    void SetUp() override { eng::SpriteFrames::shared().addSheet("commonIcon.plist"); }
    void TearDown() override { eng::SpriteFrames::shared().clear(); }

    eng::test::Harness h;
    eng::test::GameTestEnv env;
};

TEST_P(ArenaSignUpLayouts, ReadIntoTheirClassesWithEveryMemberBound)
{
    const LayoutRow& row = GetParam();
    // The log is shared and already holds lines from the set-up. Remembering its length limits the
    // check below to what this read adds.
    const std::size_t before = eng::Log::shared().lines().size();
    eng::Ref<eng::Node> root = eng::LayoutReader().read(row.file);
    ASSERT_NE(root.get(), nullptr);
    eng::Node* read = root.get();
    // typeid of the dereferenced pointer gives the run-time class, so a failure names what the
    // loader really built.
    EXPECT_TRUE(row.isClassWithItsMembers(read)) << typeid(*read).name();
    const auto lines = eng::Log::shared().lines();
    for (std::size_t k = before; k < lines.size(); ++k) {
        const eng::LogLine& line = lines[k];
        // Only lines tagged layout or ccb fail the row; untagged lines and other tags may appear
        // freely.
        EXPECT_FALSE(line.tagged && (line.tag == "layout" || line.tag == "ccb")) << line.message;
    }
}

bool allSlots(ArenaCardGroupNode* strip)
{
    // One unbound slot is enough to fail the strip.
    for (eng::Sprite* slot : strip->_tableCard) {
        if (slot == nullptr) return false;
    }
    return true;
}

bool signUpMembers(ArenaSignUpLayer* s)
{
    // Labels, nodes and menu items share the node base, so one loop can test all twelve. A member
    // newly bound in the class has to be added here by hand.
    const eng::Node* members[] = {s->_cardPlaceHold,    s->_hisRankLabel,     s->_preScoreLabel,
                                  s->_titleSignedLabel, s->_titleUnSignLabel, s->_leftTextLabel,
                                  s->_changePlayerTTF,  s->_titleSignedNode,  s->_titleUnSignNode,
                                  s->_semiFinalNode,    s->_signUpMenuItem,   s->_changePlayerMenuItem};
    for (const eng::Node* member : members) {
        if (member == nullptr) return false;
    }
    return true;
}

bool chartRowMembers(ArenaChartsUnitNode* r)
{
    return r->_cardAvatar != nullptr && r->_levelLabel != nullptr && r->_nameLabel != nullptr &&
           r->_rankValueLabel != nullptr && r->_scoreValueLabel != nullptr;
}

bool reportRowMembers(ArenaReportNode* r)
{
    return r->_reportNode != nullptr && r->_promoteNode != nullptr && r->_winLabel != nullptr &&
           r->_rankLabel != nullptr && r->_timeLabel != nullptr && r->_roundLabel != nullptr &&
           r->_scoreLabel != nullptr && r->_promoteLabel != nullptr;
}

// The team, charts and reports rows give no member predicate. For them an unbound member can show
// only through the log check in the test body.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArenaSignUpLayouts,
    ::testing::Values(LayoutRow{"signUp", "arenaSignUpLayer.ccbi", is<ArenaSignUpLayer>(&signUpMembers)},
                      LayoutRow{"teamStrip", "arenaCardGroupNode.ccbi", is<ArenaCardGroupNode>(&allSlots)},
                      LayoutRow{"team", "arenaCardConfigLayer.ccbi", is<ArenaCardConfigLayer>()},
                      LayoutRow{"charts", "arenaChartsLayer.ccbi", is<ArenaChartsLayer>()},
                      LayoutRow{"chartRow", "arenaChartsUnitNode.ccbi", is<ArenaChartsUnitNode>(&chartRowMembers)},
                      LayoutRow{"reports", "arenaReportLayer.ccbi", is<ArenaReportLayer>()},
                      LayoutRow{"reportRow", "arenaReportNode.ccbi", is<ArenaReportNode>(&reportRowMembers)}),
    eng::test::RowName());

}  // namespace
