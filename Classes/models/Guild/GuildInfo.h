#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"

/// One guild as the server describes it (guild list, own guild, search and
/// applications). Reference-counted; the guild model's lists and the
/// screens that show it share it.
class GuildInfo : public eng::Object {
public:
    static GuildInfo* create() { return eng::make<GuildInfo>(); }
    bool init();
    /// Reads `str guildId | str guildName | i32 guildLevel | i32 guildPic |
    /// i32 guildMember | i32 guildTotalMember | i32 guildRank | str guildDesc
    /// | str guildLeaderName | i32 guildMode | i32 guildMoney | i32 guildExp`.
    /// A body cut short keeps the fields it could not reach, logs one line
    /// and returns false.
    [[nodiscard]] bool initWithData(eng::Text* body);

    virtual eng::Text* getGuildId() const { return guildId_.get(); }
    virtual void setGuildId(eng::Text* value) { guildId_ = value; }
    virtual eng::Text* getGuildName() const { return guildName_.get(); }
    virtual void setGuildName(eng::Text* value) { guildName_ = value; }
    virtual eng::Text* getGuildDesc() const { return guildDesc_.get(); }
    virtual void setGuildDesc(eng::Text* value) { guildDesc_ = value; }
    virtual eng::Text* getGuildLeaderName() const { return guildLeaderName_.get(); }
    virtual void setGuildLeaderName(eng::Text* value) { guildLeaderName_ = value; }
    virtual int getGuildPic() const { return guildPic_; }
    virtual void setGuildPic(int value) { guildPic_ = value; }
    virtual int getGuildRank() const { return guildRank_; }
    virtual void setGuildRank(int value) { guildRank_ = value; }
    virtual int getGuildLevel() const { return guildLevel_; }
    virtual void setGuildLevel(int value) { guildLevel_ = value; }
    virtual int getGuildMember() const { return guildMember_; }
    virtual void setGuildMember(int value) { guildMember_ = value; }
    virtual int getGuildTotalMember() const { return guildTotalMember_; }
    virtual void setGuildTotalMember(int value) { guildTotalMember_ = value; }
    virtual int getGuildMoney() const { return guildMoney_; }
    virtual void setGuildMoney(int value) { guildMoney_ = value; }
    virtual int getGuildMode() const { return guildMode_; }
    virtual void setGuildMode(int value) { guildMode_ = value; }
    virtual int getGuildExp() const { return guildExp_; }
    virtual void setGuildExp(int value) { guildExp_ = value; }

private:
    eng::Ref<eng::Text> guildId_;
    eng::Ref<eng::Text> guildName_;
    eng::Ref<eng::Text> guildDesc_;
    eng::Ref<eng::Text> guildLeaderName_;
    int guildPic_ = 0;
    int guildRank_ = 0;
    int guildLevel_ = 0;
    int guildMember_ = 0;
    int guildTotalMember_ = 0;
    int guildMoney_ = 0;
    int guildMode_ = 0;
    int guildExp_ = 0;
};
