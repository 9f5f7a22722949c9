#pragma once
#include <map>
#include <string>
#include <utility>

namespace devserver {

/// One level of one skill (skillData), with what learning, raising and
/// extracting it reckon with. Plain value.
struct SkillRow {
    int skillId = 0;
    int bookId = 0;
    int level = 0;
    int needCnt = 0;
    int learnPercent = 0;
    int skillPhase = 0;
    int splitPercent = 0;
    int splitGainCnt = 0;
};

/// A kind of skill book (skillBookData): what the book list shows of it. Plain value.
struct SkillBookRow {
    int bookId = 0;
    std::string name;
    std::string desc;
};

/// The skill and skill book tables: skills by skill id and by (book id,
/// level), a later row with an equal key winning as on the client. Plain
/// value, only read once loaded by GameData.
class SkillTables {
public:
    void add(const SkillRow& row);
    void addBook(const SkillBookRow& row) { books_[row.bookId] = row; }
    /// The row of `skillId`, or null.
    const SkillRow* bySkill(int skillId) const;
    /// The row of level `level` of book `bookId`'s skill, or null.
    const SkillRow* byBook(int bookId, int level) const;
    /// The book row of `bookId`, or null.
    const SkillBookRow* book(int bookId) const;

private:
    std::map<int, SkillRow> bySkill_;
    std::map<std::pair<int, int>, SkillRow> byBook_;
    std::map<int, SkillBookRow> books_;
};

}  // namespace devserver
