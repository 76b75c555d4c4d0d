#pragma once

#include "graphics/FontBackend.h"
#include "platform/dispatch/SerialQueue.h"

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>

// The key of a resolved font: what a font description asked for.
struct VylFontDescriptor {
    std::string name;
    double size = 0;
    bool isBold = false;
    bool isItalic = false;
    bool isUppercaseNumbers = false;

    // Names equal, sizes equal as numbers (a NaN size is never equal), flags equal.
    bool operator==(const VylFontDescriptor& other) const;
    size_t Hash() const;
};

// The process-wide store of resolved fonts, so that font descriptions asking
// for the same face, size and traits share one platform font. It holds at most
// 100 fonts and drops the least recently used beyond that; a miss only costs a
// new resolution. Lookups and stores are serialised on its own queue, entered
// from a font's queue, never the reverse.
class VylFontCache {
public:
    static constexpr size_t kCountLimit = 100;

    VylFontCache();

    NativeFontRef Lookup(const VylFontDescriptor& key);
    void SetFont(const NativeFontRef& font, const VylFontDescriptor& key);
    void Clear();
    size_t Count();

private:
    struct KeyHash {
        size_t operator()(const VylFontDescriptor& key) const { return key.Hash(); }
    };
    using Entry = std::pair<VylFontDescriptor, NativeFontRef>;

    platform::SerialQueue serial;
    std::list<Entry> recent; // most recently used first
    std::unordered_map<VylFontDescriptor, std::list<Entry>::iterator, KeyHash> index;
};
