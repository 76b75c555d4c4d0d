/*
 * Keeps resolved fonts in a list ordered by use, with a hash map from each key to its list node,
 * so that finding and promoting a font needs no scan. Both containers change together inside the
 * serial queue, which keeps every map entry pointing at a live node. A store that exceeds the
 * limit drops the node at the tail.
 */
#include "graphics/VylFontCache.h"

#include <cmath>
#include <functional>

bool VylFontDescriptor::operator==(const VylFontDescriptor& other) const
{
    return name == other.name && size == other.size && isBold == other.isBold && isItalic == other.isItalic
        && isUppercaseNumbers == other.isUppercaseNumbers;
}

size_t VylFontDescriptor::Hash() const
{
    // Each combination of flags has its own value: bold with uppercase numbers is 1 + 4 = 5.
    const size_t flags = (isBold ? 1 : 0) + (isItalic ? 2 : 0) + (isUppercaseNumbers ? 4 : 0);
    // A size whose square is out of the unsigned range (negative, NaN, huge)
    // has no defined conversion; it contributes nothing.
    const double sizeTerm = size * size + size;
    // The fraction is cut off, so size 12 gives 144 + 12 = 156.
    const uint64_t sizeBits
        = sizeTerm >= 0 && sizeTerm < 18446744073709551616.0 ? static_cast<uint64_t>(sizeTerm) : 0;
    return flags ^ std::hash<std::string>()(name) ^ static_cast<size_t>(sizeBits);
}

VylFontCache::VylFontCache() : serial("com.morvanda.vylanthor.fontCache") {}

NativeFontRef VylFontCache::Lookup(const VylFontDescriptor& key)
{
    return serial.Sync([&]() -> NativeFontRef {
        auto found = index.find(key);
        if (found == index.end())
            return {};
        // Splicing relinks the node without copying it, so the iterator held by the map stays
        // valid.
        recent.splice(recent.begin(), recent, found->second);
        return found->second->second;
    });
}

void VylFontCache::SetFont(const NativeFontRef& font, const VylFontDescriptor& key)
{
    // A key that equals nothing, itself included, could never be found again.
    if (!font || std::isnan(key.size))
        return;
    serial.Sync([&] {
        if (auto found = index.find(key); found != index.end()) {
            found->second->second = font;
            recent.splice(recent.begin(), recent, found->second);
            return;
        }
        recent.emplace_front(key, font);
        index.emplace(key, recent.begin());
        if (recent.size() <= kCountLimit)
            return;
        // The map entry goes first, because its key is read from the node that pop_back destroys.
        index.erase(recent.back().first);
        recent.pop_back();
    });
}

void VylFontCache::Clear()
{
    serial.Sync([&] {
        index.clear();
        recent.clear();
    });
}

size_t VylFontCache::Count()
{
    return serial.Sync([&] { return recent.size(); });
}
