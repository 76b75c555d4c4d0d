// The XML reader over any text: a failure says where it stopped, and a tree that was
// read survives Copy whole, the numbers and flags of every element readable.
#include "foundation/xml/XMLReader.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

bool CarriesItsLine(const std::string& message)
{
    const size_t at = message.rfind(" at line:");
    if (!message.starts_with("XML error:") || at == std::string::npos)
        return false;
    const std::string_view line = std::string_view(message).substr(at + 9);
    return !line.empty() && line.front() >= '1' && line.front() <= '9'
        && line.find_first_not_of("0123456789") == std::string_view::npos;
}

// Reads what a document reader would ask of an element.
void ReadValues(const XMLItem& item)
{
    item.TextAsInt();
    item.TextAsFloat();
    item.TextAsBoolean();
    item.NSText();
    for (const auto& [name, value] : item.Attributes()) {
        item.GetLong(name);
        item.GetUnsignedLong(name);
        item.GetDouble(name);
        item.GetBoolean(name);
        item.GetColor(name);
        item.GetNSString(name);
    }
}

bool SameNode(const XMLItem& a, const XMLItem& b)
{
    return a.Kind() == b.Kind() && a.NameSpace() == b.NameSpace() && a.Text() == b.Text()
        && a.Attributes().GetAttributeList() == b.Attributes().GetAttributeList()
        && a.ChildCount() == b.ChildCount() && b.Position() == 0;
}

// Walks both trees side by side without recursion, as deep trees need.
void RequireSameTree(const XMLItem& original, const XMLItem& copy)
{
    fuzz::Require(copy.IsRoot(), "a copy has no parent");
    std::vector<std::pair<const XMLItem*, const XMLItem*>> pending{{&original, &copy}};
    while (!pending.empty()) {
        const auto [a, b] = pending.back();
        pending.pop_back();
        fuzz::Require(SameNode(*a, *b), "a copy keeps every element as it was read");
        ReadValues(*a);
        for (int32_t i = 0; i < a->ChildCount(); ++i) {
            const XMLItem* child = b->Children()[static_cast<size_t>(i)].get();
            fuzz::Require(child->Parent() == b, "a copied child knows its parent");
            pending.emplace_back(a->Children()[static_cast<size_t>(i)].get(), child);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    XMLReader reader;
    const bool read = reader.Parse(text);
    // Taken from the reader, the tree is freed here rather than on a pool thread, so
    // every input ends with its memory returned and the leak check stays cheap.
    const std::unique_ptr<XMLItem> tree = reader.Release();
    if (!read) {
        fuzz::Require(CarriesItsLine(reader.ErrorMessage()), "an XML error carries its line");
        return 0;
    }
    fuzz::Require(reader.ErrorMessage().empty(), "a text that was read reports no error");
    const XMLItem* root = tree.get();
    fuzz::Require(root != nullptr && root == reader.Root(), "a text that was read has a root element");
    const std::unique_ptr<XMLItem> copy = root->Copy();
    fuzz::Require(copy->Descendants() == root->Descendants(), "a copy has as many elements");
    RequireSameTree(*root, *copy);
    return 0;
}
