#pragma once
#include <string>
#include <vector>

namespace eng {
class Object;
}

/// Where every shared model leaves its purge when it is first built, so that
/// the logout and the tests' reset reach every model that exists without a
/// hand-kept list of them. Main thread only.
///
/// The lifetimes of the process's services, in one place:
/// - Session models (MainGameModel, StageModel, UpgradeModel,
///   TechnologyModel, CardGroupModel, FriendModel, GuideModel, GuildModel,
///   PkModel, MusouModel, InformModel, PropModel, FiveMonsterModel,
///   SelectModel): enlisted as Session; the logout purges them in the order
///   DailyModel gives, and the next use of each builds a fresh one.
/// - Reset at logout but never destroyed: ShopModel and DeputyModel
///   (Process here; after the purge the logout resets the shop's session
///   values with resetVale and empties the deputy views with resetViews,
///   as screens may hold either model across the logout).
/// - Reset at logout, kept for the process and not purged: NanbanModel
///   (Process here; the logout's resetAtLogout drops its run and the
///   role's cards its group held).
/// - Kept for the process: DailyModel, DeviceModel, LocalPlayerModel,
///   BattleModel, ArenaModel, DeputyModel, SocketModel, ShopModel; enlisted
///   as Process; only the tests' reset destroys them.
/// - Never destroyed and not enlisted: ConfigDataModel (its tables are
///   reloaded, not rebuilt; tests clear them with reset()); the socket
///   client, which survives every logout with its connection closed (tests
///   drop it with SocketClient::resetForTesting); the engine's services;
///   this registry.
/// - Destroyed at exit: the channel SDK's exit and pay callbacks
///   (ExitCallBackImpl, LJPayCallBackImpl), plain statics of util/.
/// - Outside models/ and reset by the tests by name: AndroidUtils,
///   AudioUtil, LJUserDelegate, the app entry and the socket client.
class ModelRegistry {
public:
    enum class Lifetime {
        Session,  ///< purged at logout
        Process,  ///< kept until the process ends
    };
    using Purge = void (*)();

    /// The process's registry, the one every shared model enlists with.
    static ModelRegistry& shared();

    /// Records a model's purge; call it where the model is first built.
    /// Enlisting a name again (a model built anew) keeps its first place.
    void enlist(const std::string& name, Lifetime lifetime, Purge purge);
    /// The logout: purges the session models that exist, those named in
    /// `order` first and in that order, then any other session model in the
    /// order they were enlisted. Returns `order` followed by those others.
    std::vector<std::string> purgeSession(const std::vector<const char*>& order);
    /// Tests: purges every enlisted model that exists, the latest enlisted
    /// first, so that the next use of each builds a fresh one.
    void purgeAll();
    /// Whether a model of this name was ever built.
    [[nodiscard]] bool isEnlisted(const std::string& name) const;

    /// Releases `instance` for good even while someone still holds it: it
    /// stops observing and ticking now, and the next use builds a fresh one.
    template <class Model>
    static void retire(Model*& instance)
    {
        if (instance == nullptr) return;
        Model* old = instance;
        instance = nullptr;
        dismiss(old);
    }

private:
    struct Entry {
        std::string name;
        Lifetime lifetime;
        Purge purge;
    };

    static void dismiss(eng::Object* model);

    // In the order first enlisted; an entry stays after a purge, which only
    // empties the model's slot for the next use to fill again.
    std::vector<Entry> entries_;
};
