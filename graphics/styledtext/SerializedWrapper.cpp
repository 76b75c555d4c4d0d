/*
 * Parses and builds a tree of files and folders held in one byte string. Read checks the signature
 * and the zero word, then a Cursor walks forward through the bytes while its Record and Directory
 * call each other down the tree, filling nodes in place. A failure at any depth ends the whole
 * read with no value. Write builds each child's record before finishing its parent's, because the
 * sizes stand before the values.
 */
#include "graphics/styledtext/SerializedWrapper.h"

#include <algorithm>

namespace {

// Byte strings whose length word is this marker carry the length and a padding
// count in the next two words.
constexpr uint32_t kLongLength = 0x80000000u;

class Cursor {
public:
    explicit Cursor(std::string_view bytes) : bytes(bytes) {}

    // No step moves position past the end, so this subtraction cannot wrap around.
    size_t Left() const { return bytes.size() - position; }

    bool Word(uint32_t& value)
    {
        if (Left() < 4)
            return false;
        value = 0;
        // Runs from the last byte to the first, so the first ends up lowest: 01 02 00 00 gives
        // 513.
        for (int i = 3; i >= 0; --i)
            value = (value << 8) | static_cast<unsigned char>(bytes[position + static_cast<size_t>(i)]);
        position += 4;
        return true;
    }

    bool Skip(size_t count)
    {
        // Comparing with what is left, instead of adding to position first, keeps a huge count
        // from overflowing.
        if (count > Left())
            return false;
        position += count;
        return true;
    }

    bool Bytes(std::string& value)
    {
        uint32_t length = 0;
        uint32_t padding = 0;
        if (!Word(length))
            return false;
        // In the long form the real length replaces the marker. In the short form padding stays 0
        // and the closing Skip moves nothing.
        if (length == kLongLength && !(Word(length) && Word(padding)))
            return false;
        if (length > Left())
            return false;
        value.assign(bytes.substr(position, length));
        position += length;
        return Skip(padding);
    }

    bool Record(SerializedWrapper::Node& node, size_t depth)
    {
        uint32_t kind = 0;
        if (!Word(kind))
            return false;
        if (kind == SerializedWrapper::kFileKind)
            return Bytes(node.contents);
        // The root is read at depth 0, so the directory at depth 15 is the last one accepted, 16
        // levels in all.
        if (kind != SerializedWrapper::kDirectoryKind || depth >= SerializedWrapper::kMaxDepth)
            return false;
        node.directory = true;
        return Directory(node, depth + 1);
    }

    bool Directory(SerializedWrapper::Node& node, size_t depth)
    {
        uint32_t count = 0;
        // Each entry takes at least a key length, a size and a kind.
        if (!Word(count) || count > Left() / 12)
            return false;
        // The check above bounds this allocation by the input: with 30 bytes left, a count above 2
        // has already been refused.
        node.entries.resize(count);
        for (SerializedWrapper::Entry& entry : node.entries) {
            if (!Bytes(entry.key))
                return false;
        }
        std::vector<uint32_t> sizes(count);
        for (uint32_t& size : sizes) {
            if (!Word(size))
                return false;
        }
        for (size_t i = 0; i < count; ++i) {
            // The next value begins where Record stopped; the size is only held against the bytes
            // left.
            if (sizes[i] > Left() || !Record(node.entries[i].node, depth))
                return false;
        }
        return true;
    }

private:
    std::string_view bytes;
    size_t position = 0;
};

void PutWord(std::string& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void PutBytes(std::string& out, std::string_view bytes)
{
    PutWord(out, static_cast<uint32_t>(bytes.size()));
    out.append(bytes);
}

// Keys and sizes precede the values, so the children's records wait in a list. A directory with
// one file "a" holding "hi" gives 3, 1, the key, the size 10 (kind, length and two bytes), then
// those 10 bytes.
std::string Record(const SerializedWrapper::Node& node)
{
    std::string out;
    if (!node.directory) {
        PutWord(out, SerializedWrapper::kFileKind);
        PutBytes(out, node.contents);
        return out;
    }
    PutWord(out, SerializedWrapper::kDirectoryKind);
    PutWord(out, static_cast<uint32_t>(node.entries.size()));
    std::vector<std::string> values;
    for (const SerializedWrapper::Entry& entry : node.entries) {
        PutBytes(out, entry.key);
        values.push_back(Record(entry.node));
    }
    for (const std::string& value : values)
        PutWord(out, static_cast<uint32_t>(value.size()));
    for (const std::string& value : values)
        out += value;
    return out;
}

} // namespace

const SerializedWrapper::Node* SerializedWrapper::Node::Find(std::string_view key) const
{
    // The result points into entries, so a later Add to this node may invalidate it.
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.key == key; });
    return found == entries.end() ? nullptr : &found->node;
}

void SerializedWrapper::Node::Add(std::string key, Node node)
{
    // Keys are not checked for duplicates; Find keeps returning the earlier entry.
    entries.push_back({std::move(key), std::move(node)});
}

SerializedWrapper::Node SerializedWrapper::File(std::string contents)
{
    Node node;
    node.contents = std::move(contents);
    return node;
}

SerializedWrapper::Node SerializedWrapper::Directory()
{
    Node node;
    node.directory = true;
    return node;
}

std::optional<SerializedWrapper::Node> SerializedWrapper::Read(std::string_view bytes, std::string_view signature)
{
    // Input shorter than the signature yields a shorter piece and fails here, so the substr below
    // cannot throw.
    if (bytes.substr(0, signature.size()) != signature)
        return std::nullopt;
    Cursor cursor(bytes.substr(signature.size()));
    uint32_t zero = 1;
    Node root;
    if (!cursor.Word(zero) || zero != 0 || !cursor.Record(root, 0))
        return std::nullopt;
    return root;
}

std::string SerializedWrapper::Write(const Node& root, std::string_view signature)
{
    std::string out(signature);
    PutWord(out, 0);
    out += Record(root);
    return out;
}
