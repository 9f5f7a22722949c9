#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"
#include "models/Guild/GuildTechData.h"

/// One technology of the role's guild: the guild's level of it and the
/// role's own. Reference-counted; the guild model's list and the technology
/// screens share it.
class GuildTech : public eng::Object {
public:
    static GuildTech* create() { return eng::make<GuildTech>(); }
    bool init() { return true; }
    /// Reads `i32 techId | i32 techLev | i32 myTechLev`, then looks up the
    /// configuration row of the id (null when the table lacks it). A body cut
    /// short keeps the fields it could not reach, logs one line and returns false.
    [[nodiscard]] bool initWithData(eng::Text* body);

    virtual int getTechId() const { return techId_; }
    virtual void setTechId(int value) { techId_ = value; }
    virtual int getTechLev() const { return techLev_; }
    virtual void setTechLev(int value) { techLev_ = value; }
    virtual int getMyTechLev() const { return myTechLev_; }
    virtual void setMyTechLev(int value) { myTechLev_ = value; }
    /// The technology's configuration row; null until read or when the table lacks it.
    virtual GuildTechData* getData() const { return data_.get(); }
    virtual void setData(GuildTechData* value) { data_ = value; }

private:
    int techId_ = 0;
    int techLev_ = 0;
    int myTechLev_ = 0;
    eng::Ref<GuildTechData> data_;
};
