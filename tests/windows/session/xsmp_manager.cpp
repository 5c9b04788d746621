// A session manager for tests: it speaks XSMP (libSM over libICE) to the
// programs the test starts, on local ICE sockets only, and does what the test
// tells it on standard input, one command a line:
//
//   save SHUTDOWN STYLE   SaveYourself of type Both, not fast: SHUTDOWN 0 or
//                         1, STYLE none, errors or any
//   die                   Die
//   cancel                ShutdownCancelled
//   complete              SaveComplete
//
// What the client says goes to standard output, one event a line:
//
//   listening IDS         first: the value for SESSION_MANAGER
//   registered
//   interact-request      (granted at once)
//   interact-done cancel=0|1
//   phase2-request        (granted at once)
//   save-done success=0|1
//   closed                the client left or its connection broke
//   error WHAT
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <vector>

// libICE's transport switch; without it the manager would listen on TCP too.
extern "C" int _IceTransNoListen(const char* protocol);

namespace {

SmsConn client = nullptr;
std::vector<IceConn> connections;

void Tell(const char* event) {
    std::printf("%s\n", event);
    std::fflush(stdout);
}

void Tell(const char* event, const char* name, int value) {
    std::printf("%s %s=%d\n", event, name, value);
    std::fflush(stdout);
}

bool IsLocal(const char* networkId) {
    return networkId != nullptr &&
           (std::strncmp(networkId, "local/", 6) == 0 || std::strncmp(networkId, "unix/", 5) == 0);
}

// Only peers on this machine's local sockets may connect (libICE frees the name).
Bool LocalOnly(char* peer) {
    return IsLocal(peer) ? True : False;
}

// The default handler ends the whole process when a client goes away.
void IgnoreIoError(IceConn) {}

Status RegisterClient(SmsConn conn, SmPointer, char* previousId) {
    char* id = SmsGenerateClientID(conn);
    const Status replied = SmsRegisterClientReply(conn, id);
    std::free(id);
    std::free(previousId);
    Tell("registered");
    return replied;
}

void InteractRequest(SmsConn conn, SmPointer, int) {
    Tell("interact-request");
    SmsInteract(conn);
}

void InteractDone(SmsConn, SmPointer, Bool cancelShutdown) {
    Tell("interact-done", "cancel", cancelShutdown ? 1 : 0);
}

void SaveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {
    Tell("error client-asked-to-save");
}

void Phase2Request(SmsConn conn, SmPointer) {
    Tell("phase2-request");
    SmsSaveYourselfPhase2(conn);
}

void SaveYourselfDone(SmsConn, SmPointer, Bool success) {
    Tell("save-done", "success", success ? 1 : 0);
}

void Close(IceConn ice) {
    if (client != nullptr && SmsGetIceConnection(client) == ice) {
        SmsCleanUp(client);
        client = nullptr;
        Tell("closed");
    }
    IceSetShutdownNegotiation(ice, False);
    IceCloseConnection(ice);
}

// Closed while its message is processed, the connection is freed after it.
void CloseConnection(SmsConn conn, SmPointer, int count, char** reasons) {
    SmFreeReasons(count, reasons);
    Close(SmsGetIceConnection(conn));
}

void SetProperties(SmsConn, SmPointer, int count, SmProp** properties) {
    for (int i = 0; i < count; ++i)
        SmFreeProperty(properties[i]);
    std::free(properties);
}

void DeleteProperties(SmsConn, SmPointer, int count, char** names) {
    for (int i = 0; i < count; ++i)
        std::free(names[i]);
    std::free(names);
}

void GetProperties(SmsConn conn, SmPointer) {
    SmsReturnProperties(conn, 0, nullptr);
}

Status NewClient(SmsConn conn, SmPointer, unsigned long* mask, SmsCallbacks* callbacks, char**) {
    client = conn;
    *callbacks = {};
    callbacks->register_client.callback = RegisterClient;
    callbacks->interact_request.callback = InteractRequest;
    callbacks->interact_done.callback = InteractDone;
    callbacks->save_yourself_request.callback = SaveYourselfRequest;
    callbacks->save_yourself_phase2_request.callback = Phase2Request;
    callbacks->save_yourself_done.callback = SaveYourselfDone;
    callbacks->close_connection.callback = CloseConnection;
    callbacks->set_properties.callback = SetProperties;
    callbacks->delete_properties.callback = DeleteProperties;
    callbacks->get_properties.callback = GetProperties;
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
            SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask |
            SmsSaveYourselfDoneProcMask | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask |
            SmsDeletePropertiesProcMask | SmsGetPropertiesProcMask;
    return 1;
}

int InteractStyle(const std::string& name) {
    if (name == "none")
        return SmInteractStyleNone;
    if (name == "errors")
        return SmInteractStyleErrors;
    if (name == "any")
        return SmInteractStyleAny;
    return -1;
}

void Run(const std::string& line) {
    char verb[16] = {};
    char style[16] = {};
    int shutdown = -1;
    const int fields = std::sscanf(line.c_str(), "%15s %d %15s", verb, &shutdown, style);
    const std::string command = fields > 0 ? verb : "";
    if (client == nullptr) {
        Tell("error no-client");
    } else if (command == "save" && fields == 3 && (shutdown == 0 || shutdown == 1) &&
               InteractStyle(style) >= 0) {
        SmsSaveYourself(client, SmSaveBoth, shutdown ? True : False, InteractStyle(style), False);
    } else if (command == "die") {
        SmsDie(client);
    } else if (command == "cancel") {
        SmsShutdownCancelled(client);
    } else if (command == "complete") {
        SmsSaveComplete(client);
    } else {
        Tell("error unknown-command");
    }
}

// Commands may arrive several in one read, or a line in pieces.
bool ReadCommands(std::string& pending) {
    char buffer[256];
    const ssize_t got = read(0, buffer, sizeof buffer);
    if (got <= 0)
        return false;
    pending.append(buffer, static_cast<std::size_t>(got));
    for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
        Run(pending.substr(0, end));
        pending.erase(0, end + 1);
    }
    return true;
}

