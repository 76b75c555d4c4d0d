#include "foundation/scan/ParserStore.h"

#include "foundation/scan/Parser.h"
#include "foundation/scan/VylString.h"
#include "foundation/unicode/Utf16.h"

#include <boost/make_shared.hpp>

#include <string>
#include <utility>

namespace {

std::unique_ptr<ParserStore> StoreOver(std::string bytes)
{
    return std::make_unique<ParserStoreNew>(boost::make_shared<VylPutBackStream>(std::move(bytes)));
}

} // namespace

std::unique_ptr<ParserStore> ParserStore::Create(std::string_view utf8)
{
    if (!Utf16::IsValidUtf8(utf8))
        return StoreOver({});
    return StoreOver(std::string(utf8.substr(0, utf8.find('\0'))));
}

std::unique_ptr<ParserStore> ParserStore::Create(std::u16string_view text)
{
    return StoreOver(VylString::For(text));
}

std::unique_ptr<ParserStore> ParserStore::Create(Parser& parser)
{
    return std::make_unique<ParserStoreNew>(parser.GetParserStore().Clone().nsStream());
}

ParserStoreNew::ParserStoreNew(boost::shared_ptr<VylPutBackStream> stream) : stream_(std::move(stream)) {}

void ParserStoreNew::Ignore(int64_t n)
{
    for (int64_t i = 0; i < n; ++i) {
        if (!stream_->hasBytesAvailable())
            return;
        stream_->get();
    }
}
