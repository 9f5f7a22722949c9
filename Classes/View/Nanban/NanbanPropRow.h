#pragma once
#include <string>

#include "engine/core/Geometry.h"

namespace eng {
class Node;
}

class NanbanModel;

/// What the two prop rows of the Nanban props screens share: the picture
/// in the row's holder and the line that tells a touch on the row's bar
/// from one on the picture, and what a granted use does to the props
/// owned. Static operations only; main thread.
namespace NanbanPropRow {

/// The picture's z order in its holder.
inline constexpr int kPictureZ = -10;

/// The sprite frame `frameName` in `holder`, the holder sized to it; no
/// picture (false) without a holder or when no such frame is loaded.
bool showPicture(eng::Node* holder, const std::string& frameName);

/// The touch lies right of the holder's centre line (world space, the x
/// cut to a whole number); a row without a holder counts every touch as
/// one on its bar.
bool isClickBar(const eng::Node* holder, eng::Point touch);

/// After a granted use: the model's chosen prop leaves the props list
/// when it was the last one, else its count falls by one (when the list
/// still holds it); then no prop is chosen.
void takeUsedProp(NanbanModel* model);

}  // namespace NanbanPropRow
