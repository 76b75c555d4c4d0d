#pragma once

#include <mutex>
#include <string>
#include <string_view>

// A note's text store. A copied note takes a copy of its source's text. For
// now it keeps the plain text only; rich text joins it later.
class Content {
public:
    Content() = default;
    Content(const Content& other);
    Content& operator=(const Content&) = delete;

    std::string GetText() const;
    void SetText(std::string_view text);

private:
    mutable std::mutex lock_;
    std::string text_;
};
