// The battle banners as the playback runs them on the battle scene: the
// skill name, the turn slide with its tip, and the hero blade, each an
// action stepped on the virtual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/Battle/BattleFlyNameLayer.h"
#include "View/Battle/BattleLayer.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/draw/Animations.h"
#include "engine/draw/Frame.h"
#include "engine/draw/RenderTarget.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/scene/SceneRunner.h"
#include "models/BattleModel.h"
#include "models/ConfigDataModel.h"
#include "models/Evolve/SkillData.h"
#include "models/MainGameModel.h"
#include "scenes/BattleController.h"
#include "support/TableTest.h"
#include "support/game/GameSession.h"
#include "util/StrokeUtil.h"

namespace {

// Only the name and the background number are filled in. In the SkillBackground rows a showBg of 0
// asks for no picture, 1 finds one and 9 has none to find.
SkillData* skillNamed(const std::string& name, int showBg)
{
    SkillData* skill = SkillData::create();
    skill->setSkillName(eng::Text::create(name));
    skill->setShowBg(showBg);
    return skill;
}

// The one outline of `label` drew `text` (24 copies of it).
bool outlinedWith(eng::TextLabel* label, const std::string& text)
{
    // Counted over the children because childByTag hands back just one node: a stale outline left
    // behind by an earlier text would otherwise go unnoticed. Each comparison adds 0 or 1.
    std::size_t outlines = 0;
    for (eng::Node* child : label->children()) outlines += child->tag() == StrokeUtil::kStrokeTag;
    auto* outline = dynamic_cast<eng::RenderTarget*>(label->childByTag(StrokeUtil::kStrokeTag));
    if (outlines != 1 || outline == nullptr) return false;
    // Both totals must be 24. A copy drawn with an older text lowers the matching count, and extra
    // drawing raises the record count, so either one makes the check fail.
    std::size_t copies = 0;
    for (const eng::PaintRecord& r : outline->records()) copies += r.node == label && r.detail == text;
    return copies == 24 && outline->records().size() == 24;
}

// Runs the whole battle scene on the virtual clock, since the banners act on nodes of that scene
// and the turn banner also reaches the battle layer's tip. Tests build an action with a banner
// method, hand it to play(), then step or advance the clock and read the nodes.
class BattleFlyNameLayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Virtual time unscaled: the battle screen applies the saved speed.
        MainGameModel::sharedMainGameModel()->setBattleSpeed(1);
        // A frame is stepped after the start so that the scene has been entered before the shared
        // controller and its banner layer are looked up.
        eng::SceneRunner::shared().start(BattleController::create());
        game.harness().step();
        // The hero blade as the battle scene caches it, of three stand-in pictures at 1/30 s.
        std::vector<eng::Frame*> frames(3, eng::Frame::create("battle_tech_strip.png"));
        // Three frames at 1/30 s last 0.1 s, and that length is what the blade test's waiting time
        // relies on. It has to be cached before a test asks for the blade.
        eng::Animations::shared().add(eng::FrameAnimation::create(frames, 1.0f / 30), "bladeHero");
        scene = BattleController::sharedBattleController();
        ASSERT_NE(scene, nullptr);
        banners = scene->getFlyNameLayer();
        ASSERT_NE(banners, nullptr);
    }
    /// Runs `action` on the scene as the playback does.
    void play(eng::Action* action)
    {
        // A fatal assertion in a helper leaves only the helper, so after a null action the calling
        // test still goes on to its own checks.
        ASSERT_NE(action, nullptr);
        scene->run(action);
    }

    eng::test::GameSession game;
    BattleController* scene = nullptr;
    BattleFlyNameLayer* banners = nullptr;
};

// Columns: which side's bar, the attacker's slot, the blade's x.
struct BladeRow {
    std::string name;
    int side;
    int slot;
    float x;
};

// Checks that the blade belongs to one hit-point bar at a time and is placed by the attacker's
// slot.
class BladeOverTheBar : public BattleFlyNameLayerTest, public ::testing::WithParamInterface<BladeRow> {};

TEST_P(BladeOverTheBar, StandsOverTheSlotsColumnWhileItPlays)
{
    const BladeRow& row = GetParam();
    // Side 1 picks the lower bar and any other value the upper one, the same split that the row
    // with side 0 expects of showBlade4Hero.
    eng::Sprite* blade = row.side == 1 ? banners->_downHpEffect : banners->_upHpEffect;
    eng::Sprite* other = row.side == 1 ? banners->_upHpEffect : banners->_downHpEffect;
    play(banners->showBlade4Hero(row.side, row.slot));
    game.harness().step(2);
    EXPECT_TRUE(blade->isVisible());
    EXPECT_FLOAT_EQ(blade->positionX(), row.x);
    EXPECT_FALSE(other->isVisible());
    // Half a second is well past the 0.1 s animation, so a blade still visible here would have
    // failed to hide itself at the end.
    game.harness().advance(0.5);
    EXPECT_FALSE(blade->isVisible());
}

