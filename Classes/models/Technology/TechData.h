#pragma once
#include "engine/core/List.h"
#include "engine/core/Object.h"
#include "engine/core/Text.h"

namespace eng {
class Map;
}

/// A technology, a row of "techData.plist", with its level and type rows. Reference-counted; the config tables own it.
class TechData : public eng::Object {
public:
    static TechData* create() { return eng::make<TechData>(); }
    bool init();
    /// Reads the row's columns (a missing one reads as 0 or the empty text); returns true.
    virtual bool initWithDict(eng::Map* row);
    /// Keeps the first type row of each big type (in list order), then
    /// sorts the kept rows by type id. Running it again changes nothing.
    void pickType();

    virtual int getTechId() const { return techId_; }
    virtual void setTechId(int value) { techId_ = value; }
    virtual eng::Text* getTechName() const { return techName_.get(); }
    virtual void setTechName(eng::Text* value) { techName_ = value; }
    virtual eng::Text* getTechDesc() const { return techDesc_.get(); }
    virtual void setTechDesc(eng::Text* value) { techDesc_ = value; }
    virtual int getOpenLev() const { return openLev_; }
    virtual void setOpenLev(int value) { openLev_ = value; }
    virtual eng::List* getTechLevelupList() const { return techLevelupList_.get(); }
    virtual void setTechLevelupList(eng::List* value) { techLevelupList_ = value; }
    virtual eng::List* getTypeList() const { return typeList_.get(); }
    virtual void setTypeList(eng::List* value) { typeList_ = value; }

private:
    int techId_ = 0;
    eng::Ref<eng::Text> techName_;
    eng::Ref<eng::Text> techDesc_;
    int openLev_ = 0;
    eng::Ref<eng::List> techLevelupList_;
    eng::Ref<eng::List> typeList_;
};
