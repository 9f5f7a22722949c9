/*
 * Shows the own guild's figures and lets the role donate to it or raise its scale. A title button
 * picks the donation kind and swaps the experience bar for the input panel, where loadInfo
 * previews the typed amount. Both actions take the same route: a click stores the pending action
 * in action_ and asks, onClickAlertOK sends the request, and the answer is handed to the guild
 * model before the labels are read from it again. The typed text in searchID_ is parsed anew at
 * each step instead of being kept as a number.
 */
#include "View/Guild/GuildDonateLayer.h"

#include <optional>

#include "View/Guild/GuildHeadNode.h"
#include "View/Guild/GuildNameBox.h"
#include "View/TitleLayer.h"
#include "engine/core/Notifications.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/ProgressBar.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "models/ConfigDataModel.h"
#include "models/Guild/GuildDonation.h"
#include "models/Guild/GuildInfo.h"
#include "models/Guild/GuildScaleData.h"
#include "models/GuildModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "scenes/MainGameController.h"
#include "util/GameConstants.h"
#include "util/ParseUtil.h"
#include "util/PictureUtil.h"
#include "util/RequestBody.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"

namespace {

constexpr eng::Rgb kCurrentColor{255, 240, 199};
constexpr eng::Rgb kGainColor{72, 177, 85};
constexpr const char* kBarFrame = "qianghuajingyetiaolv.png";
// The bar's numbers sit over the bar.
constexpr int kBarLabelZ = 2;
constexpr int kOneButton = 1;
constexpr int kTwoButtons = 2;

GuildModel* guilds()
{
    return GuildModel::sharedGuildModel();
}

void alert(const std::string& text, int type, AlertBoxDelegate* delegate)
{
    if (MainGameController* main = MainGameController::sharedMainGameController())
        main->showAlertBox(text.c_str(), type, delegate);
}

void showValue(eng::TextLabel* label, const std::string& text, eng::Rgb color)
{
    if (label == nullptr) return;
    label->setText(text);
    label->setColor(color);
}

// Formats an increase for the preview labels: 50 becomes " +50".
std::string gain(int value)
{
    return " +" + std::to_string(value);
}

// Without a player the preview is computed as for VIP level 0.
int vipLevel()
{
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    return role != nullptr ? role->getVipLevel() : 0;
}

}  // namespace

GuildDonateLayer::~GuildDonateLayer()
{
    eng::Notifications::shared().forgetAll(this);
}

// The layout reader offers each named node here; the first matching member takes it, and an
// unknown name gives false.
bool GuildDonateLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_guildNameLabel", _guildNameLabel) || bind("_leaderNameLabel", _leaderNameLabel) ||
           bind("_moneyLabel", _moneyLabel) || bind("_levelLabel", _levelLabel) || bind("_modelLabel", _modelLabel) ||
           bind("_memberLabel", _memberLabel) || bind("_expBar", _expBar) || bind("_inputNode", _inputNode) ||
           bind("_posNode", _posNode) || bind("_title", _title) || bind("_expBarLabel", _expBarLabel) ||
           bind("_pResLabel", _pResLabel) || bind("_pExpLabel", _pExpLabel) || bind("_pLvLabel", _pLvLabel) ||
           bind("_pWWLabel", _pWWLabel) || bind("_pGXLabel", _pGXLabel) || bind("_headPlaceholder", _headPlaceholder);
}

eng::MenuSelector GuildDonateLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(this, target, name,
                            {{"onClickOK", &GuildDonateLayer::onClickOK},
                             {"onClickCancel", &GuildDonateLayer::onClickCancel},
                             {"onClickUpdate", &GuildDonateLayer::onClickUpdate}});
}

void GuildDonateLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    searchID_.clear();
    setUpGuildTitle(kTitleGuildDonate, "GuildInfoLayer", "guildInfoLayer.ccbi");
    showGuild();
    // The input panel stays hidden until chooseKind opens it, so the screen starts with the
    // experience bar.
    ScreenText::show(_inputNode, false);
    loadInfo2();
    if (_headPlaceholder != nullptr) {
        // The head is optional: without a placeholder, or if the layout's root is not a
        // GuildHeadNode, the rest of the screen still loads.
        if (auto* head = dynamic_cast<GuildHeadNode*>(eng::LayoutReader().read("guildHeadNode.ccbi"))) {
            head->initWithGuildInfo(guilds()->getMyGuild(), false);
            _headPlaceholder->add(head);
        }
    }
    observeCommand(this, kCmdGuildDonate, &GuildDonateLayer::doDonated);
    observeCommand(this, kCmdGuildScaleUp, &GuildDonateLayer::doScaledUp);
    GuildGrowthScreen::onNodeLoaded(node, loader);
}

void GuildDonateLayer::showGuild()
{
    GuildInfo* guild = guilds()->getMyGuild();
    // Without an own guild the labels keep the text they have.
    if (guild == nullptr) return;
    ScreenText::setText(_guildNameLabel, TextValue::of(guild->getGuildName()));
    ScreenText::setText(_leaderNameLabel, TextValue::of(guild->getGuildLeaderName()));
    ScreenText::setText(_moneyLabel, std::to_string(guild->getGuildMoney()));
    ScreenText::setText(_levelLabel, std::to_string(guild->getGuildLevel()));
    // Members over capacity, for example "12/30".
    ScreenText::setText(_memberLabel,
                        std::to_string(guild->getGuildMember()) + "/" + std::to_string(guild->getGuildTotalMember()));
    ScreenText::setText(_modelLabel, std::to_string(guild->getGuildMode()));
}

void GuildDonateLayer::loadInfo2()
{
    GuildInfo* guild = guilds()->getMyGuild();
    // Turns the total experience into the part gained within the current level and that level's
    // span. With 30 gained of 120 the label reads "30/120". Without a guild the band is that of
    // level 0.
    const GuildDonation::Band band =
        GuildDonation::band(guilds()->getMyGuildExp(), guild != nullptr ? guild->getGuildLevel() : 0);
    if (_expBarLabel != nullptr) {
        _expBarLabel->setText(std::to_string(band.gained) + "/" + std::to_string(band.span));
        _expBarLabel->setZOrder(kBarLabelZ);
    }
    if (_expBar == nullptr) return;
    // The bar is built on the first call only; later calls reach the same bar and just change its
    // percentage.
    if (bar_ == nullptr) {
        eng::Sprite* fill = eng::Sprite::create();
        (void)PictureUtil::showFrame(fill, kBarFrame);
        bar_ = eng::ProgressBar::create(fill);
        bar_->setKind(eng::ProgressKind::Bar);
        // The midpoint on the left edge and a change rate along x alone make the bar fill from
        // left to right at full height.
        bar_->setMidpoint(eng::Point(0, 0.5f));
        bar_->setBarChangeRate(eng::Point(1, 0));
        _expBar->add(bar_, 0, kBarTag);
    }
    bar_->setPercent(band.percent);
}

void GuildDonateLayer::chooseKind(int kind)
{
    // No kind can be chosen while the screen is still sliding.
    if (getIsMoving()) return;
    kind_ = kind;
    ScreenText::show(_inputNode, true);
    ScreenText::show(_expBar, false);
    // The box is made at the first choice and kept. Switching between the kinds therefore leaves
    // the typed amount in place, and loadInfo below previews it for the new kind.
    if (input_ == nullptr) {
        input_ = GuildNameBox::create(kBoxWidth, this);
        input_->setHint(ScreenText::text(kEditBoxInfo4));
        input_->setInputMode(eng::EditInputMode::PhoneNumber);
        input_->setTag(kEditBoxHolderTag);
        if (_posNode != nullptr) {
            _posNode->add(input_);
        } else {
            add(input_);
        }
    }
    loadInfo();
}

void GuildDonateLayer::onClickLeft()
{
    chooseKind(GuildDonation::kKindTwo);
}

void GuildDonateLayer::onClickRight()
{
    chooseKind(GuildDonation::kKindOne);
}

