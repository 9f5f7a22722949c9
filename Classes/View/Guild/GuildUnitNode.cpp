/*
 * Fills one row of a guild list from a GuildInfo. The loader binds the labels and the emblem's
 * placeholder, onNodeLoaded reports the missing ones, and initWithGuildInfo writes the texts and
 * reads a separate layout for the emblem. A missing label is skipped without affecting the others.
 */
#include "View/Guild/GuildUnitNode.h"

#include "View/Guild/GuildHeadNode.h"
#include "View/Social/LayoutMembers.h"
#include "engine/core/Log.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "models/Guild/GuildInfo.h"
#include "util/TextValue.h"

bool GuildUnitNode::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_nameLabel", _nameLabel) || bind("_descLabel", _descLabel) || bind("_memberLabel", _memberLabel) ||
           bind("_headPlaceholder", _headPlaceholder);
}

void GuildUnitNode::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    LayoutMembers::logMissing("GuildUnitNode", {{"_nameLabel", _nameLabel},
                                                {"_descLabel", _descLabel},
                                                {"_memberLabel", _memberLabel},
                                                {"_headPlaceholder", _headPlaceholder}});
}

void GuildUnitNode::initWithGuildInfo(GuildInfo* info)
{
    // Stored before the null test, so null clears what getGuildInfo returns while the labels keep
    // their old texts.
    info_ = info;
    if (info == nullptr) return;
    if (_nameLabel != nullptr) {
        _nameLabel->setText(TextValue::of(info->getGuildName()) + "  Lv." + std::to_string(info->getGuildLevel()));
    }
    if (_descLabel != nullptr) _descLabel->setText(TextValue::of(info->getGuildDesc()));
    if (_memberLabel != nullptr) {
        // Shows current over limit, for example "12/30".
        _memberLabel->setText(std::to_string(info->getGuildMember()) + "/" +
                              std::to_string(info->getGuildTotalMember()));
    }
    if (_headPlaceholder == nullptr) return;
    // A row can be filled more than once; without this, each call would stack another emblem on
    // the last.
    _headPlaceholder->removeAll();
    auto* head = dynamic_cast<GuildHeadNode*>(eng::LayoutReader().read("guildHeadNode.ccbi"));
    // The cast yields null both for a failed read and for a root node of another type; the texts
    // above are already set by then.
    if (head == nullptr) {
        eng::log("GuildUnitNode: guildHeadNode.ccbi could not be read; the row has no emblem");
        return;
    }
    head->initWithGuildInfo(info, true);
    _headPlaceholder->add(head);
}
