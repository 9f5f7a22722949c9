#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"
#include "models/Technology/TechData.h"

/// One technology the player owns, as the technology list answer carries
/// it. Reference-counted; the technology model's list and dictionary share
/// it, and its config row is held.
class Technology : public eng::Object {
public:
    static Technology* create() { return eng::make<Technology>(); }
    bool init();
    /// Reads `str roleTechId | i32 techId | i32 techLv` from the front of
    /// the body (fields the body is too short for keep their values), sets
    /// `techIdx` to 1 and looks up the config row. False when the body ends inside it.
    [[nodiscard]] bool initWithData(eng::Text* body);

    /// The server's id of this owned technology (the level-up request names it).
    virtual eng::Text* getRoleTechID() const { return roleTechID_.get(); }
    virtual void setRoleTechID(eng::Text* value) { roleTechID_ = value; }
    virtual int getTechID() const { return techID_; }
    virtual void setTechID(int value) { techID_ = value; }
    virtual int getTechLV() const { return techLV_; }
    virtual void setTechLV(int value) { techLV_ = value; }
    /// The picture index of the level-up screen ("tech_%d_2.png").
    virtual int getTechIdx() const { return techIdx_; }
    virtual void setTechIdx(int value) { techIdx_ = value; }
    /// The config row of `techID`; a blank row when the table has none.
    virtual TechData* getTechData() const { return techData_.get(); }
    virtual void setTechData(TechData* value) { techData_ = value; }

private:
    eng::Ref<eng::Text> roleTechID_;
    int techID_ = 0;
    int techLV_ = 0;
    int techIdx_ = 0;
    eng::Ref<TechData> techData_;
};
