/*
 * Connects the transports to the handler chain and keeps the state of the conversation. A text is
 * parsed in process(), sorted by processRequest() and given to the first handler that takes it,
 * while errors found on the way are answered directly. Starting and stopping switch the transports
 * together with the monitoring flag and the recorded client. Notifications from the application
 * reach the server through observers, and work it defers to the main queue is guarded by a token
 * that dies with it.
 */
#include "MCP/MCPServer.h"

#include "MCP/MCPDocumentHandlers.h"
#include "MCP/MCPHTTPTransport.h"
#include "MCP/MCPHealthStatus.h"
#include "MCP/MCPProtocolHandlers.h"
#include "MCP/MCPServerIO.h"
#include "app/preferences/Prefs.h"
#include "foundation/json/JsonNumber.h"
#include "foundation/json/JsonReader.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/log/Log.h"
#include "platform/notifications/NotificationCenter.h"

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <any>
#include <atomic>
#include <cstdint>

namespace {

constexpr uint16_t kDefaultPort = 7765;
// Codes that JSON-RPC 2.0 reserves; clients tell the failures apart by them, so the values are
// fixed.
constexpr int32_t kParseError = -32700;
constexpr int32_t kInvalidRequest = -32600;
constexpr int32_t kMethodNotFound = -32601;

// Holds the server constructed last; atomic because it can be read while another thread constructs
// or destroys one.
std::atomic<MCPServer*> theCurrentServer{nullptr};

uint16_t PreferredPort()
{
    const auto port = static_cast<uint16_t>(Prefs::Get().mcpPort);
    return port == 0 ? kDefaultPort : port;
}

// The switch's "on" comes as a flag or as the number 1 or 0.
bool SwitchedOn(const platform::NotificationCenter::Notification& notification)
{
    const auto found = notification.userInfo.find("on");
    if (found == notification.userInfo.end())
        return false;
    const std::any& on = found->second;
    // any_cast matches the exact type only, so an int 1 is not found as a bool and each type is
    // tried in turn. A missing entry or another type counts as off.
    if (const bool* flag = std::any_cast<bool>(&on))
        return *flag;
    if (const int* number = std::any_cast<int>(&on))
        return *number != 0;
    if (const long* number = std::any_cast<long>(&on))
        return *number != 0;
    return false;
}

// A message that answers a request of ours rather than asking: it draws no reply.
bool IsResponse(const MCPRequest& message)
{
    return !message.method() && (message.result() || message.error());
}

// Without an "id" member the message is a notification, to which the receiver sends no reply.
MCPMessage ServerNotification(std::string_view method)
{
    return MCPMessage(JsonValue::MakeObject({
        {"jsonrpc", JsonValue::String("2.0")},
        {"method", JsonValue::String(std::string(method))},
    }));
}

// Sent to every transport from the main queue, while the server still lives and runs.
void PostListChanged(MCPServer& server, const boost::shared_ptr<char>& alive, std::string_view method)
{
    if (!server.isRunning())
        return;
    // The server may stop or be destroyed before the block runs, so the token is tested first and
    // the running state once more. The captured method is a view that copies no characters;
    // callers must pass text that outlives the block, as the string literals below do.
    platform::MainQueue::Async([weak = boost::weak_ptr<char>(alive), &server, method] {
        if (weak.lock() && server.isRunning())
            server.response(ServerNotification(method));
    });
}

} // namespace

struct MCPServer::State {
    std::atomic<bool> isMonitoring{false};
    MCPClient client = MCPClient::disconnected();
    // Borrowed: the object is owned by additionalTransports, so the general loops over that list
    // cover HTTP too.
    MCPHTTPTransport* httpTransport = nullptr;
    std::unique_ptr<MCPNotification> notification;
    // The chain, in the order requests are offered to it.
    std::vector<std::unique_ptr<MCPHandler>> tools;
    // Borrowed from the chain in tools, which owns the handler.
    MCPTool* toolCall = nullptr;
    // Kept apart from additionalTransports, so code that goes through all transports must handle
    // this one separately.
    std::unique_ptr<MCPServerIO> io;
    std::vector<std::unique_ptr<MCPTransport>> additionalTransports;
    std::vector<platform::NotificationCenter::Token> observers;
    // Work queued for the main queue touches the server only while this lives.
    boost::shared_ptr<char> alive = boost::make_shared<char>();

