// The data of the shared constants that code reads by index.
#include <gtest/gtest.h>

#include <string>

#include "util/AudioConstants.h"
#include "util/GameConstants.h"

namespace {

// Each entry's index equals its deviceId, so code can pick an entry by number.
TEST(GameConstants, TheResolutionTableHasFiveEntriesAndOnlyEntryTwoIsTall)
{
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(kResolutionTable[k].deviceId, k);
        EXPECT_EQ(std::string(kResolutionTable[k].resourceFolder), "HD");
        // The two booleans must agree, so this fails when entry 2 is not 568 high and also when
        // some other entry is.
        EXPECT_EQ(kResolutionTable[k].designSize.height == 568, k == 2) << k;
    }
    const ResolutionEntry& used = kResolutionTable[kResolutionInUse];
    EXPECT_EQ(used.artSize, eng::Size(640, 960));
    EXPECT_EQ(used.designSize, eng::Size(320, 480));
    // 960 / 480 gives exactly 2.0f, so plain equality is enough.
    EXPECT_EQ(used.artSize.height / used.designSize.height, 2.0f);
}

TEST(GameConstants, TheListKeysComeInDisplayOrder)
{
    // Position and key number differ: index 2 holds config_4, and there is no config_2.
    const std::string settings[] = {"config_0", "config_1", "config_4", "config_3"};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(kSettingsCellKeys[k], settings[k]);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(kShopListCellKeys[k], "shop_" + std::to_string(k));
}

TEST(GameConstants, NamesKeepNumbersThatFollowNumbersApart)
{
    // With the separator dropped, 3_2 and 32 would name the same text.
    EXPECT_STREQ(kTextInfo3_2, "text_info_3_2");
    EXPECT_STREQ(kTextInfo32, "text_info_32");
    EXPECT_STREQ(kSr1_2, "sr_1_2");
    EXPECT_STREQ(kSr12_1, "sr_12_1");
    EXPECT_STREQ(kSe12, "se12.mp3");
}

}  // namespace
