/*
 * Stands in for the application's HTTP server in the bridge tests. The constructor opens a
 * listener and starts one thread, which takes connections one after another, records each complete
 * request and sends what the responder returns. The test thread reads the record through Requests,
 * under the mutex that also guards the recording. The destructor sets a flag that the thread's
 * short waits notice, then joins it before the members go away.
 */
#pragma once

#include <arpa/inet.h>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

// A loopback HTTP endpoint for the bridge's tests: it reads each request whole
// (head and Content-Length body), keeps it, and sends back the bytes the test's
// responder gives; an empty answer closes the connection without one.
class FakeEndpoint {
public:
    struct Received {
        std::string head;
        std::string body;
    };
    using Responder = std::function<std::string(const Received&)>;

    explicit FakeEndpoint(Responder responder) : responder_(std::move(responder))
    {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // Zeroed, so the port is 0 and bind picks a free one; getsockname then writes the chosen
        // port back. If a call fails, Port stays 0 and no thread runs.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
            || ::listen(listener_, 16) != 0
            || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port_ = ntohs(address.sin_port);
        // Started last, when the listener and all members are ready for Serve.
        thread_ = std::thread([this] { Serve(); });
    }
    ~FakeEndpoint()
    {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
        ::close(listener_);
    }
    FakeEndpoint(const FakeEndpoint&) = delete;
    FakeEndpoint& operator=(const FakeEndpoint&) = delete;

    uint16_t Port() const { return port_; }
    // Returns a copy, because the thread may append while the caller looks at it.
    std::vector<Received> Requests() const
    {
        std::lock_guard lock(mutex_);
        return requests_;
    }

    static std::string JsonAnswer(std::string_view json)
    {
        return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: "
            + std::to_string(json.size()) + "\r\nConnection: close\r\n\r\n" + std::string(json);
    }
    static std::string StatusAnswer(int status)
    {
        return "HTTP/1.1 " + std::to_string(status) + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    }

private:
    static bool Readable(int fd, int milliseconds)
    {
        // A hang-up or an error also makes poll return above 0; the recv that follows then reports
        // it. A timeout gives false.
        pollfd entry{fd, POLLIN, 0};
        return ::poll(&entry, 1, milliseconds) > 0;
    }

    void Serve()
    {
        while (!stop_) {
            if (!Readable(listener_, 20))
                continue;
            const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0)
                continue;
            Received request;
            if (ReadRequest(connection, request)) {
                {
                    // Recorded before the answer goes out, so a client that has its answer can
                    // rely on finding the request in Requests. The lock is released before the
                    // responder runs.
                    std::lock_guard lock(mutex_);
                    requests_.push_back(request);
                }
                // Runs on the endpoint's thread, so whatever the responder captures must outlive
                // the endpoint.
                const std::string answer = responder_(request);
                ::send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
            }
            ::close(connection);
        }
    }

    bool ReadRequest(int connection, Received& request)
    {
        std::string bytes;
        char chunk[4096];
        // Stays at the largest value until the head is complete, which keeps the loop reading.
        size_t needed = std::string::npos;
        while (!stop_ && bytes.size() < needed) {
            if (!Readable(connection, 20))
                continue;
            const ssize_t got = ::recv(connection, chunk, sizeof chunk, 0);
            if (got <= 0)
                return false;
            bytes.append(chunk, static_cast<size_t>(got));
            const size_t blank = bytes.find("\r\n\r\n");
            // Once the length is known the head is not parsed again, and a blank line inside the
            // body changes nothing.
            if (blank == std::string::npos || needed != std::string::npos)
                continue;
            request.head = bytes.substr(0, blank);
            const size_t at = request.head.find("Content-Length: ");
            // 16 is the length of "Content-Length: "; without that header the body counts as
            // empty. With a head of 100 bytes and a length of 17, needed becomes 100 + 4 + 17 =
            // 121.
            const size_t length = at == std::string::npos ? 0 : std::stoul(request.head.substr(at + 16));
            needed = blank + 4 + length;
        }
        // Reached when the endpoint is stopped in the middle of a request.
        if (bytes.size() < needed)
            return false;
        const size_t bodyStart = request.head.size() + 4;
        request.body = bytes.substr(bodyStart, needed - bodyStart);
        return true;
    }

    Responder responder_;
    int listener_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<Received> requests_;
};
