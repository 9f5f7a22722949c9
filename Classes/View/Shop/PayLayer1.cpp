/*
 * Shows a popup with two code fields and sends what was typed to the server, reporting only an
 * accepted answer. Loading the layout binds the nodes, builds both fields, prepares the opening
 * animation and starts observing the top-up answer. playAction then opens the popup, OK sends the
 * codes without closing it, and doBuyDone handles the reply. Cancel detaches the popup, and the
 * destructor ends the observation.
 */
#include "View/Shop/PayLayer1.h"

#include "View/PopupMotion.h"
#include "engine/core/Notifications.h"
#include "engine/draw/NineSlice.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/ColorLayer.h"
#include "engine/ui/Menu.h"
#include "net/Command.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "scenes/BaseController.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/ParseUtil.h"
#include "util/RequestBody.h"
#include "util/ScreenText.h"

namespace {
constexpr float kFieldWidth = 220;
constexpr float kFieldHeight = 24;
constexpr float kFontSize = 12;
constexpr eng::Rgb kBlack{0, 0, 0};
}  // namespace

PayLayer1::~PayLayer1()
{
    // Ends the observation begun in onNodeLoaded. Cancel can remove the popup while a request is
    // still unanswered, and a late answer must not reach a destroyed object.
    eng::Notifications::shared().forgetAll(this);
}

bool PayLayer1::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    // The chain stops at the first bind that takes the name; a name that none takes returns false.
    return bind("_mask", _mask) || bind("_mainNode", _mainNode) || bind("_posNode", _posNode) ||
           bind("_posNode2", _posNode2) || bind("_editNode", _editNode) || bind("_alertMenu1", _alertMenu1);
}

eng::MenuSelector PayLayer1::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(this, target, name,
                            {{"onClickOK", &PayLayer1::onClickOk}, {"onClickCancel", &PayLayer1::onClickCancel}});
}

eng::EditBox* PayLayer1::makeField(const char* hintKey, bool blackText)
{
    eng::EditBox* box =
        eng::EditBox::create(eng::Size(kFieldWidth, kFieldHeight), eng::NineSlice::fromFrameName("shuzikuang.png"));
    box->setFontName(kFontName);
    box->setFontSize(kFontSize);
    if (blackText) box->setFontColor(kBlack);
    box->setHintColor(kBlack);
    box->setHint(ScreenText::text(hintKey));
    box->setMaxLength(kMaxLength);
    box->setReturnKey(eng::EditReturnKey::Done);
    box->setDelegate(this);
    // The popup swallows touches at -146, so the fields and the menu sit at -147 to be served
    // before it.
    box->setPriority(kFieldPriority);
    return box;
}

void PayLayer1::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    firstField_ = makeField(kEditBoxInfo13, true);
    if (_posNode != nullptr) _posNode->add(firstField_);
    secondField_ = makeField(kEditBoxInfo14, false);
    if (_posNode2 != nullptr) _posNode2->add(secondField_);
    if (_alertMenu1 != nullptr) _alertMenu1->setPriority(kFieldPriority);
    PopupMotion::prepare(_mask, _mainNode);
    setTouchEnabled(true);
    observeCommand(this, kCmdTopUpCodes, &PayLayer1::doBuyDone);
}

void PayLayer1::registerWithTouchDispatcher()
{
    // Mode, priority and swallowing come before the base call, which registers the layer with
    // these settings.
    setTouchMode(eng::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    eng::Layer::registerWithTouchDispatcher();
}

bool PayLayer1::ccTouchBegan(eng::Touch*)
{
    return true;
}

void PayLayer1::playAction()
{
    setTouchEnabled(true);
    PopupMotion::open(_mask, _mainNode);
}

void PayLayer1::onClickOk(eng::Object*)
{
    std::string body = RequestBody::withPlayerId();
    // The order is fixed: player id, first code, second code. A missing field is written as an
    // empty string, so the body keeps its two strings.
    ParseUtil::writeString(body, firstField_ != nullptr ? firstField_->text() : std::string());
    ParseUtil::writeString(body, secondField_ != nullptr ? secondField_->text() : std::string());
    SocketClient::shareSocketClient()->sendData(kCmdTopUpCodes, body);
}

void PayLayer1::onClickCancel(eng::Object*)
{
    setTouchEnabled(false);
    detach(true);
}

void PayLayer1::doBuyDone(eng::Object* body)
{
    auto* text = dynamic_cast<eng::Text*>(body);
    if (text == nullptr) return;
    // Parsing works on a clone, which leaves the delivered answer object as it was.
    eng::Ref<eng::Text> copy(text->clone());
    unsigned char result = 0;
    // An unreadable result or a result of 0 ends here without a message, and the popup stays open.
    if (!ParseUtil::readByte(*copy, result) || result == 0) return;
    const std::string told = ScreenText::text(kTextInfo219);
    if (auto* scene = BaseController::running()) scene->showAlertBox(told.c_str(), nullptr);
}
