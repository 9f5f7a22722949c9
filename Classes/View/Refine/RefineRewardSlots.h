#pragma once
#include <array>
#include <string>
#include <vector>

class Reward;

namespace eng {
class List;
class MemberBinder;
class Node;
class Sprite;
class TextLabel;
}  // namespace eng

/// The five reward slots of the refine screens: each a sprite the icon
/// hangs on, a count badge and its label, bound by the screen's layout.
/// Rewards take slots in order by the icon of their type; a type without
/// an icon takes none, and rewards past the fifth slot are not shown.
/// Held by value by its screen; main thread.
class RefineRewardSlots {
public:
    static constexpr int kSlotCount = 5;
    static constexpr const char* kFrame = "touxiangkuang.png";
    static constexpr float kPictureX = 2;
    static constexpr float kPictureY = 2.5f;

    /// How a reward is drawn.
    struct Icon {
        enum class Kind {
            kNone,      ///< no icon: the reward takes no slot
            kCardHead,  ///< the card head of card `cardId`
            kFramed,    ///< `picture` in the frame
            kCardPiece  ///< the head of card `cardId` in the frame, `overlay` over it
        };
        Kind kind = Kind::kNone;
        std::string picture;
        std::string overlay;
        int cardId = 0;
    };

    /// The icon of `reward` by its type and item.
    static Icon iconOf(const Reward* reward);

    std::array<eng::Sprite*, kSlotCount> cards{};
    std::array<eng::Node*, kSlotCount> badges{};
    std::array<eng::TextLabel*, kSlotCount> counts{};

    /// Binds the layout's `_card1`-`_card5`, `_cntNode1`-`_cntNode5` and
    /// `_cnt1`-`_cnt5`; true when `bind` took one of them.
    bool bind(const eng::MemberBinder& bind);
    /// Empties every slot and hides every badge.
    void clear();
    /// Clears, then fills the slots from the `Reward`s of `rewards`.
    void fill(eng::List* rewards);
    /// The icons the slots show, in slot order.
    const std::vector<Icon>& shown() const { return shown_; }

private:
    static eng::Node* nodeOf(const Icon& icon);

    std::vector<Icon> shown_;
};
