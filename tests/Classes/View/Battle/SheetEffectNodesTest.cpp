// The sheet-driven effect nodes that nothing hands out yet: a skill effect
// and a buff animation read from one sprite sheet each, their frame counts,
// places and scales by id, and the skill sheet's unloading.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>

#include "View/Battle/BuffEffectWexoNode.h"
#include "View/Battle/SkillEffectWexoNode.h"
#include "engine/actions/Action.h"
#include "engine/core/List.h"
#include "engine/draw/Animations.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "models/DeviceModel.h"
#include "support/Harness.h"
#include "support/Layouts.h"
#include "support/Png.h"
#include "support/TableTest.h"
#include "support/game/GameTestEnv.h"

namespace {

// Each sheet test writes a small plist and picture into a test folder, builds the node for an id,
// then reads what that node left behind: its first child's place and scale, and the frames and
// animation in the shared caches. The sheet has to be on disk before the node is set up, because
// those caches are filled from it. The skill tests go on to the length of the node's actions and
// to what clear() removes. The buff test stops at the looping animation.
class SheetEffectFixture {
protected:
    /// Writes the sheet `stem`.plist of `frames` frames named
    /// `<prefix>_<id>_<frame>.png`, with its picture.
    void writeSheet(const std::string& stem, const std::string& prefix, int frames) const
    {
        // The id has to be in the prefix already, since only a two-digit frame number is added:
        // "skres_05" gives skres_05_01.png, skres_05_02.png and so on.
        std::string plist =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n<key>frames</key>\n<dict>\n";
        for (int frame = 1; frame <= frames; ++frame) {
            char name[48];
            std::snprintf(name, sizeof name, "%s_%02d.png", prefix.c_str(), frame);
            // Frames share one 8 by 8 rectangle at the origin, so a single 8 by 8 picture serves a
            // sheet of whatever length. Tests can count frames and compare names, but not tell
            // them apart by their pixels.
            plist += "<key>" + std::string(name) + "</key>\n<dict><key>frame</key><string>{{0,0},{8,8}}</string>" +
                     "<key>offset</key><string>{0,0}</string><key>rotated</key><false/>" +
                     "<key>sourceSize</key><string>{8,8}</string></dict>\n";
        }
        plist +=
            "</dict>\n<key>metadata</key>\n<dict><key>format</key><integer>2</integer><key>textureFileName</key>"
            "<string>" +
            stem + ".png</string></dict>\n</dict>\n</plist>\n";
        folder.writeFile(stem + ".plist", plist);
        folder.writeFile(stem + ".png", eng::test::pngBytes(8, 8));
    }

    // Members are built in this order and destroyed in reverse, so the harness is there before the
    // environment and the folder and outlives both.
    eng::test::Harness h;
    eng::test::GameTestEnv env;
    eng::test::LayoutFolder folder;
};

// Columns: id, frames, offset, scale on the plain art, whether clear()
// unloads its art.
struct SheetRow {
    std::string name;
    int id;
    int frames;
    // Expected position of the node's first child, the sprite that plays the sheet.
    eng::Point offset;
    float scale;
    bool unloads;
};

class SkillSheetEffect : public SheetEffectFixture, public ::testing::TestWithParam<SheetRow> {};

TEST_P(SkillSheetEffect, PlaysItsSheetAtItsPlaceAndUnloadsOnlyTheLaterIds)
{
    const SheetRow& row = GetParam();
    char stem[24];
    // The width of two is a minimum: id 5 becomes skres_05, while id 105 keeps its three digits as
    // skres_105.
    std::snprintf(stem, sizeof stem, "skres_%02d", row.id);
    writeSheet(stem, stem, row.frames);
    eng::Ref<SkillEffectWexoNode> effect = SkillEffectWexoNode::create();
    ASSERT_NE(effect.get(), nullptr);
    // Creating the node does not choose an effect; the id given here does, so the sheet of that id
    // is written first.
    effect->initWithId(row.id);
    EXPECT_EQ(SkillEffectWexoNode::frameCount(row.id), row.frames);
    auto* sprite = static_cast<eng::Sprite*>(effect->children()[0]);
    EXPECT_EQ(sprite->position(), row.offset);
    EXPECT_FLOAT_EQ(sprite->scale(), row.scale);
    // The animation is cached under the sheet's stem, which is also the key that clear() is
    // checked against below.
    eng::FrameAnimation* animation = eng::Animations::shared().find(stem);
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->frameCount(), static_cast<std::size_t>(row.frames));
    // Ids 70 to 75 and those above 199 play at 15 frames a second, the others at 30. Id 72 takes
    // 42 / 15 = 2.8 seconds, and id 5 takes 28 / 30, about 0.93.
    const float delay = (row.id >= 70 && row.id <= 75) || row.id > 199 ? 1.0f / 15 : 1.0f / 30;
    EXPECT_NEAR(effect->genAction()->at<eng::Action>(0)->duration(), row.frames * delay, 1e-4);
    // The delay outlasts the animation by a tenth of a second, so for id 72 it is 2.9 seconds
    // against 2.8.
    EXPECT_NEAR(effect->genDelayTime()->at<eng::Action>(0)->duration(), row.frames * delay + 0.1f, 1e-4);

