#pragma once

#include "platform/dispatch/MainQueue.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

// A blocking loopback client for the HTTP transport's tests. While it waits for
// bytes it drains the main queue, since the test thread is the main thread that
// delivers the replies.
class MCPHTTPClient {
public:
    explicit MCPHTTPClient(uint16_t port, int receiveBuffer = 0)
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (receiveBuffer > 0)
            ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~MCPHTTPClient() { ::close(fd_); }
    MCPHTTPClient(const MCPHTTPClient&) = delete;
    MCPHTTPClient& operator=(const MCPHTTPClient&) = delete;

    bool connected() const { return connected_; }

    bool send(std::string_view bytes) const
    {
        while (!bytes.empty()) {
            const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent <= 0)
                return false;
            bytes.remove_prefix(size_t(sent));
        }
        return true;
    }

    // Everything until the server closes, or what came within the wait.
    std::string readToEnd(std::chrono::milliseconds wait = std::chrono::seconds(5))
    {
        readUntil([] { return false; }, wait);
        return received_;
    }
    // Reads until the received bytes contain text; whether they do.
    bool readUntilContains(std::string_view text, std::chrono::milliseconds wait = std::chrono::seconds(5))
    {
        readUntil([&] { return received_.find(text) != std::string::npos; }, wait);
        return received_.find(text) != std::string::npos;
    }
    // True when the server closed the connection.
    bool ended() const { return ended_; }
    const std::string& received() const { return received_; }

private:
    template <typename Done> void readUntil(Done done, std::chrono::milliseconds wait)
    {
        const auto deadline = std::chrono::steady_clock::now() + wait;
        while (!ended_ && !done() && std::chrono::steady_clock::now() < deadline) {
            platform::MainQueue::RunPending();
            pollfd item{fd_, POLLIN, 0};
            if (::poll(&item, 1, 2) <= 0)
                continue;
            char chunk[65536];
            const ssize_t got = ::recv(fd_, chunk, sizeof chunk, 0);
            if (got <= 0)
                ended_ = true;
            else
                received_.append(chunk, size_t(got));
        }
    }

    int fd_ = -1;
    bool connected_ = false;
    bool ended_ = false;
    std::string received_;
};
