#pragma once

#include <cstdint>

// The modifier keys held down at this moment, as code run by a stamp sees them. The
// application installs a source that reads its window system's keyboard state; without
// one (headless, tests) no key is held.
class ModifierKeys {
public:
    static constexpr uint32_t kCommand = 0x1;
    static constexpr uint32_t kOption = 0x2;
    static constexpr uint32_t kShift = 0x4;
    static constexpr uint32_t kControl = 0x8;

    virtual ~ModifierKeys() = default;
    virtual uint32_t Held() const = 0;

    // The installed source's keys; none without a source.
    static uint32_t HeldNow();
    // Not owned; null removes the source. Answers the source it replaces.
    static ModifierKeys* Install(ModifierKeys* source);
};
