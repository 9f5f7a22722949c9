#pragma once
#include "engine/core/List.h"
#include "engine/core/Object.h"
#include "engine/core/Text.h"

/// The Nanban defence mode as the battle needs it: the monster a defence
/// battle (battle type 15) is fought against, and the report of its
/// outcome. A singleton of the process (reference-counted, created on
/// first use, kept across logins). Main thread only.
class NanbanModel : public eng::Object {
public:
    static NanbanModel* sharedNanbanModel();
    /// Drops the singleton (test isolation); the next sharedNanbanModel() builds a fresh one.
    static void purgeNanbanModel();
    bool init();
    ~NanbanModel() override;

    /// Sends request 2005: the session role's id, then `result` as an i32.
    void postBattleResult(int result);

    /// The Nanban monster of the current defence battle; 0 until set.
    virtual int getMonsterId() const { return monsterId_; }
    virtual void setMonsterId(int value) { monsterId_ = value; }

    /// The next enemy group's detail (answer 2030, read by the defence
    /// mode): its name, level and head picture number, its cards (Card) and
    /// four technology levels. Empty and 0 until it arrives.
    virtual eng::Text* getDetailName() const { return detailName_.get(); }
    virtual void setDetailName(eng::Text* value) { detailName_ = value; }
    virtual int getDetailLevel() const { return detailLevel_; }
    virtual void setDetailLevel(int value) { detailLevel_ = value; }
    virtual int getDetailPic() const { return detailPic_; }
    virtual void setDetailPic(int value) { detailPic_ = value; }
    virtual eng::List* getDetailCardList() const { return detailCardList_.get(); }
    virtual void setDetailCardList(eng::List* value) { detailCardList_ = value; }
    virtual int getTechLevel1() const { return techLevel1_; }
    virtual void setTechLevel1(int value) { techLevel1_ = value; }
    virtual int getTechLevel2() const { return techLevel2_; }
    virtual void setTechLevel2(int value) { techLevel2_ = value; }
    virtual int getTechLevel3() const { return techLevel3_; }
    virtual void setTechLevel3(int value) { techLevel3_ = value; }
    virtual int getTechLevel4() const { return techLevel4_; }
    virtual void setTechLevel4(int value) { techLevel4_ = value; }

private:
    int monsterId_ = 0;
    eng::Ref<eng::Text> detailName_;
    int detailLevel_ = 0;
    int detailPic_ = 0;
    eng::Ref<eng::List> detailCardList_;
    int techLevel1_ = 0;
    int techLevel2_ = 0;
    int techLevel3_ = 0;
    int techLevel4_ = 0;
};
