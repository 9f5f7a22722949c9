/*
 * Fills one row of a skill book list from a book. The layout reader first hands over the named
 * nodes, the load callback then logs those that did not arrive, and the book's texts are written
 * last.
 */
#include "View/Evolve/SkillBookUnitNode.h"

#include "View/Social/LayoutMembers.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "models/Evolve/SkillBook.h"
#include "util/GameConstants.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"

bool SkillBookUnitNode::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    // The chain stops at the first name that matches and gives false for an unknown one.
    return bind("_nameLabel", _nameLabel) || bind("_descLabel", _descLabel) || bind("_box", _box) ||
           bind("_selected", _selected) || bind("_bookIcon", _bookIcon);
}

void SkillBookUnitNode::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    LayoutMembers::logMissing("SkillBookUnitNode", {{"_nameLabel", _nameLabel},
                                                    {"_descLabel", _descLabel},
                                                    {"_box", _box},
                                                    {"_selected", _selected},
                                                    {"_bookIcon", _bookIcon}});
}

bool SkillBookUnitNode::initWithSkillBook(SkillBook* book, bool selectable)
{
    // A null book counts as success and leaves the row showing whatever it showed before.
    if (book == nullptr) return true;
    ScreenText::setText(_nameLabel, TextValue::of(book->getName()));
    ScreenText::setText(_descLabel, std::to_string(book->getCnt()) + ScreenText::text(kTextInfo115));
    ScreenText::show(_box, selectable);
    // A selectable row keeps its mark as it is, so setting it is left to the caller.
    if (!selectable) ScreenText::show(_selected, false);
    return true;
}
