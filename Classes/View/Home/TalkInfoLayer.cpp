/*
 * Builds one line of the chat list as a node holding a coloured label, and lets lines that name a
 * card open that card's detail. The talk's type decides the prefix, whether the sender's name is
 * shown and whether the node takes touches at all. While a card detail is open on the running
 * scene, a touch is claimed by the line and its end handed to that detail; otherwise a tap must
 * begin and end on the text, inside the visible list.
 */
#include "View/Home/TalkInfoLayer.h"

#include "engine/core/TextUtil.h"
#include "engine/draw/TextLabel.h"
#include "engine/input/Touch.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "models/CardData.h"
#include "models/ConfigDataModel.h"
#include "models/GuildModel.h"
#include "models/TalkInfo.h"
#include "scenes/BaseController.h"
#include "util/GameConstants.h"
#include "util/ScreenText.h"

namespace {

constexpr int kPlainLine = 1;
constexpr int kPrefixedLine = 2;
constexpr int kSystemLine = 4;
constexpr int kGuildChannel = 2;
constexpr char kPostPlaceholder[] = "<guildPos>";
// The full-width colon between the sender's name and the text.
constexpr char kNameColon[] = "\xEF\xBC\x9A";

std::string textOf(const eng::Text* text)
{
    return text != nullptr ? text->str() : std::string();
}

// The same talk field has two meanings: here, on a plain guild line, it gives the sender's post,
// while createWithTalk reads it as a card id on card lines. A post without a name key leaves the
// placeholder's place empty, and an unlisted type gets no prefix.
std::string prefixOf(const TalkInfo& talk)
{
    switch (talk.getType()) {
        case kPlainLine: {
            if (talk.getChannel() != kGuildChannel) return ScreenText::text(kTalkInfo1);
            const std::string postKey = GuildModel::postNameKey(talk.getVip_Pos_CardID());
            const std::string post = postKey.empty() ? std::string() : ScreenText::text(postKey.c_str());
            return eng::text::replaceFirst(ScreenText::text(kTalkInfo4), kPostPlaceholder, post);
        }
        case kPrefixedLine:
            return ScreenText::text(kTalkInfo2);
        case TalkInfoLayer::kCardLine:
        case kSystemLine:
            return ScreenText::text(kTalkInfo3);
        default:
            return std::string();
    }
}

BaseController* runningController()
{
    return dynamic_cast<BaseController*>(eng::SceneRunner::shared().runningScene());
}

}  // namespace

// Card and system lines carry no sender. Any other type reads as prefix, name, colon, text: name
// "Ann" and text "hi" give the prefix followed by Ann, the full-width colon and hi.
std::string TalkInfoLayer::lineText(const TalkInfo& talk)
{
    const int type = talk.getType();
    if (type == kCardLine || type == kSystemLine) return prefixOf(talk) + textOf(talk.getInfo());
    return prefixOf(talk) + textOf(talk.getName()) + kNameColon + textOf(talk.getInfo());
}

TalkInfoLayer* TalkInfoLayer::createWithTalk(TalkInfo& talk, float y)
{
    TalkInfoLayer* node = create();
    // The width is fixed and the height given as 0; labelHeight reads the resulting height back
    // from the label.
    eng::TextLabel* label =
        eng::TextLabel::create(lineText(talk), kFontName, kFontSize, eng::Size(kLabelWidth, 0), eng::HAlign::Left);
    label->setAnchorPoint(eng::Point(0, 0));
    label->setPosition(eng::Point(kLabelX, y));
    // The casts keep only the low 8 bits, so each colour part has to lie within 0 to 255.
    label->setColor(eng::Rgb{static_cast<std::uint8_t>(talk.getR()), static_cast<std::uint8_t>(talk.getG()),
                             static_cast<std::uint8_t>(talk.getB())});
    node->add(label, 0, kLabelTag);
    // Only card lines enable touch and keep a card id. They do not swallow, so a touch on the text
    // can still reach other layers.
    if (talk.getType() == kCardLine) {
        node->setType(kCardLine);
        node->setVal(talk.getVip_Pos_CardID());
        node->setTouchMode(eng::TouchMode::OneByOne);
        node->setTouchPriority(kTouchPriority);
        node->setSwallowsTouches(false);
        node->setTouchEnabled(true);
    }
    return node;
}

eng::Node* TalkInfoLayer::openCardDetail()
{
    BaseController* scene = runningController();
    return scene != nullptr ? scene->childByTag(BaseController::kCardDetailTag) : nullptr;
}

eng::TextLabel* TalkInfoLayer::label() const
{
    return dynamic_cast<eng::TextLabel*>(childByTag(kLabelTag));
}

int TalkInfoLayer::labelHeight() const
{
    eng::TextLabel* text = label();
    return text != nullptr ? static_cast<int>(text->contentSize().height) : 0;
}

// The label's anchor is (0, 0), so its position is its lower left corner and can serve as the
// rectangle's origin; another anchor would shift the tap area off the text.
bool TalkInfoLayer::onText(eng::Touch* touch) const
{
    eng::TextLabel* text = label();
    if (text == nullptr) return false;
    const eng::Size size = text->rectInParent().size;
    const eng::Rect world(localToWorld(text->position()), size);
    return world.contains(touch->location());
}

bool TalkInfoLayer::ccTouchBegan(eng::Touch* touch)
{
    // Claims the touch wherever it falls, since ccTouchEnded can pass on only touches claimed
    // here.
    if (openCardDetail() != nullptr) return true;
    return onText(touch);
}

void TalkInfoLayer::ccTouchEnded(eng::Touch* touch)
{
    if (eng::Node* open = openCardDetail()) {
        if (auto* detail = dynamic_cast<eng::Layer*>(open)) detail->ccTouchEnded(touch);
        return;
    }
    const float windowHeight = eng::SceneRunner::shared().windowSize().height;
    const float y = touch->location().y;
    const float listBottom = windowHeight - kListTopDrop;
    // The height test keeps lines scrolled out of the list from answering; both edges count as
    // inside. Testing the text again drops a touch that slid off before it ended.
    if (y < listBottom || y > listBottom + kListHeight || val_ <= 0 || !onText(touch)) return;
    CardData* card = ConfigDataModel::shareConfigDataModel()->getCardData(val_);
    BaseController* scene = runningController();
    if (card == nullptr || scene == nullptr) return;
    scene->showCardDetailData(card);
    // The detail can be found by its tag only after the scene has added it, so raising it has to
    // follow the call that shows it.
    if (eng::Node* detail = scene->childByTag(BaseController::kCardDetailTag)) scene->reorder(detail, kRaisedDetailZ);
}
