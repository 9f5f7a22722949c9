// Every named frame animation: its cache name, frames, delay and the
// keep-the-last-frame rule; a cached name is not built again.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/draw/Animations.h"
#include "engine/draw/Frame.h"
#include "engine/draw/FrameAnimation.h"
#include "engine/draw/SpriteFrames.h"
#include "support/Harness.h"
#include "support/Layouts.h"
#include "support/Png.h"
#include "support/TableTest.h"
#include "util/AnimationUtils.h"

namespace {

// Columns: the loader, the cache name, the frame names in order (printf
// pattern and numbers), whether they are picture files (else sheet
// frames), the delay per frame.
struct AnimationRow {
    std::string name;
    // Filled with a plain function pointer where the loader takes no argument and with a lambda
    // where it does, so the test body runs each row the same way.
    std::function<void()> load;
    std::string cacheName;
    // Must hold two integer conversions when prefix is set and exactly one when it is not.
    // snprintf can't check this at run time, and a mismatch is undefined behaviour.
    std::string pattern;
    // Both ends are inclusive, so 1 and 3 give three frames. A first above last would give an
    // empty list of names.
    int first;
    int last;
    bool images;
    // The rows write 1 / 30.f with a float divisor on purpose, because 1 / 30 in integers would be
    // 0.
    float delay;
    // -1 means the pattern takes the frame number alone. The door rows set it to the door type, so
    // "kai%d_%d.png" with 2 gives kai2_1.png to kai2_3.png.
    int prefix = -1;
};

// Turns a row into its list of names in playing order. SetUp and the test body both call it, so
// the frames that are prepared and the frames that are expected come from the same rule.
std::vector<std::string> frameNames(const AnimationRow& row)
{
    std::vector<std::string> out;
    for (int n = row.first; n <= row.last; ++n) {
        // Longer names would be cut at 99 characters, which would still match between SetUp and
        // the test but no longer match what the loader asks for.
        char name[100];
        if (row.prefix >= 0) {
            // The prefix comes first and the frame number second, in the order the door pattern
            // uses them.
            std::snprintf(name, sizeof name, row.pattern.c_str(), row.prefix, n);
        } else {
            std::snprintf(name, sizeof name, row.pattern.c_str(), n);
        }
        out.push_back(name);
    }
    return out;
}

// Prepares the frames one row needs before its loader runs. Picture rows get one file per frame,
// while sheet rows get named entries in the shared SpriteFrames cut from a single sheet.
class AnimationLoaders : public ::testing::TestWithParam<AnimationRow> {
protected:
    void SetUp() override
    {
        const AnimationRow& row = GetParam();
        // Written for picture rows too, though only the sheet branch below cuts frames from it.
        folder.writeFile("sheet.png", eng::test::pngBytes(64, 64));
        for (const std::string& frame : frameNames(row)) {
            if (row.images) {
                // Nothing is added to SpriteFrames here, so the loader of a picture row has to
                // reach its frames through the files.
                folder.writeFile(frame, eng::test::pngBytes(32, 32));
            } else {
                // All frames share the same rectangle, since the test tells them apart by object
                // identity and not by their pixels.
                eng::SpriteFrames::shared().add(eng::Frame::create("sheet.png", eng::Rect(0, 0, 16, 16)), frame);
            }
        }
    }

