/*
 * Fills the two labels of one fetter row, which are bound by name from the layout before initData
 * can write to them.
 */
#include "View/CardGroup/CardGroupFettersNode.h"

#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"

bool CardGroupFettersNode::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_fetterName", _fetterName) || bind("_fetterDes", _fetterDes);
}

void CardGroupFettersNode::initData(Fetters* fetter)
{
    if (fetter == nullptr) return;
    // A missing name becomes an empty text, which also wipes what a reused row showed before.
    if (_fetterName != nullptr)
        _fetterName->setText(fetter->getFettersName() != nullptr ? fetter->getFettersName()->str() : "");
    if (_fetterDes != nullptr)
        _fetterDes->setText(fetter->getFettersDes() != nullptr ? fetter->getFettersDes()->str() : "");
}
