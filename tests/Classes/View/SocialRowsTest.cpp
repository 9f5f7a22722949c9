// The social page's row and the row of the player and reward lists, read
// from their shipped layouts through the loader registry: every member
// bound and of its kind, no layout or binding line, filled with a record
// as their lists fill them; and a layout that lacks a member names it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "View/Social/SocialFriendUnitNode.h"
#include "View/Social/SocialUnitNode.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/files/Files.h"
#include "engine/layout/LayoutReader.h"
#include "models/Social/Friend.h"
#include "support/Harness.h"
#include "support/Layouts.h"
#include "support/TableTest.h"
#include "support/game/GameTestEnv.h"

namespace {

/// The lines tagged by the layout reader or a binding since `from`.
std::vector<std::string> layoutLinesSince(std::size_t from)
{
    // The caller takes the log's size before a read and passes it as from; when nothing was logged
    // since, the result is empty.
    std::vector<std::string> found;
    const auto lines = eng::Log::shared().lines();
    for (std::size_t k = from; k < lines.size(); ++k) {
        // Other log lines may appear during a read and do not count; these two tags are the ones a
        // faulty layout or binding reports under.
        if (lines[k].tagged && (lines[k].tag == "layout" || lines[k].tag == "ccb")) found.push_back(lines[k].message);
    }
    return found;
}

// Reads rows on their own, without a session or a table around them.
class SocialRows : public ::testing::Test {
protected:
    // Uses EXPECT and not ASSERT because gtest's fatal checks need a function returning void. The
    // caller therefore asserts on the pointer itself.
    template <class Row>
    Row* read(const char* file)
    {
        auto* row = eng::LayoutReader().readAs<Row>(file);
        EXPECT_NE(row, nullptr) << file;
        return row;
    }

