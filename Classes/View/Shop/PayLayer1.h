#pragma once
#include <string>

#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/scene/Layer.h"
#include "engine/ui/EditBox.h"

namespace eng {
class ColorLayer;
class Menu;
}  // namespace eng

/// The prepaid code popup ("payLayer1.ccbi"): two code fields and OK, which
/// sends both codes as typed (9911); an accepted answer is told. It swallows
/// every touch below it; Cancel removes it at once. Whoever shows it calls
/// playAction. Reference-counted; owned by its parent.
class PayLayer1 : public eng::Layer,
                  public eng::EditBoxDelegate,
                  public eng::NodeLoadedListener,
                  public eng::MemberAssigner,
                  public eng::SelectorResolver {
public:
    static constexpr int kTouchPriority = -146;
    static constexpr int kFieldPriority = -147;
    static constexpr int kMaxLength = 30;

    static PayLayer1* create() { return eng::make<PayLayer1>(); }
    bool init() { return eng::Layer::init(); }
    ~PayLayer1() override;

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(eng::Touch* touch) override;

    /// Opens: the mask fades to 160, the panel scales to 1 (0.1 s).
    void playAction();
    /// Request 9911 with both codes as typed (empty ones too); stays open.
    void onClickOk(eng::Object* sender);
    void onClickCancel(eng::Object* sender);
    /// Answer 9911: "text_info_219" when accepted.
    void doBuyDone(eng::Object* body);

    eng::EditBox* getFirstField() const { return firstField_; }
    eng::EditBox* getSecondField() const { return secondField_; }

    // Layout members: nodes below this popup, owned by it.
    eng::ColorLayer* _mask = nullptr;
    eng::Node* _mainNode = nullptr;
    eng::Node* _posNode = nullptr;
    eng::Node* _posNode2 = nullptr;
    eng::Node* _editNode = nullptr;
    eng::Menu* _alertMenu1 = nullptr;

private:
    eng::EditBox* makeField(const char* hintKey, bool blackText);

    eng::EditBox* firstField_ = nullptr;
    eng::EditBox* secondField_ = nullptr;
};

using PayLayer1Loader = eng::LayerLoaderFor<PayLayer1>;