    // The standard transport stopped: the server halts when nothing else can carry messages.
    void lostStandardStream(const MCPServer& server, const MCPHealthStatus& status, std::string_view what)
    {
        io->stop();
        // If input ends while HTTP is still valid, the server goes on running and keeps its
        // client; only without a valid transport are both reset.
        if (!server.anyTransportValid()) {
            isMonitoring = false;
            client = MCPClient::disconnected();
        }
        MCPHealthStatus::post(status);
        platform::Log::Write("MCP", what);
    }
};

MCPServer::MCPServer() : MCPServer(PreferredPort(), 0, 1) {}

MCPServer::MCPServer(uint16_t httpPort, int inputFd, int outputFd) : state_(std::make_unique<State>())
{
    theCurrentServer = this;
    state_->io = std::make_unique<MCPServerIO>(*this, inputFd, outputFd);
    auto http = std::make_unique<MCPHTTPTransport>(*this, httpPort);
    // The plain pointer is taken before the move, which leaves the local one empty.
    state_->httpTransport = http.get();
    addTransport(std::move(http));

    // Not part of the chain, because notifications carry no id and must be recognized before the
    // id check.
    state_->notification = std::make_unique<MCPNotification>(*this);
    auto toolCall = std::make_unique<MCPTool>(*this);
    state_->toolCall = toolCall.get();
    // The first handler that accepts a request gets it alone, so position decides if two ever
    // accept the same method.
    state_->tools.push_back(std::make_unique<MCPInitialize>(*this));
    state_->tools.push_back(std::make_unique<MCPToolList>(*this));
    state_->tools.push_back(std::move(toolCall));
    state_->tools.push_back(std::make_unique<MCPResourceList>(*this));
    state_->tools.push_back(std::make_unique<MCPResource>(*this));
    state_->tools.push_back(std::make_unique<MCPPromptsList>(*this));
    state_->tools.push_back(std::make_unique<MCPPrompts>(*this));
    state_->tools.push_back(std::make_unique<MCPPing>(*this));

    auto& center = platform::NotificationCenter::Default();
    state_->observers.push_back(center.AddObserver(notificationName(), [this](const auto& notification) {
        const bool on = SwitchedOn(notification);
        updateMCPPermission(on);
        if (!on)
            return;
        // The configuration entries are written before the start. Repeated notices are harmless to
        // a running server, since start() then only logs and returns.
        install();
        start();
    }));
    state_->observers.push_back(center.AddObserver(documentChangeNotificationName(), [this](const auto&) {
        sendPromptsListChanged();
        sendResourcesListChanged();
    }));
    state_->observers.push_back(center.AddObserver(
        promptsChangedNotificationName(), [this](const auto&) { sendPromptsListChanged(); }));
}

MCPServer::~MCPServer()
{
    // The observers capture this, so they go first; otherwise a notification could start the
    // server again during its destruction.
    for (const auto token : state_->observers)
        platform::NotificationCenter::Default().RemoveObserver(token);
    stop();
    // stop() returns early when the server does not count as running, for example after its
    // transports failed, so the transports are shut down here in any case.
    teardown();
    // Only now may the token go: until the transport has stopped, its reading thread can still
    // enter stdinBroke() and copy a weak pointer from it. Blocks already queued then find it
    // expired.
    state_->alive.reset();
    MCPServer* self = this;
    // Clears the global pointer only if it still names this server, so a server constructed later
    // stays registered.
    theCurrentServer.compare_exchange_strong(self, nullptr);
}

MCPServer* MCPServer::currentServer() { return theCurrentServer; }

std::string_view MCPServer::notificationName() { return "com.morvanda.vylanthor.allowMCP"; }

std::string_view MCPServer::documentChangeNotificationName()
{
    return "com.morvanda.vylanthor.documentBecameActive";
}

