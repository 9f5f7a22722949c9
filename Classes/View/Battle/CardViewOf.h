#pragma once
#include "View/Card/CardNode.h"
#include "models/CardWidget.h"

/// The card widget a card record refers to, as the battle screen's widget
/// (null for none or for another kind of widget).
inline CardNode* cardViewOf(CardWidget* widget)
{
    return dynamic_cast<CardNode*>(widget);
}
