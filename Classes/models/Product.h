/*
 * Holds the data of one store product as plain values, with no parsing or checks of its own.
 * Whoever fills the list sets each property separately, and screens read them back through the
 * getters. The text getters hand out the raw pointer of a counted reference, so a caller that
 * keeps the text longer than the product needs its own reference.
 */
#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"

/// One store product of the store's product list. Reference-counted; the
/// product list owns it.
class Product : public eng::Object {
public:
    static Product* create() { return eng::make<Product>(); }
    bool init() { return true; }

    // Null until the setter has run, like the other texts here.
    virtual eng::Text* getProductIdentifier() const { return productIdentifier_.get(); }
    virtual void setProductIdentifier(eng::Text* value) { productIdentifier_ = value; }
    virtual eng::Text* getLocalizedTitle() const { return localizedTitle_.get(); }
    virtual void setLocalizedTitle(eng::Text* value) { localizedTitle_ = value; }
    virtual eng::Text* getLocalizedDescription() const { return localizedDescription_.get(); }
    virtual void setLocalizedDescription(eng::Text* value) { localizedDescription_ = value; }
    virtual eng::Text* getLocalizedDescription1() const { return localizedDescription1_.get(); }
    virtual void setLocalizedDescription1(eng::Text* value) { localizedDescription1_ = value; }
    /// The price as the store prints it.
    virtual eng::Text* getLocalizedPrice() const { return localizedPrice_.get(); }
    virtual void setLocalizedPrice(eng::Text* value) { localizedPrice_ = value; }
    virtual int getCount() const { return count_; }
    virtual void setCount(int value) { count_ = value; }
    // A number kept apart from the printed price: setting one does not update the other.
    virtual float getPrice() const { return price_; }
    virtual void setPrice(float value) { price_ = value; }
    virtual eng::Text* getIconName() const { return iconName_.get(); }
    virtual void setIconName(eng::Text* value) { iconName_ = value; }

private:
    // Counted references, so the product keeps its texts alive until they are replaced or it is
    // destroyed.
    eng::Ref<eng::Text> productIdentifier_;
    eng::Ref<eng::Text> localizedTitle_;
    eng::Ref<eng::Text> localizedDescription_;
    eng::Ref<eng::Text> localizedDescription1_;
    eng::Ref<eng::Text> localizedPrice_;
    // Count and price start at 0, which cannot be told apart from a value set to 0.
    int count_ = 0;
    float price_ = 0;
    eng::Ref<eng::Text> iconName_;
};
