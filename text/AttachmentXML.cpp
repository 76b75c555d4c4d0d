/*
 * Finds the root element of an XML document by running the bytes through Expat and keeping the
 * name in the first start tag. The name is handed out only if the whole input parses.
 */
#include "text/AttachmentXML.h"

#include "foundation/unicode/Utf16.h"
#include "foundation/xml/Expat.h"

#include <expat.h>

#include <memory>

namespace {

struct RootReader {
    XML_Parser parser = nullptr;
    std::string reason;
    std::optional<std::string> root;
};

void OnStartElement(void* context, const char* name, const char** /*attributes*/)
{
    auto* reader = static_cast<RootReader*>(context);
    // Later start tags belong to nested elements.
    if (reader->root)
        return;
    // Copying the name can throw, and an exception must not unwind through Expat's C code.
    Expat::Guard(reader->parser, reader->reason, [&] { reader->root = std::string(name); });
}

} // namespace

std::optional<std::string> AttachmentXML::DocumentElement(std::string_view contents)
{
    if (!Utf16::IsValidUtf8(contents))
        return std::nullopt;
    // An encoding given here overrides the one in the XML declaration.
    std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(
        XML_ParserCreate("UTF-8"), XML_ParserFree);
    if (!parser)
        return std::nullopt;
    RootReader reader;
    reader.parser = parser.get();
    XML_SetUserData(parser.get(), &reader);
    XML_SetStartElementHandler(parser.get(), OnStartElement);
    // With junk after a closed box the root is already set, yet the answer is none.
    if (!Expat::Feed(parser.get(), contents, true) || !reader.reason.empty())
        return std::nullopt;
    return reader.root;
}
