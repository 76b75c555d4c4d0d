#pragma once

#include <optional>
#include <string>
#include <string_view>

// The path texts that file references and folder locators are built from: the
// user's home folder and its "~" form, absolute paths, file-URL texts with
// percent escapes, and the two ways of joining a folder and a name.
class PathText {
public:
    // $HOME, else the password database's entry for this user; no trailing "/";
    // "" when neither gives one.
    static std::string HomeFolder();
    // A leading "~" (the whole path, or before a "/") replaced by the home folder.
    static std::string ExpandTilde(std::string_view path);
    // A leading home-folder path (whole components only) written "~"; unchanged
    // when the home folder is unknown or is the root.
    static std::string AbbreviateWithTilde(std::string_view path);
    // The environment variable's value when it is an absolute path, without trailing "/".
    static std::optional<std::string> AbsoluteFromEnvironment(const char* name);
    // A per-user folder of the XDG layout: $variable when absolute, else the home
    // folder joined with `underHome`; "" when there is neither.
    static std::string XDGFolder(const char* variable, std::string_view underHome);
    // Taken against the process's current folder unless it begins with "/".
    static std::string Absolute(std::string_view path);
    // Trailing "/" removed; the root stays "/".
    static std::string WithoutTrailingSlash(std::string_view path);

    // "file://" and the absolute path, every byte outside the characters a URL
    // path allows written as a percent escape.
    static std::string FileURL(std::string_view absolutePath);
    // Each "%" and two hexadecimal digits turned into the byte they name; no value
    // when an escape is malformed or the bytes are not UTF-8.
    static std::optional<std::string> DecodePercent(std::string_view text);

    // Joined as path components: exactly one "/" between, none at the end.
    static std::string AppendComponent(std::string_view base, std::string_view name);
    // The folder's path, "/" only when it does not end in one, then the name.
    static std::string AppendName(std::string_view folder, std::string_view name);
};
