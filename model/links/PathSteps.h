#pragma once

#include <string>
#include <string_view>
#include <vector>

// The steps of a slash path, read with the rules of list strings: quotes, brackets and
// parentheses protect a "/", steps are trimmed and empty steps kept. Addresses are
// resolved on every action run and export code, so a path of plain ASCII names is cut
// in place without copying; any other path goes through the list reader.
class PathSteps {
public:
    // Calls visit with each step in order while it answers true; false when the text
    // has no steps at all.
    template <class Visit> static bool Apply(std::string_view text, Visit&& visit)
    {
        if (!IsPlain(text)) {
            const std::vector<std::string> steps = Read(text);
            for (const std::string& step : steps)
                if (!visit(std::string_view(step)))
                    break;
            return !steps.empty();
        }
        text = TrimBlanks(text);
        if (text.empty())
            return false;
        for (size_t start = 0;;) {
            const size_t slash = text.find('/', start);
            const std::string_view step = text.substr(start, slash == std::string_view::npos ? slash : slash - start);
            if (!visit(TrimBlanks(step)) || slash == std::string_view::npos)
                return true;
            start = slash + 1;
        }
    }

    // Whether the text is a path of one step that is the text itself, so walking it is
    // looking for a child of that name.
    static bool IsOneStep(std::string_view text)
    {
        return !text.empty() && text.find('/') == std::string_view::npos && IsPlain(text)
            && TrimBlanks(text).size() == text.size();
    }

private:
    // Printable ASCII and blanks only, with nothing the list reader treats specially.
    static bool IsPlain(std::string_view text);
    static std::string_view TrimBlanks(std::string_view text);
    static std::vector<std::string> Read(std::string_view text);
};
