#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"

/// One received frame as the main thread posts it: its notification name
/// ("cmd" + command id) and its body. Reference-counted; made by the
/// dispatch step of SocketClient.
class SocketResponse : public eng::Object {
public:
    static SocketResponse* create() { return eng::make<SocketResponse>(); }
    /// Starts with two empty texts.
    bool init();

    virtual eng::Text* getCmdKey() const { return cmdKey_.get(); }
    /// Retains the new key and releases the old one.
    virtual void setCmdKey(eng::Text* cmdKey) { cmdKey_ = cmdKey; }
    virtual eng::Text* getBody() const { return body_.get(); }
    /// Retains the new body and releases the old one.
    virtual void setBody(eng::Text* body) { body_ = body; }

private:
    eng::Ref<eng::Text> cmdKey_;
    eng::Ref<eng::Text> body_;
};
