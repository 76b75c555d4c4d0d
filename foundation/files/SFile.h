#pragma once

#include "foundation/time/STime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// One file or folder on disk, named by a path text. Everything that locates,
// reads, writes or deletes files holds one and asks it; nothing is cached, so
// each query goes to the file system when asked, and every failure comes back
// as a plain result (false, 0, empty text, the no-file reference).
class SFile {
public:
    // An empty reference: not valid.
    SFile() = default;
    // That path text unchanged: no "~" expansion, no trimming, no check that anything exists.
    explicit SFile(std::string_view path);
    virtual ~SFile() = default;
    SFile(const SFile&) = default;
    SFile& operator=(const SFile&) = default;

    // The folder of the system's own files inside the user's data folder.
    static constexpr std::string_view kSupportFolderName = "Vylanthor";

    // A path or file-URL text ("file://localhost/...", "file:///...") made absolute
    // against the current folder, without a trailing "/", percent escapes decoded and
    // the home folder written "~". Unspecified with an empty path when the text is
    // empty, an escape is malformed or the decoded bytes are not UTF-8.
    static SFile FromPlatformString(std::string_view pathOrFileURL);
    // The user's per-user data folder ($XDG_DATA_HOME, else ~/.local/share), made when
    // missing; no trailing "/"; "" when there is no home folder to put it in.
    static std::string ApplicationSupportPath();
    // Returned where a reference is required but there is none: a path inside the
    // support folder that is never made, refused by every operation that changes the disk.
    static SFile NoFile();

    // Same location: the file URLs of both expanded paths are equal (case-sensitive;
    // a trailing "/" counts only when the folder does not exist).
    virtual bool operator==(const SFile& other) const;

    // The path as given (it may begin with "~").
    virtual std::string UnixPath() const { return path; }
    // The path with a leading "~" expanded; every file-system operation works on it.
    // Empty for a path that holds a NUL byte, so that nothing acts on such a path.
    virtual std::string NSPath() const;
    // The path with a leading home-folder path written "~", for display.
    virtual std::string AbbreviatedNSPath() const;
    // The file URL of the expanded path; ends in "/" for a path ending in "/" or an existing folder.
    virtual std::string URL() const;
    // After the last "." of the last component; empty when none, and for a name
    // that begins with "." and holds no other.
    virtual std::string Extension() const;
    // The last path component (what the platform shows for the item). Names, platform
    // strings and byte buffers are all UTF-8 text here, so the display-name, NS and
    // Data forms below are the same operations under the names their callers use.
    virtual std::string Name() const;
    virtual std::string DisplayName() const { return Name(); }
    virtual std::string NSDisplayName() const { return Name(); }
    // Name() cut before its last "."; the whole name when it holds none.
    virtual std::string NameWithoutExtension() const;
    // The extension is exactly "vyl".
    virtual bool IsMyDocument() const;
    virtual bool IsValid() const { return specified && valid; }
    // Always 0: a reference records no error.
    virtual int32_t Error() const { return 0; }

    virtual bool Exists() const;
    virtual bool IsDirectory() const;
    // False for a missing item; otherwise whether the current user may not write it.
    virtual bool ReadOnly() const;
    // Bytes; 0 when the item's attributes cannot be read.
    virtual uint64_t FileSize() const;
    virtual uint64_t GetLength() const { return FileSize(); }
    // The last modification; never when the item's attributes cannot be read.
    virtual STime Modified() const;
    // Symbolic links stand for aliases here: true when the item itself is one.
    virtual bool IsAlias() const;
    // The item's tag names joined by ";"; this platform keeps no tags, so always empty.
    virtual std::string FinderTags() const;

    // The whole content; no value when it cannot be read or is no regular file (a
    // folder, a pipe, a device).
    virtual std::optional<std::string> ReadData() const;
    // The whole content as UTF-8 text: taken as it is when it is UTF-8, otherwise
    // read as Mac OS Roman; empty when nothing can be read.
    virtual std::string Read() const;
    virtual std::string NSRead() const { return Read(); }
    // Replaces the whole content with exactly these bytes, making missing folders
    // above it. The new content is written beside the file and renamed over it, so
    // on failure the old file stays as it was. True when written.
    virtual bool Create(std::string_view bytes) const;
    virtual bool CreateData(std::string_view bytes) const { return Create(bytes); }
    // Replaces the content as Create does, as a file only the user may read or
    // write (from its first byte); a link in its place is replaced, not followed.
    bool CreatePrivate(std::string_view bytes) const;
    // Makes the folder and every missing folder above it; true also when it exists.
    virtual bool CreateDirectory() const;
    // Removes the item (a folder with everything in it; a link, not its target).
    // Refuses the empty path, the root, the home folder and every folder that holds
    // it; false when nothing exists there.
    virtual bool Delete() const;

    // The enclosing folder of the absolute expanded path, no "~", no trailing "/";
    // a copy of this reference when it is not valid.
    virtual SFile Parent() const;
    // The named entry of this folder; the no-file reference when this is not an existing folder.
    virtual SFile Child(std::string_view name) const;
    // The target of a symbolic link (followed to its end); a copy of this reference
    // when it is no link; the no-file reference when the target does not exist.
    virtual SFile ResolveAlias() const;

    // Where the system keeps its files besides the documents (SupportFolders.cpp).
    //
    // The support tree, S/Vylanthor/..., S being ApplicationSupportPath(). The folder
    // names are what users see on disk, so they are fixed. Every folder locator makes
    // its folder (and those above it) when missing; file locators make the folder
    // that would hold the file, not the file.
    static SFile UserFolder(std::string_view name);
    static SFile UserBadgeFolder();
    static SFile UserFillFolder();
    static SFile UserTemplateFolder();
    static SFile UserColorSchemeFolder();
    static SFile FavoriteFilesFolder();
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

    // $XDG_CONFIG_HOME/Vylanthor/name (else ~/.config/Vylanthor/name); the folder is
    // made when missing.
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

private:
    bool Replace(std::string_view bytes, bool userOnly) const;

    std::string path;
    bool specified = false;
    bool valid = true;
};
