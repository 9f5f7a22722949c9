#pragma once
#include <string>

#include "View/BaseLayer.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"
#include "models/Inform.h"

namespace eng {
class Sprite;
class TextLabel;
}  // namespace eng

/// The notice banner ("informLayer.ccbi", z 971 and tag 993 on the main or
/// the dungeon scene): it shows the head of the notice queue as a strip
/// wiped in across the screen, for three seconds, with a stamp that can be
/// tapped to go where the notice speaks of; then it wipes out, takes its
/// notice off the queue and, while notices remain, opens the next banner
/// on the same scene. It takes its notice from the queue itself.
///
/// Touch: one by one, swallowing what it claims, at -141 on the main
/// scene's hub and -146 elsewhere; it claims touches that begin within 50
/// points of the strip's centre line. A touch that ends outside that band
/// leaves the banner up for another three seconds. A banner never takes
/// more than its own notice off the queue, also when destroyed early with
/// its scene. Reference-counted; owned by its scene.
class InformLayer : public BaseLayer,
                    public eng::MemberAssigner,
                    public eng::SelectorResolver,
                    public eng::NodeLoadedListener {
public:
    static constexpr int kTouchPriority = -146;
    static constexpr int kHubTouchPriority = -141;
    /// Half the height of the strip's band.
    static constexpr float kBandHalf = 50;
    static constexpr float kShowSeconds = 3.0f;
    static constexpr float kWipeSeconds = 0.25f;
    static constexpr float kFlashSeconds = 0.25f;
    static constexpr float kBlinkDelay = 0.25f;
    static constexpr float kBlinkSeconds = 1.0f;
    static constexpr unsigned kBlinkTimes = 3;
    static constexpr int kWipeTag = 666;
    static constexpr int kBackingTag = 197;
    static constexpr std::uint8_t kBackingOpacity = 80;
    static constexpr float kBackingWidth = 320;
    /// The notice types whose stamp leads somewhere.
    static constexpr int kRewardsType = 8;
    static constexpr int kLevelUpType = 6;
    /// Where the stamps lead from the dungeon scene: the main scene's pages.
    static constexpr int kAllRewardPage = 25;
    static constexpr int kCardGroupPage = 1;
    static constexpr const char* kLayout = "informLayer.ccbi";

    static InformLayer* create() { return eng::make<InformLayer>(); }
    bool init() { return BaseLayer::init(); }
    ~InformLayer() override;

    /// Reads a banner and adds it to `scene` with z 971 and tag 993; null
    /// (logged) when the layout cannot be read or no notice waits.
    static InformLayer* openOn(eng::Node* scene);

    /// Second half of the wipe-in: the flash pictures fade in and out.
    void actionShowBg();
    /// Three seconds without a touch: the banner goes.
    void autoHide(float dt);
    /// Half-way through the going: the strip's picture is taken away.
    void actionRemove();
    /// End of the going: this banner's notice leaves the queue, the next
    /// banner opens if notices remain, and this one is removed.
    void actionRemoveDone();

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(eng::Touch* touch) override;
    void ccTouchEnded(eng::Touch* touch) override;

    /// This banner has taken its notice off the queue.
    bool getConsumed() const { return consumed_; }
    /// The notice this banner shows (null for a banner that found none).
    Inform* getInform() const { return inform_.get(); }

    virtual eng::Node* getMainNode() const { return _mainNode; }
    virtual void setMainNode(eng::Node* value) { _mainNode = value; }
    virtual eng::Sprite* getRightBar() const { return _rightBar; }
    virtual void setRightBar(eng::Sprite* value) { _rightBar = value; }
    virtual eng::Sprite* getAvatar() const { return _avatar; }
    virtual void setAvatar(eng::Sprite* value) { _avatar = value; }
    virtual eng::Sprite* getZhang() const { return _zhang; }
    virtual void setZhang(eng::Sprite* value) { _zhang = value; }
    virtual eng::TextLabel* getTitleLabel() const { return _titleLabel; }
    virtual void setTitleLabel(eng::TextLabel* value) { _titleLabel = value; }
    virtual eng::TextLabel* getDescLabel() const { return _descLabel; }
    virtual void setDescLabel(eng::TextLabel* value) { _descLabel = value; }
    virtual eng::Sprite* getBg1() const { return _bg1; }
    virtual void setBg1(eng::Sprite* value) { _bg1 = value; }
    virtual eng::Sprite* getBg2() const { return _bg2; }
    virtual void setBg2(eng::Sprite* value) { _bg2 = value; }
    virtual eng::Sprite* getZhangBlink() const { return _zhangBlink; }
    virtual void setZhangBlink(eng::Sprite* value) { _zhangBlink = value; }

    eng::Node* _mainNode = nullptr;
    eng::Sprite* _rightBar = nullptr;
    eng::Sprite* _avatar = nullptr;
    eng::Sprite* _zhang = nullptr;
    eng::TextLabel* _titleLabel = nullptr;
    eng::TextLabel* _descLabel = nullptr;
    eng::Sprite* _bg1 = nullptr;
    eng::Sprite* _bg2 = nullptr;
    eng::Sprite* _zhangBlink = nullptr;

private:
    void showStamp(int type);
    void showAvatar(int type);
    void wipeIn();
    /// The going, from a touch (with the touch sound) or the timer.
    void dismiss(bool fromTouch);
    /// The stamp was tapped.
    void onStamp();
    /// Takes this banner's notice off the queue once.
    void consume();
    /// Dungeon scene: the transition scene to the main scene's `page`.
    void leaveDungeonFor(int page);
    float bandY() const;
    void removeEmpty(float dt);

    bool consumed_ = false;
    eng::Ref<Inform> inform_;
};

using InformLayerLoader = eng::LayerLoaderFor<InformLayer>;
