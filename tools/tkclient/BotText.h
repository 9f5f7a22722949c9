#pragma once
#include <string>

class Card;
namespace eng {
class Text;
}

namespace tkclient {

/// The text, or "" for none.
std::string textOf(const eng::Text* text);
/// What a player reads on the card: its own name, else its card table
/// row's, else its id; "" for no card.
std::string cardNameOf(const Card* card);

}  // namespace tkclient
