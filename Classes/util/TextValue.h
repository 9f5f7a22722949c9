#pragma once
#include <string>

#include "engine/core/Text.h"

/// The bytes of a string object that may be none. Static operations only.
class TextValue {
public:
    /// The unread bytes of `text`; empty for none.
    static std::string of(const eng::Text* text) { return text != nullptr ? text->str() : std::string(); }
};
