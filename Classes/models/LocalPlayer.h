#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"

/// One role that entered the game on this device. Reference-counted; the
/// saved-role list owns it.
class LocalPlayer : public eng::Object {
public:
    static LocalPlayer* create() { return eng::make<LocalPlayer>(); }
    bool init();

    /// 0 device, 30 channel SDK.
    virtual int getLoginType() const { return loginType_; }
    virtual void setLoginType(int value) { loginType_ = value; }
    virtual eng::Text* getUid() const { return uid_.get(); }
    virtual void setUid(eng::Text* value) { uid_ = value; }
    virtual eng::Text* getPlayerId() const { return playerId_.get(); }
    virtual void setPlayerId(eng::Text* value) { playerId_ = value; }
    virtual eng::Text* getPlayerName() const { return playerName_.get(); }
    virtual void setPlayerName(eng::Text* value) { playerName_ = value; }
    /// Negative: the avatar number negated; positive: the config cardRes of
    /// the card whose head is shown; 0: nothing chosen.
    virtual int getHeadPic() const { return headPic_; }
    virtual void setHeadPic(int value) { headPic_ = value; }
    virtual int getPlayerLevel() const { return playerLevel_; }
    virtual void setPlayerLevel(int value) { playerLevel_ = value; }
    virtual int getServerId() const { return serverId_; }
    virtual void setServerId(int value) { serverId_ = value; }
    virtual eng::Text* getServerName() const { return serverName_.get(); }
    virtual void setServerName(eng::Text* value) { serverName_ = value; }
    virtual eng::Text* getSdkNickname() const { return sdkNickname_.get(); }
    virtual void setSdkNickname(eng::Text* value) { sdkNickname_ = value; }

private:
    int loginType_ = 0;
    eng::Ref<eng::Text> uid_;
    eng::Ref<eng::Text> playerId_;
    eng::Ref<eng::Text> playerName_;
    int headPic_ = 0;
    int playerLevel_ = 0;
    int serverId_ = 0;
    eng::Ref<eng::Text> serverName_;
    eng::Ref<eng::Text> sdkNickname_;
};
