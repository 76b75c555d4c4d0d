/*
 * Gives each preferences object its defaults, mends the values after a file is read, and answers
 * them in the form callers use, such as extensions, point sizes and colours. Construction fills
 * the values before registering the items. Loading runs Finish, and the application object then
 * takes its credentials from the secret store. The application object is also the source of
 * document copies, the fallback for the export folder and a second target of each credential that
 * is set.
 */
#include "app/preferences/Prefs.h"

#include "app/preferences/Config.h"
#include "app/preferences/HypertextServices.h"
#include "foundation/files/VersionResource.h"
#include "foundation/time/STime.h"
#include "platform/secrets/SecretStore.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::string_view kDefaultMapBackground = "#f2f2ed";
// PrefsValues starts its two template paths with these same words, so a change here must be made
// there too.
constexpr std::string_view kDefaultHTMLTemplate = "plain";
constexpr std::string_view kDefaultTextTemplate = "outline";
constexpr std::string_view kTemporaryExportFolder = "export";
// What a folder that names nothing is written as; read back, it stands for the default.
constexpr std::string_view kUnsetFolder = "~/Desktop";
// An XML-RPC endpoint of a public weblog update-notification service.
constexpr std::string_view kDefaultPingServer = "http://rpc.pingomatic.com/";
// Template paths of old versions named the template inside the program's own folder.
constexpr std::string_view kOldHTMLTemplatePrefix = ":MacOS:templates:html:";
constexpr std::string_view kOldTextTemplatePrefix = ":MacOS:templates:text:";

// The interior scales that the old scale step stood for; step 1 is the default.
constexpr std::array<double, 5> kInteriorScales = {1.25, 1.5, 2.25, 3.0, 6.0};
constexpr int kDefaultInteriorScaleStep = 1;

std::string LoginName()
{
    // The strings that entry points to lie in this buffer, so the name must be copied into the
    // returned std::string before the buffer goes.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r returns 0 with found left null when the user has no entry, so both are checked.
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found
        && found->pw_name)
        return found->pw_name;
    for (const char* variable : {"LOGNAME", "USER"}) {
        if (const char* name = std::getenv(variable); name && *name)
            return name;
    }
    return {};
}

std::string RunningVersion() { return VersionResource(0).fullVersion; }

// Everything up to and including the first occurrence of the prefix removed.
void RemoveThrough(std::string& path, std::string_view prefix)
{
    // The prefix may lie anywhere: with the HTML prefix, "Disk:MacOS:templates:html:plain" becomes
    // "plain". A path without it stays as it is, so a path already mended is not cut again.
    const size_t at = path.find(prefix);
    if (at != std::string::npos)
        path.erase(0, at + prefix.size());
}

// The preview font sizes of the size steps 1 to 8.
int PreviewFontSize(int16_t step)
{
    constexpr std::array<int, 8> kSizes = {9, 10, 12, 14, 16, 18, 24, 32};
    constexpr int kUnknownStepSize = 12;
    return step >= 1 && step <= 8 ? kSizes[static_cast<size_t>(step - 1)] : kUnknownStepSize;
}

} // namespace

Prefs& Prefs::Get()
{
    // Construction must not lead back to Get, since re-entering the initialisation of a function's
    // static object is undefined; UseDefaultValues therefore may not ask IsGlobalPreferences.
    static Prefs application(nullptr);
    return application;
}

Prefs& Prefs::NoPreference()
{
    // One shared, writable object: a value set on it stays for every later caller.
    static Prefs none(nullptr);
    return none;
}

std::unique_ptr<Prefs> Prefs::Create(Hypertext* document) { return std::make_unique<Prefs>(document); }

std::unique_ptr<Prefs> Prefs::FromGlobalPreferences(Hypertext* document)
{
    auto copy = Get().Clone();
    copy->ForHypertext(document);
    return copy;
}

Prefs::Prefs(Hypertext* document) : document_(document)
{
    CreateSelf();
    FinishCreateSelf();
}

// changed_ is left out of the list and so starts false. The base parts bring over all values,
// credentials included, and FinishCreateSelf comes last so that the items are registered anew for
// this object.
Prefs::Prefs(const Prefs& other)
    : AbstractPrefs(other),
      PrefsValues(other),
      document_(other.document_),
      readOnlySource_(other.readOnlySource_),
      compatibility_(other.compatibility_)
{
    if (exportTemplatePath.empty())
        exportTemplatePath = kDefaultHTMLTemplate;
    if (exportTextTemplatePath.empty())
        exportTextTemplatePath = kDefaultTextTemplate;
    FinishCreateSelf();
}

Prefs::~Prefs() = default;

