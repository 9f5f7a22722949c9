// The FM data block of answers 172 and 169: the three option kinds, the
// three counted lists capped at nine attributes, and cut bodies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Text.h"
#include "models/Refine/RefineFmInfo.h"
#include "models/Refine/RefineRewards.h"
#include "support/game/Body.h"

namespace {

using eng::test::Body;

// One option record in wire order: kind goes out as a single byte, then a, b and c as four-byte
// integers, so a record takes 13 bytes.
struct Option {
    int kind, a, b, c;
};

/// An FM block: fmTime, the options, then `values`, `changes` and `caps`.
std::string fmBlock(int fmTime, const std::vector<Option>& options, const std::vector<int>& values,
                    const std::vector<int>& changes, const std::vector<int>& caps)
{
    Body body;
    // The option count is written from the real vector size, so the reader learns how many 13-byte
    // records follow before the three lists begin.
    body.i32(fmTime).i16(static_cast<short>(options.size()));
    for (const Option& o : options) body.u8(static_cast<unsigned char>(o.kind)).i32(o.a).i32(o.b).i32(o.c);
    for (const std::vector<int>* list : {&values, &changes, &caps}) {
        // Each list carries its own 16-bit count, and the count is not capped here. A test can
        // therefore declare ten entries, or give the three lists different lengths.
        body.i16(static_cast<short>(list->size()));
        for (int v : *list) body.i32(v);
    }
    return body.bytes();
}

struct OptionCase {
    std::string name;
    Option option;
    int shownOption;
    int first;
    int second;
};

// Each case sends a block with one option and no attributes, so a price that lands in a wrong slot
// shows up as a non-zero value.
class RefineFmOptions : public ::testing::TestWithParam<OptionCase> {};

TEST_P(RefineFmOptions, AnOptionKindPricesItsOptionWithCFirst)
{
    const OptionCase& c = GetParam();
    eng::Ref<eng::Text> body(eng::Text::create(fmBlock(4, {c.option}, {}, {}, {})));
    eng::Ref<RefineFmInfo> info(RefineFmInfo::create());
    ASSERT_TRUE(info->initWithData(body.get()));
    EXPECT_EQ(info->getFmTime(), 4);
    // Options are numbered from 1. All of them are checked, not just the expected one: the others
    // must stay at 0 for both prices.
    for (int option = 1; option <= RefineFmInfo::kOptionCount; ++option) {
        const RefineFmInfo::Prices prices = info->pricesOf(option);
        EXPECT_EQ(prices.first, option == c.shownOption ? c.first : 0) << option;
        EXPECT_EQ(prices.second, option == c.shownOption ? c.second : 0) << option;
    }
}

// The first price is c in each case; the second is a for kind 1 and b otherwise. Kind 7 falls
// through to option 3, so {7, 31, 32, 33} gives 33 and 32 there, and a is ignored.
INSTANTIATE_TEST_SUITE_P(Kinds, RefineFmOptions,
                         ::testing::Values(OptionCase{"kindOne", {1, 11, 12, 13}, 1, 13, 11},
                                           OptionCase{"kindTwo", {2, 21, 22, 23}, 2, 23, 22},
                                           OptionCase{"anyOtherKind", {7, 31, 32, 33}, 3, 33, 32}),
                         [](const ::testing::TestParamInfo<OptionCase>& info) { return info.param.name; });

TEST(RefineFmInfo, TenEntriesKeepNineAndTheBodyIsReadToItsEnd)
{
    std::vector<int> values, changes, caps;
    for (int i = 0; i < 10; ++i) {
        values.push_back(i + 1);
        // Only the tenth change is non-zero. If it were counted, hasChange() would turn true, so
        // the check below tells a dropped entry from a kept one.
        changes.push_back(i == 9 ? 5 : 0);
        caps.push_back(100 + i);
    }
    const std::string block = fmBlock(2, {{1, 1, 2, 3}, {2, 4, 5, 6}, {3, 7, 8, 9}}, values, changes, caps);
    // The trailing 77 marks where the block ends. A reader that stopped after nine entries would
    // leave the tenth in the stream, and the later readInt would not give 77.
    eng::Ref<eng::Text> body(eng::Text::create(block + Body().i32(77).bytes()));
    eng::Ref<RefineFmInfo> info(RefineFmInfo::create());
    ASSERT_TRUE(info->initWithData(body.get()));
    for (int i = 0; i < RefineFmInfo::kAttributeCount; ++i) {
        EXPECT_EQ(info->attribute(i).value, i + 1);
        EXPECT_EQ(info->attribute(i).cap, 100 + i);
    }
    EXPECT_EQ(info->attribute(9).value, 0) << "no tenth attribute";
    EXPECT_FALSE(info->hasChange()) << "the dropped tenth change counts for nothing";
    int after = 0;
    ASSERT_TRUE(ParseUtil::readInt(*body, after));
    EXPECT_EQ(after, 77);
}

TEST(RefineFmInfo, FewerEntriesLeaveTheRestZeroAndOneChangeCounts)
{
    // The lists have two values, two changes and one cap, so attribute 1 has a value and a change
    // but its cap stays 0. The single change is negative, which shows that a change of either sign
    // counts.
    eng::Ref<eng::Text> body(eng::Text::create(fmBlock(1, {}, {12, 3}, {0, -2}, {50})));
    eng::Ref<RefineFmInfo> info(RefineFmInfo::create());
    ASSERT_TRUE(info->initWithData(body.get()));
    EXPECT_EQ(info->attribute(0).value, 12);
    EXPECT_EQ(info->attribute(1).change, -2);
    EXPECT_EQ(info->attribute(1).cap, 0);
    EXPECT_EQ(info->attribute(8).value, 0);
    EXPECT_TRUE(info->hasChange());
}

TEST(RefineFmInfo, ACutBodyKeepsWhatWasReadWhole)
{
    const std::string whole = fmBlock(3, {{1, 1, 2, 3}}, {5, 6}, {1, 1}, {9, 9});
    // Cut inside the second value.
    const std::size_t cut = 4 + 2 + 13 + 2 + 4 + 2;
    // The cut is at 27 bytes: 4 for fmTime, 2 for the option count, 13 for the option, 2 for the
    // value count, 4 for the value 5 and 2 of the four bytes of the value 6.
    eng::Ref<eng::Text> body(eng::Text::create(whole.substr(0, cut)));
    eng::Ref<RefineFmInfo> info(RefineFmInfo::create());
    EXPECT_FALSE(info->initWithData(body.get()));
    // A false result does not mean an empty object: the parts read before the cut stay readable.
    EXPECT_TRUE(info->hasFmTime());
    EXPECT_EQ(info->pricesOf(1).first, 3);
    EXPECT_EQ(info->attribute(0).value, 5);
    // The half-read second value stays 0 instead of holding a number built from two bytes.
    EXPECT_EQ(info->attribute(1).value, 0);
    EXPECT_FALSE(info->hasChange());

    // Two bytes are too few for the four-byte fmTime, so not even that is set. The length is
    // passed explicitly because the string holds a zero byte.
    eng::Ref<eng::Text> empty(eng::Text::create(std::string("\x01\x00", 2)));
    eng::Ref<RefineFmInfo> none(RefineFmInfo::create());
    EXPECT_FALSE(none->initWithData(empty.get()));
    EXPECT_FALSE(none->hasFmTime());
}

TEST(RefineRewards, TheRewardListEndsWithANumberThatIsReadAndNotUsed)
{
    Body body;
    // Each reward is a byte, two integers and a byte: (7, 0, 3, 0) and (21, 0, 40, 0). The 16-bit
    // 9 is the closing number, and 123 shows that the reader stops right after it.
    body.i16(2).u8(7).i32(0).i32(3).u8(0).u8(21).i32(0).i32(40).u8(0).i16(9).i32(123);
    eng::Ref<eng::Text> text(eng::Text::create(body.bytes()));
    eng::Ref<eng::List> rewards(eng::List::create());
    ASSERT_TRUE(RefineRewards::read(*text, *rewards));
    EXPECT_EQ(rewards->size(), 2u);
    int after = 0;
    ASSERT_TRUE(ParseUtil::readInt(*text, after));
    EXPECT_EQ(after, 123);

    // Without the number the rewards still count.
    eng::Ref<eng::Text> cut(eng::Text::create(Body().i16(1).u8(7).i32(0).i32(3).u8(0).bytes()));
    eng::Ref<eng::List> kept(eng::List::create());
    // The result is false because the closing number is absent, yet the reward read before it
    // stays in the list. A caller must not take false to mean that the list is empty.
    EXPECT_FALSE(RefineRewards::read(*cut, *kept));
    EXPECT_EQ(kept->size(), 1u);
}

}  // namespace
