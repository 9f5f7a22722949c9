// The detail popup's equipment slots with their panel, and its deputies.
#include <string>
#include <utility>

#include "View/Card/CardDetailLayer.h"
#include "View/Card/StarRow.h"
#include "engine/core/Text.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/Menu.h"
#include "models/ConfigDataModel.h"
#include "models/DeputyModel.h"
#include "models/Evolve/SkillData.h"
#include "models/Prop/EquipData.h"
#include "models/Prop/EquipLevelupData.h"
#include "models/Prop/EquipSkillData.h"
#include "util/GameConstants.h"
#include "util/PictureUtil.h"
#include "util/StrokeUtil.h"
#include "util/TextValue.h"

namespace {
// Children the fill puts into a slot, removed when it fills again.
constexpr int kSlotPartTag = 778;
// Offsets in points inside a slot: picture and frame are raised by 3, and the stars sit at height
// 7.5 with steps of 10.
constexpr float kSlotRaise = 3;
constexpr float kStarScale = 0.7f;
constexpr float kStarHeight = 7.5f;
constexpr float kStarStep = 10;
constexpr float kPanelOutline = 1.0f;
constexpr eng::Rgb kOutlineColor{0, 0, 0};

// Keeps the node's size but takes the corner from the caller, since slots and heads are placed
// differently around their positions.
eng::Rect rectOf(const eng::Sprite* node, eng::Point corner)
{
    const eng::Rect box = node->rectInParent();
    return eng::Rect(corner, box.size);
}

// A slot's hit rectangle hangs from its position (the middle of its top edge).
bool slotContains(const eng::Sprite* slot, eng::Point local)
{
    // A missing or hidden slot is never hit.
    if (slot == nullptr || !slot->isVisible()) return false;
    const eng::Size size = slot->rectInParent().size;
    // A slot of 40 by 40 at (100, 80) gets the corner (80, 40), so it covers x from 80 to 120 and
    // y from 40 to 80.
    return rectOf(slot, eng::Point(slot->position().x - size.width / 2, slot->position().y - size.height))
        .contains(local);
}

// A deputy head's hit rectangle is centred on its position.
bool headContains(const eng::Sprite* head, eng::Point local)
{
    if (head == nullptr || !head->isVisible()) return false;
    const eng::Size size = head->rectInParent().size;
    // A head of 40 by 40 at (100, 80) gets the corner (80, 60), so it covers y from 60 to 100.
    return rectOf(head, eng::Point(head->position().x - size.width / 2, head->position().y - size.height / 2))
        .contains(local);
}

// With the anchor at (0, 0), `at` is the part's lower left corner. The tag is what lets the next
// fill find and remove the part.
void addSlotPart(eng::Sprite* slot, eng::Sprite* part, eng::Point at)
{
    part->setAnchorPoint(eng::Point(0, 0));
    part->setPosition(at);
    slot->add(part, 0, kSlotPartTag);
}

// The equipment skill that opens at the star class the piece has reached.
int skillStarOf(int stars)
{
    // Three stars or fewer give 3, four give 4, and five or more give 5.
    if (stars <= 3) return 3;
    return stars == 4 ? 4 : 5;
}

std::string equipDescription(const std::string& desc, const EquipLevelupData* values)
{
    // This removes a backslash followed by the letter n, as written out in the configuration text,
    // not a real line break.
    std::string text = eng::text::replaceAll(desc, "\\n", "");
    // Without a level row the placeholders stay in the text as they are.
    if (values == nullptr) return text;
    const std::pair<const char*, int> fields[] = {
        {"<hp>", values->getHp()},
        {"<attack>", values->getAttack()},
        {"<defend_ph>", values->getDefendPh()},
        {"<defend_magic>", values->getDefendMagic()},
        {"<attack_rate>", values->getAttackRate()},
        {"<volt>", values->getVolt()},
        {"<fatal>", values->getFatal()},
        {"<unable_ph>", values->getUnablePh()},
        {"<unable_magic>", values->getUnableMagic()},
    };
    // Each placeholder is replaced once, at its first place: with 120 hit points "+<hp>" becomes
    // "+120". A field the text does not hold changes nothing.
    for (const auto& [field, value] : fields) text = eng::text::replaceFirst(text, field, std::to_string(value));
    return text;
}

void setOutlined(eng::TextLabel* label, const std::string& text)
{
    if (label == nullptr) return;
    label->setText(text);
    StrokeUtil::createStroke(label, kPanelOutline, kOutlineColor);
}
}  // namespace