// Columns are 64 apart and start at 32: slot 2 gives 32 + 2 * 64 = 160 and slot 4 gives 288. Slot
// 6 would give 416 but is held at the fifth column, 288.
INSTANTIATE_TEST_SUITE_P(Slots, BladeOverTheBar,
                         ::testing::Values(BladeRow{"ownFirstSlot", 1, 0, 32}, BladeRow{"oppFifthSlot", -1, 4, 288},
                                           BladeRow{"ownSeventhSlotStaysInTheLastColumn", 1, 6, 288},
                                           BladeRow{"anyOtherSideIsTheOpponent", 0, 2, 160}),
                         eng::test::RowName());

// Columns: the side whose turn just played, a battle the server ended,
// the text key and colour shown, and whether the turn tip comes up.
struct TurnRow {
    std::string name;
    int side;
    bool autoEnd;
    std::string textKey;
    eng::Rgb color;
    bool tip;
};

// Follows one turn banner from its first frames to its resting place, with the tip expected only
// after the slide.
class TurnBanner : public BattleFlyNameLayerTest, public ::testing::WithParamInterface<TurnRow> {};

TEST_P(TurnBanner, SlidesAcrossWithTheSidesTextAndTheTipOnlyForAPlayableOwnTurn)
{
    const TurnRow& row = GetParam();
    BattleModel::shareBattleModel()->setIsAutoEnd(row.autoEnd);
    BattleLayer* screen = scene->getBattleLayer();
    // Hidden beforehand, so that a tip visible at the end can only have been brought up by the
    // banner.
    screen->hideExtraTip();
    // Read before the node is displaced below; the slide is measured from this point, wherever the
    // node happens to stand.
    const eng::Point start = banners->getTurnOverPos();
    const float width = eng::SceneRunner::shared().windowSize().width;
    banners->_turnOverNode->setPosition(999, 999);  // where an earlier banner left it

    play(banners->showTurnOver(row.side));
    game.harness().step(2);
    eng::TextLabel* label = banners->_turnOverLabel;
    EXPECT_EQ(label->text(), ConfigDataModel::shareConfigDataModel()->getText(row.textKey));
    EXPECT_NE(label->text(), row.textKey);  // the text tables have it
    EXPECT_EQ(label->color().r, row.color.r);
    EXPECT_EQ(label->color().g, row.color.g);
    EXPECT_EQ(label->color().b, row.color.b);
    EXPECT_TRUE(label->isVisible());
    EXPECT_TRUE(outlinedWith(label, label->text()));
    // After two frames the banner is still short of one screen width from its start, which also
    // proves it left x = 999 if the window is narrower than that.
    EXPECT_LT(banners->_turnOverNode->positionX(), start.x + width);
    EXPECT_FALSE(screen->_extraTipNode->isVisible());

    // One second covers the whole slide: the node ends two widths beyond the start. The y check
    // shows that the displaced 999 was reset as well.
    game.harness().advance(1.0);
    EXPECT_FLOAT_EQ(banners->_turnOverNode->positionX(), start.x + 2 * width);
    EXPECT_FLOAT_EQ(banners->_turnOverNode->positionY(), start.y);
    EXPECT_EQ(screen->_extraTipNode->isVisible(), row.tip);
    if (row.tip) {
        EXPECT_EQ(screen->_extraTipLabel->text(), ConfigDataModel::shareConfigDataModel()->getText("text_info_79"));
    }
}

// Side -1 gives text_info_7 and no tip. Side 1 gives text_info_8, and the tip follows only while
// the battle is not flagged as ended.
INSTANTIATE_TEST_SUITE_P(
    Sides, TurnBanner,
    ::testing::Values(TurnRow{"afterOwnTurn", -1, false, "text_info_7", {255, 46, 67}, false},
                      TurnRow{"afterOppTurn", 1, false, "text_info_8", {0, 255, 0}, true},
                      TurnRow{"afterOppTurnOfAnEndedBattle", 1, true, "text_info_8", {0, 255, 0}, false}),
    eng::test::RowName());