std::string_view MCPServer::promptsChangedNotificationName()
{
    return "com.morvanda.vylanthor.promptsChanged";
}

void MCPServer::start()
{
    if (isRunning()) {
        platform::Log::Write("MCP", "monitoring already active");
        return;
    }
    // The result is not needed: with a terminal as input this transport stays off, and HTTP can
    // carry the conversation alone.
    state_->io->start();
    state_->httpTransport->start();
    upgradeOutdatedConfigs();
    state_->isMonitoring = true;
    MCPHealthStatus status = MCPHealthStatus::active();
    status.httpState = state_->httpTransport->isValid() ? MCPPipeState::active : MCPPipeState::broken;
    MCPHealthStatus::post(status);
    // The port actually bound is logged, which differs from the requested one when that was 0.
    platform::Log::Write("MCP",
        "Started MCP monitoring (stdio + HTTP port " + JsonNumber::Integer(state_->httpTransport->boundPort())
            + ")");
}

void MCPServer::stop()
{
    if (!isRunning())
        return;
    teardown();
    MCPHealthStatus::post(MCPHealthStatus::disabled());
    platform::Log::Write("MCP", "Stopped MCP stdin monitoring");
}

// Posts no status and writes no log line itself, unlike stop(), and does not ask whether the
// server is running.
void MCPServer::teardown()
{
    state_->io->stop();
    state_->httpTransport->stop();
    state_->isMonitoring = false;
    state_->client = MCPClient::disconnected();
}

// Both halves matter: the flag stays set when the transports fail by themselves, and a valid
// transport alone does not mean the server was started.
bool MCPServer::isRunning() const { return state_->isMonitoring && anyTransportValid(); }

bool MCPServer::anyTransportValid() const
{
    if (state_->io->isValid())
        return true;
    for (const auto& transport : state_->additionalTransports) {
        if (transport->isValid())
            return true;
    }
    return false;
}

// Takes ownership. The transport then counts for validity and receives broadcasts, but is not
// started here, and start() starts only the two made by the constructor.
void MCPServer::addTransport(std::unique_ptr<MCPTransport> transport)
{
    state_->additionalTransports.push_back(std::move(transport));
}

void MCPServer::process(std::string_view text, MCPTransport& origin)
{
    // Parsed here rather than through MCPRequest::fromJSON, which gives the same empty result for
    // both failures. Here "{" is answered with -32700, and "[]", which is valid JSON but no
    // object, with -32600.
    JsonReadResult read = JsonReader::Read(text);
    if (!read.ok()) {
        processRequest(nullptr, origin);
        return;
    }
    // A batch, or a bare value, is no message this server takes.
    if (!read.value.IsObject()) {
        sendErrorResponse("Invalid Request", nullptr, &origin, kInvalidRequest);
        return;
    }
    const MCPRequest request(std::move(read.value));
    processRequest(&request, origin);
}

void MCPServer::processRequest(const MCPRequest* request, MCPTransport& origin)
{
    if (!request) {
        sendErrorResponse("Parse error", nullptr, &origin, kParseError);
        return;
    }
    // The order of these checks matters: notifications first, as they have no id, then the missing
    // id, then responses, and last the chain.
    if (state_->notification->handles(*request)) {
        state_->notification->process(*request, origin);
        return;
    }
    const JsonValue* id = request->requestId();
    // JSON-RPC allows no reply to a message without an id, so it is only logged. An id of JSON
    // null is present and passes this test.
    if (!id) {
        const JsonValue* method = request->method();
        platform::Log::Write(
            "MCP", "bad id: " + (method && method->IsString() ? method->AsString() : "(null)"));
        return;
    }
    // For example, {"id":3,"result":{}} ends here silently, while {"id":3} alone goes on and, if
    // no handler takes it, is answered with -32601.
    if (IsResponse(*request))
        return;
    for (const auto& handler : state_->tools) {
        if (handler->handles(*request)) {
            handler->process(*request, origin);
            return;
        }
    }
    sendErrorResponse("Method not found", id, &origin, kMethodNotFound);
}

