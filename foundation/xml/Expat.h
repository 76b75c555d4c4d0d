#pragma once

#include <expat.h>

#include <cstdint>
#include <exception>
#include <new>
#include <string>
#include <string_view>

// What the two expat-based readers share: feeding a text of any size, the nesting limit
// that keeps the walkers of their trees off the end of the stack, turning a failure inside
// a callback into a stopped parse, and the text that says what stopped it.
class Expat {
public:
    // Deeper elements stop the parse; no document of the system nests anywhere near this.
    static constexpr int32_t kMaxDepth = 4096;
    static constexpr std::string_view kTooDeep = "elements nested too deeply";

    // Hands the whole text to the parser, in pieces when it is longer than one call takes;
    // `isFinal` marks the end of the input. False when the parser stopped at an error.
    static bool Feed(XML_Parser parser, std::string_view text, bool isFinal);

    // Stops the parser for a reason of the caller's own; the first reason stays.
    static void Abort(XML_Parser parser, std::string& reason, std::string_view why);

    // Runs one callback's work unless the parse was stopped already; an exception stops the
    // parse with its text as the reason instead of unwinding through expat.
    template <class Work> static void Guard(XML_Parser parser, std::string& reason, Work&& work) noexcept
    {
        if (!reason.empty())
            return;
        try {
            work();
        } catch (const std::bad_alloc&) {
            Abort(parser, reason, "out of memory");
        } catch (const std::exception& error) {
            Abort(parser, reason, *error.what() != '\0' ? error.what() : "unexpected failure");
        } catch (...) {
            Abort(parser, reason, "unexpected failure");
        }
    }

    // "<what went wrong> at line:<n>"; "" when the parser reports no error.
    static std::string ErrorDescription(XML_Parser parser, std::string_view reason);
};
