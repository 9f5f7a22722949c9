#pragma once
#include "engine/core/List.h"
#include "engine/core/Map.h"
#include "engine/core/Object.h"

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

    /// True when the friend list is held; otherwise asks for it (command
    /// 270, `str playerId`) and returns false.
    bool lazyMyFriendList();

    /// The role's friends; null until the friend list answer filled it.
    virtual eng::List* getMyFriendList() const { return myFriendList_.get(); }
    virtual void setMyFriendList(eng::List* value) { myFriendList_ = value; }

    /// Friend-PK technology values (technology id → integer object).
    virtual eng::Map* getPkTechDict() const { return pkTechDict_.get(); }
    virtual void setPkTechDict(eng::Map* value) { pkTechDict_ = value; }

private:
    eng::Ref<eng::List> myFriendList_;
    eng::Ref<eng::Map> pkTechDict_;
};
