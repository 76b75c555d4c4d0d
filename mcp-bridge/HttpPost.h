#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

// One blocking HTTP/1.1 POST to the application's endpoint on the loopback
// address: connect, send the whole request, read the status line and the body,
// then close. Every wait has a time-out, and a peer that has gone away never
// raises a signal.
class HttpPost {
public:
    struct Request {
        uint16_t port = 0;
        std::string_view path;
        // Sent as "Authorization: Bearer <token>"; no such header when empty.
        std::string_view token;
        std::string_view body;
    };

    struct Answer {
        int status = 0;
        std::string body;
    };

    // Either an answer or the reason there is none.
    struct Outcome {
        bool ok() const { return error.empty(); }

        Answer answer;
        std::string error;
    };

    enum class Progress { NeedMore, Complete, Malformed };

    struct Parse {
        Progress progress = Progress::NeedMore;
        Answer answer;
        // With NeedMore: nothing can change before this many bytes have arrived or
        // the peer has closed, so that a large body is not scanned again and again.
        size_t awaited = 0;
    };

    // How long one wait for the peer may last: the connection, each part of the
    // request sent, each part of the answer received.
    static constexpr std::chrono::seconds kTimeout{30};
    // Answers with larger headers or bodies are not read.
    static constexpr size_t kMaxHeaderBytes = 64 * 1024;
    static constexpr size_t kMaxBodyBytes = 256 * 1024 * 1024;
    // What an answer that cannot be read is reported as.
    static constexpr std::string_view kUnreadable = "Unreadable response from Vylanthor";

    static Outcome Send(const Request& request, std::chrono::milliseconds timeout = kTimeout);

    // The bytes sent for a request.
    static std::string RequestText(const Request& request);
    // Reads what has arrived so far; with peerClosed nothing more will. The body is
    // Content-Length bytes, or everything up to the close without one.
    static Parse ParseAnswer(std::string_view received, bool peerClosed);
};
