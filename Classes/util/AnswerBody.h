#pragma once
#include <optional>

#include "engine/core/Object.h"
#include "engine/core/Text.h"
#include "util/ParseUtil.h"

/// How a screen reads a raw answer that other observers read too: the
/// notification hands every observer the same body, so each reads from a
/// copy of its own. Header-only; main thread.
namespace AnswerBody {

/// A copy of the answer's body; null when the answer carries none.
inline eng::Ref<eng::Text> copyOf(eng::Object* answer)
{
    auto* body = dynamic_cast<eng::Text*>(answer);
    if (body == nullptr) return eng::Ref<eng::Text>();
    return eng::Ref<eng::Text>(body->clone());
}

/// The leading result byte of `answer`, read from a copy; nothing when the
/// body lacks it.
inline std::optional<unsigned char> resultOf(eng::Object* answer)
{
    eng::Ref<eng::Text> copy = copyOf(answer);
    unsigned char result = 0;
    if (copy == nullptr || !ParseUtil::readByte(*copy, result)) return std::nullopt;
    return result;
}

}  // namespace AnswerBody
