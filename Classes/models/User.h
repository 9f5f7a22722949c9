#pragma once
#include "engine/core/List.h"
#include "engine/core/Map.h"
#include "engine/core/Object.h"
#include "engine/core/Text.h"

/// The account of a login answer with its roles. Reference-counted; the
/// session model owns it.
class User : public eng::Object {
public:
    static User* create() { return eng::make<User>(); }
    bool init();
    /// The account record `str userId | u8 result | str recommondPlayerName |
    /// i16 n | n × role base record`: every role is appended to playerArr and
    /// filed in playerDic under its id (a later role of the same id wins
    /// there). A short body leaves the rest as it was. Returns true.
    bool initWithData(eng::Text* body);

    virtual eng::Text* getUserId() const { return userId_.get(); }
    virtual void setUserId(eng::Text* value) { userId_ = value; }
    /// Number of roles: 0 none, 1 one.
    virtual int getResult() const { return result_; }
    virtual void setResult(int value) { result_ = value; }
    virtual eng::Text* getRecommondPlayerName() const { return recommondPlayerName_.get(); }
    virtual void setRecommondPlayerName(eng::Text* value) { recommondPlayerName_ = value; }
    /// Player id → Player.
    virtual eng::Map* getPlayerDic() const { return playerDic_.get(); }
    virtual void setPlayerDic(eng::Map* value) { playerDic_ = value; }
    /// The roles in answer order.
    virtual eng::List* getPlayerArr() const { return playerArr_.get(); }
    virtual void setPlayerArr(eng::List* value) { playerArr_ = value; }
    virtual eng::Text* getUserIdSDK() const { return userIdSDK_.get(); }
    virtual void setUserIdSDK(eng::Text* value) { userIdSDK_ = value; }

private:
    eng::Ref<eng::Text> userId_;
    int result_ = 0;
    eng::Ref<eng::Text> recommondPlayerName_;
    eng::Ref<eng::Map> playerDic_;
    eng::Ref<eng::List> playerArr_;
    eng::Ref<eng::Text> userIdSDK_;
};
