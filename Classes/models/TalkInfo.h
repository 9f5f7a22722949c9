#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"

/// One chat message pushed by the server (command 600). Reference-counted;
/// the chat lists own it.
class TalkInfo : public eng::Object {
public:
    static TalkInfo* create() { return eng::make<TalkInfo>(); }
    bool init() { return true; }
    /// Reads `u8 type | u8 channel | str id | str name | i32 vip_Pos_CardID |
    /// str info | i16 r | i16 g | i16 b | [type 4] str link` (the id comes
    /// before the name on the wire). Returns true.
    bool initWithData(eng::Text* body);

    virtual int getType() const { return type_; }
    virtual void setType(int value) { type_ = value; }
    virtual int getChannel() const { return channel_; }
    virtual void setChannel(int value) { channel_ = value; }
    /// Read as the chat window reads it: on a plain guild line the
    /// sender's guild post (0 to 4), on a card line the card id.
    virtual int getVip_Pos_CardID() const { return vip_Pos_CardID_; }
    virtual void setVip_Pos_CardID(int value) { vip_Pos_CardID_ = value; }
    virtual eng::Text* getName() const { return name_.get(); }
    virtual void setName(eng::Text* value) { name_ = value; }
    virtual eng::Text* getId() const { return id_.get(); }
    virtual void setId(eng::Text* value) { id_ = value; }
    virtual eng::Text* getInfo() const { return info_.get(); }
    virtual void setInfo(eng::Text* value) { info_ = value; }
    virtual eng::Text* getLink() const { return link_.get(); }
    virtual void setLink(eng::Text* value) { link_ = value; }
    virtual int getR() const { return r_; }
    virtual void setR(int value) { r_ = value; }
    virtual int getG() const { return g_; }
    virtual void setG(int value) { g_ = value; }
    virtual int getB() const { return b_; }
    virtual void setB(int value) { b_ = value; }

private:
    int type_ = 0;
    int channel_ = 0;
    int vip_Pos_CardID_ = 0;
    eng::Ref<eng::Text> name_;
    eng::Ref<eng::Text> id_;
    eng::Ref<eng::Text> info_;
    eng::Ref<eng::Text> link_;
    int r_ = 0;
    int g_ = 0;
    int b_ = 0;
};