void Prefs::UseDefaultValues()
{
    // Assigns only the PrefsValues part, so document_ and the flags survive. It must come first:
    // the lines below derive texts and fonts from the values it puts back. It also empties the
    // credentials held in memory.
    static_cast<PrefsValues&>(*this) = PrefsValues();
    SetMapBackgroundColor(kDefaultMapBackground);
    SetMapBackgroundColor2(kDefaultMapBackground);
    prototypeHighlightColorString = mapPrototypeColor.AsString();
    textLinkColorString = textLinkColor.AsString();
    titleFont = mapFont;
    textExportViewFont = htmlViewFont;

    const Config config;
    textFont = SensibleTextFont(config);
    textSize = SensibleTextSize(config);
    constexpr double kSmallestConfiguredTextSize = 6.0;
    constexpr double kFallbackTextSize = 16.0;
    newTextSize
        = config.TextSizeNew() < kSmallestConfiguredTextSize ? kFallbackTextSize : config.TextSizeNew();
    darkenOutlineColors = config.DarkenOutlineColors();

    RestorePing();
    exportFolder = SFile::TempFile(kTemporaryExportFolder);
    creator = LoginName();
    version = RunningVersion();
}

void Prefs::RestorePing()
{
    pingServer = kDefaultPingServer;
    pingMethod = "weblogUpdates.ping";
    pingTitle = "your weblog name";
    pingURL = "weblog URL";
}

// Compares addresses, not values, so a fresh clone is not the application object.
bool Prefs::IsGlobalPreferences() const { return this == &Get(); }

void Prefs::DoFileLoaded(const SFile&)
{
    Finish();
    if (IsGlobalPreferences())
        LoadCredentials();
}

void Prefs::Finish()
{
    readOnly = readOnlySource_;
    // The text wins over the stored colour except when it is empty or "custom"; then the PColor
    // member supplies it.
    if (mapBackgroundColorString.empty() || mapBackgroundColorString == "custom")
        mapBackgroundColorString = mapBackgroundColor.AsString();
    if (mapBackgroundColorString2.empty() || mapBackgroundColorString2 == "custom")
        mapBackgroundColorString2 = mapBackgroundColor2.AsString();
    if (textColorString.empty())
        textColorString = textColor.AsString();
    if (textBackgroundColorString.empty())
        textBackgroundColorString = TextBackgroundColor().AsString();
    // A scale below 1 means that the old step decides: step 3 gives 3.0, and step 7, outside the
    // table, gives 1.5.
    if (interiorScaleNew < 1.0) {
        // A step outside the table (only a damaged file holds one) gives the default step's scale.
        const bool known = interiorScale >= 0 && interiorScale < static_cast<int16_t>(kInteriorScales.size());
        interiorScaleNew
            = kInteriorScales[static_cast<size_t>(known ? interiorScale : kDefaultInteriorScaleStep)];
    }
    RemoveThrough(exportTemplatePath, kOldHTMLTemplatePrefix);
    RemoveThrough(exportTextTemplatePath, kOldTextTemplatePrefix);
    version = RunningVersion();
    if (exportFolder.UnixPath() == kUnsetFolder)
        exportFolder = SFile::TempFile(kTemporaryExportFolder);
}

// The match is exact and case-sensitive. The pointer answered refers to the static table and so
// stays valid.
const Prefs::Credential* Prefs::FindCredential(std::string_view itemName)
{
    const auto found = std::find_if(
        kCredentials.begin(), kCredentials.end(), [&](const Credential& c) { return c.name == itemName; });
    return found == kCredentials.end() ? nullptr : &*found;
}

bool Prefs::IsCredential(std::string_view itemName) const { return FindCredential(itemName) != nullptr; }

void Prefs::LoadCredentials()
{
    SecretStore& store = SecretStore::Shared();
    for (const Credential& credential : kCredentials) {
        // A secret the store does not hold leaves the member as it was.
        if (std::optional<std::string> secret = store.Find(credential.name))
            this->*credential.member = std::move(*secret);
    }
}

bool Prefs::SetCredential(std::string_view itemName, std::string_view value)
{
    const Credential* credential = FindCredential(itemName);
    if (!credential)
        return false;
    // Memory is changed before the store is asked, so a refusal returns false with the new value
    // still in use here and on the application object. Objects of other documents keep their old
    // value.
    this->*credential->member = value;
    if (Prefs& application = Get(); &application != this)
        application.*credential->member = value;
    SecretStore& store = SecretStore::Shared();
    return value.empty() ? store.Remove(itemName) : store.Store(itemName, value);
}

std::string Prefs::GetHTMLExtension() const { return exportHTMLExtension == 2 ? ".htm" : ".html"; }

