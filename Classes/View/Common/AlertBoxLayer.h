#pragma once
#include <string>

#include "engine/scene/Layer.h"

class AlertBoxDelegate;

/// The modal alert box: a message with one button (OK) or two (OK and
/// Cancel). Reference-counted; owned by the scene it is added to.
class AlertBoxLayer : public eng::Layer {
public:
    static AlertBoxLayer* create() { return eng::make<AlertBoxLayer>(); }
    bool init() { return eng::Layer::init(); }

    /// The message: the alert table's text of `text`, or `text` itself when
    /// it is no key.
    void showInfo(const char* text);
    /// Switches to the two-button form.
    void showMenu2() { menu2_ = true; }

    /// Not retained.
    virtual AlertBoxDelegate* getDelegate() const { return delegate_; }
    virtual void setDelegate(AlertBoxDelegate* value) { delegate_ = value; }

    /// The message the box shows.
    const std::string& infoText() const { return info_; }
    /// The two-button form is shown.
    bool showsMenu2() const { return menu2_; }

private:
    AlertBoxDelegate* delegate_ = nullptr;
    std::string info_;
    bool menu2_ = false;
};