TEST_F(BattleFlyNameLayerTest, TheSkillNamePopsForPointNineSecondsThenIsGone)
{
    eng::Action* banner = banners->showSkillName(skillNamed("Green Dragon Slash", 1));
    ASSERT_NE(banner, nullptr);
    // The length is read from the action before it runs, because the playback chains banners by
    // their duration.
    EXPECT_NEAR(banner->duration(), 0.9f, 1e-5);
    play(banner);
    game.harness().step(2);
    EXPECT_TRUE(banners->_skillNameLabel->isVisible());
    EXPECT_LT(banners->_skillNameLabel->scaleX(), 0.5f);
    // The pop has reached full size by about 0.3 s. The next advance brings the total to 0.95 s
    // plus two frames, past the 0.9 s end.
    game.harness().advance(0.3);
    EXPECT_FLOAT_EQ(banners->_skillNameLabel->scaleX(), 1.0f);
    EXPECT_FLOAT_EQ(banners->_skillBg->scaleX(), 1.0f);
    EXPECT_EQ(banners->_skillBg->opacity(), 255);
    game.harness().advance(0.65);
    // The banner goes away by shrinking the label to zero and fading the picture out, so the next
    // banner has to restore both.
    EXPECT_FLOAT_EQ(banners->_skillNameLabel->scaleX(), 0.0f);
    EXPECT_EQ(banners->_skillBg->opacity(), 0);
}

TEST_F(BattleFlyNameLayerTest, TwoSkillNamesInARowEachStartFromNothingWithTheirOwnOutline)
{
    // Both banners are built before either runs. The label must therefore take its text when its
    // own part of the sequence starts; set at build time, it would read "East Wind" from the first
    // frame.
    play(eng::Sequence::create(
        {banners->showSkillName(skillNamed("Changban Roar", 0)), banners->showSkillName(skillNamed("East Wind", 2))}));
    game.harness().step(2);
    EXPECT_EQ(banners->_skillNameLabel->text(), "Changban Roar");
    EXPECT_TRUE(outlinedWith(banners->_skillNameLabel, "Changban Roar"));
    // With the two frames already stepped, 0.9 s lands just inside the second banner, while its
    // label is still below half size.
    game.harness().advance(0.9);
    EXPECT_EQ(banners->_skillNameLabel->text(), "East Wind");
    EXPECT_TRUE(outlinedWith(banners->_skillNameLabel, "East Wind"));
    EXPECT_LT(banners->_skillNameLabel->scaleX(), 0.5f);
    EXPECT_EQ(banners->_skillNameLabel->opacity(), 255);
    EXPECT_TRUE(banners->_skillBg->isVisible());
    // The second banner needs a fully opaque picture even though a finished banner leaves opacity
    // 0 behind.
    EXPECT_EQ(banners->_skillBg->opacity(), 255);
}

// Columns: the skill's background number and whether a picture shows.
struct BackRow {
    std::string name;
    int showBg;
    bool shown;
};

// Checks that a missing picture costs only the background: the name is shown in all three rows.
class SkillBackground : public BattleFlyNameLayerTest, public ::testing::WithParamInterface<BackRow> {};

TEST_P(SkillBackground, ShowsOnlyAPictureThatExists)
{
    play(banners->showSkillName(skillNamed("Iron Will", GetParam().showBg)));
    game.harness().step(2);
    EXPECT_EQ(banners->_skillBg->isVisible(), GetParam().shown);
    EXPECT_EQ(banners->_skillNameLabel->text(), "Iron Will");
    EXPECT_TRUE(banners->_skillNameLabel->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Numbers, SkillBackground,
                         ::testing::Values(BackRow{"none", 0, false}, BackRow{"shipped", 1, true},
                                           BackRow{"pictureMissing", 9, false}),
                         eng::test::RowName());

TEST_F(BattleFlyNameLayerTest, ASkillTheTablesLackGivesNoBannerAndTheTurnPlaysOn)
{
    // Hidden first, so the last check can tell that nothing turned the label on.
    banners->_skillNameLabel->setVisible(false);
    eng::Action* banner = banners->showSkillName(ConfigDataModel::shareConfigDataModel()->getSkillData(999999));
    EXPECT_EQ(banner, nullptr);
    EXPECT_TRUE(eng::Log::shared().contains("no skill name shown"));
    // The null banner goes into the sequence as it is. The blade showing after two frames proves
    // that the sequence passes over the null entry instead of stopping there.
    play(eng::Sequence::create({banner, banners->showBlade4Hero(1, 1)}));
    game.harness().step(2);
    EXPECT_TRUE(banners->_downHpEffect->isVisible());
    EXPECT_FALSE(banners->_skillNameLabel->isVisible());
}

}  // namespace
