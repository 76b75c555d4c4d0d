#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A PostScript-style face name ("MercurySSm-BookItalic", "Helvetica-Bold")
// taken apart into its family, weight and slant, so that a face the system
// does not have can be matched to an installed one, and put back together
// when a font gains the bold or italic trait.
struct FaceName {
    // OpenType weight classes.
    static constexpr int32_t kRegular = 400;
    static constexpr int32_t kBold = 700;

    std::string family;
    int32_t weight = kRegular;
    bool italic = false;
    // The weight and slant words as the name wrote them ("Book", "Ital"), kept
    // when a trait change leaves that part as it was.
    std::string weightWord;
    std::string slantWord;

    // A name whose part after the last "-" is no style ("Lucida Grande") is all family.
    static FaceName Parse(std::string_view face);
    // The face name of the same family with the traits added: "Helvetica" made
    // bold is "Helvetica-Bold", "Helvetica-Bold" made italic "Helvetica-BoldItalic".
    static std::string WithTraits(std::string_view face, bool bold, bool italic);

    // Family, "-" and the style; the bare family for a regular upright face.
    std::string Text() const;
};
