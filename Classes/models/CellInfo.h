#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Text.h"

/// A keyed row of the settings and shop menus, built from the text table.
/// Reference-counted; the config model's cell lists own it.
class CellInfo : public eng::Object {
public:
    static CellInfo* create() { return eng::make<CellInfo>(); }
    bool init() { return true; }
    /// Key and name as texts of their own; the key id is the number after the
    /// first "_" of the key (0 without one). Returns true.
    bool initWithKeyAndName(const std::string& key, const std::string& name);

    virtual int getKeyId() const { return keyId_; }
    virtual void setKeyId(int value) { keyId_ = value; }
    virtual eng::Text* getCellName() const { return cellName_.get(); }
    virtual void setCellName(eng::Text* value) { cellName_ = value; }
    virtual eng::Text* getCellKey() const { return cellKey_.get(); }
    virtual void setCellKey(eng::Text* value) { cellKey_ = value; }

private:
    int keyId_ = 0;
    eng::Ref<eng::Text> cellName_;
    eng::Ref<eng::Text> cellKey_;
};
