/*
 * Builds the banner for a technology as a list of actions and leaves the playing to the caller.
 * showBattleTechEffect creates the strips at once, but icon and name are set up only when the
 * first step, resetBattleTech, runs. The steps then slide the strips in, pop up icon and name,
 * hold, fade and clean up through clearTech. The icon and name spots saved on loading are the base
 * for every later placement, so the layout must be loaded first.
 */
#include "View/Battle/BattleTechLayer.h"

#include "View/Battle/BattleTechNode.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/OnTarget.h"
#include "engine/actions/Parallel.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Wait.h"
#include "engine/core/List.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/SceneRunner.h"
#include "models/Battle/BattleCard.h"
#include "models/Battle/BattleTech.h"
#include "models/Card.h"
#include "models/CardData.h"
#include "models/ConfigDataModel.h"
#include "models/Technology/TechTypeData.h"
#include "util/PictureUtil.h"
#include "util/StrokeUtil.h"

namespace {
constexpr float kSlideSeconds = 0.1f;
constexpr float kGatherSeconds = 0.5f;
constexpr float kPopSeconds = 0.1f;
constexpr float kShowSeconds = 1.0f;
constexpr float kFadeSeconds = 0.1f;
constexpr float kIconScale = 0.5f;
constexpr float kOutline = 2.0f;
constexpr int kOwnSide = 1;

// Follows battle card, owned card and card data; a break anywhere in that chain gives 0, so the
// strip is still built, with resource id 0.
int cardResOf(eng::Object* entry)
{
    auto* card = dynamic_cast<BattleCard*>(entry);
    Card* owned = card != nullptr ? card->getCard() : nullptr;
    CardData* data = owned != nullptr ? owned->getCardData() : nullptr;
    return data != nullptr ? data->getCardRes() : 0;
}
}  // namespace

bool BattleTechLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_eyeNode", _eyeNode) || bind("_techIcon", _techIcon) || bind("_techText", _techText);
}

void BattleTechLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    // The spots must be saved before any banner plays, since resetBattleTech moves both nodes to
    // the other half for the opposing side.
    if (_techIcon != nullptr) iconPos_ = _techIcon->position();
    if (_techText != nullptr) textPos_ = _techText->position();
    clearTech();
}

eng::List* BattleTechLayer::showBattleTechEffect(BattleTech* tech)
{
    eng::List* steps = eng::List::create();
    if (tech == nullptr || tech->getTechTypeId() == 0) return steps;
    // This check also covers resetBattleTech and fadeOutMe, which use the three nodes without
    // testing them.
    if (_eyeNode == nullptr || _techIcon == nullptr || _techText == nullptr) {
        eng::log("BattleTechLayer: the layout lacks the strips, icon or name; no technology banner");
        return steps;
    }
    const float width = eng::SceneRunner::shared().windowSize().width;
    const bool own = tech->getSide() == kOwnSide;
    // Run as a step rather than called here, so icon and name change only when the sequence
    // starts.
    steps->push(
        eng::CallFunc::withObject([this](eng::Object* t) { resetBattleTech(static_cast<BattleTech*>(t)); }, tech));

    eng::List* cards = tech->getAffectCardList();
    const std::size_t count = cards != nullptr ? cards->size() : 0;
    for (std::size_t i = 0; i < count; ++i) {
        BattleTechNode* strip = eng::LayoutReader().readAs<BattleTechNode>("battleTechNode.ccbi");
        if (strip == nullptr) {
            eng::log("BattleTechLayer: battleTechNode.ccbi could not be read; strip %zu left out", i);
            continue;
        }
        strip->initWithCardResId(cardResOf(cards->at(i)), tech->getSide());
        _eyeNode->add(strip);
        const float height = strip->contentSize().height;
        // The strips are stacked evenly around y 0: three of height 100 sit at 100, 0 and -100.
        // The index counts unreadable strips too, so one left out leaves a gap.
        strip->setPosition(own ? -width : width,
                           static_cast<float>(count - 1) * height * 0.5f - static_cast<float>(i) * height);
        // The move cancels the starting offset, so a strip placed at -width or width ends at x 0.
        // Each slide is its own step, which makes the strips come in one by one.
        steps->push(eng::OnTarget::create(strip, eng::MoveBy::create(kSlideSeconds, {own ? width : -width, 0})));
    }
    steps->push(eng::Wait::create(kGatherSeconds));
    // Both nodes were set to scale 0 by the first step; the icon grows to half size, the name to
    // full size.
    steps->push(eng::Parallel::create({eng::OnTarget::create(_techIcon, eng::ScaleTo::create(kPopSeconds, kIconScale)),
                                       eng::OnTarget::create(_techText, eng::ScaleTo::create(kPopSeconds, 1.0f))}));
    steps->push(eng::Wait::create(kShowSeconds));
    // The fade is built now from the strips already added, so this must come after the loop. With
    // no strips the fade is skipped and clearTech hides icon and name at once.
    if (_eyeNode->childCount() > 0) steps->push(fadeOutMe());
    steps->push(eng::CallFunc::create(this, &BattleTechLayer::clearTech));
    return steps;
}

