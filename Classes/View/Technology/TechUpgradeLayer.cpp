/*
 * Shows the shared model's current technology and raises it by one level through the server.
 * Loading the layout fills the labels through resetInfo and registers for the command's answer. A
 * press of the title bar's right button goes through onClickRight to sendLevelup, directly or by
 * way of the alert box; the answer arrives in doTechLevelup, which changes the model first and
 * then calls resetInfo again. The screen keeps no pointer to the technology: each step fetches it
 * anew with current(), so an answer applies to the technology that is current when it arrives.
 */
#include "View/Technology/TechUpgradeLayer.h"

#include "View/ScreenTitle.h"
#include "View/Technology/TechCost.h"
#include "View/Technology/TechPictureBox.h"
#include "View/Technology/TripleTechInfoLayer.h"
#include "View/TitleLayer.h"
#include "engine/core/Notifications.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/input/Touch.h"
#include "engine/layout/MemberBinder.h"
#include "models/ConfigDataModel.h"
#include "models/Evolve/SkillData.h"
#include "models/ModelPosts.h"
#include "models/Technology/TechData.h"
#include "models/Technology/TechSkillData.h"
#include "models/Technology/TechTypeData.h"
#include "models/Technology/Technology.h"
#include "models/TechnologyModel.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "scenes/BaseController.h"
#include "scenes/MainGameController.h"
#include "util/AudioUtil.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/ParseUtil.h"
#include "util/RequestBody.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"

namespace {

using ScreenText::setText;
using ScreenText::text;

// The guide picture this screen asks for on its first showing.
constexpr int kTechLevelupGuidePicture = 23;
constexpr eng::Rgb kLockedSkill{166, 166, 166};
constexpr eng::Rgb kOpenSkill{255, 240, 199};
constexpr int kTypeRows = 3;
// The skill a type row shows is the one of technology kind 0.
constexpr int kShownKind = 0;

std::string levelText(int level)
{
    return "Lv." + std::to_string(level);
}

void setShown(eng::Node* node, bool shown)
{
    if (node != nullptr) node->setVisible(shown);
}

// The callers use the result without a null test, so a current technology has to be chosen in the
// model before this screen is loaded.
Technology* current()
{
    return TechnologyModel::sharedTechnologyModel()->getCurTech();
}

}  // namespace

TechUpgradeLayer::~TechUpgradeLayer()
{
    // Takes back the registrations made in onNodeLoaded, so that no answer or guide post is
    // delivered to a destroyed screen.
    eng::Notifications::shared().forgetAll(this);
}

bool TechUpgradeLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_nameLabel", _nameLabel) || bind("_lvLabel", _lvLabel) || bind("_expLabel", _expLabel) ||
           bind("_lvNow", _lvNow) || bind("_lvAfter", _lvAfter) || bind("_skill1", _skill1) ||
           bind("_skill2", _skill2) || bind("_skill3", _skill3) || bind("_addSkill1", _addSkill1) ||
           bind("_addSkill2", _addSkill2) || bind("_addSkill3", _addSkill3) || bind("_increase1", _increase1) ||
           bind("_increase2", _increase2) || bind("_increase3", _increase3) || bind("_lock1", _lock1) ||
           bind("_lock2", _lock2) || bind("_lock3", _lock3) || bind("_avatar", _avatar) || bind("_titleBg", _titleBg);
}

void TechUpgradeLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    Technology* tech = current();
    ScreenTitle::setUp(this, TextValue::of(tech->getTechData()->getTechName()), "TechMainLayer", "techMainLayer.ccbi");
    // This has to follow the bar's set-up: TitleLayer::updateSwordMenu enables the right button
    // whenever its delegate returns a caption, and this screen returns one at the top level too.
    if (TechCost::isAtTop(tech)) {
        if (TitleLayer* bar = ScreenTitle::bar()) bar->setSwordEnable(false);
    }
    resetInfo();
    setTouchEnabled(false);
    loadLayerWithAction();
    if (auto* scene = BaseController::running()) scene->showGuidePicQX(kTechLevelupGuidePicture);
    eng::Notifications& centre = eng::Notifications::shared();
    observeCommand(this, kCmdTechLevelup, &TechUpgradeLayer::doTechLevelup);
    centre.observe(this, &TechUpgradeLayer::guideLevelup, guideStepName(19));
}