const char* GuildDonateLayer::textLeftMenuItemLabel()
{
    leftCaption_ = ScreenText::text(kMenu24);
    return leftCaption_.c_str();
}

const char* GuildDonateLayer::textRightMenuItemLabel()
{
    rightCaption_ = ScreenText::text(kMenu25);
    return rightCaption_.c_str();
}

void GuildDonateLayer::textChanged(eng::EditBox*, const std::string& text)
{
    // Only stores the text; the preview follows when editing ends.
    searchID_ = text;
}

void GuildDonateLayer::editingEnded(eng::EditBox*)
{
    loadInfo();
}

void GuildDonateLayer::onClickCancel(eng::Object*)
{
    ScreenText::show(_inputNode, false);
    ScreenText::show(_expBar, true);
    // A donation made while the panel was open has changed the experience but not the hidden bar,
    // so the bar is brought up to date as it reappears. The typed amount and the chosen kind are
    // kept.
    loadInfo2();
}

// The five labels have two modes: without a usable amount they show the current totals, with one
// they show what the donation would add.
void GuildDonateLayer::loadInfo()
{
    ScreenText::setText(_title, ScreenText::text(kind_ == GuildDonation::kKindOne ? kTextInfo27 : kTextInfo26));
    GuildInfo* guild = guilds()->getMyGuild();
    const int level = guild != nullptr ? guild->getGuildLevel() : 0;
    const int exp = guilds()->getMyGuildExp();
    // An amount the request could not carry previews as no amount.
    const std::optional<int> amount = GuildDonation::parseAmount(searchID_);
    if (!amount) {
        showValue(_pResLabel, std::to_string(guild != nullptr ? guild->getGuildMoney() : 0), kCurrentColor);
        showValue(_pExpLabel, std::to_string(exp), kCurrentColor);
        showValue(_pLvLabel, std::to_string(GuildDonation::levelFor(exp, level)), kCurrentColor);
        showValue(_pWWLabel, std::to_string(guilds()->getMyPrestige()), kCurrentColor);
        showValue(_pGXLabel, std::to_string(guilds()->getMyDonate()), kCurrentColor);
        return;
    }
    // The preview depends on kind, amount, VIP level, experience and guild level. It yields two
    // gains for four labels: the guild's funds and the role's prestige share one, the guild's
    // experience and the role's donation value share the other.
    const GuildDonation::Preview shown = GuildDonation::preview(kind_, *amount, vipLevel(), exp, level);
    showValue(_pResLabel, gain(shown.fundsGain), kGainColor);
    showValue(_pExpLabel, gain(shown.expGain), kGainColor);
    // The level is shown as the result, not as a gain. At level 3, a donation that leads to level
    // 4 shows " 4" in the gain colour; one that stays at 3 shows " 3" in the current colour.
    showValue(_pLvLabel, " " + std::to_string(shown.level), shown.level > level ? kGainColor : kCurrentColor);
    showValue(_pWWLabel, gain(shown.fundsGain), kGainColor);
    showValue(_pGXLabel, gain(shown.expGain), kGainColor);
}

void GuildDonateLayer::onClickOK(eng::Object*)
{
    // Only an amount of 1 to 2,147,483,647 in digits fits the request's
    // i32; "0", "-5", "12a" or a longer number would send a value the role
    // never typed.
    const std::optional<int> amount = GuildDonation::parseAmount(searchID_);
    if (!amount) return;
    // Fixes the kind the question is about, so a later change of kind_ does not alter what the OK
    // sends.
    action_ = kind_;
    const char* key = kind_ == GuildDonation::kKindOne ? kTextInfo29 : kTextInfo28;
    alert(eng::text::replaceFirst(ScreenText::text(key), "<money>", std::to_string(*amount)), kTwoButtons, this);
}