    eng::test::Harness h;
    eng::test::GameTestEnv env;
};

TEST_F(SocialRows, TheFriendRowBindsEveryMemberAndShowsAFriend)
{
    // Taken before the read, since the complaints looked for are written while the layout is being
    // read.
    const std::size_t before = eng::Log::shared().lines().size();
    // No parent holds the row, so the Ref keeps it alive for the length of the test.
    eng::Ref<SocialFriendUnitNode> row = read<SocialFriendUnitNode>("socialFriendUnitNode.ccbi");
    ASSERT_NE(row.get(), nullptr);
    EXPECT_TRUE(layoutLinesSince(before).empty());
    EXPECT_EQ(row->contentSize(), eng::Size(320, 55));
    // The getters return different node classes; a vector of their common base lets one loop check
    // them all.
    for (eng::Node* member : std::vector<eng::Node*>{
             row->getNameLabel(), row->getTimeLabel(), row->getLvLabel(), row->getProLabel(), row->getIdLabel(),
             row->getAvatar(), row->getBg(), row->getStatus(), row->getTimeLabel2(), row->getProLabel2(),
             row->getBgQX(), row->getTypeNode1(), row->getTypeNode2(), row->getNameLabelQX(), row->getTimeLabelQX(),
             row->getProLabelQX(), row->getStatusQX(), row->getDescLabelQX(), row->getRewardNodeQX()}) {
        EXPECT_NE(member, nullptr);
    }
    // The edition's parts and the id stay out of sight until a list uses them.
    EXPECT_FALSE(row->getTypeNode1()->isVisible());
    EXPECT_FALSE(row->getTypeNode2()->isVisible());
    EXPECT_FALSE(row->getIdLabel()->isVisible());

    // As the friend list fills it.
    eng::Ref<Friend> record = Friend::create();
    record->setFriendName(eng::Text::create("Zhao Yun"));
    record->setFriendLV(12);
    record->setFriendSearchId(eng::Text::create("1024"));
    record->setFriendLastOnlineTime(eng::Text::create("2 min. ago"));
    row->getNameLabel()->setText(record->getFriendName()->str());
    // The level is a number in the record and gets its prefix here: 12 becomes Lv.12.
    row->getLvLabel()->setText(eng::formatString("Lv.%d", record->getFriendLV()));
    row->getTimeLabel()->setText(record->getFriendLastOnlineTime()->str());
    // The format's %s needs a C string, hence c_str() on the record's text.
    row->getIdLabel()->setText(eng::formatString("ID:%s", record->getFriendSearchId()->str().c_str()));
    // The layout hides the id, so a list that wants it has to show it as well as fill it.
    row->getIdLabel()->setVisible(true);
    EXPECT_EQ(row->getNameLabel()->text(), "Zhao Yun");
    EXPECT_EQ(row->getLvLabel()->text(), "Lv.12");
    EXPECT_EQ(row->getTimeLabel()->text(), "2 min. ago");
    EXPECT_EQ(row->getIdLabel()->text(), "ID:1024");
    EXPECT_TRUE(row->getIdLabel()->isVisible());
    // The labels are the row's own children: the row's subtree holds them.
    EXPECT_EQ(eng::test::findMember(row.get(), "_nameLabel"), row->getNameLabel());
    // Looking the member up by name in the row's subtree must give the very node the getter
    // returns.
    EXPECT_EQ(eng::test::findMember(row.get(), "_rewardNodeQX"), row->getRewardNodeQX());
}

TEST_F(SocialRows, TheSocialRowBindsEveryMemberWithItsBadgeHidden)
{
    const std::size_t before = eng::Log::shared().lines().size();
    eng::Ref<SocialUnitNode> row = read<SocialUnitNode>("socialUnitNode.ccbi");
    ASSERT_NE(row.get(), nullptr);
    EXPECT_TRUE(layoutLinesSince(before).empty());
    EXPECT_EQ(row->contentSize(), eng::Size(320, 55));
    // Fatal checks, because these pointers are dereferenced below.
    ASSERT_NE(row->getNameLabel(), nullptr);
    ASSERT_NE(row->getAvatar(), nullptr);
    ASSERT_NE(row->getTextNewBg(), nullptr);
    ASSERT_NE(row->getTextNewLabel(), nullptr);
    ASSERT_NE(row->getBuyCountLabel(), nullptr);
    ASSERT_NE(row->getNumberBg(), nullptr);
    // All four parts of the badge start hidden, so a page has to show the ones it wants.
    for (eng::Node* badge : std::vector<eng::Node*>{row->getTextNewBg(), row->getTextNewLabel(),
                                                    row->getBuyCountLabel(), row->getNumberBg()}) {
        EXPECT_FALSE(badge->isVisible());
    }

    // As the social page fills its mailbox row with a reward waiting.
    row->getNameLabel()->setText("Mailbox");
    // Background and label are separate nodes, and showing one does not show the other.
    row->getTextNewBg()->setVisible(true);
    row->getTextNewLabel()->setVisible(true);
    // The count label is filled but stays hidden; its text can be read either way.
    row->getBuyCountLabel()->setText(eng::formatString("%d", 3));
    EXPECT_EQ(row->getNameLabel()->text(), "Mailbox");
    EXPECT_TRUE(row->getTextNewLabel()->isVisible());
    EXPECT_EQ(row->getBuyCountLabel()->text(), "3");
}

// A layout that cannot be read gives an empty string, and the search for the member then fails the
// test.
std::string shippedLayout(const std::string& name)
{
    return eng::Files::shared().readAll(name).value_or(std::string());
}

// Columns: the layout, the member taken out of it, and how the row reads
// that member afterwards.
struct MissingRow {
    std::string name;
    std::string file;
    std::string member;
    // Tells whether the member is null while a neighbour is still bound, which shows that the rest
    // of the row was not lost with it.
    std::function<bool(eng::Node* row)> memberIsEmpty;
};

// Takes its fixture from SocialRows and adds the parameter through the interface, so there is one
// testing::Test base.
class LayoutWithoutAMember : public SocialRows, public ::testing::WithParamInterface<MissingRow> {};

TEST_P(LayoutWithoutAMember, LeavesItEmptyAndNamesIt)
{
    const MissingRow& param = GetParam();
    std::string json = shippedLayout(param.file);
    // The text must match the shipped file to the letter, including the one space after the colon.
    // The closing quote keeps _status from also matching _statusQX.
    const std::string bound = "\"member\": \"" + param.member + "\"";
    const std::size_t at = json.find(bound);
    // Stops here when the member is not in the layout; replace() would throw on npos.
    ASSERT_NE(at, std::string::npos);
    // A name the row does not know takes the member's place.
    json.replace(at, bound.size(), "\"member\": \"_unusedPart\"");
    // The changed copy is written under the shipped name, so that the reader picks it up in place
    // of the original. The folder object stays in scope until the read is over.
    eng::test::LayoutFolder folder;
    folder.write(param.file, json);

    const std::size_t before = eng::Log::shared().lines().size();
    eng::Ref<eng::Node> row = eng::LayoutReader().read(param.file);
    // A missing member must not fail the whole read: the row still comes, with that one pointer
    // empty.
    ASSERT_NE(row.get(), nullptr);
    EXPECT_TRUE(param.memberIsEmpty(row.get()));
    std::size_t naming = 0;
    for (const std::string& line : layoutLinesSince(before)) {
        // The semicolon ends the name, so a line about _statusQX is not counted for _status.
        if (line.find("lacks " + param.member + ";") != std::string::npos) ++naming;
    }
    // One line exactly: the gap is reported, and not repeated.
    EXPECT_EQ(naming, 1u);
}

// One case for each of the two row classes; each also checks a member that was left in place.
INSTANTIATE_TEST_SUITE_P(Rows, LayoutWithoutAMember,
                         ::testing::Values(MissingRow{"friendRowStatus", "socialFriendUnitNode.ccbi", "_status",
                                                      [](eng::Node* n) {
                                                          auto* row = dynamic_cast<SocialFriendUnitNode*>(n);
                                                          return row != nullptr && row->getStatus() == nullptr &&
                                                                 row->getBg() != nullptr;
                                                      }},
                                           MissingRow{"socialRowCount", "socialUnitNode.ccbi", "_buyCountLabel",
                                                      [](eng::Node* n) {
                                                          auto* row = dynamic_cast<SocialUnitNode*>(n);
                                                          return row != nullptr && row->getBuyCountLabel() == nullptr &&
                                                                 row->getNumberBg() != nullptr;
                                                      }}),
                         eng::test::RowName());

}  // namespace