void BattleTechLayer::resetBattleTech(BattleTech* tech)
{
    // A null technology also gives a null row, so past the early return below tech can be used
    // without another test.
    TechTypeData* row =
        tech != nullptr ? ConfigDataModel::shareConfigDataModel()->getTechData(tech->getTechTypeId()) : nullptr;
    if (row == nullptr) {
        // A combo of a type the tables lack: its strips still play, with no icon and no name.
        eng::log("BattleTechLayer: technology type %d has no row; no icon or name",
                 tech != nullptr ? tech->getTechTypeId() : 0);
        _techIcon->setVisible(false);
        _techText->setVisible(false);
        return;
    }
    (void)PictureUtil::showFrame(_techIcon, eng::formatString("tech_%d_1.png", row->getTechId()));
    // The name is at full scale and opacity while its text is set and outlined; the loop below
    // then shrinks it to 0 for the pop.
    _techText->setScale(1.0f);
    _techText->setOpacity(255);
    _techText->setVisible(true);
    _techText->setText(row->getTypeName() != nullptr ? row->getTypeName()->str() : "");
    StrokeUtil::createStroke(_techText, kOutline, {0, 0, 0});
    const float width = eng::SceneRunner::shared().windowSize().width;
    const bool own = tech->getSide() == kOwnSide;
    const std::pair<eng::Node*, eng::Point> spots[] = {{_techIcon, iconPos_}, {_techText, textPos_}};
    for (const auto& [node, spot] : spots) {
        node->setScale(0.0f);
        node->setOpacity(255);
        node->setVisible(true);
        // The other side gets the mirrored x: in a window 320 wide, a spot at 100 becomes 220. The
        // height stays the same.
        node->setPosition(own ? spot.x : width - spot.x, spot.y);
    }
}

eng::Action* BattleTechLayer::fadeOutMe()
{
    eng::List* fades = eng::List::create();
    fades->push(eng::OnTarget::create(_techIcon, eng::FadeOut::create(kFadeSeconds)));
    fades->push(eng::OnTarget::create(_techText, eng::FadeOut::create(kFadeSeconds)));
    for (eng::Node* child : _eyeNode->children()) {
        // Each strip supplies its own fade, as its background and eyes are separate nodes;
        // children of another type are passed over.
        if (auto* strip = dynamic_cast<BattleTechNode*>(child)) fades->push(strip->fadeOutMe());
    }
    return eng::Parallel::create(fades);
}

// Also called on loading, when a node may be absent from the layout, hence the tests.
void BattleTechLayer::clearTech()
{
    if (_techIcon != nullptr) _techIcon->setVisible(false);
    if (_techText != nullptr) _techText->setVisible(false);
    if (_eyeNode != nullptr) _eyeNode->removeAll();
}
