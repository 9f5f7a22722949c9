#pragma once
#include <string>

#include "engine/draw/TextLabel.h"
#include "engine/scene/Node.h"
#include "models/ConfigDataModel.h"

/// The null-safe steps the screens take on their texts and on the nodes a
/// layout may or may not have bound. Main thread.
namespace ScreenText {

/// The text table's text of `key` (the key itself when the table has none).
inline std::string text(const char* key)
{
    return ConfigDataModel::shareConfigDataModel()->getText(key);
}

/// Sets `value` on `label` when the layout bound one.
inline void setText(eng::TextLabel* label, const std::string& value)
{
    if (label != nullptr) label->setText(value);
}

/// Shows or hides `node` when the layout bound one.
inline void show(eng::Node* node, bool shown)
{
    if (node != nullptr) node->setVisible(shown);
}

}  // namespace ScreenText
