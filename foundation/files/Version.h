#pragma once

#include <cstdint>
#include <string_view>

class ArgList;

// A version number of three parts, major, minor and fix, with a total order:
// the preferences keep one, and the release check compares the version it
// fetches with the one recorded before.
class Version {
public:
    Version() = default;
    // Each number keeps its low 8 bits (300 becomes 44, -1 becomes 255).
    Version(int major, int minor, int fix);
    // The first three "."-separated items, each read as an integer: 3.4b3 is 3.4.0.
    explicit Version(std::string_view text);
    virtual ~Version() = default;

    // -1, 0 or 1 as this version is lower than, equal to or higher than `other`.
    virtual int compare(const Version& other) const;
    virtual bool operator==(const Version& other) const { return compare(other) == 0; }
    virtual bool operator>(const Version& other) const { return compare(other) > 0; }
    virtual bool operator<(const Version& other) const { return compare(other) < 0; }
    virtual bool operator>=(const Version& other) const { return compare(other) >= 0; }
    virtual bool operator<=(const Version& other) const { return compare(other) <= 0; }
    virtual bool operator!=(const Version& other) const { return compare(other) != 0; }
    virtual uint8_t Major() const { return major_; }
    virtual uint8_t Minor() const { return minor_; }
    virtual uint8_t Fix() const { return fix_; }
    // The integer that item `index` begins with (blanks, an optional sign,
    // digits); 0 when there is no such item or it does not begin with one.
    virtual int parse(const ArgList& items, int index) const;

protected:
    uint8_t major_ = 0;
    uint8_t minor_ = 0;
    uint8_t fix_ = 0;
};
