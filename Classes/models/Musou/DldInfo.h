#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"

/// One entry of the DLD list: a monster fight with its level, star rank
/// and musou-point cost. A new entry has no texts and all numbers 0.
/// Reference-counted; the tower model's DLD list holds it.
class DldInfo : public eng::Object {
public:
    static DldInfo* create() { return eng::make<DldInfo>(); }
    bool init() { return true; }
    /// `i32 id | str name | i32 pic | i32 level | i32 star | str desc | i32
    /// cost | i32 monsterId | str nameTw`. False when the body ends inside it.
    [[nodiscard]] bool initWithData(eng::Text& body);

    virtual eng::Text* getName() const { return name_.get(); }
    virtual void setName(eng::Text* value) { name_ = value; }
    /// The second name, shown by the battle reward popup.
    virtual eng::Text* getNameTw() const { return nameTw_.get(); }
    virtual void setNameTw(eng::Text* value) { nameTw_ = value; }
    virtual eng::Text* getDesc() const { return desc_.get(); }
    virtual void setDesc(eng::Text* value) { desc_ = value; }
    /// Sent with the fight request.
    virtual int getId() const { return id_; }
    virtual void setId(int value) { id_ = value; }
    /// The head picture "%d_head.png" of this number.
    virtual int getPic() const { return pic_; }
    virtual void setPic(int value) { pic_ = value; }
    virtual int getLevel() const { return level_; }
    virtual void setLevel(int value) { level_ = value; }
    virtual int getStar() const { return star_; }
    virtual void setStar(int value) { star_ = value; }
    virtual int getCost() const { return cost_; }
    virtual void setCost(int value) { cost_ = value; }
    virtual int getMonsterId() const { return monsterId_; }
    virtual void setMonsterId(int value) { monsterId_ = value; }

private:
    eng::Ref<eng::Text> name_;
    eng::Ref<eng::Text> nameTw_;
    eng::Ref<eng::Text> desc_;
    int id_ = 0;
    int pic_ = 0;
    int level_ = 0;
    int star_ = 0;
    int cost_ = 0;
    int monsterId_ = 0;
};