void TechUpgradeLayer::ccTouchesEnded(const eng::TouchSet& touches)
{
    if (getIsMoving() || touches.empty() || _titleBg == nullptr) return;
    // Only the first touch is tested, and only where it ends: a finger that came down elsewhere
    // and is lifted over the title background opens the popup as well.
    if (!TechPictureBox::of(*_titleBg).contains(touches.front()->location())) return;
    AudioUtil::sharedAudioUtil()->playTouchSound();
    TripleTechInfoLayer::openOnMainScene();
}

void TechUpgradeLayer::guideLevelup(eng::Object*)
{
    onClickRight();
}

void TechUpgradeLayer::resetInfo()
{
    Technology* tech = current();
    TechData* row = tech->getTechData();
    const int level = tech->getTechLV();
    if (_avatar != nullptr) (void)_avatar->setFrameName(eng::formatString("tech_%d_2.png", tech->getTechIdx()));
    setText(_nameLabel, TextValue::of(row->getTechName()));
    setText(_lvLabel, levelText(level));
    setText(_lvNow, levelText(level));
    const bool atCap = TechCost::isAtTop(tech);
    setShown(_lvAfter, !atCap);
    setShown(_expLabel, !atCap);
    if (!atCap) {
        setText(_lvAfter, levelText(level + 1));
        setText(_expLabel, TechCost::nextLevelText(tech));
    }
    // pickType comes before the type list is read. The loop then takes entries 0 to 2 for rows 1
    // to 3, so the list must hold at least three.
    row->pickType();
    const int levelRows = static_cast<int>(row->getTechLevelupList()->size());
    for (int r = 1; r <= kTypeRows; ++r)
        fillTypeRow(r, row->getTypeList()->at(static_cast<std::size_t>(r - 1)), level, levelRows);
}

// Picks the row's labels by its number, then settles on one of three states: finished, locked or
// open. With 10 level rows, level 10 shows "MAX" in each row. At level 4 a skill that opens at 6
// locks row 2 or 3, while one that opens at 4 does not, because the comparison is strict.
void TechUpgradeLayer::fillTypeRow(int r, eng::Object* entry, int level, int levelRows)
{
    eng::TextLabel* skill = r == 1 ? _skill1 : r == 2 ? _skill2 : _skill3;
    eng::TextLabel* addSkill = r == 1 ? _addSkill1 : r == 2 ? _addSkill2 : _addSkill3;
    eng::Node* increase = r == 1 ? _increase1 : r == 2 ? _increase2 : _increase3;
    eng::TextLabel* lock = r == 1 ? _lock1 : r == 2 ? _lock2 : _lock3;
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    auto* type = dynamic_cast<TechTypeData*>(entry);
    // The key joins the row's big type with the shown kind, so big type 2 looks up "B2K0". An
    // entry of another class gives no key; the row then keeps its former texts and cannot count as
    // locked.
    TechSkillData* unlock = type != nullptr
                                ? config->getTechSkillData(eng::formatString("B%dK%d", type->getBigType(), kShownKind))
                                : nullptr;
    if (type != nullptr) setText(skill, TextValue::of(type->getTypeName()));
    if (unlock != nullptr) {
        SkillData* skillRow = config->getSkillData(unlock->getSkillId());
        setText(addSkill, eng::text::replaceFirst(text(kTextInfo10), "<skill>",
                                                  skillRow != nullptr ? TextValue::of(skillRow->getSkillName()) : ""));
    }
    if (level == levelRows) {
        setShown(increase, false);
        setShown(lock, true);
        setText(lock, "MAX");
        return;
    }
    // The first row is never locked; the others open at their skill's level.
    const bool locked = r > 1 && unlock != nullptr && unlock->getOpenLev() > level;
    setShown(increase, !locked);
    setShown(lock, locked);
    // The first row's skill text keeps the colour it has; the colours below are for rows 2 and 3
    // only.
    if (r == 1) return;
    if (locked) {
        setText(lock, text(kTextInfo3) + std::to_string(unlock->getOpenLev()) + text(kTextInfo3_2));
        if (addSkill != nullptr) addSkill->setColor(kLockedSkill);
    } else if (addSkill != nullptr) {
        // The same labels are refilled after a level-up, so the open colour must be set explicitly
        // or a row that has just opened would stay grey.
        addSkill->setColor(kOpenSkill);
    }
}