void GuildDonateLayer::onClickUpdate(eng::Object*)
{
    GuildInfo* guild = guilds()->getMyGuild();
    if (guild == nullptr) return;
    // A guild at scale 10 gets the notice and nothing becomes pending; at 9 the question for 10 is
    // still asked.
    if (guild->getGuildMode() >= kTopScale) {
        alert(kAlertInfo56, kOneButton, nullptr);
        return;
    }
    eng::Map* rows = ConfigDataModel::shareConfigDataModel()->getGuildScaleDict();
    // The cost stands in the row of the scale to be reached: a guild at 4 reads row 5. Without
    // such a row the question shows 0.
    auto* next = rows != nullptr ? rows->get<GuildScaleData>(guild->getGuildMode() + 1) : nullptr;
    action_ = kActionScaleUp;
    alert(eng::text::replaceFirst(ScreenText::text(kTextInfo55), "<money>",
                                  std::to_string(next != nullptr ? next->getCostGold() : 0)),
          kTwoButtons, this);
}

void GuildDonateLayer::onClickAlertOK()
{
    // The pending action is taken and reset before anything else, so every early return below
    // leaves nothing pending and a repeated OK sends nothing.
    const int action = action_;
    action_ = kActionNone;
    GuildInfo* guild = guilds()->getMyGuild();
    if (action == kActionScaleUp) {
        // The guild is fetched again, since the one seen when the question was asked may be gone
        // by now.
        if (guild == nullptr) return;
        std::string body = RequestBody::withPlayerId();
        // The request names the target scale, not the step: a guild at 4 sends 5.
        ParseUtil::writeInt(body, guild->getGuildMode() + 1);
        SocketClient::shareSocketClient()->sendData(kCmdGuildScaleUp, body);
        return;
    }
    // Drops an OK with nothing pending, so only the two donation kinds reach the code below.
    if (action != GuildDonation::kKindOne && action != GuildDonation::kKindTwo) return;
    // Parsed again from the current text, so the amount sent is the one in searchID_ at the moment
    // of the OK.
    const std::optional<int> amount = GuildDonation::parseAmount(searchID_);
    if (!amount) return;
    // The minimum applies to kind one only and is checked after the confirmation; a smaller amount
    // brings a notice instead of a request.
    if (action == GuildDonation::kKindOne && *amount < GuildDonation::kKindOneLeast) {
        alert(kAlertInfo105, kOneButton, nullptr);
        return;
    }
    std::string body = RequestBody::withPlayerId();
    // The kind goes as a single byte between the player id and the four-byte amount; the check
    // above limits it to the two kinds, so the cast loses nothing.
    ParseUtil::writeByte(body, static_cast<unsigned char>(action));
    ParseUtil::writeInt(body, *amount);
    SocketClient::shareSocketClient()->sendData(kCmdGuildDonate, body);
}

void GuildDonateLayer::doDonated(eng::Object* answer)
{
    const std::optional<GuildModel::DonationGain> got = guilds()->takeDonation(answer);
    // Without a gain from the model the screen stays as it is, and the typed amount remains for
    // another try.
    if (!got) return;
    // Cleared before loadInfo runs: with no amount the labels go back to the totals, which now
    // include the donation. The box is emptied separately so that it matches searchID_.
    searchID_.clear();
    if (input_ != nullptr) input_->setText(std::string());
    showGuild();
    loadInfo();
    std::string text = ScreenText::text(kTextInfo75);
    const std::string g = std::to_string(got->expAndDonate);
    const std::string f = std::to_string(got->fundsAndPrestige);
    // Each call fills one placeholder. With 10 for experience and donation value and 100 for funds
    // and prestige, "<val2>" and "<val4>" become 10, "<val1>" and "<val3>" become 100.
    text = eng::text::replaceFirst(text, "<val2>", g);
    text = eng::text::replaceFirst(text, "<val4>", g);
    text = eng::text::replaceFirst(text, "<val1>", f);
    text = eng::text::replaceFirst(text, "<val3>", f);
    alert(text, kOneButton, nullptr);
}

void GuildDonateLayer::doScaledUp(eng::Object* answer)
{
    if (!guilds()->takeScaleUp(answer)) return;
    // Reading the labels again is enough here, because neither the experience bar nor the donation
    // preview is computed from the scale.
    showGuild();
}