std::string Prefs::GetImageExtension() const
{
    switch (exportImageFormat) {
    case 2: return ".gif";
    case 3: return ".png";
    case 4: return ".swf";
    default: return ".jpg";
    }
}

double Prefs::GetTextSize() const { return newTextSize < 4.0 ? 16.0 : newTextSize; }

void Prefs::xSetTextSize(int points)
{
    struct Step {
        int fromPoints;
        int16_t step;
    };
    constexpr std::array<Step, 8> kSteps
        = {{{41, 0}, {30, 8}, {24, 7}, {18, 6}, {16, 5}, {14, 4}, {12, 3}, {10, 2}}};
    // The limits fall, so the first one reached wins: 17 points passes over 41, 30, 24 and 18,
    // meets 16 and stores step 5. Sizes from 41 up store 0, and those under 10 reach the last line
    // and store 1.
    for (const Step& s : kSteps) {
        if (points >= s.fromPoints) {
            textSize = s.step;
            return;
        }
    }
    textSize = 1;
}

double Prefs::GetMapLabelSize() const { return mapLabelSizeNew < 4.0 ? 9.0 : mapLabelSizeNew; }

void Prefs::xSetMapLabelSize(int points)
{
    // 18 points and up store 5, 14 to 17 store 4, and 9 or less store 0.
    if (points > 17)
        mapLabelSize = 5;
    else if (points >= 14)
        mapLabelSize = 4;
    else if (points >= 12)
        mapLabelSize = 3;
    else if (points == 11)
        mapLabelSize = 2;
    else if (points == 10)
        mapLabelSize = 1;
    else
        mapLabelSize = 0;
}

SRect Prefs::GetWindowRect() const
{
    // Width step 6 gives 750 and height step 6 gives 1150; a width step from 99 or a height step
    // from 51 takes the fixed size instead.
    const int width = textWindowWidth < 99 ? textWindowWidth * 100 + 150 : 850;
    const int height = textWindowHeight < 51 ? textWindowHeight * 200 - 50 : 550;
    return SRect(50, 50, width, height);
}

SFile Prefs::GetExportFolder() const
{
    if (exportFolder.IsValid())
        return exportFolder;
    if (const SFile& fallback = Get().exportFolder; fallback.IsValid())
        return fallback;
    return SFile::NoFile();
}

int Prefs::GetHTMLViewFontSize() const { return PreviewFontSize(htmlViewFontSize); }

int Prefs::GetTextExportViewFontSize() const { return PreviewFontSize(textExportViewFontSize); }

bool Prefs::CanPing() const { return pingURL.find("http") == std::string::npos; }

void Prefs::UpdateViewHasBeenShown() { updateViewShown = STime().AsString(); }

std::string Prefs::SensibleTextFont(const Config& config) const { return config.TextFont(); }

int16_t Prefs::SensibleTextSize(const Config& config) const
{
    // Truncated, and held to what the 16-bit step can hold.
    const double size = std::trunc(config.TextSizeNew());
    // The comparison is negated so that a NaN, which compares false, also ends here and never
    // reaches the cast, where it would be undefined. A size of 16.7 gives 16, and 40000 gives
    // 32767.
    if (!(size > std::numeric_limits<int16_t>::min()))
        return std::numeric_limits<int16_t>::min();
    return static_cast<int16_t>(std::min<double>(size, std::numeric_limits<int16_t>::max()));
}

PColor Prefs::Resolve(std::string_view text) const
{
    return HypertextServices::TranslateColor(document_, text);
}

PColor Prefs::MapBackgroundColor() const
{
    if (!document_)
        return PColor(mapBackgroundColorString);
    if (mapBackgroundColorString.empty() || mapBackgroundColorString == "custom")
        return PColor::White();
    return Resolve(mapBackgroundColorString);
}

PColor Prefs::MapBackgroundColor2() const
{
    return document_ ? Resolve(mapBackgroundColorString2) : PColor(mapBackgroundColorString2);
}

// Without a document the stored text is ignored and black is answered, unlike the map backgrounds,
// which still use their text.
PColor Prefs::TextColor() const { return document_ ? Resolve(textColorString) : PColor::Black(); }

PColor Prefs::TextBackgroundColor() const
{
    return document_ ? Resolve(textBackgroundColorString) : PColor::White();
}

// The colour is resolved once, here; a later change of the document's colour table does not by
// itself reach mapPrototypeColor.
void Prefs::SetPrototypeHighlightColor(std::string_view text)
{
    prototypeHighlightColorString = text;
    mapPrototypeColor = Resolve(text);
}

void Prefs::SetTextLinkColor(std::string_view text)
{
    textLinkColorString = text;
    textLinkColor = Resolve(text);
}
