/*
 * Runs the game protocol and the HTTP site side by side around one GameService. The network
 * thread, which runs io_, owns the connections, the world and the service once start() has
 * returned. HTTP threads do not touch these directly: they post work to io_ and wait a limited
 * time for its result. start() builds from the bottom up (tables, state, service, game port, HTTP
 * site, thread), since each step uses what came before, and stop() ends the network thread before
 * the HTTP site.
 */
#include "DevServer.h"

#include <asio/post.hpp>
#include <chrono>
#include <ctime>
#include <future>
#include <memory>
#include <random>

#include "GameConnection.h"
#include "engine/core/Log.h"

namespace devserver {

// state_ reads the path from config_, not from the parameter, which has been moved from by then.
// This relies on config_ being declared before state_ in the class.
DevServer::DevServer(DevServerConfig config)
    : config_(std::move(config)), state_(config_.statePath), acceptor_(io_), retryTimer_(io_)
{
    // A test can supply its own clock; without one, the system time in seconds is used.
    if (!config_.clock) config_.clock = [] { return static_cast<std::int64_t>(std::time(nullptr)); };
    // Zero stands for "pick one", so a run that must be repeatable needs a seed other than 0.
    if (config_.seed == 0) config_.seed = std::random_device()();
}

DevServer::~DevServer()
{
    // The network thread has to be joined before the members go: destroying a std::thread that is
    // still joinable ends the program.
    stop();
}

std::string DevServer::publicHost() const
{
    return config_.bindAddress == "0.0.0.0" ? std::string("127.0.0.1") : config_.bindAddress;
}

std::string DevServer::readyLine() const
{
    // Both ports are known only after start() has succeeded; before that they read 0.
    return "devserver ready game=" + publicHost() + ":" + std::to_string(gamePort()) + " http=http://" + publicHost() +
           ":" + std::to_string(httpPort()) + "/";
}

bool DevServer::start()
{
    if (running_) return true;
    data_ = GameData::load(config_.resourcesDir);
    if (!data_ || !GameService::checkData(*data_)) return false;
    std::optional<World> world = state_.load();
    if (!world) return false;
    // Done before the service is built, as the service is handed world_ and the save callback is
    // there to write the world back to the state file.
    world_ = std::move(*world);
    service_ = std::make_unique<GameService>(
        world_, *data_, [this](const World& world) { return state_.save(world); }, config_.clock, config_.seed);
    service_->setAutoEnd(config_.autoEnd);
    service_->setVeteran(config_.veteran);
    service_->setFeatureSwitch(config_.featureSwitch);
    // Unlike the setters above, this one and the next can fail, for instance on a level that
    // passed the command line's range check but is not in the game tables.
    if (!service_->setFightOnEntry(config_.fightOnEntryLevel)) return false;
    if (!service_->setProgress(config_.progressLevel)) return false;
    service_->setBossWindow(BossWindow::from(config_.clock(), config_.bossOpensIn));
    // The second value is when the next stage begins, counted from the server clock at start.
    service_->setArenaSchedule(ArenaSchedule{config_.arenaStage, config_.clock() + ArenaSchedule::kStageSeconds});

    std::error_code error;
    const asio::ip::address address = asio::ip::make_address_v4(config_.bindAddress, error);
    // Checks the port again because a configuration need not come from CommandLine, and the cast
    // below would wrap: 65536 would become 0.
    if (error || config_.gamePort < 0 || config_.gamePort > 65535) {
        eng::log("devserver: %s:%d is not an IPv4 address and port to listen on", config_.bindAddress.c_str(),
                 config_.gamePort);
        return false;
    }
    const asio::ip::tcp::endpoint endpoint(address, static_cast<unsigned short>(config_.gamePort));
    acceptor_.open(endpoint.protocol(), error);
    // Each step runs only while `error` is clear, so the log below reports the first one that
    // failed.
    if (!error) acceptor_.set_option(asio::ip::tcp::acceptor::reuse_address(true), error);
    if (!error) acceptor_.bind(endpoint, error);
    if (!error) acceptor_.listen(asio::socket_base::max_listen_connections, error);
    if (error) {
        eng::log("devserver: cannot listen for the game on %s:%d (%s)", config_.bindAddress.c_str(), config_.gamePort,
                 error.message().c_str());
        std::error_code ignored;
        acceptor_.close(ignored);
        return false;
    }
    // With port 0 configured the system chooses, so the real number is read back from the socket.
    // The server list page built next needs it.
    gamePort_ = acceptor_.local_endpoint().port();

    // The site may accept requests before the network thread exists. Work its callbacks post then
    // waits in io_ until the thread runs, so the service settings below are in place before that
    // work uses them.
    http_ = std::make_unique<HttpSite>(HttpSite::serverListPage(publicHost(), gamePort_), config_.patchDir);
    http_->setArenaViewPush([this] { return pushArenaView(); });
    http_->setNanbanViewPush([this] { return pushNanbanView(); });
    http_->setFiveViewPush([this] { return pushFiveView(); });
    http_->setPayNotify([this](int, int count, const std::string& extra) { return creditPayment(count, extra); });
    if (!http_->start(config_.bindAddress, config_.httpPort)) {
        http_.reset();
        std::error_code ignored;
        acceptor_.close(ignored);
        gamePort_ = 0;
        return false;
    }

    // Has to follow the HTTP start, which settles the port when a free one was asked for.
    service_->setChatLink("http://" + publicHost() + ":" + std::to_string(http_->port()) + HttpSite::kServerListPath);
    service_->setBroadcast([this](int sender, const std::vector<WireFrame>& frames, const GameService::Hears& hears) {
        // network thread: the service runs inside a connection's read
        for (auto& entry : connections_) {
            // The sender is left out because it gets its own frames; `hears` decides for the other
            // sessions, such as the members of one guild.
            if (entry.first != sender && hears(entry.second->session())) entry.second->push(frames);
        }
    });

    // After an earlier stop() the context is in its stopped state, and run() would return at once
    // without this.
    io_.restart();
    // Keeps run() from returning when no handler is pending, until stop() drops the guard.
    work_.emplace(io_.get_executor());
    accept();
    networkThread_ = std::thread([this] { io_.run(); });
    running_ = true;
    eng::log("devserver: %zu accounts known; game tables from %s; state in %s", world_.accounts().size(),
             config_.resourcesDir.c_str(), config_.statePath.c_str());
    return true;
}

void DevServer::stop()
{
    // Makes a second call, or a call without a successful start, do nothing; the destructor
    // depends on this.
    if (!running_) return;
    running_ = false;
    // The acceptor, the timer and the connections are used by the network thread, so they are
    // closed there. With the work guard gone as well, run() returns once the remaining handlers
    // are done.
    asio::post(io_, [this] {
        std::error_code ignored;
        acceptor_.close(ignored);
        retryTimer_.cancel();
        closeAll();
        work_.reset();
    });
    // Has to come from another thread, since a thread cannot join itself. An HTTP request still
    // waiting for posted work at this point gives up after its five seconds.
    networkThread_.join();
    http_->stop();
    http_.reset();
    gamePort_ = 0;
}

// Takes one connection, then calls itself again to wait for the next. The chain ends only when the
// acceptor is closed; after another error the timer picks it up again 100 ms later.
void DevServer::accept()  // network thread
{
    acceptor_.async_accept([this](const std::error_code& error, asio::ip::tcp::socket socket) {
        if (error == asio::error::operation_aborted || !acceptor_.is_open()) return;
        if (error) {
            // Out of descriptors and the like: try again a little later
            // rather than spin.
            eng::log("devserver: accept failed (%s)", error.message().c_str());
            retryTimer_.expires_after(std::chrono::milliseconds(100));
            retryTimer_.async_wait([this](const std::error_code& e) {
                if (!e) accept();
            });
            return;
        }
        // A connection over the limit of 64 is accepted and closed instead of being left in the
        // backlog, and accepting goes on so that a freed place can be used.
        if (connections_.size() >= kMaxConnections) {
            eng::log("devserver: %zu connections already; a new one is closed", connections_.size());
            std::error_code ignored;
            socket.close(ignored);
        } else {
            const int id = nextConnection_++;
            auto connection = std::make_shared<GameConnection>(std::move(socket), id, *service_,
                                                               std::chrono::seconds(config_.idleTimeoutSeconds),
                                                               [this](int closed) { onClosed(closed); });
            // Entered before start(), so that a close reported early finds its entry. The map's
            // pointer keeps the connection until onClosed or closeAll drops it.
            connections_[id] = connection;
            eng::log("devserver: connection %d opened", id);
            connection->start();
        }
        accept();
    });
}

std::optional<int> DevServer::pushArenaView()  // HTTP threads
{
    // The two functions below work the same way: each only names the service call that makes the
    // frame, and pushViews does the thread change and the counting.
    return pushViews([this](const Session& session) { return service_->arenaViewPush(session); });
}

std::optional<int> DevServer::pushNanbanView()  // HTTP threads
{
    return pushViews([this](const Session& session) { return service_->nanbanViewPush(session); });
}

std::optional<int> DevServer::pushFiveView()  // HTTP threads
{
    return pushViews([this](const Session& session) { return service_->fiveViewPush(session); });
}

std::optional<int> DevServer::pushViews(std::function<std::optional<WireFrame>(const Session&)> view)  // HTTP threads
{
    // Shared with the posted work because this function may give up first; a late set_value then
    // still has a promise to write to.
    auto pushed = std::make_shared<std::promise<int>>();
    std::future<int> count = pushed->get_future();
    asio::post(io_, [this, pushed, view = std::move(view)] {
        // network thread: the sessions and the service live here
        int n = 0;
        for (auto& entry : connections_) {
            std::optional<WireFrame> frame = view(entry.second->session());
            // Sessions without a frame are not counted, so with three connections of which two are
            // logged in the arena push returns 2.
            if (!frame) continue;
            entry.second->push({std::move(*frame)});
            ++n;
        }
        pushed->set_value(n);
    });
    // A stopping server runs the posted work no more.
    if (count.wait_for(std::chrono::seconds(5)) != std::future_status::ready) return std::nullopt;
    return count.get();
}

// True means the service credited the payment, even when the user has no open connection to be
// told. False covers both a payment the service did not credit and no result within five seconds.
bool DevServer::creditPayment(int count, const std::string& extra)  // HTTP threads
{
    auto credited = std::make_shared<std::promise<bool>>();
    std::future<bool> done = credited->get_future();
    asio::post(io_, [this, credited, count, extra] {
        // network thread: the world and the sessions live here
        std::optional<GameService::ChannelCredit> credit = service_->channelPaid(extra, count);
        if (credit) {
            for (auto& entry : connections_) {
                // Compares users, not connections, so each open connection of the paying user gets
                // the frames.
                if (entry.second->session().userId == credit->userId) entry.second->push(credit->frames);
            }
        }
        credited->set_value(credit.has_value());
    });
    if (done.wait_for(std::chrono::seconds(5)) != std::future_status::ready) return false;
    return done.get();
}

void DevServer::onClosed(int id)  // network thread
{
    // Erasing an id that is no longer in the map does nothing, which is the case for calls made
    // during closeAll.
    connections_.erase(id);
}

void DevServer::closeAll()  // network thread
{
    // Closing calls back onClosed, which edits the map: walk a copy.
    std::map<int, std::shared_ptr<GameConnection>> open;
    // Swapping leaves connections_ empty, and the local map holds each connection until all have
    // been closed.
    open.swap(connections_);
    for (auto& entry : open) entry.second->close();
}

}  // namespace devserver
