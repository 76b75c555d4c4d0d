/*
 * Turns styled text into a flattened RTFD unless the text still holds its stored bytes. A first
 * pass over the runs gives attachments their keys, which the RTF then uses as reference names and
 * the root directory as entry names. Those two uses must agree, since the key is what ties a
 * reference to its file.
 */
#include "graphics/styledtext/RTFDWriter.h"

#include "foundation/unicode/Utf16.h"
#include "graphics/styledtext/RTFDReader.h"
#include "graphics/styledtext/RTFWriter.h"
#include "graphics/styledtext/SerializedWrapper.h"

#include <set>
#include <unordered_map>
#include <vector>

namespace {

using Node = SerializedWrapper::Node;

// A key that an RTF attachment reference can carry unchanged: valid UTF-8 without
// the characters the reference would end at or trim.
std::string KeyBase(std::string_view name)
{
    const bool valid = Utf16::IsValidUtf8(name);
    std::string key;
    for (char c : name) {
        const unsigned char byte = static_cast<unsigned char>(c);
        // In a name that is not valid UTF-8, each byte from 0x80 up becomes an underscore;
        // "a/b;c.png" becomes "a_b_c.png".
        const bool unsafe = byte < 0x20 || (byte >= 0x80 && !valid) || c == '/' || c == '\\' || c == '{'
            || c == '}' || c == ';';
        key += unsafe ? '_' : c;
    }
    const size_t first = key.find_first_not_of(' ');
    // Blank names and names with a meaning of their own in the wrapper give way to a neutral one.
    if (first == std::string::npos || key.starts_with("__@") || key == RTFDReader::kTextKey
        || key == RTFDReader::kContentsKey)
        return "Attachment";
    return key.substr(first, key.find_last_not_of(' ') - first + 1);
}

// "image.png", then "image 2.png", "image 3.png" for other files of that name.
std::string UniqueKey(std::string_view name, std::set<std::string>& taken)
{
    const std::string base = KeyBase(name);
    const size_t dot = base.rfind('.');
    // A leading dot starts no extension, so ".profile" is numbered as ".profile 2".
    const size_t stem = dot == std::string::npos || dot == 0 ? base.size() : dot;
    std::string key = base;
    for (int number = 2; !taken.insert(key).second; ++number)
        key = base.substr(0, stem) + " " + std::to_string(number) + base.substr(stem);
    return key;
}

Node FileEntry(const Attachment& attachment)
{
    // The name is stored unchanged, even where the key was cleaned or numbered.
    Node node = SerializedWrapper::Directory();
    node.Add(std::string(RTFDReader::kContentsKey), SerializedWrapper::File(attachment.Contents()));
    node.Add(std::string(RTFDReader::kPreferredNameKey), SerializedWrapper::File(attachment.Name()));
    node.Add(std::string(RTFDReader::kUTF8PreferredNameKey), SerializedWrapper::File(attachment.Name()));
    return node;
}

} // namespace

std::string RTFDWriter::Write(const StyledText& text)
{
    if (const std::string* stored = text.StoredBytes(StyledText::StoredFormat::kRTFD))
        return *stored;
    std::unordered_map<const Attachment*, std::string> keys;
    std::vector<const Attachment*> order;
    // Trimming can still yield the text's key: " TXT.rtf" becomes "TXT.rtf", which is taken, and
    // so ends as "TXT 2.rtf".
    std::set<std::string> taken{std::string(RTFDReader::kTextKey)};
    for (const StyledText::CharacterRun& run : text.Runs()) {
        const Attachment* attachment = run.style.attachment.get();
        if (attachment && keys.emplace(attachment, UniqueKey(attachment->Name(), taken)).second)
            order.push_back(attachment);
    }
    Node root = SerializedWrapper::Directory();
    root.Add(std::string(RTFDReader::kTextKey),
        SerializedWrapper::File(RTFWriter::Write(text, [&](const Attachment& a) { return keys.at(&a); })));
    for (const Attachment* attachment : order)
        root.Add(keys.at(attachment), FileEntry(*attachment));
    return SerializedWrapper::Write(root, RTFDReader::kSignature);
}
