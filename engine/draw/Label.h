#pragma once
#include <string>

namespace eng {

/// What every label node offers whatever draws its text: the text itself.
/// Code that rolls a number on "a label" or localises texts talks to this.
/// An interface; the label node owns itself.
class Label {
public:
    virtual ~Label() = default;
    virtual const std::string& text() const = 0;
    virtual void setText(const std::string& text) = 0;
};

}  // namespace eng
