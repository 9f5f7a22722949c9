#include "net/ThreadBase.h"

#include "net/ThreadException.h"

ThreadBase::~ThreadBase()
{
    // A derived destructor should have waited already; joining here keeps
    // the thread from touching a destroyed object in any case.
    if (joinable_) pthread_join(thread_, nullptr);
}

void ThreadBase::LaunchThread()
{
    // Marked running before the thread exists, so that a WaitThread right
    // after the launch cannot miss it.
    state_.Lock();
    running_ = true;
    state_.Unlock();
    if (pthread_create(&thread_, nullptr, &ThreadBase::entry, this) != 0) {
        state_.Lock();
        running_ = false;
        state_.Unlock();
        throw ThreadException(ThreadException::errThreadCreate);
    }
    joinable_ = true;
}

void* ThreadBase::entry(void* self)
{
    auto* thread = static_cast<ThreadBase*>(self);
    if (thread->Initialise() == 0) thread->Execute();
    thread->Cleanup();
    thread->state_.Lock();
    thread->running_ = false;
    thread->state_.Broadcast();
    thread->state_.Unlock();
    return nullptr;
}

void ThreadBase::WaitThread()
{
    state_.Lock();
    while (running_) state_.Wait();
    state_.Unlock();
    if (joinable_) {
        pthread_join(thread_, nullptr);
        joinable_ = false;
    }
}

bool ThreadBase::IsRunning()
{
    state_.Lock();
    bool running = running_;
    state_.Unlock();
    return running;
}
