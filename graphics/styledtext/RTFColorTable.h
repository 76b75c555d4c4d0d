#pragma once

#include "graphics/PColor.h"
#include "graphics/styledtext/RTFControlWords.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// The colour tables of an RTF text: the plain table of 8-bit channels and the
// expanded table of components in hundred-thousandths, which wins where it
// has a colour. Each entry is closed by a semicolon; an entry without values
// stands for the default colour.
class RTFColorTable {
public:
    // Control words inside the plain table; false for words that are no channel.
    bool ApplyChannel(RTFWord word, int32_t value);
    // Control words inside the expanded table; false for other words.
    bool ApplyComponent(RTFWord word, int32_t value);
    // Text inside the plain and the expanded table.
    void AddPlain(std::string_view utf8);
    void AddExpanded(std::string_view utf8);
    // No value for the default colour and for numbers past both tables.
    std::optional<PColor> Color(int32_t index) const;

private:
    std::vector<std::optional<PColor>> colors;
    std::vector<std::optional<PColor>> expandedColors;
    int32_t red = 0, green = 0, blue = 0;
    bool hasChannels = false;
    std::vector<int32_t> components;
};