    eng::test::Harness h;
    eng::test::LayoutFolder folder;
};

// Loads the row's animation, checks it frame by frame against the prepared names, then loads it a
// second time to see that the cached object stays in place.
TEST_P(AnimationLoaders, BuildTheNamedAnimationOnce)
{
    const AnimationRow& row = GetParam();
    row.load();
    eng::FrameAnimation* built = eng::Animations::shared().find(row.cacheName);
    // Asserts instead of expecting, because the lines after it dereference the pointer.
    ASSERT_NE(built, nullptr);
    const std::vector<std::string> names = frameNames(row);
    // Stops on a wrong count, since the loop below indexes frames() by the position of each name.
    ASSERT_EQ(built->frameCount(), names.size());
    for (std::size_t k = 0; k < names.size(); ++k) {
        const eng::Frame* frame = built->frames()[k].get();
        if (row.images) {
            // A picture frame has no registered counterpart to compare with, so having a texture
            // is the check.
            EXPECT_NE(frame->texture(), nullptr) << names[k];
        } else {
            // Compares pointers: the animation must hold the registered frame object itself, and
            // position k must hold name k, which also proves the order.
            EXPECT_EQ(frame, eng::SpriteFrames::shared().find(names[k])) << names[k];
        }
    }
    EXPECT_FLOAT_EQ(built->delay(), row.delay);
    // This is the keep-the-last-frame rule: false means the node is not put back to the frame it
    // had before.
    EXPECT_FALSE(built->restoresOriginalFrame());

    // Holds the first animation during the second load. If it were freed, a rebuilt one could land
    // at the same address and the comparison below would pass by chance.
    eng::Ref<eng::FrameAnimation> first(built);
    row.load();
    EXPECT_EQ(eng::Animations::shared().find(row.cacheName), first.get());
}

// blade and bladeHero share one pattern and split its numbers, 1 to 3 and 4 to 6. The
// doorOtherType row passes type 5, whose frames are kai5_1.png to kai5_3.png but whose cache name
// is ANIMATE_DOOR_2, so the cache name does not tell types 2 and 5 apart.
INSTANTIATE_TEST_SUITE_P(Named, AnimationLoaders,
                         ::testing::Values(AnimationRow{"blade", &AnimationUtils::loadBladeAnimation, "blade",
                                                        "skres_00_%02d.png", 1, 3, true, 1 / 30.f},
                                           AnimationRow{"bladeHero", &AnimationUtils::loadBladeHeroAnimation,
                                                        "bladeHero", "skres_00_%02d.png", 4, 6, true, 1 / 30.f},
                                           AnimationRow{"door1", [] { AnimationUtils::loadDoorAnimation(1); },
                                                        "ANIMATE_DOOR_1", "kai%d_%d.png", 1, 3, true, 1 / 30.f, 1},
                                           AnimationRow{"door2", [] { AnimationUtils::loadDoorAnimation(2); },
                                                        "ANIMATE_DOOR_2", "kai%d_%d.png", 1, 3, true, 1 / 30.f, 2},
                                           AnimationRow{"doorOtherType", [] { AnimationUtils::loadDoorAnimation(5); },
                                                        "ANIMATE_DOOR_2", "kai%d_%d.png", 1, 3, true, 1 / 30.f, 5},
                                           AnimationRow{"musouFlag", &AnimationUtils::loadMusouFlagAnimation,
                                                        "ANIMATE_MUSOU_FLAG", "qizhi%02d.png", 1, 5, false, 0.1f},
                                           AnimationRow{"musouTorch", &AnimationUtils::loadMusouTorchAnimation,
                                                        "ANIMATE_MUSOU_TORCH", "huoju%02d.png", 1, 6, false, 0.1f},
                                           AnimationRow{"smoke", &AnimationUtils::loadMusouSmokeAnimation,
                                                        "ANIMATE_SMOKE", "yan000%d.png", 1, 7, false, 1 / 30.f},
                                           AnimationRow{"fbDoor", &AnimationUtils::loadFbDoorAnimation,
                                                        "ANIMATE_FB_DOOR", "cs000%d.png", 1, 6, false, 0.1f},
                                           AnimationRow{"zfTear", &AnimationUtils::loadZfTearAnimation,
                                                        "ANIMATE_ZF_TEAR", "zf_tear_%d.png", 1, 4, false, 1 / 15.f},
                                           AnimationRow{"mmThunder", &AnimationUtils::loadMMThunderAnimation,
                                                        "ANIMATE_MM_THUNDER", "mmb_thunder_%d.png", 1, 3, false,
                                                        1 / 30.f},
                                           AnimationRow{"mmWeapon", &AnimationUtils::loadMMWeaponAnimation,
                                                        "ANIMATE_MM_WEAPON", "mmb_weapon_%d.png", 1, 2, false, 0.1f},
                                           AnimationRow{"flag", &AnimationUtils::loadFlagAnimation, "ANIMATE_FLAG",
                                                        "qi%d.png", 1, 9, false, 2 / 15.f},
                                           AnimationRow{"qxDz", &AnimationUtils::loadMovieQXDzAnimation,
                                                        "ANIMATE_QX_DZ", "movieP%d.png", 1, 3, false, 0.1f},
                                           AnimationRow{"qxFlag", &AnimationUtils::loadMovieQXFlagAnimation,
                                                        "ANIMATE_QX_FLAG", "movieF%d.png", 1, 4, false, 2 / 15.f},
                                           AnimationRow{"doubleGold", &AnimationUtils::loadDoubleGoldAnimation,
                                                        "ANIMATE_DOUBLE_GOLD", "S00%02d.png", 1, 39, false, 1 / 30.f}),
                         eng::test::RowName());

// Has no SetUp, so a test that needs frames adds its own.
class AnimationUtilsTest : public ::testing::Test {
protected:
    eng::test::Harness h;
    eng::test::LayoutFolder folder;
};

// Unlike the loaders in the table above, this one must replace its cached animation on the second
// call.
TEST_F(AnimationUtilsTest, TheChooseCardAnimationIsBuiltAgainOnEveryCall)
{
    folder.writeFile("sheet.png", eng::test::pngBytes(64, 64));
    for (int n = 1; n <= 24; ++n) {
        char name[16];
        // Gives ka01.png to ka24.png. Each is 8 characters plus the terminator, which fits the
        // 16-character buffer.
        std::snprintf(name, sizeof name, "ka%02d.png", n);
        eng::SpriteFrames::shared().add(eng::Frame::create("sheet.png", eng::Rect(0, 0, 8, 8)), name);
    }
    AnimationUtils::loadChooseCardAnimation();
    // The reference keeps the first object alive after it is replaced in the cache, so the
    // pointers compared at the end belong to two different objects.
    eng::Ref<eng::FrameAnimation> first(eng::Animations::shared().find("chooseCard"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->frameCount(), 24u);
    EXPECT_FLOAT_EQ(first->delay(), 1 / 30.f);
    AnimationUtils::loadChooseCardAnimation();
    EXPECT_NE(eng::Animations::shared().find("chooseCard"), first.get());
}

// No frame is registered for this loader, so both names of the weapon animation are missing. The
// animation is still cached, with a frame count of 0, and a caller finds an empty animation
// instead of null.
TEST_F(AnimationUtilsTest, MissingFramesAreLeftOutNotFaked)
{
    AnimationUtils::loadMMWeaponAnimation();
    eng::FrameAnimation* built = eng::Animations::shared().find("ANIMATE_MM_WEAPON");
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->frameCount(), 0u);
}

}  // namespace
