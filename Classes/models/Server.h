#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"

/// One game server. Reference-counted; the session model (the chosen one)
/// and the server list own it.
class Server : public eng::Object {
public:
    static Server* create() { return eng::make<Server>(); }
    bool init() { return true; }
    /// The server record `i32 serverId | str serverName | str serverIp | i32
    /// serverPort | u8 serverType`; a short body leaves the rest as it was.
    /// Returns true.
    bool initWithData(eng::Text* body);
    /// The remembered choice from the saved "login_server_*" keys (a missing
    /// key gives 0 or an empty text). Returns true.
    bool initWithUD();

    /// Also the zone id reported to the channel SDK.
    virtual int getServerId() const { return serverId_; }
    virtual void setServerId(int value) { serverId_ = value; }
    virtual eng::Text* getServerName() const { return serverName_.get(); }
    virtual void setServerName(eng::Text* value) { serverName_ = value; }
    /// Host name or address text for the connection.
    virtual eng::Text* getServerIp() const { return serverIp_.get(); }
    virtual void setServerIp(eng::Text* value) { serverIp_ = value; }
    virtual int getServerPort() const { return serverPort_; }
    virtual void setServerPort(int value) { serverPort_ = value; }
    virtual int getServerType() const { return serverType_; }
    virtual void setServerType(int value) { serverType_ = value; }

private:
    int serverId_ = 0;
    eng::Ref<eng::Text> serverName_;
    eng::Ref<eng::Text> serverIp_;
    int serverPort_ = 0;
    int serverType_ = 0;
};
