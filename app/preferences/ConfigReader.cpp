/*
 * Copies the settings found in a parsed configuration text into a Config. Finish walks the root's
 * children and hands each to Apply, which matches the element's name against tables of member
 * pointers and writes through config_. Assignments happen in place, so a setting without an
 * element keeps the value it had.
 */
#include "app/preferences/ConfigReader.h"

#include "app/preferences/Config.h"
#include "foundation/scan/ClassicTextStream.h"

#include <string>

namespace {

// Pairs an element name with a pointer to a Config member, so one loop serves all settings of a
// type that are listed in its table.
template <class Field> struct Key {
    std::string_view key;
    Field Config::*field;
};

// The element's text read by a classic-locale stream; 0 when it does not start with a number.
template <class Number> Number ReadNumber(const XMLItem& element)
{
    Number value = 0;
    ClassicTextStream(element.Text()).Read(value);
    return value;
}

} // namespace

int32_t ConfigReader::GetInt(const XMLItem& element) { return ReadNumber<int32_t>(element); }

double ConfigReader::GetFloat(const XMLItem& element) { return ReadNumber<double>(element); }

bool ConfigReader::Finish()
{
    if (const XMLItem* root = Root()) {
        for (const auto& child : root->Children())
            Apply(*child);
    }
    return true;
}

void ConfigReader::Apply(const XMLItem& element)
{
    static constexpr Key<int32_t> kIntegerKeys[] = {
        {"RecentPostLimit", &Config::recentPostLimit},
        {"RecentFileLimit", &Config::recentFileLimit},
        {"UniqueValueLimit", &Config::uniqueValueLimit},
        {"TextSize", &Config::textSize},
    };
    static constexpr Key<std::string> kStringKeys[] = {
        {"TechnoratiServer", &Config::technoratiServer},
        {"TechnoratiMethod", &Config::technoratiMethod},
        {"WeblogsComServer", &Config::weblogsComServer},
        {"WeblogsComMethod", &Config::weblogsComMethod},
        {"FeedsterServer", &Config::feedsterServer},
        {"FeedsterMethod", &Config::feedsterMethod},
        {"GoogleServer", &Config::googleServer},
        {"GoogleMethod", &Config::googleMethod},
        {"TextFont", &Config::textFont},
        {"NameFont", &Config::nameFont},
    };
    const std::string& key = element.Kind();
    // A text that does not start with a number still assigns: "ten" for RecentFileLimit stores 0
    // instead of keeping the default 7.
    for (const Key<int32_t>& integer : kIntegerKeys) {
        if (key == integer.key)
            config_.*integer.field = GetInt(element);
    }
    for (const Key<std::string>& text : kStringKeys) {
        if (key == text.key)
            config_.*text.field = element.Text();
    }
    // For DarkenOutlineColors a nonzero number means on; the word "true" reads as 0 and so turns
    // it off.
    if (key == "TextSizeNew")
        config_.textSizeNew = GetFloat(element);
    else if (key == "DarkenOutlineColors")
        config_.darkenOutlineColors = GetInt(element) != 0;
}
