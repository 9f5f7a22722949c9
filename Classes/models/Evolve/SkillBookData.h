/*
 * Holds one skill-book row together with the display data of the skill it teaches. initWithDict
 * fills the ids, name, description and image of the book; the remaining fields start at zero or
 * null and change only through their setters. SkillData::getSkillInfo reads that second group to
 * assemble a skill level.
 */
#pragma once
#include "engine/core/Text.h"
#include "engine/scene/Node.h"

namespace eng {
// The declaration is enough here, since the header only names a pointer to the map.
class Map;
}

/// One kind of skill book, a row of "skillBookData.plist". A node (the skill screens place it in their
/// trees), reference-counted; the config tables own it.
class SkillBookData : public eng::Node {
public:
    static SkillBookData* create() { return eng::make<SkillBookData>(); }
    /// Reads the row's columns (a missing one reads as 0 or the empty text); returns true.
    virtual bool initWithDict(eng::Map* row);

    virtual int getBookId() const { return bookId_; }
    virtual void setBookId(int value) { bookId_ = value; }
    virtual int getSkillId() const { return skillId_; }
    virtual void setSkillId(int value) { skillId_ = value; }
    virtual eng::Text* getBookName() const { return bookName_.get(); }
    virtual void setBookName(eng::Text* value) { bookName_ = value; }
    virtual eng::Text* getBookDesc() const { return bookDesc_.get(); }
    virtual void setBookDesc(eng::Text* value) { bookDesc_ = value; }
    virtual eng::Text* getImage() const { return image_.get(); }
    virtual void setImage(eng::Text* value) { image_ = value; }
    // First half of the key to a learning row: SkillData::getSkillInfo joins it with the level, so
    // 12 at level 3 asks for "12_3".
    virtual int getSkillLearnId() const { return skillLearnId_; }
    virtual void setSkillLearnId(int value) { skillLearnId_ = value; }
    // A template: getSkillInfo puts the skill's level in place of the first "<A>". Null until set.
    virtual eng::Text* getSkillName() const { return skillName_.get(); }
    virtual void setSkillName(eng::Text* value) { skillName_ = value; }
    // A template whose "<A>", "<B>" and "<C>" getSkillInfo replaces with words from the skill's
    // own description.
    virtual eng::Text* getSkillDesc() const { return skillDesc_.get(); }
    virtual void setSkillDesc(eng::Text* value) { skillDesc_ = value; }
    // This value and those down to showBg are copied unchanged into the skill level by
    // getSkillInfo.
    virtual int getSkillType() const { return skillType_; }
    virtual void setSkillType(int value) { skillType_ = value; }
    virtual int getSkillRes() const { return skillRes_; }
    virtual void setSkillRes(int value) { skillRes_ = value; }
    virtual int getSkillPic() const { return skillPic_; }
    virtual void setSkillPic(int value) { skillPic_ = value; }
    virtual int getSkillSound() const { return skillSound_; }
    virtual void setSkillSound(int value) { skillSound_ = value; }
    virtual int getShowOrder() const { return showOrder_; }
    virtual void setShowOrder(int value) { showOrder_ = value; }
    virtual int getShowBg() const { return showBg_; }
    virtual void setShowBg(int value) { showBg_ = value; }
    // Unlike the show fields above, getSkillInfo does not copy this one.
    virtual int getSuperSkillRes() const { return superSkillRes_; }
    virtual void setSuperSkillRes(int value) { superSkillRes_ = value; }

private:
    int bookId_ = 0;
    int skillId_ = 0;
    eng::Ref<eng::Text> bookName_;
    eng::Ref<eng::Text> bookDesc_;
    eng::Ref<eng::Text> image_;
    // From here down no column is read, so these keep their initial values after initWithDict.
    int skillLearnId_ = 0;
    eng::Ref<eng::Text> skillName_;
    eng::Ref<eng::Text> skillDesc_;
    int skillType_ = 0;
    int skillRes_ = 0;
    int skillPic_ = 0;
    int skillSound_ = 0;
    int showOrder_ = 0;
    int showBg_ = 0;
    int superSkillRes_ = 0;
};
