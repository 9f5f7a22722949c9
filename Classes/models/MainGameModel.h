#pragma once
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Map.h"
#include "engine/core/Object.h"
#include "engine/core/Text.h"
#include "models/Player.h"
#include "models/RoadResume.h"
#include "models/Server.h"
#include "models/User.h"

/// The session: who is logged in (login type, account, the User of the
/// login answer), where (the chosen Server), as whom (the Player), the
/// client's copy of the server clock, the heartbeat, and the session flags
/// the screens read and set. It handles the login road (answers 2, 3, 100),
/// the heartbeat answer (0), the session pushes (9000, 9002, 9003, 9004,
/// 9905, 460, 1009, 1015, 1020, 180) and the card-group list (106).
///
/// A singleton of the logged-in session: reference-counted, created on first
/// use, released at logout (`purgeMainGameModel`), after which the next use
/// builds a fresh session. Main thread only.
class MainGameModel : public eng::Object {
public:
    /// Interval of the heartbeat.
    static constexpr float kHeartInterval = 1.0f;
    /// Idle seconds after which the heartbeat sends command 0.
    static constexpr double kHeartIdleSeconds = 120.0;

    static MainGameModel* sharedMainGameModel();
    /// The live session model, or null (never builds one).
    static MainGameModel* currentMainGameModel();
    /// Drops the singleton (logout; tests): its observers and heartbeat go
    /// with it, and the next sharedMainGameModel() builds a fresh session.
    static void purgeMainGameModel();
    /// Restores the saved login and server, registers the observers, fills
    /// the game connection's hooks and starts the heartbeat.
    bool init();
    ~MainGameModel() override;

    /// Records a login: "login_first" false on the first one, the type, the
    /// account id and (sealed in the secret store) the token.
    void saveLoginData(int type, const char* uid, const char* token);
    /// Remembers the chosen server in the saved "login_server_*" keys.
    void saveServer(Server* server);
    /// Saves battleSpeed for the current role.
    void saveBattleSpeed();
    /// The role data JSON for the channel SDK: "_id" (the event), "roleId",
    /// "roleName", "roleLevel", "zoneId", "zoneName", "balance", "vip",
    /// "partyName".
    std::string LJJson(const char* event) const;
    /// True when the card-group list is held; otherwise asks for it
    /// (command 106) and returns false.
    bool lazyCardGroupList();
    /// Every second: advances the server clock by the whole seconds of the
    /// device clock since the last tick, and sends command 0 after more than
    /// 120 s without a request.
    void gameHeart(float dt);
    /// A request dropped because the link was gone: true when it belongs to
    /// the road into the game, which then sends it again (`resumeRoad`).
    [[nodiscard]] bool keepDroppedRequest(short cmd, const std::string& body);
    /// Sends the road's kept request again, if there is one. Called once a
    /// reconnect has its connection before entry, and after entry once the
    /// re-login has been answered.
    void resumeRoad();
    /// Before entry, once a reconnect has its connection: true when the
    /// road's kept request needs a login on it first. The caller then sends
    /// the re-login, whose answer sends the kept request (`resumeRoad`).
    [[nodiscard]] bool roadNeedsLogin();

    // Answers and pushes ("cmd" + id; the object is the body).
    void doGameHeart(eng::Object* body);
    void doGameLogin(eng::Object* body);
    void doGameStart(eng::Object* body);
    void doCardList(eng::Object* body);
    void doGameAlert(eng::Object* body);
    void doSystemAlert(eng::Object* body);
    void doRewardList(eng::Object* body);
    void doPlayerAsset(eng::Object* body);
    void doRewardBox(eng::Object* body);
    void doMusouLose(eng::Object* body);
    void doVipBonus(eng::Object* body);
    void doQXHomeIcon(eng::Object* body);
    void doGameSynReward(eng::Object* body);
    void doCardExtraInfoList(eng::Object* body);
    void doCardGroupList(eng::Object* body);

