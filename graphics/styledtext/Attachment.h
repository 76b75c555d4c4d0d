#pragma once

#include <boost/shared_ptr.hpp>

#include <string>
#include <string_view>

// A file carried inside rich text: a picture, a checkbox or an expression file,
// or any other file the user dropped into a note. It is an immutable value
// shared by every run and copy of the text that shows it; changing a file
// means making a new attachment.
class Attachment {
public:
    Attachment(std::string name, std::string contents, std::string fileType, bool hasIcon = false);

    // The shared form that text runs hold.
    static boost::shared_ptr<const Attachment> Make(
        std::string name, std::string contents, std::string fileType, bool hasIcon = false);
    // The type identifier of a file from its name's extension (case-insensitive);
    // "public.data" when the extension is missing or unknown.
    static std::string FileTypeForName(std::string_view name);
    // A file name whose extension gives the type back: "Attachment.jpeg" for "public.jpeg";
    // "Attachment" for a type without a known extension.
    static std::string NameForFileType(std::string_view fileType);

    // The file's preferred name ("checkmark", "image.png").
    const std::string& Name() const { return name; }
    // The file's bytes.
    const std::string& Contents() const { return contents; }
    // The type identifier ("public.png", "public.jpeg").
    const std::string& FileType() const { return fileType; }
    // The file is shown as an icon instead of as a picture.
    bool HasIcon() const { return hasIcon; }

    bool operator==(const Attachment& other) const = default;

private:
    std::string name;
    std::string contents;
    std::string fileType;
    bool hasIcon = false;
};

using AttachmentRef = boost::shared_ptr<const Attachment>;