    effect->clear();
    // Comparing the null test with the flag checks both directions: id 5 must still be cached
    // after clear(), and id 105 must be gone. The next line asks the same of the sheet's first
    // frame, which lives in a separate cache.
    EXPECT_EQ(eng::Animations::shared().find(stem) == nullptr, row.unloads);
    EXPECT_EQ(eng::SpriteFrames::shared().find(std::string(stem) + "_01.png") == nullptr, row.unloads);
}

INSTANTIATE_TEST_SUITE_P(Ids, SkillSheetEffect,
                         ::testing::Values(SheetRow{"Numbered5", 5, 28, {0, 25}, 1, false},
                                           SheetRow{"Later105", 105, 18, {0, 15}, 2, true},
                                           SheetRow{"Large203", 203, 27, {0, 40}, 4, true},
                                           SheetRow{"Large72", 72, 42, {0, 0}, 4, true}),
                         eng::test::RowName());

class SkillSheetEffectDevice : public SheetEffectFixture, public ::testing::Test {};

TEST(SkillSheetEffectArt, AnIdWithoutArtHasNoFrames)
{
    // An unknown id is answered with zero frames and a zero offset. These are static lookups, so
    // they need no sheet, node or fixture.
    EXPECT_EQ(SkillEffectWexoNode::frameCount(119), 0);
    EXPECT_EQ(SkillEffectWexoNode::offset(119), (eng::Point{0, 0}));
    EXPECT_EQ(SkillEffectWexoNode::frameCount(210), 16);
    EXPECT_EQ(SkillEffectWexoNode::frameCount(226), 20);
}

TEST_F(SkillSheetEffectDevice, OnTheHdArtOnlyTheLargeIdsAreDoubled)
{
    // The flag is set before the nodes are made, because the scale is settled while a node is set
    // up. Against the plain art, 203 drops from 4 to 2 and 105 from 2 to 1, while 5 stays at 1.
    DeviceModel::sharedDeviceModel()->setIsHDRes(true);
    for (const auto& [id, scale] : {std::pair<int, float>{203, 2}, {72, 2}, {105, 1}, {5, 1}}) {
        eng::Ref<SkillEffectWexoNode> effect = SkillEffectWexoNode::create();
        effect->initWithId(id);
        EXPECT_FLOAT_EQ(effect->children()[0]->scale(), scale) << id;
    }
}

class BuffSheetEffect : public SheetEffectFixture, public ::testing::Test {};

TEST_F(BuffSheetEffect, LoopsItsSheetForEverFromFrameOne)
{
    writeSheet("effres_05", "effres_05", 9);
    eng::Ref<BuffEffectWexoNode> buff = BuffEffectWexoNode::createWithResId(5);
    ASSERT_NE(buff.get(), nullptr);
    auto* sprite = static_cast<eng::Sprite*>(buff->children()[0]);
    EXPECT_EQ(sprite->position(), (eng::Point{0, -2}));
    // The sprite must hold the very frame object in the shared cache, not just one with the same
    // name.
    EXPECT_EQ(sprite->frame(), eng::SpriteFrames::shared().find("effres_05_01.png"));
    eng::FrameAnimation* loop = eng::Animations::shared().find("effres_05");
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->frameCount(), 9u);
    EXPECT_EQ(loop->loops(), eng::FrameAnimation::kForever);
    // Id 9 has no frames but still has a vertical offset of 1, so a zero frame count does not
    // imply a zero offset.
    EXPECT_EQ(BuffEffectWexoNode::frameCount(9), 0);
    EXPECT_FLOAT_EQ(BuffEffectWexoNode::offsetY(9), 1);
}

}  // namespace
