#pragma once

#include "app/preferences/PreferenceItem.h"

#include <cstdint>

class PColor;
class Version;

// A boolean preference: one byte, 0 or 1 when the program set it, kept as read
// otherwise (a stored 2 stays 2 and counts as true).
using PreferenceFlag = uint8_t;

// The kinds of preference item whose value is a number or a few numbers.

// Written as the byte's decimal number; read as an integer whose low byte is kept.
class PreferenceBooleanItem : public PreferenceMemberItem<PreferenceFlag> {
public:
    using PreferenceMemberItem::PreferenceMemberItem;
    void FromStream(std::istream& stream) override;
    void PutValue(std::ostream& stream) const override;
};

// Red, green and blue as three decimal numbers; the opacity is not stored.
class PreferencePColorItem : public PreferenceMemberItem<PColor> {
public:
    using PreferenceMemberItem::PreferenceMemberItem;
    // Each of three numbers truncated and kept in 16 bits (70000 is 4464); a missing
    // one counts 0; the colour becomes opaque.
    void FromStream(std::istream& stream) override;
    void PutValue(std::ostream& stream) const override;
};

// What the slider and the pop-up share: a 16-bit step written signed, so bits
// standing for a number above 32767 are written negative and read back to the
// same bits; a number out of range is read as the nearest limit.
class PreferenceStepItem : public PreferenceMemberItem<int16_t> {
public:
    using PreferenceMemberItem::PreferenceMemberItem;
    void FromStream(std::istream& stream) override;
    void PutValue(std::ostream& stream) const override;
};

// A 16-bit step value set with a slider.
class PreferenceSliderItem : public PreferenceStepItem {
public:
    using PreferenceStepItem::PreferenceStepItem;
};

// A 16-bit choice of a pop-up menu.
class PreferencePopupItem : public PreferenceStepItem {
public:
    using PreferenceStepItem::PreferenceStepItem;
};

// A real number, written in the general form with six significant digits (1.25, 300).
class PreferenceFloatSliderItem : public PreferenceMemberItem<double> {
public:
    using PreferenceMemberItem::PreferenceMemberItem;
    void FromStream(std::istream& stream) override;
    void PutValue(std::ostream& stream) const override;
};

// Major, minor and fix as three decimal numbers; a major number of 16 or more
// read from a file is taken as 5.
class PreferenceVersionItem : public PreferenceMemberItem<Version> {
public:
    using PreferenceMemberItem::PreferenceMemberItem;
    void FromStream(std::istream& stream) override;
    void PutValue(std::ostream& stream) const override;
};

// A command of a settings pane: it has no value and leaves no element in a file.
class PreferenceButtonItem : public PreferenceItem {
public:
    explicit PreferenceButtonItem(std::string name) : PreferenceItem(std::move(name)) {}
    std::string ToXML() const override { return {}; }
};
