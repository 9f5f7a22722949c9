/*
 * Fills a page about the current technology for one kind: its head data, then group by group the
 * bonuses, the unlocked skill and example cards. The layout binds the members first; initWithKind
 * then writes the texts and clears old cards, and showCards adds the cards later, as a separate
 * step. A flag shared by these two keeps the cards from being added twice. The technology is read
 * anew from the shared model in each step, so it must be set, with its configuration row, before
 * initWithKind and stay the same until showCards.
 */
#include "View/Technology/TechShowLayer.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "View/Card/CardNode.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Wait.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/draw/RenderTarget.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "models/CardData.h"
#include "models/ConfigDataModel.h"
#include "models/Evolve/SkillData.h"
#include "models/Technology/TechData.h"
#include "models/Technology/TechSkillData.h"
#include "models/Technology/TechTypeAddData.h"
#include "models/Technology/TechTypeData.h"
#include "models/Technology/Technology.h"
#include "models/TechnologyModel.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/PictureUtil.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"

namespace {

using ScreenText::setText;
using ScreenText::text;

// Indexed by the kind, which counts from 0.
constexpr const char* kKindTitles[] = {kTechKind1, kTechKind2, kTechKind3, kTechKind4};
// The last example card's right edge sits here; each earlier one 20 points to its left.
constexpr float kExampleStep = 20;
constexpr float kFadeInSeconds = 0.3f;
constexpr float kFadeDelayStep = 0.1f;

TechData* currentRow()
{
    // Nothing here is tested for null: a current technology with a configuration row is a
    // precondition of the page.
    return TechnologyModel::sharedTechnologyModel()->getCurTech()->getTechData();
}

TechTypeData* typeAt(int group)
{
    // Null means that the technology has no such group; the loops over the groups end there.
    return currentRow()->getTypeList()->at<TechTypeData>(static_cast<std::size_t>(group));
}

TechSkillData* skillRowOf(const TechTypeData& type, int kind)
{
    // Big type 2 and kind 1 look up "B2K1".
    return ConfigDataModel::shareConfigDataModel()->getTechSkillData(
        eng::formatString("B%dK%d", type.getBigType(), kind));
}

/// Up to five ids of "a|b|c"; a missing or unreadable one is 0.
std::vector<int> exampleIds(std::string cardIds)
{
    // The stream splits at blanks, so the separators are turned into blanks first.
    for (char& c : cardIds)
        if (c == '|') c = ' ';
    std::istringstream words(cardIds);
    std::vector<int> ids(TechShowLayer::kMaxExampleCards, 0);
    // Reading ends at the first word that is not a number, and the places from there on stay 0:
    // "12|7" gives 12, 7 and three zeros.
    for (int& id : ids)
        if (!(words >> id)) break;
    return ids;
}

/// The card widget drawn once into a picture: the page keeps a sprite, not a live widget.
eng::Sprite* flatCard(CardData* data)
{
    auto* widget = eng::LayoutReader().readAs<CardNode>("cardNode.ccbi");
    // Null covers a failed layout as well as a card that cannot be set up; the caller then leaves
    // a gap.
    if (widget == nullptr || !widget->initLevelInfo(data, TechShowLayer::kExampleLevel)) return nullptr;
    const eng::Size size = widget->contentSize();
    eng::RenderTarget* picture = eng::RenderTarget::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (picture == nullptr) return nullptr;
    // The offset by the anchor puts the widget's lower left corner at the picture's origin. A
    // widget of 100 by 140 anchored at its middle goes to (50, 70); at (0, 0) most of it would
    // fall outside.
    widget->setPosition(size.width * widget->anchorPoint().x, size.height * widget->anchorPoint().y);
    picture->begin();
    widget->visit();
    picture->end();
    eng::Sprite* sprite = eng::Sprite::fromTexture(picture->texture());
    // The drawn texture is upside down for a sprite, so it is turned over here.
    if (sprite != nullptr) sprite->setFlippedY(true);
    return sprite;
}

}  // namespace

bool TechShowLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    if (bind("_techIcon", _techIcon) || bind("_iconBg", _iconBg) || bind("_techName", _techName) ||
        bind("_techLV", _techLV) || bind("_techInfo", _techInfo))
        return true;
    for (int g = 0; g < kGroups; ++g) {
        // Layout names count from 1 and the arrays from 0: "_typeName1" fills index 0. The joined
        // names are temporaries that live to the end of the condition, long enough for the bind
        // calls.
        const std::string n = std::to_string(g + 1);
        const std::size_t i = static_cast<std::size_t>(g);
        if (bind(("_typeName" + n).c_str(), _typeName[i]) || bind(("_isLock" + n).c_str(), _isLock[i]) ||
            bind(("_kind" + n).c_str(), _kind[i]) || bind(("_addAtt" + n).c_str(), _addAtt[i]) ||
            bind(("_addHp" + n).c_str(), _addHp[i]) || bind(("_skillName" + n).c_str(), _skillName[i]) ||
            bind(("_skillInfo" + n).c_str(), _skillInfo[i]) || bind(("_example" + n).c_str(), _example[i]))
            return true;
    }
    return false;
}

void TechShowLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
}

