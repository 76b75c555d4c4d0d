/*
 * Relays newline-separated messages from one file descriptor to a local HTTP endpoint and writes
 * the replies to another. run() feeds each chunk it reads to InputLines and drains the complete
 * lines before reading again, so requests go out one at a time and replies keep the order of the
 * input. forward() turns one line into at most one reply, and errorResponse() builds the reply
 * when the exchange fails.
 */
#include "mcp-bridge/BridgeLoop.h"

#include "mcp-bridge/HttpPost.h"
#include "mcp-bridge/JsonId.h"
#include "mcp-bridge/Utf8.h"

#include <cerrno>
#include <unistd.h>

namespace {

constexpr int32_t kInternalError = -32603;
constexpr std::string_view kEndpointPath = "/mcp";

std::string WithoutCarriageReturn(std::string line)
{
    // At most one "\r" goes: "abc\r" becomes "abc", while "abc\r\r" keeps its first one.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        // write() may take only part of the bytes, so the loop goes on with what is left.
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// Answers that carry no message: a notification or a client's response was taken.
bool IsAcceptedWithoutReply(int status) { return status == 202 || status == 204; }
bool IsSuccess(int status) { return status >= 200 && status < 300; }

} // namespace

std::optional<std::string> InputLines::Next()
{
    // Taken lines stay in the buffer until no complete one is left. With "a\nb\nc" two calls
    // return "a" and "b" and move start_ to 2 and then 4; the third erases those four bytes once
    // and keeps "c" for the next Append().
    const size_t end = pending_.find('\n', start_);
    if (end == std::string::npos) {
        pending_.erase(0, start_);
        start_ = 0;
        return std::nullopt;
    }
    std::string line = pending_.substr(start_, end - start_);
    start_ = end + 1;
    return WithoutCarriageReturn(std::move(line));
}

std::optional<std::string> InputLines::Rest()
{
    std::string rest = pending_.substr(start_);
    pending_.clear();
    start_ = 0;
    if (rest.empty())
        return std::nullopt;
    return WithoutCarriageReturn(std::move(rest));
}

int BridgeLoop::run(int inputFd, int outputFd)
{
    InputLines lines;
    const auto answer = [&](const std::string& line) {
        // A blank line sends no request and still counts as success, because false here means the
        // output failed and ends run().
        if (line.empty())
            return true;
        const std::optional<std::string> reply = forward(line);
        return !reply || WriteAll(outputFd, *reply + "\n");
    };
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(inputFd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        lines.Append(std::string_view(chunk, static_cast<size_t>(got)));
        while (std::optional<std::string> line = lines.Next()) {
            if (!answer(*line))
                return 1;
        }
    }
    if (std::optional<std::string> last = lines.Rest(); last && !answer(*last))
        return 1;
    return 0;
}

std::optional<std::string> BridgeLoop::forward(std::string_view line) const
{
    // The id is taken before sending because a failure reply needs it. The line is sent whatever
    // the scan finds.
    const MessageId message = JsonId::Scan(line);
    const HttpPost::Outcome outcome = HttpPost::Send({settings_.port, kEndpointPath, settings_.token, line});
    // Nothing may answer a notification, not even with an error.
    const auto failure = [&](std::string_view text) -> std::optional<std::string> {
        if (message.isNotification())
            return std::nullopt;
        return errorResponse(message.id, text);
    };
    if (!outcome.ok())
        return failure(outcome.error);
    const HttpPost::Answer& answer = outcome.answer;
    if (IsAcceptedWithoutReply(answer.status))
        return std::nullopt;
    if (!IsSuccess(answer.status))
        return failure("Vylanthor answered with HTTP status " + std::to_string(answer.status));
    if (!Utf8::IsValid(answer.body))
        return failure(HttpPost::kUnreadable);
    return answer.body;
}

std::string BridgeLoop::errorResponse(const std::optional<std::string>& id, std::string_view message)
{
    std::string text
        = R"({"jsonrpc":"2.0","error":{"code":)" + std::to_string(kInternalError) + R"(,"message":)";
    Utf8::AppendJsonString(text, message);
    text += R"(},"id":)";
    // The id is JSON text already and goes in unquoted: 7 stays 7, and a string id brings its own
    // quotes.
    text += id.value_or("null");
    text += '}';
    return text;
}
