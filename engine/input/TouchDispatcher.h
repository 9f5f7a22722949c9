#pragma once
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Object.h"
#include "engine/input/AllAtOnceTouchHandler.h"
#include "engine/input/TargetedTouchHandler.h"
#include "engine/input/Touch.h"
#include "engine/scene/TouchRegistrar.h"

namespace eng {

/// The phases of a touch.
enum class TouchPhase { Began, Moved, Ended, Cancelled };
const char* toString(TouchPhase phase);

/// Hands touches to handlers. Targeted handlers come first, by ascending
/// priority (−1001 before −146 before 0); within one priority the handler
/// registered last is asked first, and a priority change counts as a new
/// registration. A targeted handler claims a touch by returning true from
/// ccTouchBegan and then gets its later phases; a claiming handler that
/// swallows hides the touch from every later handler for the whole
/// gesture. All-at-once handlers come after, in the same order, with the
/// touches nobody swallowed. Handlers added, removed or re-prioritised
/// during a dispatch take effect after it, but a removed handler gets no
/// further phase at once. Nothing is delivered while the dispatcher is
/// disabled or the scene runner has touches off (during a cross-fade); a
/// touch that began then is ignored to its end.
///
/// It installs itself as the layers' touch registrar and as the scene
/// runner's input pump, which delivers injected touches at step 1 of the
/// frame they are due in. Process-wide; handlers are not retained (those
/// that are engine objects are kept alive for the length of a dispatch).
/// Main thread only.
class TouchDispatcher : public TouchRegistrar {
public:
    static TouchDispatcher& shared();

    // --- handlers -------------------------------------------------------
    /// A second registration of a registered handler is ignored (logged).
    void addTargeted(TargetedTouchHandler* handler, int priority, bool swallows);
    void addAllAtOnce(AllAtOnceTouchHandler* handler, int priority);
    void remove(TargetedTouchHandler* handler);
    void remove(AllAtOnceTouchHandler* handler);
    void removeAll();
    /// Moves the handler to `priority` as if it registered anew; the
    /// touches it claimed stay claimed.
    void setPriority(TargetedTouchHandler* handler, int priority);
    void setPriority(AllAtOnceTouchHandler* handler, int priority);
    bool isRegistered(const TargetedTouchHandler* handler) const;
    bool isRegistered(const AllAtOnceTouchHandler* handler) const;
    /// Handlers in the order they are asked (pending changes not applied).
    std::vector<TargetedTouchHandler*> targetedOrder() const;
    std::vector<AllAtOnceTouchHandler*> allAtOnceOrder() const;

    // --- delivery -------------------------------------------------------
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    /// True while touches are actually delivered: enabled here and in the
    /// scene runner.
    bool isDelivering() const;
    bool isDispatching() const { return depth_ > 0; }

    /// Delivers one phase of finger `id` at `location` (design points) now.
    /// A began for a finger that is still down first cancels the old
    /// gesture; other phases for an unknown finger are ignored (logged).
    void handle(TouchPhase phase, int id, Point location);
    /// Queues one phase to be delivered at step 1 of the frame
    /// `framesAhead` frames after the current one (1: the next frame).
    void inject(TouchPhase phase, int id, Point location, unsigned framesAhead = 1);
    /// Queues a cancel at the finger's location at that time.
    void injectCancel(int id, unsigned framesAhead = 1);
    std::size_t pendingInjections() const { return queue_.size(); }
    /// Step 1 of the frame: the injections due by now, in the order queued.
    void pump();
    /// The finger `id` while it is down, else null.
    Touch* touch(int id) const;

    // --- the layers' registrar -----------------------------------------
    void registerLayer(Layer& layer) override;
    void unregisterLayer(Layer& layer) override;
    void changePriority(Layer& layer) override;

    /// No handlers, touches or injections; enabled; installed again as the
    /// registrar and the input pump (test isolation).
    void reset();

private:
    TouchDispatcher();

    struct Entry {
        TargetedTouchHandler* targeted = nullptr;
        AllAtOnceTouchHandler* allAtOnce = nullptr;
        int priority = 0;
        bool swallows = false;
        bool removed = false;
        std::set<int> claims;
    };
    using EntryPtr = std::shared_ptr<Entry>;
    struct Finger {
        Ref<Touch> touch;
        // Began while nothing was delivered: ignored to its end.
        bool ignored = false;
        // Claimed and swallowed at began: hidden from the all-at-once handlers.
        bool swallowed = false;
    };
    struct Injection {
        unsigned long long frame = 0;
        TouchPhase phase = TouchPhase::Began;
        int id = 0;
        Point location;
        bool atCurrentLocation = false;
    };

    void install();
    /// One phase to the handlers; true when a claimer swallowed it.
    bool dispatch(TouchPhase phase, Touch* touch, bool hiddenFromSets);
    static void insertByPriority(std::vector<EntryPtr>& list, const EntryPtr& entry);
    EntryPtr findTargeted(const TargetedTouchHandler* handler) const;
    EntryPtr findAllAtOnce(const AllAtOnceTouchHandler* handler) const;
    void later(std::function<void()> change);
    void applyPending();

    std::vector<EntryPtr> targeted_;
    std::vector<EntryPtr> allAtOnce_;
    std::vector<std::function<void()>> pending_;
    std::map<int, Finger> fingers_;
    std::vector<Injection> queue_;
    int depth_ = 0;
    bool enabled_ = true;
};

}  // namespace eng
