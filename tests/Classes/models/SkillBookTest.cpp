// Owned skill books as the skill-book list answer carries them: one record
// read whole, a list of them, and a body cut inside a record.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/List.h"
#include "engine/core/Log.h"
#include "models/Evolve/SkillBook.h"
#include "support/game/Body.h"
#include "util/ReadList.h"

namespace {

using eng::test::Body;

// Appends to the caller's body and returns that same body, so further fields can be chained or
// more books added. The description is made from the name: "Fire" gives "Fire teaches".
Body& book(Body& body, const std::string& splitId, int id, const std::string& name, int cnt)
{
    return body.str(splitId).i32(id).str(name).str(name + " teaches").i32(cnt);
}

TEST(SkillBookTest, ReadsOneRecordFromTheFrontOfTheBody)
{
    Body body;
    // The 99 stands for the start of whatever follows the record, and reading the book must leave
    // it alone.
    book(body, "split-7", 12, "Fire", 3).i32(99);
    eng::Ref<eng::Text> bytes = eng::Text::create(body.bytes());
    eng::Ref<SkillBook> read = SkillBook::create();
    ASSERT_TRUE(read->initWithData(bytes.get()));
    EXPECT_EQ(read->getRoleCardSplitId()->str(), "split-7");
    EXPECT_EQ(read->getId(), 12);
    EXPECT_EQ(read->getName()->str(), "Fire");
    EXPECT_EQ(read->getDesc()->str(), "Fire teaches");
    EXPECT_EQ(read->getCnt(), 3);
    // The record takes its own bytes only.
    EXPECT_EQ(bytes->size(), 4u);

    eng::Ref<SkillBook> fresh = SkillBook::create();
    EXPECT_EQ(fresh->getName(), nullptr);
    // A null body is refused with false.
    EXPECT_FALSE(fresh->initWithData(nullptr));
}

TEST(SkillBookTest, AListKeepsItsBooksInOrder)
{
    Body body;
    body.i16(2);
    book(body, "a", 1, "General", 5);
    book(body, "b", 40, "Ice", 1);
    eng::Ref<eng::Text> bytes = eng::Text::create(body.bytes());
    eng::Ref<eng::List> books = eng::List::create();
    // The i16 count in front decides how many records are read; true means that they all arrived
    // whole.
    ASSERT_TRUE(readRecordList<SkillBook>(*bytes, "skill books", *books));
    ASSERT_EQ(books->size(), 2u);
    EXPECT_EQ(static_cast<SkillBook*>(books->at(0))->getId(), 1);
    EXPECT_EQ(static_cast<SkillBook*>(books->at(1))->getCnt(), 1);
}

TEST(SkillBookTest, ACutBodyKeepsTheBooksBeforeTheCutAndLogsOnce)
{
    Body body;
    body.i16(3);
    book(body, "a", 1, "General", 5);
    book(body, "b", 40, "Ice", 1);
    std::string bytes = body.bytes();
    // The count is the record's last four bytes, so half of it remains. The third announced book
    // is missing altogether.
    bytes.resize(bytes.size() - 2);  // inside the second book's count
    // The log is shared, so it is emptied first to count only the lines of this read.
    eng::Log::shared().clear();
    eng::Ref<eng::Text> cut = eng::Text::create(bytes);
    eng::Ref<eng::List> books = eng::List::create();
    EXPECT_FALSE(readRecordList<SkillBook>(*cut, "skill books", *books));
    ASSERT_EQ(books->size(), 1u);
    EXPECT_EQ(static_cast<SkillBook*>(books->at(0))->getName()->str(), "General");
    // Two of the three announced books could not be read, yet there is a single line: reading
    // stops at the first cut.
    EXPECT_EQ(eng::Log::shared().lines().size(), 1u);

    // A record cut in its fixed fields keeps what it read whole.
    Body half;
    half.str("c").i32(8).str("Wind");
    eng::Ref<eng::Text> shortBody = eng::Text::create(half.bytes());
    eng::Ref<SkillBook> partial = SkillBook::create();
    // False does not mean an untouched record: the id and name are already set, while the
    // description is still null as in a new one.
    EXPECT_FALSE(partial->initWithData(shortBody.get()));
    EXPECT_EQ(partial->getId(), 8);
    EXPECT_EQ(partial->getName()->str(), "Wind");
    EXPECT_EQ(partial->getDesc(), nullptr);
}

}  // namespace
