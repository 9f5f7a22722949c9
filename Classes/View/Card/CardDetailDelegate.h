#pragma once

/// Told when a card detail popup has closed (the battle scene resumes on
/// it). Not retained by the popup.
class CardDetailDelegate {
public:
    virtual ~CardDetailDelegate() = default;
    /// The popup was removed; called once per popup.
    virtual void onCloseCardDetail() = 0;
};
