/*
 * Reads a serialized folder that holds an RTF text and its files into one styled text. Read
 * unpacks the tree, turns the entries beside the text into attachments, and lets RTFReader ask for
 * them by name. A root that is no folder, or a text entry that is missing or a folder, gives no
 * result.
 */
#include "graphics/styledtext/RTFDReader.h"

#include "graphics/styledtext/RTFReader.h"
#include "graphics/styledtext/SerializedWrapper.h"

#include <map>
#include <string>

namespace {

using Node = SerializedWrapper::Node;

// A folder entry stands for a file: its ".." entry holds the bytes, and the
// preferred names the file's own name, which may differ from the key.
AttachmentRef AttachmentFor(const std::string& key, const Node& node)
{
    if (!node.directory)
        return Attachment::Make(key, node.contents, Attachment::FileTypeForName(key));
    std::string name = key;
    // The UTF-8 name comes second so that it wins when both are present; the key stays when
    // neither is.
    for (std::string_view nameKey : {RTFDReader::kPreferredNameKey, RTFDReader::kUTF8PreferredNameKey}) {
        const Node* found = node.Find(nameKey);
        if (found && !found->directory)
            name = found->contents;
    }
    const Node* contents = node.Find(RTFDReader::kContentsKey);
    // A folder without a contents file still becomes an attachment, with no bytes.
    std::string bytes = contents && !contents->directory ? contents->contents : std::string();
    // Has to come before name is moved from.
    std::string type = Attachment::FileTypeForName(name);
    return Attachment::Make(std::move(name), std::move(bytes), std::move(type));
}

} // namespace

std::optional<StyledText> RTFDReader::Read(std::string_view rtfd, bool keepBytes)
{
    const std::optional<Node> root = SerializedWrapper::Read(rtfd, kSignature);
    if (!root || !root->directory)
        return std::nullopt;
    const Node* rtf = root->Find(kTextKey);
    if (!rtf || rtf->directory)
        return std::nullopt;
    // std::less<> lets find take a string_view without building a string.
    std::map<std::string, AttachmentRef, std::less<>> files;
    for (const SerializedWrapper::Entry& entry : root->entries) {
        if (entry.key != kTextKey && !entry.key.starts_with("__@"))
            files.emplace(entry.key, AttachmentFor(entry.key, entry.node));
    }
    // Names are matched against the entry keys, not the preferred names; an unknown one gives a
    // null attachment.
    std::optional<StyledText> text = RTFReader::Read(rtf->contents, [&](std::string_view name) {
        const auto found = files.find(name);
        return found == files.end() ? AttachmentRef() : found->second;
    });
    if (text && keepBytes)
        text->KeepStoredBytes(StyledText::StoredFormat::kRTFD, std::string(rtfd));
    return text;
}
