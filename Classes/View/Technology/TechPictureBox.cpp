/*
 * Turns a node's position into a world-space rectangle centred on it; without a parent the
 * position is taken as it stands.
 */
#include "View/Technology/TechPictureBox.h"

#include "engine/scene/Node.h"

eng::Rect TechPictureBox::of(const eng::Node& node)
{
    const eng::Point at = node.parent() != nullptr ? node.parent()->localToWorld(node.position()) : node.position();
    const eng::Size size = node.contentSize();
    // At (100, 50) with size 40 by 20, the rectangle starts at (80, 40).
    return eng::Rect(at.x - size.width / 2, at.y - size.height / 2, size.width, size.height);
}
