#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"

/// One store purchase receipt. Reference-counted; whoever posts or keeps it
/// owns it. The receipt texts are secrets: never log them.
class ReceiptInfo : public eng::Object {
public:
    static ReceiptInfo* create() { return eng::make<ReceiptInfo>(); }
    bool init() { return true; }

    virtual eng::Text* getReceipt() const { return receipt_.get(); }
    virtual void setReceipt(eng::Text* value) { receipt_ = value; }
    virtual eng::Text* getBase64Receipt() const { return base64Receipt_.get(); }
    virtual void setBase64Receipt(eng::Text* value) { base64Receipt_ = value; }
    virtual eng::Text* getProductId() const { return productId_.get(); }
    virtual void setProductId(eng::Text* value) { productId_ = value; }
    virtual eng::Text* getJson() const { return json_.get(); }
    virtual void setJson(eng::Text* value) { json_ = value; }

private:
    eng::Ref<eng::Text> receipt_;
    eng::Ref<eng::Text> base64Receipt_;
    eng::Ref<eng::Text> productId_;
    eng::Ref<eng::Text> json_;
};