    /// The client's copy of the server clock, in seconds.
    virtual long getServerTime() const { return serverTime_; }
    virtual void setServerTime(long value) { serverTime_ = value; }
    virtual eng::Text* getDefaultIp() const { return defaultIp_.get(); }
    virtual void setDefaultIp(eng::Text* value) { defaultIp_ = value; }
    /// The player has entered the game in this session.
    virtual bool getIsStarted() const { return isStarted_; }
    virtual void setIsStarted(bool value) { isStarted_ = value; }
    virtual bool getIsFirst() const { return isFirst_; }
    virtual void setIsFirst(bool value) { isFirst_ = value; }
    virtual bool getIsGreenMode() const { return isGreenMode_; }
    virtual void setIsGreenMode(bool value) { isGreenMode_ = value; }
    virtual bool getIsGetLoadInfo() const { return isGetLoadInfo_; }
    virtual void setIsGetLoadInfo(bool value) { isGetLoadInfo_ = value; }
    /// 0 device login, 30 channel-SDK login.
    virtual int getLoginType() const { return loginType_; }
    virtual void setLoginType(int value) { loginType_ = value; }
    virtual eng::Text* getApiUId() const { return apiUId_.get(); }
    virtual void setApiUId(eng::Text* value) { apiUId_ = value; }
    /// A credential: never log it.
    virtual eng::Text* getApiToken() const { return apiToken_.get(); }
    virtual void setApiToken(eng::Text* value) { apiToken_ = value; }
    /// The chosen server, or null.
    virtual Server* getServer() const { return server_.get(); }
    virtual void setServer(Server* value) { server_ = value; }
    virtual eng::Text* getNotificationToken() const { return notificationToken_.get(); }
    virtual void setNotificationToken(eng::Text* value) { notificationToken_ = value; }
    /// The current role (an empty one until the game is entered).
    virtual Player* getPlayer() const { return player_.get(); }
    virtual void setPlayer(Player* value) { player_ = value; }
    virtual User* getUser() const { return user_.get(); }
    virtual void setUser(User* value) { user_ = value; }
    virtual bool getIsCardGroupCached() const { return isCardGroupCached_; }
    virtual void setIsCardGroupCached(bool value) { isCardGroupCached_ = value; }
    virtual int getShopId() const { return shopId_; }
    virtual void setShopId(int value) { shopId_ = value; }
    /// When the last request was written.
    virtual eng::WallTime getLastSendTime() const { return lastSendTime_; }
    virtual void setLastSendTime(eng::WallTime value) { lastSendTime_ = value; }
    virtual eng::Map* getLightCardDict() const { return lightCardDict_.get(); }
    virtual void setLightCardDict(eng::Map* value) { lightCardDict_ = value; }
    virtual bool getIsShareReward() const { return isShareReward_; }
    virtual void setIsShareReward(bool value) { isShareReward_ = value; }
    virtual bool getIsWorldBossOpen() const { return isWorldBossOpen_; }
    virtual void setIsWorldBossOpen(bool value) { isWorldBossOpen_ = value; }
    virtual bool getIsEvilOpen() const { return isEvilOpen_; }
    virtual void setIsEvilOpen(bool value) { isEvilOpen_ = value; }
    virtual bool getIsEvolveCanReset4Skills() const { return isEvolveCanReset4Skills_; }
    virtual void setIsEvolveCanReset4Skills(bool value) { isEvolveCanReset4Skills_ = value; }
    virtual int getBattleSpeed() const { return battleSpeed_; }
    virtual void setBattleSpeed(int value) { battleSpeed_ = value; }
    virtual bool getIsFromHome() const { return isFromHome_; }
    virtual void setIsFromHome(bool value) { isFromHome_ = value; }
    virtual bool getIsForceShowAnnouce() const { return isForceShowAnnouce_; }
    virtual void setIsForceShowAnnouce(bool value) { isForceShowAnnouce_ = value; }
    virtual bool getIsSignReward() const { return isSignReward_; }
    virtual void setIsSignReward(bool value) { isSignReward_ = value; }
    virtual bool getIsLevelMession() const { return isLevelMession_; }
    virtual void setIsLevelMession(bool value) { isLevelMession_ = value; }
    virtual bool getIsFirstPay() const { return isFirstPay_; }
    virtual void setIsFirstPay(bool value) { isFirstPay_ = value; }
    virtual bool getIsActiveReward() const { return isActiveReward_; }
    virtual void setIsActiveReward(bool value) { isActiveReward_ = value; }
    virtual bool getIsDailyReward() const { return isDailyReward_; }
    virtual void setIsDailyReward(bool value) { isDailyReward_ = value; }
    virtual bool getIsDailyMession() const { return isDailyMession_; }
    virtual void setIsDailyMession(bool value) { isDailyMession_ = value; }
    virtual bool getIsVipReward() const { return isVipReward_; }
    virtual void setIsVipReward(bool value) { isVipReward_ = value; }
    virtual bool getIsNewSuperItem() const { return isNewSuperItem_; }
    virtual void setIsNewSuperItem(bool value) { isNewSuperItem_ = value; }
    virtual bool getIsNewPlayer() const { return isNewPlayer_; }
    virtual void setIsNewPlayer(bool value) { isNewPlayer_ = value; }
    virtual int getLanguage() const { return language_; }
    virtual void setLanguage(int value) { language_ = value; }

private:
    void sendWithPlayerId(short cmd) const;
    void reportRoleData(const char* event) const;
    std::string playerId() const;
    /// The fields of push 1015 into the hub flags and the shop, up to the
    /// first one the body lacks; false then.
    [[nodiscard]] bool readHomeIcons(eng::Text& body);

    long serverTime_ = 0;
    eng::Ref<eng::Text> defaultIp_;
    bool isStarted_ = false;
    bool isFirst_ = true;
    bool isGreenMode_ = false;
    bool isGetLoadInfo_ = false;
    int loginType_ = 0;
    eng::Ref<eng::Text> apiUId_;
    eng::Ref<eng::Text> apiToken_;
    eng::Ref<Server> server_;
    eng::Ref<eng::Text> notificationToken_;
    eng::Ref<Player> player_;
    eng::Ref<User> user_;
    bool isCardGroupCached_ = false;
    int shopId_ = 0;
    eng::WallTime lastSendTime_;
    eng::Ref<eng::Map> lightCardDict_;
    bool isShareReward_ = false;
    bool isWorldBossOpen_ = false;
    bool isEvilOpen_ = false;
    bool isEvolveCanReset4Skills_ = false;
    int battleSpeed_ = 2;
    bool isFromHome_ = false;
    bool isForceShowAnnouce_ = false;
    bool isSignReward_ = false;
    bool isLevelMession_ = false;
    bool isFirstPay_ = false;
    bool isActiveReward_ = false;
    bool isDailyReward_ = false;
    bool isDailyMession_ = false;
    bool isVipReward_ = false;
    bool isNewSuperItem_ = false;
    bool isNewPlayer_ = false;
    int language_ = 3;

    // Device seconds when the server clock was last advanced.
    long long lastTickSeconds_ = 0;
    // The road request the lost link swallowed, until it is sent again.
    RoadResume road_;
};
