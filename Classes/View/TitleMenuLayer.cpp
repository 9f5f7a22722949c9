/*
 * Builds the open drop-down list and reports the choice made in it. Touch settings are put in
 * place when the layout loads and again on registration, then loadButtonList fills the menu,
 * starts the entry slide and fades in a dark mask. A press travels back by tag: the item's tag
 * goes to the delegate, then to the title bar, and the list closes itself.
 */
#include "View/TitleMenuLayer.h"

#include "View/TitleLayer.h"
#include "engine/actions/FadeTo.h"
#include "engine/core/Log.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/ColorLayer.h"
#include "engine/ui/Menu.h"
#include "engine/ui/SpriteItem.h"
#include "scenes/MainGameController.h"
#include "util/GameConstants.h"
#include "util/TextValue.h"

namespace {
constexpr eng::Rgb kEntryTextColor{255, 241, 212};
}

bool TitleMenuLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_menu", _menu);
}

void TitleMenuLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    setTouchMode(eng::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
}

// Sets mode, priority and swallowing again before the base class registers, so registration works
// with these values whatever happened since the layout loaded.
void TitleMenuLayer::registerWithTouchDispatcher()
{
    setTouchMode(eng::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    BaseLayer::registerWithTouchDispatcher();
}

bool TitleMenuLayer::ccTouchBegan(eng::Touch*)
{
    // True claims the touch; with swallowing on, layers of later priority never see it.
    return true;
}

void TitleMenuLayer::loadButtonList(eng::List* list)
{
    if (_menu == nullptr) {
        eng::log("TitleMenuLayer: the layout has no _menu; the list stays empty");
    } else if (list != nullptr) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            eng::Sprite* normal = eng::Sprite::fromFrameName(TitleLayer::kTopButtonFrame);
            eng::Sprite* selected = eng::Sprite::fromFrameName(TitleLayer::kTopButtonSelectedFrame);
            // A missing normal picture is replaced by an empty sprite, so the entry still exists
            // and keeps its index; a missing selected picture is passed on as null.
            if (normal == nullptr) normal = eng::Sprite::create();
            eng::SpriteItem* item =
                eng::SpriteItem::create(normal, selected, this, &TitleMenuLayer::onClickTopButtonList);
            // Entries run downwards from the menu's origin: index 0 sits at y 0, index 3 at y
            // -120.
            item->setPosition(0, -kEntrySpacing * static_cast<float>(i));
            item->setTag(static_cast<int>(i));
            _menu->add(item);
            eng::TextLabel* text =
                eng::TextLabel::create(TextValue::of(list->at<eng::Text>(i)), kFontName, kEntryTextSize);
            text->setColor(kEntryTextColor);
            const eng::Size size = item->contentSize();
            text->setPosition(size.width / 2, size.height / 2);
            item->add(text);
        }
    }
    loadLayerWithAction();
    // The mask starts fully transparent and fades to 160 of 255, about 63 percent black; z -1
    // keeps it behind the entries.
    eng::ColorLayer* mask = eng::ColorLayer::create(eng::Rgba{0, 0, 0, 255});
    mask->setOpacity(0);
    add(mask, -1, kCurtainTag);
    mask->run(eng::FadeTo::create(kMaskSeconds, kMaskOpacity));
    setTouchEnabled(true);
}

void TitleMenuLayer::onClickTopButtonList(eng::Object* sender)
{
    auto* item = dynamic_cast<eng::Node*>(sender);
    // A sender that is not a node counts as entry 0.
    const int tag = item != nullptr ? item->tag() : 0;
    if (TitleMenuDelegate* delegate = getDelegate()) delegate->menuDelegate(tag);
    if (MainGameController* main = MainGameController::sharedMainGameController()) {
        if (TitleLayer* title = main->getTitleLayer()) title->updateMenu(tag);
    }
    releaseLayerWithAction();
}
