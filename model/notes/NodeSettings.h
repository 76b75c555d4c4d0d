#pragma once

#include "model/notes/NodeFacade.h"

#include <cstdint>
#include <string>
#include <string_view>

class Hypertext;
class PColor;
class Prefs;
class SFile;
class SPoint;

// The aspect through which the interface reads and writes the document-wide settings
// kept in the document's preferences: the map font, export places and extensions,
// inspector position, Get Info choices, text-link display, agent updates and a few view
// options. It wraps the document's root note. Without a usable document it reads the
// defaults and changes nothing.
class NodeSettings : public NodeFacade {
public:
    explicit NodeSettings(Hypertext* document);

    std::string Creator() const override;

    int64_t LastBadgeFamily() const;
    void LastBadgeFamily(int64_t family);
    std::string GetInfoPane() const;
    void GetInfoPane(std::string_view pane);
    bool AlwaysShowTextLinks() const;
    void AlwaysShowTextLinks(bool flag);
    bool TextLinkFrames() const;
    void TextLinkFrames(bool flag);
    std::string MapFont() const;
    void MapFont(std::string_view font);
    int16_t EnterKeyAction() const;
    int16_t ExpandMode() const;
    int16_t HTMLParagraphStyle() const;
    int16_t AfterLinkingSelect() const;
    bool IsProse() const;
    std::string ExportTextTemplatePath() const;
    std::string GetImageExtension() const;
    std::string GetHTMLExtension() const;
    std::string ExportURL() const;
    double InspectorX() const;
    double InspectorY() const;
    // Truncated toward zero into the 16-bit items; (-1, -1) means never saved.
    void InspectorPosition(const SPoint& position);
    SPoint InspectorPosition() const;
    // Kept in memory only.
    std::string SystemAttributesCategory() const;
    void SystemAttributesCategory(std::string_view category);
    std::string SystemAttributesSelection() const;
    void SystemAttributesSelection(std::string_view selection);
    // The document's folder, else the application's, else no folder.
    SFile ExportFolder() const;
    void SetExportFolder(const SFile& folder);
    double GetMapLabelSize() const;
    PColor TextLinkColor() const;
    bool DarkenOutlineColors() const;
    bool BlackOutlineText() const;
    bool WhiteOutlineText() const;
    bool OpaqueAdornments() const;
    bool TextPaneSelectorHidden() const;
    void TextPaneSelectorHidden(bool flag);
    std::string GetInfoCategory() const;
    void GetInfoCategory(std::string_view category);
    std::string GetInfoSelection() const;
    void GetInfoSelection(std::string_view selection);
    bool AutomaticAgentUpdates() const;
    void AutomaticAgentUpdates(bool flag);
    std::string LastPathName() const;
    void LastPathName(std::string_view name);
    bool ExpandLinkController() const;
    void ExpandLinkController(bool flag);
    bool ShouldUnderlineAliases() const;
    // Off in a template note's document root whatever is stored.
    bool AutomaticLinkDetection() const;
    void SetAutomaticLinkDetection(bool flag);
    bool UsingGuides() const;
    void UsingGuides(bool flag);

private:
    // The preferences read: the document's, or the defaults.
    const Prefs& Read() const;
    // The preferences written: none without a usable document.
    Prefs* Write() const;
};
