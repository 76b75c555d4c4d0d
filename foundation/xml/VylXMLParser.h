#pragma once

#include "foundation/xml/VylXMLItem.h"

#include <string>
#include <string_view>

struct XML_ParserStruct;

// Parses a text for the action language's XML functions into a VylXMLItem tree, with
// names as written (no namespace processing) and no external entities. A text that is not
// well-formed logs "XML error: ..." and fails; what was built before the error stays
// reachable from root(). Elements nested too deeply fail the parse like any other error.
class VylXMLParser {
public:
    // Keeps a copy of the text; nothing is parsed yet.
    explicit VylXMLParser(std::string_view text);
    virtual ~VylXMLParser();
    VylXMLParser(const VylXMLParser&) = delete;
    VylXMLParser& operator=(const VylXMLParser&) = delete;

    // Reads the whole text; true when it was well-formed.
    bool parse();

    // The first element, or none.
    const VylXMLItem::Pointer& root() const { return root_; }
    // The elements whose start tag has been read and whose end tag has not.
    const VylXMLItem::Items& currentItem() const { return currentItem_; }

private:
    static void OnStartElement(void* context, const char* name, const char** attributes);
    static void OnEndElement(void* context, const char* name);
    static void OnCharacters(void* context, const char* bytes, int length);
    void StartElement(const char* name, const char* const* attributes);

    std::string data_;
    XML_ParserStruct* parser_ = nullptr;
    VylXMLItem::Pointer root_;
    VylXMLItem::Items currentItem_;
    std::string abortReason_;
};
