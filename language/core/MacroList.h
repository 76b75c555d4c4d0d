#pragma once

#include <string>
#include <string_view>

class Hypertext;

// The document's named macros, stored in its file.
class MacroList {
public:
    explicit MacroList(Hypertext* document);
    MacroList(const MacroList&) = delete;
    MacroList& operator=(const MacroList&) = delete;
    virtual ~MacroList() = default;

    // The macro's body; the empty text when there is none.
    virtual std::string Get(std::string_view name) const;
};
