#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What the bridge must know of a line before forwarding it: whether the line is
// one JSON object, and the text of that object's own "id" member, so that an
// error reply can carry the id and a notification gets no reply at all.
struct MessageId {
    // The whole line is one well-formed JSON object.
    bool isObject = false;
    // The JSON text of the top-level "id" (any value, null included), with the
    // white space outside its strings removed; none without such a member.
    std::optional<std::string> id;

    // An object without "id": nothing may answer it.
    bool isNotification() const { return isObject && !id; }
};

// Scans a line as strict JSON without building a tree: deeply nested or
// malformed text, and bytes that are no UTF-8, give "not an object".
class JsonId {
public:
    // Arrays and objects nested deeper than this are refused rather than followed.
    static constexpr int32_t kMaxDepth = 512;

    static MessageId Scan(std::string_view line);
};
