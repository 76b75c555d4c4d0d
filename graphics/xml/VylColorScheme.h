#pragma once

#include "foundation/files/SFile.h"
#include "graphics/PColor.h"

#include <boost/shared_ptr.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ColorSchemeTarget;
class SImage;
class XMLItem;

// A colour scheme: a small XML file (".vyc") of named colours, a default note
// colour, the map background and link colours, fonts and a few appearance
// switches that give a document a coherent look. Schemes ship in the
// resources' "color schemes" folder (one folder per scheme) and users add
// files to their own "color schemes" folder. A scheme reads its file at the
// first lookup and answers its colours and values; it can be applied to a
// document. Used by one thread at a time.
class VylColorScheme {
public:
    static constexpr std::string_view kExtension = "vyc";

    // Every scheme: one per folder of the built-in folder and one per ".vyc"
    // file of the user folder, sorted by name byte for byte.
    static std::vector<boost::shared_ptr<VylColorScheme>> ColorSchemes();

    // A scheme without name, path or contents.
    VylColorScheme();
    ~VylColorScheme();
    VylColorScheme(const VylColorScheme&) = delete;
    VylColorScheme& operator=(const VylColorScheme&) = delete;

    // Names the scheme after the file (without its extension) and takes its folder.
    void ForFile(const SFile& file);
    // Takes the parsed text as the scheme's contents, whatever its name and path.
    void ForXML(std::string_view xml);

    const std::string& Name() const { return name; }
    void SetName(std::string_view newName) { name = newName; }
    const std::string& Path() const { return path; }
    void SetPath(std::string_view newPath) { path = newPath; }

    // The file named after the scheme with the extension ".vyc" in its folder.
    SFile ColorSchemeFile() const;
    // The parsed file, read on first use; none while the file cannot be read
    // (the next use tries again).
    const XMLItem* Root() const;
    // The picture beside the file, name.jpg else name.png, decoded by the
    // interface's image back end; none when there is neither.
    std::unique_ptr<SImage> Thumbnail() const;

    std::string Description() const { return FindString("description"); }
    // The colour of the first "color" child of that name; else a "#" text read
    // as a colour; else white. DebugColor when the scheme cannot be read.
    PColor ColorNamed(std::string_view colourName) const;
    // The colour an element's text names, its modifier word applied as
    // schemes do; the fallback when there is no such element; white when the
    // scheme cannot be read.
    PColor FindColor(std::string_view element, const PColor& orUse) const;
    // The trimmed text of the first child of that name; empty when none.
    std::string FindString(std::string_view element) const;
    // That text read as a number; 0 when missing or not a number.
    double FindNumber(std::string_view element) const;
    // The text of the last "default" child for the attribute "Color", else "warm gray dark".
    std::string DefaultNodeColor() const;
    // Each "color" child's colour in file order, hidden ones included.
    void EachColor(const std::function<void(const PColor&)>& block) const;

    // Reads the scheme into the document, then carries the document's text
    // font and text colours over to the scheme's in the text of every note,
    // and later, on the main queue, reports a preferences change unless the
    // document has gone. False when the scheme cannot be read or the document
    // read nothing.
    bool ApplyTo(const boost::shared_ptr<ColorSchemeTarget>& document) const;

private:
    const XMLItem* First(std::string_view element) const;

    mutable std::unique_ptr<XMLItem> root;
    std::string name;
    std::string path;
};