bool TechShowLayer::initWithKind(int kind)
{
    // Besides removing the former kind's cards, this clears the flag, so that the next showCards
    // draws them for the new kind.
    hideCards();
    Technology* tech = TechnologyModel::sharedTechnologyModel()->getCurTech();
    TechData* row = tech->getTechData();
    if (_techIcon != nullptr)
        (void)PictureUtil::showFrame(_techIcon, eng::formatString("tech_%d_1.png", tech->getTechID()));
    setText(_techName, TextValue::of(row->getTechName()));
    setText(_techLV, "Lv." + std::to_string(tech->getTechLV()));
    setText(_techInfo, TextValue::of(row->getTechDesc()));
    // Kind 0 uses "100100di1.png".
    if (_iconBg != nullptr) (void)PictureUtil::showFrame(_iconBg, eng::formatString("100100di%d.png", kind + 1));
    // This runs before the first read of the type list through typeAt; keep it ahead of the loop.
    row->pickType();
    for (int g = 0; g < kGroups; ++g) {
        // The bonus rows run out together: a kind without one at this level
        // leaves the rest of this group and the following groups as the layout has them.
        if (typeAt(g) == nullptr || !fillGroup(g, kind, tech->getTechLV())) break;
    }
    return true;
}

bool TechShowLayer::fillGroup(int group, int kind, int level)
{
    const std::size_t g = static_cast<std::size_t>(group);
    const TechTypeData* type = typeAt(group);
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    // A kind outside 0 to 3 borrows the first title, which keeps the array access in range; the
    // lookups below still use the kind as given.
    const int titleAt = kind >= 0 && kind < 4 ? kind : 0;
    setText(_typeName[g], TextValue::of(type->getTypeName()) + text(kKindTitles[titleAt]));
    // Big type 2, kind 1 and level 5 look up "B2K1L5". The title above is already written, so a
    // group without a bonus row still shows its name.
    const TechTypeAddData* bonus =
        config->getTechTypeAddData(eng::formatString("B%dK%dL%d", type->getBigType(), kind, level));
    if (bonus == nullptr) return false;
    setText(_addAtt[g], std::to_string(bonus->getAttackUp()));
    setText(_addHp[g], std::to_string(bonus->getHpUp()));
    const TechSkillData* unlock = skillRowOf(*type, kind);
    const SkillData* skill = unlock != nullptr ? config->getSkillData(unlock->getSkillId()) : nullptr;
    // A missing skill does not end the page: the bonuses stand, and true lets the next group be
    // filled.
    if (skill == nullptr) return true;
    std::string name = TextValue::of(skill->getSkillName());
    // A skill that opens at level 5 carries that level in brackets while the technology is at 4 or
    // lower; from 5 on the plain name is shown.
    if (level < unlock->getOpenLev()) {
        name = eng::formatString("%s (%s%d%s)", name.c_str(), text(kTextInfo3).c_str(), unlock->getOpenLev(),
                                 text(kTextInfo3_2).c_str());
    }
    setText(_skillName[g], name);
    setText(_skillInfo[g], TextValue::of(skill->getSkillDesc()));
    return true;
}

void TechShowLayer::showCards(int kind)
{
    // Repeated calls do nothing until hideCards clears the flag, which is set even if no card
    // could be drawn. The kind should be the one given to initWithKind, since the texts come from
    // there.
    if (shown_) return;
    shown_ = true;
    for (int g = 0; g < kGroups; ++g) {
        const TechTypeData* type = typeAt(g);
        if (type == nullptr) break;
        const TechSkillData* unlock = skillRowOf(*type, kind);
        eng::Node* holder = _example[static_cast<std::size_t>(g)];
        if (unlock != nullptr && holder != nullptr) addExampleCards(holder, TextValue::of(unlock->getCardIds()));
    }
}

void TechShowLayer::addExampleCards(eng::Node* holder, const std::string& cardIds)
{
    std::vector<int> ids = exampleIds(cardIds);
    // Empty places are dropped before counting, so the row is aligned by the ids that are really
    // there.
    ids.erase(std::remove(ids.begin(), ids.end(), 0), ids.end());
    const int n = static_cast<int>(ids.size());
    for (int k = 1; k <= n; ++k) {
        CardData* data = ConfigDataModel::shareConfigDataModel()->getCardData(ids[static_cast<std::size_t>(k - 1)]);
        eng::Sprite* card = data != nullptr ? flatCard(data) : nullptr;
        // An unknown card keeps its place empty; the others stay where they belong.
        if (card == nullptr) {
            eng::log("TechShowLayer: example card %d cannot be drawn", ids[static_cast<std::size_t>(k - 1)]);
            continue;
        }
        card->setAnchorPoint({1, 0.5f});
        // The anchor is the right edge, and the last card ends at 100 whatever the count: three
        // cards end at 60, 80 and 100, five at 20 to 100.
        card->setPosition(kExampleStep * static_cast<float>(k - n + 5), 0);
        // The card starts invisible, as it would otherwise be seen during its wait. Card 3 waits
        // 0.3 seconds and is fully visible after 0.6.
        card->setOpacity(0);
        card->run(eng::Sequence::create(
            {eng::Wait::create(kFadeDelayStep * static_cast<float>(k)), eng::FadeIn::create(kFadeInSeconds)}));
        holder->add(card);
    }
}

void TechShowLayer::hideCards()
{
    // The holders belong to the layout and stay; their children go, including cards still fading
    // in.
    for (eng::Node* holder : _example)
        if (holder != nullptr) holder->removeAll();
    shown_ = false;
}
