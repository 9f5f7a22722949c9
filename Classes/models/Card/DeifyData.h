/*
 * Holds one recipe as plain values: the resulting card's id and name, and five numbered slots that
 * each pair a needed card id with a phase. initWithDict() fills everything in one go from a config
 * row, and the getters then hand the values out. The setters overwrite single fields without any
 * check against the others.
 */
#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"

namespace eng {
// Only a pointer to the map is used here, so the full header is left to the source file.
class Map;
}

/// The recipe of deifying a card (no table fills these rows). Reference-counted; the config tables own it.
class DeifyData : public eng::Object {
public:
    static DeifyData* create() { return eng::make<DeifyData>(); }
    // There is nothing to build: the numbers start at 0 and the name stays null until a row is
    // read or a name is set.
    bool init() { return true; }
    /// Reads the row's columns (a missing one reads as 0 or the empty text); returns true.
    virtual bool initWithDict(eng::Map* row);

    virtual int getDeifyCardId() const { return deifyCardId_; }
    virtual void setDeifyCardId(int value) { deifyCardId_ = value; }
    // The caller gets a borrowed pointer; this object's reference keeps the text alive.
    virtual eng::Text* getDeifyCardName() const { return deifyCardName_.get(); }
    virtual void setDeifyCardName(eng::Text* value) { deifyCardName_ = value; }
    // A slot whose column is missing from the row reads as id 0, so check the id before looking
    // the card up.
    virtual int getNeedCardOneId() const { return needCardOneId_; }
    virtual void setNeedCardOneId(int value) { needCardOneId_ = value; }
    virtual int getNeedCardOnePhase() const { return needCardOnePhase_; }
    virtual void setNeedCardOnePhase(int value) { needCardOnePhase_ = value; }
    virtual int getNeedCardTwoId() const { return needCardTwoId_; }
    virtual void setNeedCardTwoId(int value) { needCardTwoId_ = value; }
    virtual int getNeedCardTwoPhase() const { return needCardTwoPhase_; }
    virtual void setNeedCardTwoPhase(int value) { needCardTwoPhase_ = value; }
    virtual int getNeedCardThreeId() const { return needCardThreeId_; }
    virtual void setNeedCardThreeId(int value) { needCardThreeId_ = value; }
    virtual int getNeedCardThreePhase() const { return needCardThreePhase_; }
    virtual void setNeedCardThreePhase(int value) { needCardThreePhase_ = value; }
    virtual int getNeedCardFourId() const { return needCardFourId_; }
    virtual void setNeedCardFourId(int value) { needCardFourId_ = value; }
    virtual int getNeedCardFourPhase() const { return needCardFourPhase_; }
    virtual void setNeedCardFourPhase(int value) { needCardFourPhase_ = value; }
    virtual int getNeedCardFiveId() const { return needCardFiveId_; }
    virtual void setNeedCardFiveId(int value) { needCardFiveId_ = value; }
    virtual int getNeedCardFivePhase() const { return needCardFivePhase_; }
    virtual void setNeedCardFivePhase(int value) { needCardFivePhase_ = value; }

private:
    int deifyCardId_ = 0;
    eng::Ref<eng::Text> deifyCardName_;
    int needCardOneId_ = 0;
    int needCardOnePhase_ = 0;
    int needCardTwoId_ = 0;
    int needCardTwoPhase_ = 0;
    int needCardThreeId_ = 0;
    int needCardThreePhase_ = 0;
    int needCardFourId_ = 0;
    int needCardFourPhase_ = 0;
    int needCardFiveId_ = 0;
    int needCardFivePhase_ = 0;
};
