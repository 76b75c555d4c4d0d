#pragma once

#include "app/preferences/AbstractPrefs.h"
#include "app/preferences/PrefsValues.h"
#include "graphics/SRect.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

class Config;
class Hypertext;

// Every user preference of the system as a typed member registered as a named
// item. Three kinds exist: the application object (Get), kept in the preference
// file; one copy per document, made from the application object and kept in the
// document file; and the null object answered for a missing note (NoPreference).
// They differ only in their document and in what is left out when written.
class Prefs : public AbstractPrefs, public PrefsValues {
public:
    // An item whose value lives in the credential store, under the item's name.
    struct Credential {
        std::string_view name;
        std::string PrefsValues::*member;
    };
    static constexpr std::array<Credential, 5> kCredentials = {{
        {"WeblogPassword", &PrefsValues::weblogPassword},
        {"MailPassword", &PrefsValues::mailPassword},
        {"SimplenotePassword", &PrefsValues::simplenotePassword},
        {"ReadwiseToken", &PrefsValues::readwiseToken},
        {"ZoteroKey", &PrefsValues::zoteroKey},
    }};

    // The application object, made on first use and kept to the end of the
    // process. Made with the defaults; the start-up code reads the file into it.
    static Prefs& Get();
    // The object a missing note answers: no document, the defaults.
    static Prefs& NoPreference();
    static std::unique_ptr<Prefs> Create(Hypertext* document);
    // A copy of the application object for the document.
    static std::unique_ptr<Prefs> FromGlobalPreferences(Hypertext* document);

    // The defaults, with the document (or none).
    explicit Prefs(Hypertext* document);
    // Every value of the other object, its document and flags, but a changed
    // flag of its own (clear) and items bound to its own members; an empty
    // template path becomes the default template.
    Prefs(const Prefs& other);
    ~Prefs() override;
    std::unique_ptr<Prefs> Clone() const { return std::make_unique<Prefs>(*this); }

    // Set-up steps of construction: the defaults, then the items.
    void CreateSelf() { UseDefaultValues(); }
    void FinishCreateSelf() { InitializePanes(); }
    // Registers every item, in writing order, after dropping the old ones.
    void InitializePanes();
    void UseDefaultValues();
    // The four ping strings of a new object.
    void RestorePing();

    Hypertext* GetHypertext() const { return document_; }
    void ForHypertext(Hypertext* document) { document_ = document; }

    bool IsGlobalPreferences() const override;
    bool HasChanged() const override { return changed_; }
    void HasChanged(bool changed) override { changed_ = changed; }
    void DoFileLoaded(const SFile& file) override;
    // Repairs what a read left: colour texts, the interior scale, old template
    // paths, the version and the export folder.
    void Finish() override;
    void PrepareToSave() override {}
    bool IsCredential(std::string_view itemName) const override;

    // The application object takes the credentials from the store each time it
    // loads the preference file; nothing else reads them.
    void LoadCredentials();
    // Sets the credential's member here and on the application object, and
    // stores it (an empty value removes the entry). False for a name that is no
    // credential or when the store refused.
    bool SetCredential(std::string_view itemName, std::string_view value);

    // The read-only mark of the document's source, which Finish makes ReadOnly.
    void SetReadOnlySource(bool readOnly) { readOnlySource_ = readOnly; }
    bool IsReadOnly() const { return readOnly != 0; }
    bool UseVossaDefaultBug() const { return compatibility_; }

    double ScaleFactor() const { return 1.0; }
    void SetScaleFactor(double) {}
    int GetParagraphSpacing() const { return paragraphSpacing * 2; }
    void SetParagraphSpacing(int n) { paragraphSpacing = static_cast<int16_t>(n / 2 + 1); }
    int16_t GetTextJustification() const { return textJust; }
    int16_t GetExpandMode() const { return expandMode; }
    // ".htm" for step 2, else ".html".
    std::string GetHTMLExtension() const;
    // By the image format step: ".jpg", ".gif", ".png" or ".swf"; ".jpg" for an unknown step.
    std::string GetImageExtension() const;
    // The size in points; 16 when it is below 4.
    double GetTextSize() const;
    // Stores the size step of a size in points.
    void xSetTextSize(int points);
    // The size in points; 9 when it is below 4.
    double GetMapLabelSize() const;
    void xSetMapLabelSize(int points);
    // From (50, 50) to the corner the width and height steps give.
    SRect GetWindowRect() const;
    void SetExportFolder(const SFile& folder) { exportFolder = folder; }
    // This object's folder when it names one, else the application object's,
    // else the no-file reference.
    SFile GetExportFolder() const;
    // The preview size in points of a size step; 12 for an unknown step.
    int GetHTMLViewFontSize() const;
    int GetTextExportViewFontSize() const;
    // True while the ping URL is still the placeholder, holding no "http".
    bool CanPing() const;
    // Records now as the time the update view was last shown.
    void UpdateViewHasBeenShown();
    float GetInteriorScale() const { return static_cast<float>(interiorScaleNew); }
    // The configuration's text font.
    std::string SensibleTextFont(const Config& config) const;
    // The configuration's text size, truncated.
    int16_t SensibleTextSize(const Config& config) const;
    bool ShouldUnderlineAliases() const { return underlineAliases != 0; }
    bool ShouldAllowMapZoom() const { return allowMapZoom != 0; }
    void ShouldAllowMapZoom(bool allow) { allowMapZoom = allow; }
    double GetFindWidth() const { return findWidth; }
    void SetFindWidth(double width) { findWidth = width; }

    // Colours. The background and text colours are kept as texts (a colour name
    // of the document's colour table or a colour form), resolved when asked for.
    PColor MapBackgroundColor() const;
    PColor MapBackgroundColor2() const;
    PColor TextColor() const;
    PColor TextBackgroundColor() const;
    void SetMapBackgroundColor(std::string_view text) { mapBackgroundColorString = text; }
    void SetMapBackgroundColor2(std::string_view text) { mapBackgroundColorString2 = text; }
    void SetTextColor(std::string_view text) { textColorString = text; }
    void SetTextBackgroundColor(std::string_view text) { textBackgroundColorString = text; }
    PColor TitleForegroundColor() const { return titleForegroundColor; }
    PColor TitleBackgroundColor() const { return titleBackgroundColor; }
    PColor PrototypeHighlightColor() const { return mapPrototypeColor; }
    PColor TextLinkColor() const { return textLinkColor; }
    // Keep the text and the colour it names in step.
    void SetPrototypeHighlightColor(std::string_view text);
    void SetTextLinkColor(std::string_view text);

private:
    PColor Resolve(std::string_view text) const;
    static const Credential* FindCredential(std::string_view itemName);

    Hypertext* document_ = nullptr;
    bool changed_ = false;
    bool readOnlySource_ = false;
    bool compatibility_ = false;
};
