#pragma once
#include <memory>

/// The answer to an alert box, and the captions of its buttons. An
/// interface that screens and scenes implement; the alert box neither owns
/// nor retains its delegate, but it holds the delegate's link and calls
/// nothing once the delegate is gone.
class AlertBoxDelegate {
public:
    /// Reads the delegate, or null once it was destroyed. Plain value.
    class Link {
    public:
        Link() = default;
        AlertBoxDelegate* get() const { return target_ ? *target_ : nullptr; }

    private:
        friend class AlertBoxDelegate;
        explicit Link(std::shared_ptr<AlertBoxDelegate* const> target) : target_(std::move(target)) {}
        std::shared_ptr<AlertBoxDelegate* const> target_;
    };

    AlertBoxDelegate() : self_(std::make_shared<AlertBoxDelegate*>(this)) {}
    AlertBoxDelegate(const AlertBoxDelegate&) : AlertBoxDelegate() {}
    AlertBoxDelegate& operator=(const AlertBoxDelegate&) { return *this; }
    virtual ~AlertBoxDelegate() { *self_ = nullptr; }

    /// The OK (or single) button was pressed.
    virtual void onClickAlertOK() = 0;
    /// The Cancel button was pressed.
    virtual void onClickAlertCancel() {}
    /// Caption of the left button and, unless a centre caption is given, of
    /// the single button; a plain text (not a key). Null keeps the layout's.
    virtual const char* textAlertLeftMenuItemLabel() { return nullptr; }
    /// Caption of the right button; null keeps the layout's.
    virtual const char* textAlertRightMenuItemLabel() { return nullptr; }
    /// Caption of the single button; null keeps the layout's (or the left one).
    virtual const char* textAlertCenterMenuItemLabel() { return nullptr; }

    /// A link that reads null once this delegate is destroyed.
    Link link() const { return Link(self_); }

private:
    std::shared_ptr<AlertBoxDelegate*> self_;
};
