#pragma once
#include "engine/core/List.h"
#include "engine/core/Map.h"
#include "engine/core/Object.h"
#include "models/Guild/GuildInfo.h"

/// The session's copy of what it knows about guilds: the role's own guild
/// and its standing there, the guild list by rank, the member and applicant
/// lists. A singleton of the logged-in session (reference-counted, created
/// on first use, released at logout). Main thread only.
class GuildModel : public eng::Object {
public:
    static GuildModel* sharedGuildModel();
    /// Drops the singleton (logout); the next sharedGuildModel() builds a fresh one.
    static void purgeGuildModel();
    bool init();
    ~GuildModel() override;

    /// Asks for the role's own guild (321) unless it is held: true when it
    /// asked (the answer posts "got25" for a guild, else the guild list
    /// follows with "got20"), false when the held guild can be shown at once.
    [[nodiscard]] bool lazyGuildInfo();
    /// Asks for the first guild list ranks (320) unless some are held: true
    /// when it asked (the answer posts "got20").
    [[nodiscard]] bool lazyGuildList();

    /// Answer 321: `u8 has`, then with a guild its record, `i32 myDonate |
    /// i32 myPrestige | i32 myPost`.
    void doMyGuild(eng::Object* answer);
    /// Answer 320: `i16 n`, n guild records, each stored under its rank.
    void doGuildList(eng::Object* answer);

    virtual eng::Map* getGuildListDict() const { return guildListDict_.get(); }
    virtual GuildInfo* getMyGuild() const { return myGuild_.get(); }
    virtual void setMyGuild(GuildInfo* value) { myGuild_ = value; }
    virtual GuildInfo* getCurGuild() const { return curGuild_.get(); }
    virtual void setCurGuild(GuildInfo* value) { curGuild_ = value; }
    /// Players who applied to the role's guild (`Friend`).
    virtual eng::List* getApplyList() const { return applyList_.get(); }
    /// Members of the role's guild (`Friend`).
    virtual eng::List* getMemberList() const { return memberList_.get(); }
    virtual int getMyGuildExp() const { return myGuildExp_; }
    virtual void setMyGuildExp(int value) { myGuildExp_ = value; }
    virtual int getMyDonate() const { return myDonate_; }
    virtual void setMyDonate(int value) { myDonate_ = value; }
    virtual int getMyPrestige() const { return myPrestige_; }
    virtual void setMyPrestige(int value) { myPrestige_ = value; }
    virtual int getMyPost() const { return myPost_; }
    virtual void setMyPost(int value) { myPost_ = value; }

private:
    eng::Ref<eng::Map> guildListDict_;
    eng::Ref<GuildInfo> myGuild_;
    eng::Ref<GuildInfo> curGuild_;
    eng::Ref<eng::List> applyList_;
    eng::Ref<eng::List> memberList_;
    int myGuildExp_ = 0;
    int myDonate_ = 0;
    int myPrestige_ = 0;
    int myPost_ = 0;
};
