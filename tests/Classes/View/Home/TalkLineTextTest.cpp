// The text of a chat line by its type, channel and guild position, from the
// shipped text tables; a guild prefix without the "<guildPos>" mark stays as it is.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "View/Home/TalkInfoLayer.h"
#include "engine/core/Map.h"
#include "engine/core/Text.h"
#include "engine/draw/TextLabel.h"
#include "models/ConfigDataModel.h"
#include "models/TalkInfo.h"
#include "support/Harness.h"
#include "support/TableTest.h"
#include "support/game/GameTestEnv.h"
#include "util/GameConstants.h"

namespace {

// Each row is turned into a chat line and its text is checked twice, once from the static text
// builder and once from the label of a node made for the same line. The expected texts hold
// markers such as {world}, which the test replaces with the entries of the loaded text table, so
// the rows do not depend on the shipped wording. Two further tests cover the guild prefix, with
// its mark absent and with the mark in the shipped table. The harness and the game environment
// have to exist before any text is read.
struct LineRow {
    std::string name;
    int type;
    int channel;
    int vipPosCardId;
    /// The line's text with the text table's prefixes.
    std::string expected;
};

void PrintTo(const LineRow& row, std::ostream* out)
{
    *out << row.name;
}

// The name is set for every type, so the card and system rows prove that the name is left out and
// not just missing. The three colour parts differ, which would expose swapped channels.
TalkInfo* line(int type, int channel, int vipPosCardId)
{
    TalkInfo* talk = TalkInfo::create();
    talk->setType(type);
    talk->setChannel(channel);
    // One number serves several meanings: the rows use it as a guild position on channel 2 and as
    // a card id for type 3.
    talk->setVip_Pos_CardID(vipPosCardId);
    talk->setName(eng::Text::create("Ann"));
    talk->setInfo(eng::Text::create("hello"));
    talk->setR(10);
    talk->setG(20);
    talk->setB(30);
    return talk;
}

std::string text(const char* key)
{
    return ConfigDataModel::shareConfigDataModel()->getText(key);
}

/// The guild prefix with `post` in place of its "<guildPos>" mark.
std::string guildPrefix(const std::string& post)
{
    std::string prefix = text(kTalkInfo4);
    const std::size_t at = prefix.find("<guildPos>");
    // The 10 is the length of "<guildPos>", so exactly the mark is replaced. Without a mark the
    // post is dropped and the prefix is returned as it is.
    return at == std::string::npos ? prefix : prefix.replace(at, 10, post);
}

class TalkLineText : public ::testing::TestWithParam<LineRow> {
protected:
    // Members are built in this order and destroyed in reverse, so the environment lives entirely
    // within the harness.
    eng::test::Harness h;
    eng::test::GameTestEnv env;
};

// Written as byte escapes, so the comparison does not depend on the encoding in which this source
// is read.
const char kColon[] = "\xEF\xBC\x9A";

TEST_P(TalkLineText, PrefixesTheLineByItsKind)
{
    const LineRow& row = GetParam();
    std::string expected = row.expected;
    // The rows name their prefix by a marker the table's text replaces.
    auto swap = [&](const std::string& marker, const std::string& value) {
        // Replaces the first occurrence only, which is enough because no row repeats a marker. A
        // marker the row does not use changes nothing, so all the swaps can run for every row.
        const std::size_t at = expected.find(marker);
        if (at != std::string::npos) expected.replace(at, marker.size(), value);
    };
    swap("{world}", text(kTalkInfo1));
    swap("{notice}", text(kTalkInfo2));
    swap("{system}", text(kTalkInfo3));
    // Position 0 takes the first guild post and position 4 the fifth. Position 5 has no post, so
    // its mark is replaced by nothing.
    swap("{leader}", guildPrefix(text(kGuildPost1)));
    swap("{member}", guildPrefix(text(kGuildPost5)));
    swap("{nopost}", guildPrefix(""));
    swap("{colon}", kColon);
    TalkInfo* talk = line(row.type, row.channel, row.vipPosCardId);
    EXPECT_EQ(TalkInfoLayer::lineText(*talk), expected);

    TalkInfoLayer* node = TalkInfoLayer::createWithTalk(*talk, 45);
    ASSERT_NE(node->label(), nullptr);
    EXPECT_EQ(node->label()->text(), expected);
    // The 45 given on creation becomes the label's height, while its x is fixed at 30.
    EXPECT_EQ(node->label()->position(), eng::Point(30, 45));
    EXPECT_EQ(node->label()->color(), (eng::Rgb{10, 20, 30}));
    // Only a card line (type 3) keeps its type and number and takes touches. The world line also
    // carries a number, 3, yet its node has to report 0 for both.
    EXPECT_EQ(node->getType(), row.type == 3 ? 3 : 0);
    EXPECT_EQ(node->getVal(), row.type == 3 ? row.vipPosCardId : 0);
    EXPECT_EQ(node->isTouchEnabled(), row.type == 3);
}

INSTANTIATE_TEST_SUITE_P(ByTypeChannelAndPost, TalkLineText,
                         ::testing::Values(LineRow{"WorldLine", 1, 1, 3, "{world}Ann{colon}hello"},
                                           LineRow{"GuildLeaderLine", 1, 2, 0, "{leader}Ann{colon}hello"},
                                           LineRow{"GuildMemberLine", 1, 2, 4, "{member}Ann{colon}hello"},
                                           LineRow{"GuildLineOfAnUnknownPost", 1, 2, 5, "{nopost}Ann{colon}hello"},
                                           LineRow{"NoticeLine", 2, 1, 0, "{notice}Ann{colon}hello"},
                                           LineRow{"CardLineWithoutName", 3, 1, 1001, "{system}hello"},
                                           LineRow{"SystemLineWithoutName", 4, 1, 0, "{system}hello"},
                                           LineRow{"UnknownKindWithoutPrefix", 9, 1, 0, "Ann{colon}hello"}),
                         eng::test::RowName());

TEST(TalkLineTextTable, AGuildPrefixWithoutThePlaceholderIsUsedUnchanged)
{
    eng::test::Harness h;
    eng::test::GameTestEnv env;
    // Overwrites the table's entry before the line is built, since the prefix is looked up when
    // the text is made.
    ConfigDataModel::shareConfigDataModel()->getTextDict()->set(kTalkInfo4, eng::Text::create("[Guild] "));
    TalkInfo* talk = line(1, 2, 1);
    EXPECT_EQ(TalkInfoLayer::lineText(*talk), std::string("[Guild] Ann") + kColon + "hello");
}

TEST(TalkLineTextTable, TheShippedGuildPrefixHasThePlaceholder)
{
    eng::test::Harness h;
    eng::test::GameTestEnv env;
    // Guards the rows above: if the shipped prefix lost its mark, the leader, member and
    // unknown-post rows would all expect the same text and no longer tell the posts apart.
    EXPECT_NE(text(kTalkInfo4).find("<guildPos>"), std::string::npos);
}

}  // namespace
