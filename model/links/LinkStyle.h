#pragma once

#include <cstdint>

// The drawing style of a link as a small bit set. Every link carries its own style (0:
// its type's style applies), every link type carries one, and the link element stores a
// link's own style as one integer. Files from old versions hold the codes 1 to 4, which
// are turned into bits whenever a style is made or copied.
class LinkStyle {
public:
    static constexpr uint32_t kDotted = 0x08;
    static constexpr uint32_t kDashed = 0x10;
    static constexpr uint32_t kCurved = 0x20;
    static constexpr uint32_t kLinear = 0x40;
    static constexpr uint32_t kBold = 0x80;
    static constexpr uint32_t kBroad = 0x100;
    static constexpr uint32_t kHidden = 0x200;

    constexpr LinkStyle(uint32_t bits = 0) : bits_(Translate(bits)) {}
    constexpr LinkStyle(const LinkStyle& other) : bits_(Translate(other.AsInt())) {}
    constexpr LinkStyle& operator=(const LinkStyle& other) = default;

    constexpr uint32_t AsInt() const { return bits_; }
    constexpr bool IsNormal() const { return bits_ == 0; }
    constexpr bool operator==(const LinkStyle& other) const { return bits_ == other.bits_; }
    // Against the stored bits: an old code given here is not translated.
    constexpr bool operator==(uint32_t bits) const { return bits_ == bits; }

    constexpr bool IsDotted() const { return Has(kDotted); }
    constexpr bool IsLinear() const { return Has(kLinear); }
    constexpr bool IsCurved() const { return Has(kCurved); }
    constexpr bool IsBold() const { return Has(kBold); }
    constexpr bool IsDashed() const { return Has(kDashed); }
    constexpr bool IsBroad() const { return Has(kBroad); }
    constexpr bool IsHidden() const { return Has(kHidden); }

    constexpr void SetBold(bool on) { Set(on, kBold); }
    constexpr void SetDotted(bool on) { Set(on, kDotted); }
    constexpr void SetLinear(bool on) { Set(on, kLinear); }
    constexpr void SetDashed(bool on) { Set(on, kDashed); }
    constexpr void SetBroad(bool on) { Set(on, kBroad); }
    constexpr void SetHidden(bool on) { Set(on, kHidden); }
    // Adds the mask's bits when on, clears them otherwise; other bits stay.
    constexpr void Set(bool on, uint32_t mask) { bits_ = on ? (bits_ | mask) : (bits_ & ~mask); }

    // The bits an old style code stands for; any other value as it is.
    static constexpr uint32_t Translate(uint32_t bits)
    {
        switch (bits) {
        case 1: return kLinear;
        case 2: return kCurved;
        case 3: return kLinear | kBold;
        case 4: return kCurved | kBold;
        default: return bits;
        }
    }

private:
    constexpr bool Has(uint32_t bit) const { return (bits_ & bit) != 0; }

    uint32_t bits_;
};
