// A tower position's holder read from its record: its defence cards are
// made from card id and level with their config rows.
#include <gtest/gtest.h>

#include "models/Musou/MusouPlayer.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"

namespace {

using eng::test::Body;

// Parses holder records directly through MusouPlayer, without logging in: one complete record and
// one that ends early. Each test keeps a GameSession alive for its whole length and hands
// initWithData a text that the parser consumes as it reads. The return value tells whether the
// record was whole, while the getters show what was stored either way.
TEST(MusouPlayerTest, ReadsTheHolderAndMakesItsDefenceCards)
{
    eng::test::GameSession game;
    MusouPlayer* holder = MusouPlayer::create();
    // The order of the calls is the wire order: id, name, head id, a number, the position as one
    // byte, then a 16-bit card count with an id and level for each card. End time, protection
    // time, reward type and value, speed and speed time follow.
    eng::Ref<eng::Text> body = eng::Text::create(Body()
                                                     .str("p-9")
                                                     .str("Lu Bu")
                                                     .i32(1010)
                                                     .i32(40)
                                                     .u8(2)
                                                     .i16(2)
                                                     .i32(1004)
                                                     .i32(25)
                                                     .i32(1006)
                                                     .i32(30)
                                                     .i32(60000)
                                                     .i32(5000)
                                                     .i32(2)
                                                     .i32(120)
                                                     .i32(3)
                                                     .i32(60));
    EXPECT_TRUE(holder->initWithData(body.get()));
    EXPECT_EQ(holder->getPlayerName()->str(), "Lu Bu");
    EXPECT_EQ(holder->getPlayerHeadId(), 1010);
    EXPECT_EQ(holder->getMusouPos(), 2);
    ASSERT_EQ(holder->getMusouCardList()->size(), 2u);
    Card* first = holder->getCardByIndex(0);
    EXPECT_EQ(first->getCardId(), 1004);
    EXPECT_EQ(first->getLevel(), 25);
    ASSERT_NE(first->getCardData(), nullptr);
    EXPECT_EQ(first->getCardData()->getName()->str(), "Zhao Yun");
    // Two cards give the indexes 0 and 1; one past the end yields null instead of failing.
    EXPECT_EQ(holder->getCardByIndex(2), nullptr);
    EXPECT_EQ(holder->getEndTime(), 60000);
    EXPECT_EQ(holder->getProtectTime(), 5000);
    EXPECT_EQ(holder->getMusouReward()->getRewardType(), 2);
    EXPECT_EQ(holder->getMusouReward()->getValue(), 120);
    EXPECT_EQ(holder->getSpeed(), 3);
    EXPECT_EQ(holder->getSpeedTime(), 60);
    // The parser must use up exactly its own record, since in a positions body the next holder
    // follows directly.
    EXPECT_TRUE(body->empty());
}

TEST(MusouPlayerTest, AShortRecordKeepsWhatItCouldNotRead)
{
    eng::test::GameSession game;
    MusouPlayer* holder = MusouPlayer::create();
    // The record stops after the head id, so that field is stored, while the level stays 0 and the
    // card list is empty but not null.
    eng::Ref<eng::Text> body = eng::Text::create(Body().str("p-9").str("Lu Bu").i32(1010));
    EXPECT_FALSE(holder->initWithData(body.get()));
    EXPECT_EQ(holder->getPlayerHeadId(), 1010);
    EXPECT_EQ(holder->getLevel(), 0);
    EXPECT_TRUE(holder->getMusouCardList()->empty());
}

}  // namespace
