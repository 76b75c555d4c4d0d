#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The platform's serialized file-wrapper form, in which flattened RTFD keeps a
// folder of files in one byte string. Every number is a little-endian 32-bit
// word. After a signature and a 0 comes one record: a directory (kind 3) holds
// its count, the keys, the sizes of the values and then the values, each led
// by its kind (1 for a file's bytes, 3 for a directory).
class SerializedWrapper {
public:
    static constexpr uint32_t kFileKind = 1;
    static constexpr uint32_t kDirectoryKind = 3;
    // Directories nested deeper than this are refused.
    static constexpr size_t kMaxDepth = 16;

    struct Entry;
    // A file's bytes, or a directory of named entries in stored order.
    struct Node {
        bool directory = false;
        std::string contents;
        std::vector<Entry> entries;

        // The first entry of that key, null when there is none.
        const Node* Find(std::string_view key) const;
        void Add(std::string key, Node node);
    };
    struct Entry {
        std::string key;
        Node node;
    };

    static Node File(std::string contents);
    static Node Directory();

    // No value when the signature differs, a length runs past the end, a kind is
    // unknown or directories nest too deep.
    static std::optional<Node> Read(std::string_view bytes, std::string_view signature);
    static std::string Write(const Node& root, std::string_view signature);
};
