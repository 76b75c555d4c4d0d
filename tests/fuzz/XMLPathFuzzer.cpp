// The action language's XML functions: any text parsed into an item tree, then any
// slash path queried on its root for values and for items. Every item a path finds
// belongs to the tree it was asked of.
#include "foundation/xml/VylXMLParser.h"
#include "tests/fuzz/FuzzSupport.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

bool InTree(const VylXMLItem::Pointer& item, const VylXMLItem* root)
{
    for (VylXMLItem::Pointer at = item; at; at = at->parent())
        if (at.get() == root)
            return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const std::string path = input.ConsumeRandomLengthString(256);
    const std::string text = input.ConsumeRemainingBytesAsString();
    VylXMLParser parser(text);
    parser.parse();
    const VylXMLItem::Pointer root = parser.root();
    if (!root)
        return 0;
    root->xpath(path);
    const std::optional<VylXMLItem::Items> items = root->itemsForPath(path);
    if (!items)
        return 0;
    for (const VylXMLItem::Pointer& item : *items) {
        fuzz::Require(item != nullptr && InTree(item, root.get()), "a path finds items of its own tree");
        item->xpath(path);
    }
    return 0;
}