Equip* CardDetailLayer::slotPiece(int type) const
{
    // Types count from 1 and the array from 0, so type 1 reads index 0. A type outside 1 to 4
    // gives null, just as an empty slot does.
    if (type < 1 || type > kEquipSlots) return nullptr;
    return slotPieces_[static_cast<std::size_t>(type - 1)].get();
}

void CardDetailLayer::showEquip(Card* card)
{
    // Emptied first, so no piece of a card shown earlier stays in a slot the new card leaves free.
    slotPieces_ = {};
    if (eng::List* pieces = card->getEquipList()) {
        for (eng::Object* object : *pieces) {
            auto* piece = dynamic_cast<Equip*>(object);
            // Pieces without configuration data never reach a slot. showEquipInfo relies on this
            // when it uses the data without checking it.
            if (piece == nullptr || piece->getEquipData() == nullptr) continue;
            const int type = piece->getEquipData()->getEquipType();
            // With two of one type the later one takes the slot.
            if (type >= 1 && type <= kEquipSlots) slotPieces_[static_cast<std::size_t>(type - 1)] = piece;
        }
    }
    // Every part of a slot carries the same tag, so the old ones are detached in a loop until none
    // is found. A slot without a piece is cleared as well and then stays bare.
    for (std::size_t i = 0; i < _equip.size(); ++i) {
        eng::Sprite* slot = _equip[i];
        if (slot == nullptr) continue;
        while (eng::Node* old = slot->childByTag(kSlotPartTag)) old->detach();
        Equip* piece = slotPieces_[i].get();
        if (piece == nullptr) continue;
        eng::Sprite* picture = eng::Sprite::create();
        PictureUtil::showImageOrFrame(picture, "equip_" + std::to_string(piece->getEquipId()) + ".png");
        addSlotPart(slot, picture, eng::Point(0, kSlotRaise));
        eng::Sprite* frame = eng::Sprite::create();
        PictureUtil::showFrame(frame, "equipUI3.png");
        addSlotPart(slot, frame, eng::Point(0, kSlotRaise));
        // One star is made for each x returned, worked out from the star count, the middle of the
        // slot and the step. The stars skip addSlotPart and so keep their default anchor, but they
        // carry the same tag for removal.
        for (float x : StarRow::xs(piece->getStar(), slot->contentSize().width / 2, kStarStep)) {
            eng::Sprite* star = eng::Sprite::create();
            PictureUtil::showFrame(star, "star.png");
            star->setScale(kStarScale);
            star->setPosition(x, kStarHeight);
            slot->add(star, 0, kSlotPartTag);
        }
    }
}

void CardDetailLayer::showEquipInfo(int type, eng::Sprite* slot)
{
    // The panel describes the piece its slot shows.
    Equip* piece = slotPiece(type);
    if (piece == nullptr || _equipInfoNode == nullptr) return;
    EquipData* data = piece->getEquipData();
    // The panel moves only up or down to the height of its slot; its x stays as the layout set it.
    _equipInfoNode->setPosition(_equipInfoNode->position().x, slot->position().y);
    _equipInfoNode->setVisible(true);
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    setOutlined(_equipNameLabel, TextValue::of(data->getEquipName()));
    // The values depend on the piece's id, stars and level together, so the same piece describes
    // itself differently as it grows.
    EquipLevelupData* values = config->getEquipLevelupData(piece->getEquipId(), piece->getStar(), piece->getLevel());
    setOutlined(_equipDescLabel, equipDescription(TextValue::of(data->getEquipDesc()), values));
    std::string skillName;
    // The skill is found in two steps: the piece's skill id and star class give a row, and that
    // row names the skill. If either is missing, the label shows only its leading text.
    if (EquipSkillData* opens = config->getEquipSkillData(data->getEquipSkillId(), skillStarOf(piece->getStar()))) {
        if (SkillData* skill = config->getSkillData(opens->getSkillId()))
            skillName = TextValue::of(skill->getSkillName());
    }
    setOutlined(_equipSkillLabel, config->getText(kTextInfo217) + skillName);
    setOutlined(_equipLvLabel, "Lv." + std::to_string(piece->getLevel()));
}

