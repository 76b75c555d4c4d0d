// The head of an HTTP request to the MCP endpoint, straight from a local socket: it
// is either refused with one of the statuses the endpoint answers, or it is a well-
// formed request on the route, from a loopback host, with a body length in bounds.
#include "MCP/MCPHTTPRequest.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace {

constexpr uint16_t kPort = 7765;
constexpr std::string_view kToken = "fuzz-token";

bool IsRefusal(int status)
{
    for (const int known : {400, 401, 403, 405, 413, 415})
        if (status == known)
            return true;
    return false;
}

void RequireWellFormed(const MCPHTTPRequest& request)
{
    fuzz::Require(request.isStream() || request.isPost(), "an accepted request is on the route");
    const std::optional<std::string_view> host = request.field("Host");
    fuzz::Require(host && MCPHTTPRequest::IsLoopbackHost(*host, kPort), "an accepted request names a loopback host");
    const auto [status, length] = request.contentLength();
    fuzz::Require(status == MCPHTTPRequest::kAccepted && length <= MCPHTTPRequest::kMaxBodyBytes,
        "an accepted request's body is in bounds");
    fuzz::Require(request.field("Authorization").has_value(), "an accepted request carries the token");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view buffer(reinterpret_cast<const char*>(data), size);
    const std::optional<size_t> length = MCPHTTPRequest::HeaderLength(buffer);
    fuzz::Require(!length || *length <= buffer.size(), "a header block lies inside the buffer");
    // A buffer with no blank line yet is read as the head the connection would refuse or wait for.
    const MCPHTTPRequest request = MCPHTTPRequest::Parse(buffer.substr(0, length.value_or(buffer.size())));
    const int status = request.check(kPort, kToken);
    if (status != MCPHTTPRequest::kAccepted) {
        fuzz::Require(IsRefusal(status), "a refused request gets one of the endpoint's statuses");
        return 0;
    }
    RequireWellFormed(request);
    return 0;
}