void MCPServer::response(const MCPMessage& message, MCPTransport* origin)
{
    // A reply goes only to the transport that brought the request, so other clients never see it.
    if (origin) {
        origin->response(message);
        return;
    }
    if (state_->io->isValid())
        state_->io->response(message);
    for (const auto& transport : state_->additionalTransports)
        transport->response(message);
}

void MCPServer::sendErrorResponse(
    std::string_view message, const JsonValue* id, MCPTransport* origin, int32_t code)
{
    // Callers pass a null id when none could be read from the text.
    const MCPResponse reply = MCPHandler::errorResponse(message, id, code);
    platform::Log::Write("MCP", "Error " + reply.json());
    response(reply, origin);
}

void MCPServer::sendPromptsListChanged()
{
    PostListChanged(*this, state_->alive, "notifications/prompts/list_changed");
}

void MCPServer::sendResourcesListChanged()
{
    PostListChanged(*this, state_->alive, "notifications/resources/list_changed");
}

void MCPServer::updateMCPPermission(bool on) { state_->toolCall->model().setAllowingMCP(on); }

// The single list of supported configuration files, built anew on each call; installing, removing,
// upgrading and checking all go through it, so a further client is added here.
AIConfigFiles MCPServer::configFiles()
{
    AIConfigFiles files;
    files.push_back(std::make_unique<ClaudeConfigFile>());
    files.push_back(std::make_unique<GeminiConfigFile>());
    files.push_back(std::make_unique<ClaudeCodeConfigFile>());
    return files;
}

// Writes to each file whether or not it has an entry, unlike upgradeOutdatedConfigs(), which
// start() calls and which leaves files without one alone.
void MCPServer::install()
{
    const std::string url = endpointURL();
    for (const auto& file : configFiles())
        file->installWithURL(url);
}

void MCPServer::uninstall()
{
    for (const auto& file : configFiles())
        file->uninstall();
}

void MCPServer::upgradeOutdatedConfigs()
{
    const std::string url = endpointURL();
    for (const auto& file : configFiles()) {
        if (file->isInstalled() && file->isOutdated())
            file->installWithURL(url);
    }
}

// Files that are not installed are passed over, so the answer is also true when none is.
bool MCPServer::alreadyInstalled() const
{
    for (const auto& file : configFiles()) {
        if (file->isInstalled() && !file->alreadyInstalled())
            return false;
    }
    return true;
}

std::string MCPServer::endpointURL() const
{
    return "http://127.0.0.1:" + JsonNumber::Integer(PreferredPort()) + "/mcp";
}

void MCPServer::stdinBroke()
{
    // Runs on the reading thread, where stopping does not wait for the handler in progress, which
    // is this very call. The transport becomes invalid at once, before the main queue gets to the
    // rest.
    state_->io->stop();
    // The reading thread calls this; the server's own state changes on the main queue.
    platform::MainQueue::Async([weak = boost::weak_ptr<char>(state_->alive), this] {
        if (!weak.lock())
            return;
        state_->lostStandardStream(*this, MCPHealthStatus::stdinBroken(), "stdin broken");
    });
}

void MCPServer::stdoutBroke()
{
    // Already on the main queue, so the state is changed directly without a queued block.
    state_->lostStandardStream(*this, MCPHealthStatus::stdoutBroken(), "stdout broken");
}

void MCPServer::disallow()
{
    // The last known input state is carried into the new status; if none was posted yet, it counts
    // as disabled.
    const auto current = MCPHealthStatus::currentStatus();
    MCPHealthStatus::post(
        MCPHealthStatus::disallowedWithStdinState(current ? current->stdinState : MCPPipeState::disabled));
    platform::Log::Write("MCP", "outbound disallowed by document prefs");
}

const MCPClient& MCPServer::client() const { return state_->client; }

// Set by the initialize handler and put back to disconnected by teardown() or when the last
// transport is lost.
void MCPServer::setClient(MCPClient client) { state_->client = std::move(client); }

MCPHTTPTransport& MCPServer::httpTransport() { return *state_->httpTransport; }

MCPServerIO& MCPServer::io() { return *state_->io; }
