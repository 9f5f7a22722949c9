#pragma once

/// How the title bar talks to the current screen: its buttons' presses and
/// the captions it shows. An interface implemented by every screen that
/// shows the title bar; the title bar does not own it.
class SwordMenuDelegate {
public:
    virtual ~SwordMenuDelegate() = default;

    /// The left button was pressed.
    virtual void onClickLeft() {}
    /// The right button was pressed.
    virtual void onClickRight() = 0;
    /// The left-info button was pressed.
    virtual void onClickLeftInfo() {}
    /// The help type (an id of the help table) for the help popup; 0 by default.
    virtual int onClickHelp() { return 0; }
    /// Caption of the left button; null hides it.
    virtual const char* textLeftMenuItemLabel() { return nullptr; }
    /// Caption of the right button.
    virtual const char* textRightMenuItemLabel() = 0;
    /// The left-info text; null hides it.
    virtual const char* textLeftInfoLabel() { return nullptr; }
};
