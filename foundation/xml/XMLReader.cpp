#include "foundation/xml/XMLReader.h"

#include "foundation/files/SFile.h"
#include "foundation/xml/Expat.h"
#include "platform/dispatch/ThreadPool.h"
#include "platform/log/Log.h"

#include <boost/shared_ptr.hpp>

#include <cstring>
#include <fstream>
#include <utility>

XMLReader::XMLReader() = default;

XMLReader::~XMLReader() { Dispose(); }

// Namespaced names arrive as "<namespace URI>*<local name>", so that the separator can
// never occur in an XML name. A new parser has no open element, so a tree left from a
// probe is not continued: the next root element replaces it.
void XMLReader::Initialize()
{
    if (parser_ == nullptr) {
        current_ = nullptr;
        parser_ = XML_ParserCreateNS(nullptr, '*');
        if (parser_ != nullptr) {
            XML_SetElementHandler(parser_, OnStartElement, OnEndElement);
            XML_SetCharacterDataHandler(parser_, OnCharData);
            XML_SetUserData(parser_, this);
        }
    }
    elementCount_ = 0;
    depth_ = 0;
    abortReason_.clear();
}

bool XMLReader::Parse(std::string_view text)
{
    Initialize();
    if (parser_ == nullptr) {
        Report("XML error:out of memory at line:0");
        return false;
    }
    if (!Expat::Feed(parser_, text, true)) {
        HandleErrors(false);
        return false;
    }
    return Finish();
}

// The bytes as they are: the declaration or byte-order mark names their encoding.
bool XMLReader::Parse(const SFile& file)
{
    try {
        return Parse(file.ReadData().value_or(std::string()));
    } catch (...) {
        return false;
    }
}

std::string XMLReader::ProbeXML(const SFile& file)
{
    constexpr std::streamsize probeSize = 255;
    Initialize();
    if (parser_ == nullptr)
        return std::string();
    char bytes[probeSize];
    std::streamsize length = 0;
    std::ifstream stream(file.NSPath(), std::ios::binary);
    if (stream) {
        stream.read(bytes, probeSize);
        length = stream.gcount();
    }
    const bool wellFormedSoFar
        = Expat::Feed(parser_, std::string_view(bytes, static_cast<size_t>(length)), false);
    // Only a root that these bytes started counts: an earlier root may have been released.
    std::string kind = wellFormedSoFar && elementCount_ > 0 ? root_->Kind() : std::string();
    XML_ParserFree(parser_);
    parser_ = nullptr;
    return kind;
}

std::unique_ptr<XMLItem> XMLReader::Release() { return std::move(ownedRoot_); }

void XMLReader::DiscardTree()
{
    if (ownedRoot_ != nullptr) {
        boost::shared_ptr<XMLItem> doomed(std::move(ownedRoot_));
        platform::ThreadPool::Shared().Execute([doomed]() mutable { doomed.reset(); });
    }
    root_ = nullptr;
    current_ = nullptr;
}

void XMLReader::Dispose()
{
    if (parser_ != nullptr) {
        XML_ParserFree(parser_);
        parser_ = nullptr;
    }
    DiscardTree();
    DeletePlacard();
}

void XMLReader::Reset()
{
    Dispose();
    Initialize();
}

void XMLReader::HandleErrors(bool /*unused*/)
{
    if (parser_ == nullptr)
        return;
    const std::string description = Expat::ErrorDescription(parser_, abortReason_);
    if (!description.empty())
        Report("XML error:" + description);
}

void XMLReader::Report(std::string message)
{
    errorMessage_ = std::move(message);
    platform::Log::Write("XMLReader", errorMessage_);
}

int64_t XMLReader::GetPos() const { return parser_ != nullptr ? XML_GetCurrentByteIndex(parser_) : -1; }

std::string XMLReader::Zap(std::string_view text)
{
    std::string zapped(text);
    for (char& c : zapped) {
        if (static_cast<unsigned char>(c) >= 128)
            c = '_';
    }
    return zapped;
}

// An element with no open element around it starts a tree of its own; a tree left from
// an earlier parse goes first, so no element is ever left without an owner. A namespace URI
// may hold "*" but a local name never does, so the name splits at its last one.
void XMLReader::StartElement(const char* name, const char* const* attributes)
{
    const char* separator = std::strrchr(name, '*');
    std::string nameSpace = separator != nullptr ? std::string(name, separator) : std::string();
    std::string kind = separator != nullptr ? std::string(separator + 1) : std::string(name);
    ++elementCount_;
    auto item = std::make_unique<XMLItem>(std::move(nameSpace), std::move(kind));
    item->Position(current_ != nullptr ? static_cast<int64_t>(current_->Text().size()) : 0);
    if (current_ != nullptr) {
        current_ = current_->AddChild(std::move(item));
    } else {
        DiscardTree();
        ownedRoot_ = std::move(item);
        root_ = current_ = ownedRoot_.get();
    }
    current_->SetAttributes(attributes);
}

void XMLReader::EndElement(const char* /*name*/)
{
    if (current_ != nullptr)
        current_ = current_->Parent();
}

void XMLReader::CharData(const char* bytes, int32_t length)
{
    if (current_ != nullptr && length > 0)
        current_->AddText(bytes, static_cast<uint32_t>(length));
}

void XMLReader::OnStartElement(void* context, const char* name, const char** attributes)
{
    auto* reader = static_cast<XMLReader*>(context);
    if (reader == nullptr)
        return;
    Expat::Guard(reader->parser_, reader->abortReason_, [&] {
        if (reader->depth_ >= Expat::kMaxDepth) {
            Expat::Abort(reader->parser_, reader->abortReason_, Expat::kTooDeep);
            return;
        }
        ++reader->depth_;
        reader->StartElement(name, attributes);
    });
}

void XMLReader::OnEndElement(void* context, const char* name)
{
    auto* reader = static_cast<XMLReader*>(context);
    if (reader == nullptr)
        return;
    Expat::Guard(reader->parser_, reader->abortReason_, [&] {
        --reader->depth_;
        reader->EndElement(name);
    });
}

void XMLReader::OnCharData(void* context, const char* bytes, int length)
{
    auto* reader = static_cast<XMLReader*>(context);
    if (reader == nullptr)
        return;
    Expat::Guard(reader->parser_, reader->abortReason_, [&] { reader->CharData(bytes, length); });
}
