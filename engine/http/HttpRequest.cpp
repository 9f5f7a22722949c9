/*
 * Holds one reference to the callback target, taking the new one before dropping the old, so
 * setting the same target again cannot destroy it.
 */
#include "engine/http/HttpRequest.h"

namespace eng {

HttpRequest::~HttpRequest()
{
    releaseTarget();
}

void HttpRequest::setResponseCallback(Object* target, Handler handler)
{
    if (target != nullptr) target->retain();
    releaseTarget();
    target_ = target;
    handler_ = std::move(handler);
}

void HttpRequest::releaseTarget()
{
    Object* old = target_;
    target_ = nullptr;
    if (old != nullptr) old->release();
}

}  // namespace eng