void TechUpgradeLayer::onClickRight()
{
    MainGameController* main = MainGameController::sharedMainGameController();
    if (main == nullptr) return;
    // The tutorial presses the button itself and wants no question.
    if (main->childByTag(BaseController::kGuideTag) != nullptr) {
        sendLevelup();
        return;
    }
    // This screen is passed as the box's delegate, so the OK comes back through onClickAlertOK,
    // and the request goes out only there.
    main->showAlertBox(text(kTextInfo138).c_str(), 2, this);
}

void TechUpgradeLayer::onClickAlertOK()
{
    sendLevelup();
}

void TechUpgradeLayer::sendLevelup()
{
    std::string body = RequestBody::withPlayerId();
    // The technology's id is the only thing added after the player part. No target level or cost
    // is sent, and the model stays unchanged until the answer.
    ParseUtil::writeString(body, TextValue::of(current()->getRoleTechID()));
    SocketClient::shareSocketClient()->sendData(kCmdTechLevelup, body);
}

void TechUpgradeLayer::doTechLevelup(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    unsigned char result = 0;
    // The order of the tests matters, as the byte can only be read from a body that is a text. A
    // body of another class, one without a readable byte and a result of 0 all leave the model and
    // the screen as they were.
    if (body == nullptr || !ParseUtil::readByte(*body, result) || result == 0) return;
    Technology* tech = current();
    // The answer is used only as a yes, so the new level is worked out here. It must be stored
    // before resetInfo, which reads it back from the model: from level 4 the screen goes on to
    // show "Lv.5" and, below the top, "Lv.6" as the next.
    tech->setTechLV(tech->getTechLV() + 1);
    resetInfo();
    TitleLayer* bar = ScreenTitle::bar();
    // The bar calls textLeftInfoLabel again, which brings the current points onto the screen.
    if (bar != nullptr) bar->updateLeftInfo();
    if (TechCost::isAtTop(tech) && bar != nullptr) bar->setSwordEnable(false);
    std::string done = eng::text::replaceFirst(text(kTextInfo57), "<level>", std::to_string(tech->getTechLV()));
    done = eng::text::replaceFirst(done, "<tech>", TextValue::of(tech->getTechData()->getTechName()));
    if (MainGameController* main = MainGameController::sharedMainGameController())
        main->showAlertBox(done.c_str(), nullptr);
}

// The caption is kept in a member because only a pointer is returned; a local string would be gone
// before the bar could read it. The pointer holds until the next call or the end of this screen.
const char* TechUpgradeLayer::textRightMenuItemLabel()
{
    rightCaption_ = text(kMenu10);
    return rightCaption_.c_str();
}

// Rebuilt at each call, so a pointer from an earlier call must not be used after a new one.
const char* TechUpgradeLayer::textLeftInfoLabel()
{
    leftInfo_ = TechCost::pointsText();
    return leftInfo_.c_str();
}

void TechUpgradeLayer::onClickLeftInfo()
{
    if (MainGameController* main = MainGameController::sharedMainGameController())
        main->showAlertBox(text(kTextInfo33).c_str(), nullptr);
}
