/*
 * Holds the settings as plain members whose initialisers are the fixed defaults, so assigning a
 * fresh object resets them all at once, as Prefs::UseDefaultValues does before it fills in the
 * derived ones. Some settings exist in two forms, a step beside a size in points or a text beside
 * a PColor. Prefs reads one of the forms or derives one from the other, so a change to either
 * needs a look at its partner.
 */
#pragma once

#include "app/preferences/PreferenceItems.h"
#include "foundation/files/SFile.h"
#include "foundation/files/Version.h"
#include "graphics/PColor.h"
#include "language-analysis/ExplodeModel.h"

#include <cstdint>
#include <string>

// The value of every preference, one member per preference item in the order in
// which the items are registered and written; each member is named after its item
// with the first word lower-cased. A new object holds the fixed defaults; the
// preferences object derives the others (fonts and sizes from the configuration,
// colour texts, the ping service, the export folder, the user and the version).
struct PrefsValues {
    std::string creator;
    PreferenceFlag toolbarVisible = 1;
    PreferenceFlag openTextImmediately = 0;
    PreferenceFlag vylanthor5Wizard = 1;
    PreferenceFlag dynamicSpelling = 1;
    PreferenceFlag autoOpen = 1;
    PreferenceFlag automaticBackup = 1;
    PreferenceFlag reopenLastDocument = 0;
    PreferenceFlag autosave = 0;
    PreferenceFlag keepWindowsOpen = 1;
    int16_t leftMargin = 2;
    int16_t rightMargin = -2;
    // Prefs::GetParagraphSpacing answers twice this, so 4 reads as 8.
    int16_t paragraphSpacing = 4;
    std::string textFont;
    // In points. The 0 lasts only until UseDefaultValues puts in the configured size; a value
    // under 4 is read as 16.
    double newTextSize = 0.0;
    int16_t textJust = 0;
    PreferenceFlag alwaysShowTextLinks = 1;
    PreferenceFlag showWikiLinks = 1;
    PreferenceFlag textLinkFrames = 1;
    std::string textLinkColorString;
    std::string textBackgroundColorString = "white";
    PreferenceFlag smartQuotes = 1;
    int16_t textWindowWidth = 6;
    int16_t textWindowHeight = 6;
    PreferenceFlag autoIndentLists = 1;
    PreferenceFlag showTitle = 0;
    // UseDefaultValues copies mapFont here; a later change of mapFont does not carry over.
    std::string titleFont;
    int16_t titleSize = 2;
    int16_t titleJust = 2;
    PreferenceFlag mapShowLinks = 1;
    PreferenceFlag mapEnacted = 1;
    PreferenceFlag inPlaceEditing = 1;
    double mapLabelSizeNew = 10.0;
    // When this is empty or "custom" after a load, Finish writes the text of mapBackgroundColor
    // into it.
    std::string mapBackgroundColorString;
    std::string mapBackgroundColorString2;
    PreferenceFlag opaqueAdornments = 0;
    std::string mapBackgroundPattern = "plain";
    std::string prototypeHighlightColorString;
    std::string mapFont = "IdealSansSSm-Book";
    PreferenceFlag darkenOutlineColors = 1;
    PreferenceFlag blackOutlineText = 0;
    PreferenceFlag whiteOutlineText = 0;
    PreferenceFlag underlineAliases = 0;
    PreferenceFlag automaticLinkDetection = 1;
    PreferenceFlag hiddenTabBar = 0;
    PreferenceFlag textPaneSelectorHidden = 1;
    PreferenceFlag expandLinkController = 0;
    PreferenceFlag forbidAnalytics = 0;
    PreferenceFlag allowMCP = 1;
    PreferenceFlag mcpConsent = 0;
    PreferenceFlag spellChecking = 1;
    PreferenceFlag parseNames = 1;
    PreferenceFlag allowMapZoom = 1;
    int16_t outlineLeading = 2;
    // Index from zero into the table of old scales; Finish uses it when interiorScaleNew is under
    // 1.
    int16_t interiorScale = 1;
    double interiorScaleNew = 1.5;
    int16_t expandMode = 1;
    int16_t afterLinkingSelect = 1;
    double findWidth = 300.0;
    // 2 is .gif, 3 .png and 4 .swf; 1 and any other value give .jpg.
    int16_t exportImageFormat = 1;
    std::string exportURL = "http://";
    std::string exportHTMLHelper = "Safari";
    int16_t exportHTMLExtension = 1;
    int16_t htmlParagraphStyle = 1;
    std::string htmlViewFont = "IdealSansSSm-Book";
    // A step from 1 to 8 rather than points; 2 shows as 10 points and a value outside the range as
    // 12.
    int16_t htmlViewFontSize = 2;
    // An empty path is turned back into "plain" when the object is copied, not when it is set.
    std::string exportTemplatePath = "plain";
    int16_t roadmapWindowWidth = 0;
    int16_t roadmapWindowHeight = 0;
    std::string textExportViewFont;
    int16_t textExportViewFontSize = 2;
    std::string exportTextTemplatePath = "outline";
    std::string exportTextHelper = "TextEdit";
    int16_t askToDelete = 2;
    PreferenceFlag dailyTip = 1;
    PreferenceFlag warnEditingDefault = 1;
    PreferenceFlag warnDuplicateName = 1;
    PreferenceFlag runScriptsAutomatically = 1;
    // Finish overwrites what a file held with the running version, so after loading this does not
    // tell which version wrote the file.
    std::string version;
    int16_t preferencePane = 0;
    int16_t lastBadgeFamily = 1;
    int16_t searchMode = 1;
    int16_t tipWindowX = 300;
    int16_t tipWindowY = 50;
    // The port of the local MCP endpoint; its readers take the 16 bits as unsigned.
    int16_t mcpPort = 7765;
    std::string currentAttributeClass;
    std::string currentAttribute;
    PreferenceFlag findCaseSensitive = 1;
    // Always a reference, possibly one that names nothing.
    SFile exportFolder;
    // Finish sets this from the mark given to SetReadOnlySource, so a value read from a file does
    // not last.
    PreferenceFlag readOnly = 0;
    int16_t infoWindowHeight = 0;
    int16_t infoWindowWidth = 0;
    std::string recentFiles;
    // This and the next three are filled by RestorePing.
    std::string pingServer;
    std::string pingMethod;
    std::string pingTitle;
    std::string pingURL;
    PreferenceFlag pingTechnorati = 1;
    PreferenceFlag pingWeblogsCom = 1;
    PreferenceFlag pingGoogle = 1;
    std::string pingFeedURL;
    std::string weblogServer = "http://your_host/cgi-bin/mt/mt-xmlrpc.cgi";
    std::string weblogUser;
    // The credentials: held here for their users, stored only in the credential store.
    std::string weblogPassword;
    std::string weblogID = "1";
    int16_t weblogKind = 2;
    int16_t toolbarKind = 0;
    PreferenceFlag readingReminders = 0;
    PreferenceFlag allowViews = 1;
    PreferenceFlag automaticAgentUpdate = 1;
    int16_t toolbarX = 0;
    int16_t toolbarY = 0;
    int16_t findWindowX = 600;
    int16_t findWindowY = 100;
    int16_t renameWindowX = -1;
    int16_t renameWindowY = -1;
    int16_t inspectorX = -1;
    int16_t inspectorY = -1;
    int16_t enterKeyAction = 0;
    ::Version lastVersionSeen;
    // The time as text, written by UpdateViewHasBeenShown; empty in a new object.
    std::string updateViewShown;
    int16_t timelineScale = 1000;
    int16_t timelineLabelSize = 0;
    std::string getInfoPane;
    std::string getInfoCategory;
    std::string getInfoSelection;
    std::string lastLinkName = "*untitled";
    PreferenceFlag usingGuides = 1;
    std::string textColorString = "black";
    std::string systemAttributesCategory;
    std::string systemAttributesSelection;
    PreferenceFlag checkMail = 0;
    std::string mailHost;
    std::string mailUser;
    // Prefs::kCredentials ties this member to the item "MailPassword"; loading the application
    // object fills it from the secret store.
    std::string mailPassword;
    PreferenceFlag checkSimplenote = 0;
    std::string simplenoteEmail;
    std::string simplenotePassword;
    std::string simplenoteTag;
    std::string readwiseToken;
    std::string zoteroName;
    std::string zoteroKey;
    std::string zoteroStyle = "apa";
    PColor mapBackgroundColor;
    PColor mapBackgroundColor2;
    PColor textColor;
    PColor textBackgroundColor{65535, 65535, 65535};
    // xSetTextSize stores a step from 0 to 8 here; GetTextSize reads newTextSize instead.
    int16_t textSize = 0;
    PColor titleBackgroundColor;
    PColor titleForegroundColor{65535, 65535, 65535};
    PColor activeLinkColor{65535, 0, 0};
    PColor visitedLinkColor{26112, 0, 52224};
    int16_t magnifyFonts = 1;
    PreferenceFlag magnifyPictures = 1;
    PreferenceFlag rememberWindowPositions = 1;
    int16_t exportHTMLCreator = 1;
    int16_t exportTextCreator = 1;
    PreferenceFlag showSidebar = 1;
    // UseDefaultValues derives prototypeHighlightColorString from this, so the default colour is
    // changed here alone.
    PColor mapPrototypeColor{52428, 61166, 52428};
    PColor textLinkColor{0, 26112, 52224};
    // A step from 0 to 5 when written by xSetMapLabelSize; the size in points is mapLabelSizeNew.
    int16_t mapLabelSize = 3;
    std::string lastVersionString;
    std::string lastNewsItem;

    // The settings of the next explode of a note's text.
    ExplodeModel explode;
};
