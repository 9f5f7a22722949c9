#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"

namespace eng {
class Map;
}

/// A guild technology, a row of "guildTechData.plist". Reference-counted; the config tables own it.
class GuildTechData : public eng::Object {
public:
    static GuildTechData* create() { return eng::make<GuildTechData>(); }
    bool init() { return true; }
    /// Reads the row's columns (a missing one reads as 0 or the empty text); returns true.
    virtual bool initWithDict(eng::Map* row);

    virtual int getTechId() const { return techId_; }
    virtual void setTechId(int value) { techId_ = value; }
    virtual eng::Text* getTechName() const { return techName_.get(); }
    virtual void setTechName(eng::Text* value) { techName_ = value; }
    virtual eng::Text* getTechDesc() const { return techDesc_.get(); }
    virtual void setTechDesc(eng::Text* value) { techDesc_ = value; }
    virtual int getTechType() const { return techType_; }
    virtual void setTechType(int value) { techType_ = value; }
    virtual int getOpenLev() const { return openLev_; }
    virtual void setOpenLev(int value) { openLev_ = value; }

private:
    int techId_ = 0;
    eng::Ref<eng::Text> techName_;
    eng::Ref<eng::Text> techDesc_;
    int techType_ = 0;
    int openLev_ = 0;
};
