#pragma once

#include "foundation/files/SFile.h"

#include <string_view>

// Where the system's own files live besides the documents: the per-user support
// tree (badges, fills, templates, colour schemes, prototypes, favorites, config,
// the Markdown style sheet, backups) under the user's data folder, the built-in
// resources that ship with the program, preferences and private temporary files.
// The folder names below each root are what users see, so they are fixed.
class SupportFolders {
public:
    // The support tree: S/Vylanthor/..., S being SFile::ApplicationSupportPath().
    // Every folder locator makes its folder (and those above it) when missing.
    static SFile UserFolder(std::string_view name);
    static SFile UserBadgeFolder();
    static SFile UserFillFolder();
    static SFile UserTemplateFolder();
    static SFile UserColorSchemeFolder();
    static SFile FavoriteFilesFolder();
    // File locators make the folder that would hold the file, not the file.
    static SFile UserPrototypeFile(std::string_view name);
    static SFile UserTemplateFile(std::string_view name);
    static SFile FavoriteFile(std::string_view name);
    static SFile UserConfigFile(std::string_view name);
    static SFile MarkdownStylesheet();
    // Not made here: the application makes it when it starts.
    static SFile BackupFolder();

    // The built-in resources, never written. Their folder is $VYLANTHOR_RESOURCES
    // when set, else the installed share/vylanthor beside the program's bin folder,
    // else the source tree's resources folder when run from a build tree.
    static SFile BadgeFolder();
    static SFile FillFolder();
    static SFile ColorSchemeFolder();
    static SFile ColorSchemeFolder(std::string_view name);
    static SFile BuiltInTemplateFile(std::string_view name);
    static SFile StandardPreviewTemplateFile(std::string_view name);
    static SFile BuiltInConfigFile(std::string_view name);
    static SFile ResourceFile(std::string_view name);
    static SFile MarkdownFile(std::string_view name);

    // A preference file in $XDG_CONFIG_HOME/Vylanthor (else ~/.config/Vylanthor),
    // which is made when missing.
    static SFile PreferenceFile(std::string_view name);
    // T/com.morvanda.vylanthor[/name], T being a folder only this user can enter:
    // $XDG_RUNTIME_DIR, else $TMPDIR (or /tmp)/vylanthor-<uid>, made with mode 0700
    // and checked to be this user's own folder and not a link. Nothing below T is
    // made. The no-file reference when no such folder can be had.
    static SFile TempFile(std::string_view name);

    // The user's copy of a configuration file when it exists, else the built-in one.
    static SFile ConfigFile(std::string_view name);
    // The badge image name.png, searched in the user badges folder, its subfolders
    // (links followed), the built-in badges folder and its subfolders, in listing
    // order; the first that exists, else the last candidate tried.
    static SFile PNGBadge(std::string_view name);
    // The fill image name.jpg, .jpeg, .png or the bare name, in the user fill folder
    // and then the built-in one (links followed); else name itself as a path to an
    // image; else the last candidate, which does not exist.
    static SFile Fill(std::string_view name);
};

// Run when the application starts: makes whichever of the user fill, backups,
// user badges, favorites and user templates folders is missing; failures are ignored.
void createSupportFolders();
