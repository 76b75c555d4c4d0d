/*
 * Builds a VylXMLItem tree from the callbacks of an expat parser. The stack of open elements,
 * currentItem_, links the callbacks: a start tag attaches an item to the top and pushes it, text
 * goes to the top, and an end tag pops it.
 */
#include "foundation/xml/VylXMLParser.h"

#include "foundation/xml/Expat.h"
#include "platform/log/Log.h"

#include <boost/make_shared.hpp>

VylXMLParser::VylXMLParser(std::string_view text) : data_(text) { currentItem_.reserve(10); }

VylXMLParser::~VylXMLParser()
{
    if (parser_ != nullptr)
        XML_ParserFree(parser_);
}

bool VylXMLParser::parse()
{
    // A repeated call starts afresh: the previous parser, tree and stack go first. The new parser
    // then stays until the next call or the destructor.
    if (parser_ != nullptr)
        XML_ParserFree(parser_);
    root_.reset();
    currentItem_.clear();
    abortReason_.clear();
    parser_ = XML_ParserCreate(nullptr);
    if (parser_ == nullptr) {
        platform::Log::Write("XML error", "out of memory");
        return false;
    }
    XML_SetElementHandler(parser_, OnStartElement, OnEndElement);
    XML_SetCharacterDataHandler(parser_, OnCharacters);
    // The static callbacks get this pointer back as their context, so it must be set before any
    // text is fed.
    XML_SetUserData(parser_, this);
    if (Expat::Feed(parser_, data_, true))
        return true;
    platform::Log::Write("XML error", Expat::ErrorDescription(parser_, abortReason_));
    return false;
}

void VylXMLParser::StartElement(const char* name, const char* const* attributes)
{
    auto item = boost::make_shared<VylXMLItem>();
    item->setKind(name);
    XMLAttributes table;
    table.AddPairs(attributes);
    item->setAttributes(std::move(table));
    // With nothing open, this is the document element. The stack gets the item last, since the
    // move empties the local pointer that the root or parent still has to copy.
    if (currentItem_.empty())
        root_ = item;
    else
        currentItem_.back()->add(item);
    currentItem_.push_back(std::move(item));
}

void VylXMLParser::OnStartElement(void* context, const char* name, const char** attributes)
{
    auto* self = static_cast<VylXMLParser*>(context);
    Expat::Guard(self->parser_, self->abortReason_, [&] {
        // Tested before the push, so the stack never grows beyond the limit and the refused
        // element never enters the tree.
        if (self->currentItem_.size() >= static_cast<size_t>(Expat::kMaxDepth)) {
            Expat::Abort(self->parser_, self->abortReason_, Expat::kTooDeep);
            return;
        }
        self->StartElement(name, attributes);
    });
}

void VylXMLParser::OnEndElement(void* context, const char* /*name*/)
{
    auto* self = static_cast<VylXMLParser*>(context);
    Expat::Guard(self->parser_, self->abortReason_, [&] {
        if (!self->currentItem_.empty())
            self->currentItem_.pop_back();
    });
}

void VylXMLParser::OnCharacters(void* context, const char* bytes, int length)
{
    auto* self = static_cast<VylXMLParser*>(context);
    Expat::Guard(self->parser_, self->abortReason_, [&] {
        // Expat may deliver one run of text in several pieces, so each is appended. The bytes have
        // no terminating null; the length bounds them.
        if (!self->currentItem_.empty())
            self->currentItem_.back()->addCharacters(std::string_view(bytes, static_cast<size_t>(length)));
    });
}
