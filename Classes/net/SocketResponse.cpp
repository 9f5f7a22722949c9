/*
 * Creates both texts up front and reports failure if either is missing.
 */
#include "net/SocketResponse.h"

bool SocketResponse::init()
{
    cmdKey_ = eng::Text::create();
    body_ = eng::Text::create();
    return cmdKey_ && body_;
}
