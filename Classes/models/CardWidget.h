#pragma once
#include "engine/core/Object.h"

namespace eng {
class Action;
class List;
}  // namespace eng

/// What a card record asks of a battle widget that shows it (the card
/// face, implemented on the screens' side). An interface: the widget's
/// screen owns the widget, and a card refers to it through `Weak`.
class CardWidget {
public:
    /// A reference that does not retain the widget and reads null once the
    /// widget is gone. Plain value.
    class Weak {
    public:
        Weak& operator=(CardWidget* widget)
        {
            anchor_ = widget != nullptr ? widget->widgetObject() : nullptr;
            widget_ = widget;
            return *this;
        }
        CardWidget* get() const { return anchor_ ? widget_ : nullptr; }
        explicit operator bool() const { return get() != nullptr; }

    private:
        eng::WeakRef<eng::Object> anchor_;
        CardWidget* widget_ = nullptr;
    };

    /// The widget as an engine object (whose lifetime `Weak` follows).
    virtual eng::Object* widgetObject() = 0;
    /// Marks the widget chosen (or not) for this turn.
    virtual void setIsChoose(bool value) = 0;
    /// One step of the cool-down countdown, down to `turns`.
    virtual void playCdAction(int turns) = 0;
    /// One action that shows the buff animations of `buffIds`, or null.
    virtual eng::Action* showBuffEffect(eng::List* buffIds) = 0;
    /// One action that removes the buff animations of `buffIds`, or null.
    virtual eng::Action* hideBuffEffect(eng::List* buffIds) = 0;

protected:
    ~CardWidget() = default;
};