void Accept(IceListenObj listener) {
    IceAcceptStatus status;
    if (IceConn ice = IceAcceptConnection(listener, &status))
        connections.push_back(ice);
}

void Process(std::size_t index) {
    IceConn ice = connections[index];
    const IceProcessMessagesStatus status = IceProcessMessages(ice, nullptr, nullptr);
    if (status == IceProcessMessagesSuccess && IceConnectionStatus(ice) != IceConnectRejected)
        return;
    connections.erase(connections.begin() + static_cast<std::ptrdiff_t>(index));
    if (status != IceProcessMessagesConnectionClosed)
        Close(ice);
}

bool Listen(int& count, IceListenObj*& listeners) {
    char error[256] = {};
    _IceTransNoListen("tcp");
    if (!SmsInitialize("zelvan-test", "1", NewClient, nullptr, LocalOnly, sizeof error, error) ||
        !IceListenForConnections(&count, &listeners, sizeof error, error)) {
        std::fprintf(stderr, "xsmp_manager: %s\n", error);
        return false;
    }
    for (int i = 0; i < count; ++i) {
        char* id = IceGetListenConnectionString(listeners[i]);
        const bool local = IsLocal(id);
        std::free(id);
        if (!local) {
            std::fprintf(stderr, "xsmp_manager: a listener that is not local\n");
            return false;
        }
        IceSetHostBasedAuthProc(listeners[i], LocalOnly);
    }
    return count > 0;
}

} // namespace

int main() {
    IceSetIOErrorHandler(IgnoreIoError);
    int count = 0;
    IceListenObj* listeners = nullptr;
    if (!Listen(count, listeners))
        return 1;
    char* ids = IceComposeNetworkIdList(count, listeners);
    std::printf("listening %s\n", ids);
    std::fflush(stdout);
    std::free(ids);

    std::string pending;
    for (;;) {
        std::vector<pollfd> watched{{0, POLLIN, 0}};
        for (int i = 0; i < count; ++i)
            watched.push_back({IceGetListenConnectionNumber(listeners[i]), POLLIN, 0});
        for (IceConn ice : connections)
            watched.push_back({IceConnectionNumber(ice), POLLIN, 0});
        if (poll(watched.data(), watched.size(), -1) < 0)
            continue;
        if (watched[0].revents != 0 && !ReadCommands(pending))
            break;
        for (int i = 0; i < count; ++i)
            if (watched[1 + i].revents != 0)
                Accept(listeners[i]);
        // Backwards: a broken connection is taken out of the list.
        for (std::size_t i = watched.size() - 1; i > static_cast<std::size_t>(count); --i)
            if (watched[i].revents != 0)
                Process(i - 1 - count);
    }
    IceFreeListenObjs(count, listeners);
    return 0;
}
