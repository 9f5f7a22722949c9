// The hub's locked buttons at each boundary of the player's highest level:
// the grey frame of the layout's button and the alert of its press.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "HubFixture.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/ui/SpriteItem.h"
#include "models/ConfigDataModel.h"
#include "models/GuideModel.h"
#include "support/TableTest.h"

namespace {

using Item = eng::SpriteItem* HomeLayer::*;
using Press = void (HomeLayer::*)(eng::Object*);

// Columns: the player's highest level, the button, its handler, the grey
// frame expected (null: the layout's frame stays) and the alert of its
// press (null: none).
struct LockRow {
    std::string name;
    int maxLevel;
    Item item;
    Press press;
    const char* greyFrame;
    const char* alertKey;
};

// GoogleTest finds this overload by argument lookup, so a failing row is reported by its name and
// not as a dump of the bytes of the struct.
void PrintTo(const LockRow& row, std::ostream* out)
{
    *out << row.name;
}

// The row comes in through WithParamInterface and the loaded hub from HubTest, so each row of the
// table runs as a test of its own with a newly built fixture.
class HubLocks : public eng::test::HubTest, public ::testing::WithParamInterface<LockRow> {};

TEST_P(HubLocks, GreyAndAlertExactlyWhileTheLevelIsAtOrBelowTheLock)
{
    const LockRow& row = GetParam();
    // Pinned to false because the flag changes the expected picture: with it set, the upgrade
    // button stays open at level 104, and the row upgradeGreyAt104 would fail.
    GuideModel::sharedGuideModel()->setSuperIOGuild(false);
    // The level has to be in place before the reload, as the checks below read the pictures of the
    // screen that this load builds.
    me()->setMaxLevelId(row.maxLevel);
    HomeLayer* screen = reloadHub();
    ASSERT_NE(screen, nullptr);
    // A pointer to member picks the field named by the row, which lets one test body serve every
    // button in the table.
    eng::SpriteItem* button = screen->*row.item;
    ASSERT_NE(button, nullptr);
    if (row.greyFrame != nullptr) {
        ASSERT_NE(button->normalSprite(), nullptr);
        // Frames are compared by address, so the expected one is looked up in the shared cache.
        // The null check after it matters: without it, an unknown name and a sprite with no frame
        // would both be null and compare equal.
        eng::Frame* grey = eng::SpriteFrames::shared().find(row.greyFrame);
        ASSERT_NE(grey, nullptr) << row.greyFrame << " is in no loaded sheet";
        EXPECT_EQ(button->normalSprite()->frame(), grey);
        // The pressed picture has to be the grey frame too, or a locked button would look open
        // while a finger is on it.
        ASSERT_NE(button->selectedSprite(), nullptr);
        EXPECT_EQ(button->selectedSprite()->frame(), grey);
    } else {
        // The layout's own picture (none in the stand-in layout) stays.
        const eng::Sprite* shown = button->normalSprite();
        // Three outcomes pass: no sprite, a sprite without a frame, or a frame whose name has no
        // '0' in it. A button still showing zy0.png, for example, fails here.
        EXPECT_TRUE(shown == nullptr || shown->frame() == nullptr ||
                    shown->frame()->name().find('0') == std::string::npos)
            << "a grey frame on an open button";
    }

    (screen->*row.press)(nullptr);
    // The alert is judged apart from the picture, since the two need not go together:
    // upgradeGreyAt104 expects a grey frame and yet no alert on its press.
    if (row.alertKey != nullptr) {
        // The expected words are looked up by key in the same configuration, so rewording the
        // alert doesn't break the test.
        EXPECT_EQ(alertText(), ConfigDataModel::shareConfigDataModel()->getText(row.alertKey));
        // A locked press changes nothing else: the hub stays.
        game.harness().advance(1.0);
        // The same pointer is expected, so a second hub put in place of this one would fail as
        // well.
        EXPECT_EQ(hub(), screen);
    } else {
        // No alert reads as an empty string. For an open button this is the whole check on the
        // press; which screen it leads to is not looked at here.
        EXPECT_EQ(alertText(), "");
    }
}

// Rows come in pairs, the last locked level and the first open one. The dungeon button is grey at
// 105 and open at 106, so its lock is 105 and the comparison includes the lock itself. Moving a
// lock means changing both rows of its pair.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, HubLocks,
    ::testing::Values(
        LockRow{"dungeonAt105", 105, &HomeLayer::_fbMenuItem, &HomeLayer::onClickFb, "zy0.png", "home_btn_info_4"},
        LockRow{"dungeonAt106", 106, &HomeLayer::_fbMenuItem, &HomeLayer::onClickFb, nullptr, nullptr},
        LockRow{"tradeAt105", 105, &HomeLayer::_tradeMenuItem, &HomeLayer::onClickTrade, "tongs0.png",
                "home_btn_info_4"},
        LockRow{"tradeAt106", 106, &HomeLayer::_tradeMenuItem, &HomeLayer::onClickTrade, nullptr, nullptr},
        LockRow{"upgradeGreyAt104", 104, &HomeLayer::_upgradeMenuItem, &HomeLayer::onClickUpgrade, "qiangh0.png",
                nullptr},
        LockRow{"upgradeAt105", 105, &HomeLayer::_upgradeMenuItem, &HomeLayer::onClickUpgrade, nullptr, nullptr},
        LockRow{"techAt200", 200, &HomeLayer::_techMenuItem, &HomeLayer::onClickTech, "jingnang0.png",
                "home_btn_info_5"},
        LockRow{"techAt201", 201, &HomeLayer::_techMenuItem, &HomeLayer::onClickTech, nullptr, nullptr},
        LockRow{"dailyAt200", 200, &HomeLayer::_dailyItem, &HomeLayer::onClickDaily, "rc0.png", "home_btn_info_5"},
        LockRow{"dailyAt201", 201, &HomeLayer::_dailyItem, &HomeLayer::onClickDaily, nullptr, nullptr},
        LockRow{"guildAt202", 202, &HomeLayer::_guildItem, &HomeLayer::onClickGuild, "juntuan0.png", "home_btn_info_6"},
        LockRow{"guildAt203", 203, &HomeLayer::_guildItem, &HomeLayer::onClickGuild, nullptr, nullptr},
        LockRow{"pkAt204", 204, &HomeLayer::_pkItem, &HomeLayer::onClickPk, "dantiao0.png", "home_btn_info_7"},
        LockRow{"pkAt205", 205, &HomeLayer::_pkItem, &HomeLayer::onClickPk, nullptr, nullptr},
        LockRow{"reportAt204", 204, &HomeLayer::_reportItem, &HomeLayer::onClickReport, "zhanbao7.png",
                "home_btn_info_7"},
        LockRow{"reportAt205", 205, &HomeLayer::_reportItem, &HomeLayer::onClickReport, nullptr, nullptr},
        LockRow{"towerAt205", 205, &HomeLayer::_musouItem, &HomeLayer::onClickMusou, "wushuang0.png",
                "home_btn_info_8"},
        LockRow{"towerAt206", 206, &HomeLayer::_musouItem, &HomeLayer::onClickMusou, nullptr, nullptr},
        LockRow{"evolveAt206", 206, &HomeLayer::_evolveMenuItem, &HomeLayer::onClickEvolve, "jinhua0.png",
                "home_btn_info_9"},
        LockRow{"evolveAt207", 207, &HomeLayer::_evolveMenuItem, &HomeLayer::onClickEvolve, nullptr, nullptr}),
    eng::test::RowName());

using HubLockVariants = eng::test::HubTest;

// The counterpart of the row upgradeGreyAt104: same level and same button, with only the tutorial
// flag turned round.
TEST_F(HubLockVariants, TheSecondTutorialVariantLeavesTheUpgradeButtonOpenAt104)
{
    GuideModel::sharedGuideModel()->setSuperIOGuild(true);
    me()->setMaxLevelId(104);
    HomeLayer* screen = reloadHub();
    ASSERT_NE(screen, nullptr);
    const eng::Sprite* upgrade = screen->_upgradeMenuItem->normalSprite();
    // A button without a normal sprite passes too; what is ruled out is the grey frame.
    EXPECT_TRUE(upgrade == nullptr || upgrade->frame() != eng::SpriteFrames::shared().find("qiangh0.png"));
    // The other buttons of that level are grey all the same.
    ASSERT_NE(screen->_fbMenuItem->normalSprite(), nullptr);
    // The dungeon button is locked up to 105, so at 104 it must be grey. This shows that the flag
    // frees the upgrade button without lifting the other lock.
    EXPECT_EQ(screen->_fbMenuItem->normalSprite()->frame(), eng::SpriteFrames::shared().find("zy0.png"));
}

}  // namespace
