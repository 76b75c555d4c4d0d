#pragma once

#include <cstdint>
#include <vector>

// The layout of a paragraph of rich text: alignment, indents, spacing and tab
// stops. Lengths are in points.
struct ParagraphStyle {
    enum class Alignment : int8_t { kNatural, kLeft, kRight, kCenter, kJustified };
    enum class TabAlignment : int8_t { kLeft, kRight, kCenter, kDecimal };

    struct Tab {
        double location = 0;
        TabAlignment alignment = TabAlignment::kLeft;
        bool operator==(const Tab&) const = default;
    };

    Alignment alignment = Alignment::kNatural;
    double firstLineHeadIndent = 0;
    double headIndent = 0;
    // Distance of the lines' ends from the trailing margin.
    double tailIndent = 0;
    // Extra space between the lines of the paragraph.
    double lineSpacing = 0;
    // 0 leaves the line height to the font.
    double lineHeightMultiple = 0;
    // Space after and before the paragraph.
    double paragraphSpacing = 0;
    double paragraphSpacingBefore = 0;
    std::vector<Tab> tabs;

    bool operator==(const ParagraphStyle&) const = default;
};
