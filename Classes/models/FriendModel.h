#pragma once
#include "engine/core/List.h"
#include "engine/core/Map.h"
#include "engine/core/Object.h"
#include "engine/core/Text.h"

/// The friends of the role, as far as the session side needs them: the
/// friend list fetched once the game is entered. A singleton of the
/// logged-in session (reference-counted, created on first use, released at
/// logout). Main thread only.
class FriendModel : public eng::Object {
public:
    static FriendModel* sharedFriendModel();
    /// Drops the singleton (logout); the next sharedFriendModel() builds a fresh one.
    static void purgeFriendModel();
    bool init();
    ~FriendModel() override;

    /// Asks for the world boss (command 532, `str playerId`).
    void bossInfo();
    /// Answer 532: the boss and the role's standing against it, then the
    /// main scene opens the world boss screen.
    void doBossInfo(eng::Object* body);

    /// True when the friend list is held; otherwise asks for it (command
    /// 270, `str playerId`) and returns false.
    bool lazyMyFriendList();

    /// The role's friends; null until the friend list answer filled it.
    virtual eng::List* getMyFriendList() const { return myFriendList_.get(); }
    virtual void setMyFriendList(eng::List* value) { myFriendList_ = value; }

    /// Friend-PK technology values (technology id → integer object).
    virtual eng::Map* getPkTechDict() const { return pkTechDict_.get(); }
    virtual void setPkTechDict(eng::Map* value) { pkTechDict_ = value; }

    /// The world boss's window, in server-clock seconds (0 until known).
    virtual int getBossStartTime() const { return bossStartTime_; }
    virtual void setBossStartTime(int value) { bossStartTime_ = value; }
    virtual int getBossEndTime() const { return bossEndTime_; }
    virtual void setBossEndTime(int value) { bossEndTime_ = value; }
    /// The boss: a monster id.
    virtual int getBossID() const { return bossID_; }
    virtual void setBossID(int value) { bossID_ = value; }
    virtual eng::Text* getBossName() const { return bossName_.get(); }
    virtual void setBossName(eng::Text* value) { bossName_ = value; }
    virtual eng::Text* getBossDesc() const { return bossDesc_.get(); }
    virtual void setBossDesc(eng::Text* value) { bossDesc_ = value; }
    virtual int getBossCurHp() const { return bossCurHp_; }
    virtual void setBossCurHp(int value) { bossCurHp_ = value; }
    virtual int getBossHp() const { return bossHp_; }
    virtual void setBossHp(int value) { bossHp_ = value; }
    /// Server second at which the role's attack cool-down ends.
    virtual int getBossMyResetTime() const { return bossMyResetTime_; }
    virtual void setBossMyResetTime(int value) { bossMyResetTime_ = value; }
    virtual int getBossMyEnhance() const { return bossMyEnhance_; }
    virtual void setBossMyEnhance(int value) { bossMyEnhance_ = value; }
    virtual int getBossRank() const { return bossRank_; }
    virtual void setBossRank(int value) { bossRank_ = value; }
    /// The current friend box came from the friend search.
    virtual bool getIsSearchFriend() const { return isSearchFriend_; }
    virtual void setIsSearchFriend(bool value) { isSearchFriend_ = value; }

private:
    eng::Ref<eng::List> myFriendList_;
    int bossStartTime_ = 0;
    int bossEndTime_ = 0;
    int bossID_ = 0;
    eng::Ref<eng::Text> bossName_;
    eng::Ref<eng::Text> bossDesc_;
    int bossCurHp_ = 0;
    int bossHp_ = 0;
    int bossMyResetTime_ = 0;
    int bossMyEnhance_ = 0;
    int bossRank_ = 0;
    eng::Ref<eng::Map> pkTechDict_;
    bool isSearchFriend_ = false;
};
