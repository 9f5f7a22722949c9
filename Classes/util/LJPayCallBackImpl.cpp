/*
 * Writes the channel SDK's payment outcomes to the log and changes no game state; the shared
 * instance is a thread-safe function-local static.
 */
#include "util/LJPayCallBackImpl.h"

#include "engine/core/Log.h"

LJPayCallBackImpl* LJPayCallBackImpl::sharedLJPayCallBackImpl()
{
    static LJPayCallBackImpl callback;
    return &callback;
}

void LJPayCallBackImpl::onPaySuccess(const std::string& message)
{
    eng::log("LJPayCallBackImpl: pay success: %s", message.c_str());
}

void LJPayCallBackImpl::onPayFail(const std::string& message)
{
    eng::log("LJPayCallBackImpl: pay failed: %s", message.c_str());
}
