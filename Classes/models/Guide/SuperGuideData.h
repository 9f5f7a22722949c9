/*
 * Holds one tutorial step as a plain record of integers and two reference-counted texts. An object
 * starts with zeros and null texts, and initWithDict() then fills it from a config row; setters
 * can replace single values later. Nothing here checks or interprets a value, so readers must cope
 * with whatever the row or a setter supplied.
 */
#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"

namespace eng {
// A forward declaration is enough because only a pointer to the map appears here; the full header
// is included by the .cpp.
class Map;
}

/// One step of the second tutorial (no table fills these rows). Reference-counted; the config tables own it.
class SuperGuideData : public eng::Object {
public:
    static SuperGuideData* create() { return eng::make<SuperGuideData>(); }
    // Succeeds without reading anything; the row's values come from the separate call to
    // initWithDict().
    bool init() { return true; }
    /// Reads the row's columns (a missing one reads as 0 or the empty text); returns true.
    virtual bool initWithDict(eng::Map* row);

    virtual int getId() const { return id_; }
    virtual void setId(int value) { id_ = value; }
    virtual int getOpenLevel() const { return openLevel_; }
    virtual void setOpenLevel(int value) { openLevel_ = value; }
    virtual int getType() const { return type_; }
    virtual void setType(int value) { type_ = value; }
    // Kept as an integer rather than a bool, so a value other than 0 and 1 in the row reaches the
    // reader unchanged.
    virtual int getForceGuide() const { return forceGuide_; }
    virtual void setForceGuide(int value) { forceGuide_ = value; }
    virtual int getKeepGuide() const { return keepGuide_; }
    virtual void setKeepGuide(int value) { keepGuide_ = value; }
    virtual int getTouchFunType() const { return touchFunType_; }
    virtual void setTouchFunType(int value) { touchFunType_ = value; }
    // Returns the pointer held by the Ref without passing ownership on; a caller that keeps the
    // text beyond this step or a later setTalkInfo() needs its own Ref.
    virtual eng::Text* getTalkInfo() const { return talkInfo_.get(); }
    virtual void setTalkInfo(eng::Text* value) { talkInfo_ = value; }
    virtual int getTalkPic() const { return talkPic_; }
    virtual void setTalkPic(int value) { talkPic_ = value; }
    virtual int getPicPos() const { return picPos_; }
    virtual void setPicPos(int value) { picPos_ = value; }
    virtual int getPosTorB() const { return posTorB_; }
    virtual void setPosTorB(int value) { posTorB_ = value; }
    virtual int getDrawType() const { return drawType_; }
    virtual void setDrawType(int value) { drawType_ = value; }
    // Position and size are independent integers; a negative or zero value is stored like any
    // other.
    virtual int getPosX() const { return posX_; }
    virtual void setPosX(int value) { posX_ = value; }
    virtual int getPosY() const { return posY_; }
    virtual void setPosY(int value) { posY_ = value; }
    virtual int getWidth() const { return width_; }
    virtual void setWidth(int value) { width_ = value; }
    virtual int getHeight() const { return height_; }
    virtual void setHeight(int value) { height_ = value; }
    virtual int getIp5addY() const { return ip5addY_; }
    virtual void setIp5addY(int value) { ip5addY_ = value; }
    // Lent in the same way as the talk text, and null as long as no row or setter has supplied
    // one.
    virtual eng::Text* getTextInfo() const { return textInfo_.get(); }
    virtual void setTextInfo(eng::Text* value) { textInfo_ = value; }
    virtual int getTextTorB() const { return textTorB_; }
    virtual void setTextTorB(int value) { textTorB_ = value; }
    virtual int getTextAline() const { return textAline_; }
    virtual void setTextAline(int value) { textAline_ = value; }
    virtual int getSavePoint() const { return savePoint_; }
    virtual void setSavePoint(int value) { savePoint_ = value; }
    virtual int getSpTag() const { return spTag_; }
    virtual void setSpTag(int value) { spTag_ = value; }
    virtual int getSoundId() const { return soundId_; }
    virtual void setSoundId(int value) { soundId_ = value; }

private:
    // The zero defaults equal what a missing column reads as, so the integers look the same before
    // loading and after loading an empty row.
    int id_ = 0;
    int openLevel_ = 0;
    int type_ = 0;
    int forceGuide_ = 0;
    int keepGuide_ = 0;
    int touchFunType_ = 0;
    // Null until loaded, whereas a missing column gives an empty text; code that may see an
    // unloaded step has to check for null.
    eng::Ref<eng::Text> talkInfo_;
    int talkPic_ = 0;
    int picPos_ = 0;
    int posTorB_ = 0;
    int drawType_ = 0;
    int posX_ = 0;
    int posY_ = 0;
    int width_ = 0;
    int height_ = 0;
    int ip5addY_ = 0;
    eng::Ref<eng::Text> textInfo_;
    int textTorB_ = 0;
    int textAline_ = 0;
    int savePoint_ = 0;
    int spTag_ = 0;
    int soundId_ = 0;
};
