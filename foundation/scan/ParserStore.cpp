/*
 * Builds the character streams that scanners read and lets several scanners share one. New text is
 * turned into UTF-8 for a fresh stream, whereas a store made from a scanner takes a shared pointer
 * to the existing one, so position and put-back character are common to both and the stream
 * outlives either owner.
 */
#include "foundation/scan/ParserStore.h"

#include "foundation/scan/Parser.h"
#include "foundation/scan/VylString.h"
#include "foundation/unicode/Utf16.h"

#include <boost/make_shared.hpp>

#include <string>
#include <utility>

namespace {

// The text up to its first NUL; nothing when it is not valid UTF-8 anywhere.
std::string ReadableBytes(std::string_view utf8)
{
    if (!Utf16::IsValidUtf8(utf8))
        return {};
    // Without a NUL, find gives npos and substr keeps everything. Validity was tested on the whole
    // text, so a bad byte after the NUL also empties it.
    return std::string(utf8.substr(0, utf8.find('\0')));
}

} // namespace

std::unique_ptr<ParserStore> ParserStore::Create(std::string_view utf8)
{
    return std::make_unique<ParserStoreNew>(utf8);
}

std::unique_ptr<ParserStore> ParserStore::Create(std::u16string_view text)
{
    return std::make_unique<ParserStoreNew>(text);
}

std::unique_ptr<ParserStore> ParserStore::Create(Parser& parser)
{
    return std::make_unique<ParserStoreNew>(parser.GetParserStore().Clone().nsStream());
}

ParserStoreNew::ParserStoreNew(std::string_view utf8)
    : stream_(boost::make_shared<VylPutBackStream>(ReadableBytes(utf8)))
{
}

ParserStoreNew::ParserStoreNew(std::u16string_view text)
    : stream_(boost::make_shared<VylPutBackStream>(VylString::For(text)))
{
}

ParserStoreNew::ParserStoreNew(boost::shared_ptr<VylPutBackStream> stream) : stream_(std::move(stream)) {}

void ParserStoreNew::Ignore(int64_t n)
{
    // A zero or negative count takes nothing.
    for (int64_t i = 0; i < n; ++i) {
        if (!stream_->hasBytesAvailable())
            return;
        stream_->get();
    }
}
