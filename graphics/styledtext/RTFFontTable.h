#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

// The font table of an RTF text: font numbers and the face names that follow
// them, each name closed by a semicolon.
class RTFFontTable {
public:
    // A font number inside the table; its name comes next.
    void Start(int32_t number);
    // Text inside the table.
    void Add(std::string_view utf8);
    // Empty for numbers the table does not name.
    std::string_view Face(int32_t number) const;

private:
    std::unordered_map<int32_t, std::string> faces;
    int32_t number = 0;
    std::string name;
};
