#pragma once

#include <string>
#include <string_view>

class Hypertext;

// Judges a name the user proposes for a user attribute before it is created or renamed,
// and words the reason for a refusal so it can be shown beside the field. Stricter than
// the registry's own name test: names in use and names not starting with a letter are
// refused too.
class VylAttributeNameChecker {
public:
    // Refusal codes, first rule broken.
    enum class Code : int {
        kAcceptable = 0,
        kEmpty = 1,
        kContainsSpaces = 2,
        kNotLetterFirst = 3,
        kInUse = 4,
        kImproperCharacter = 5,
    };

    static constexpr std::string_view kReservedCharacters = "+-*/&|.,;'\"$%^()[]=<>?";

    // The document is consulted, not owned: it must outlive the checker's use.
    explicit VylAttributeNameChecker(Hypertext* document) : hypertext_(document) {}
    virtual ~VylAttributeNameChecker() = default;

    // The code for the proposed name of the attribute now named `currentName` (empty
    // or "NoSuchAttribute" when a new attribute is being made). An attribute may always
    // keep its own name.
    Code InvalidAttributeName(std::string_view proposed, std::string_view currentName) const;
    // The words for a code; empty for 0 and for numbers outside the codes.
    static std::string InvalidAttributeReason(int code);

    Hypertext* GetHypertext() const { return hypertext_; }
    void SetHypertext(Hypertext* document) { hypertext_ = document; }

protected:
    // The registered name of the attribute found for the name (the null attribute's for
    // a name not defined).
    virtual std::string RegisteredName(std::string_view name) const;
    // Whether the document has a valid attribute of exactly this name.
    virtual bool IsInUse(std::string_view name) const;

private:
    Hypertext* hypertext_;
};
