#pragma once

/// The answer to an alert box. An interface; the alert box does not own or
/// retain its delegate.
class AlertBoxDelegate {
public:
    virtual ~AlertBoxDelegate() = default;
    /// The OK (or single) button was pressed.
    virtual void onClickAlertOK() = 0;
    virtual void onClickAlertCancel() {}
    /// Button captions as plain texts; null keeps the layout's own.
    virtual const char* textAlertLeftMenuItemLabel() { return nullptr; }
    virtual const char* textAlertRightMenuItemLabel() { return nullptr; }
    virtual const char* textAlertCenterMenuItemLabel() { return nullptr; }
};
