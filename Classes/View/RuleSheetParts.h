#pragma once
#include <string>

namespace eng {
class Layer;
class Menu;
class MenuItem;
class NineSlice;
class Node;
class Object;
}  // namespace eng

/// What the two sheet popups (the rules and the card-group fetters) read
/// from their layouts and how they open: a dimmed panel that swallows every
/// touch and fades in, with a close button at the popup's own priority. The
/// members belong to the popup's tree. Plain base of those popup layers.
class RuleSheetParts {
public:
    eng::NineSlice* _ruleSprite = nullptr;
    eng::MenuItem* _closeMenuImage = nullptr;
    eng::Menu* _closeMenu = nullptr;

protected:
    ~RuleSheetParts() = default;

    /// Binds the three members of `owner`; false for any other name.
    bool bindSheetMember(eng::Object* owner, eng::Object* target, const std::string& name, eng::Node* node);
    /// The popup claims and swallows every touch at `priority`, its close
    /// button too; the panel starts clear.
    void setUpSheet(eng::Layer* popup, int priority);
    /// The panel fades to the popups' dim opacity.
    void fadeInSheet();
};