// Called when a touch begins and each time it moves. It only opens or refills panels; a finger
// that slides off a slot leaves the panel open until ccTouchEnded hides it.
void CardDetailLayer::showPanelsAt(eng::Point world)
{
    if (_equipNode != nullptr) {
        // Slot positions are relative to _equipNode, so the world point is converted before the
        // comparison.
        const eng::Point local = _equipNode->worldToLocal(world);
        for (std::size_t i = 0; i < _equip.size(); ++i) {
            if (slotContains(_equip[i], local)) showEquipInfo(static_cast<int>(i) + 1, _equip[i]);
        }
    }
    // While the deputy node is hidden its heads do not react.
    if (_deputyNode != nullptr && _deputyNode->isVisible()) {
        const eng::Point local = _deputyNode->worldToLocal(world);
        if (headContains(_deputyOne, local)) showDeputyDetail(0, _deputyOne);
        if (headContains(_deputyTwo, local)) showDeputyDetail(1, _deputyTwo);
    }
}

// Runs when the deputy answer is posted. The deputy node is shown even if the list is empty, and
// the heads then keep the pictures they had.
void CardDetailLayer::showCardDeputy(eng::Object*)
{
    if (_deputyNode != nullptr) _deputyNode->setVisible(true);
    if (_deputyMenu != nullptr) _deputyMenu->setVisible(false);
    DeputyModel* model = DeputyModel::sharedDeputyModel();
    eng::List* deputies = model->getDeputyList();
    if (model->getDeputyCount() > 0 && deputies != nullptr) {
        eng::Sprite* heads[] = {_deputyOne, _deputyTwo};
        // At most two heads are filled, fewer when the list is shorter. A deputy without card data
        // is passed over and does not stop the other.
        for (std::size_t i = 0; i < 2 && i < deputies->size(); ++i) {
            auto* deputy = deputies->at<Card>(i);
            if (heads[i] == nullptr || deputy == nullptr || deputy->getCardData() == nullptr) continue;
            PictureUtil::showImageOrFrame(heads[i], std::to_string(deputy->getCardData()->getCardRes()) + "_head.png");
        }
    }
    // The popup swallows touches at -144, so the menus need -145 to receive their taps first.
    if (_deputyMenu != nullptr) _deputyMenu->setPriority(kInnerTouchPriority);
    if (_fetterMenu != nullptr) _fetterMenu->setPriority(kInnerTouchPriority);
}

void CardDetailLayer::showDeputyDetail(int index, eng::Sprite* head)
{
    if (_deputyInfoNode == nullptr) return;
    // The panel is placed one head height above the head's position: a head at y 80 and 40 high
    // puts it at 120.
    _deputyInfoNode->setPosition(head->position().x, head->position().y + head->rectInParent().size.height);
    eng::List* deputies = DeputyModel::sharedDeputyModel()->getDeputyList();
    // With one deputy in the list, index 1 ends here and no panel is opened for the second head.
    if (deputies == nullptr || static_cast<std::size_t>(index) >= deputies->size()) return;
    auto* deputy = deputies->at<Card>(static_cast<std::size_t>(index));
    if (deputy == nullptr) return;
    // A deputy named X at level 12 gives "  X   LV.12". Without card data the name is left empty
    // and the level is still shown.
    std::string line = "  <n>   LV.<l>";
    const std::string name = deputy->getCardData() != nullptr ? TextValue::of(deputy->getCardData()->getName1()) : "";
    line = eng::text::replaceFirst(line, "<n>", name);
    line = eng::text::replaceFirst(line, "<l>", std::to_string(deputy->getLevel()));
    if (_deputyDes != nullptr) _deputyDes->setText(line);
    // Made visible last, so the early returns above never open the panel.
    _deputyInfoNode->setVisible(true);
}
