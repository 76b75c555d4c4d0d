/*
 * Gives a test its own folder, environment variables and current folder, and undoes each in a
 * destructor. Locals are destroyed in reverse order, so declare the ScratchFolder before the
 * guards that point into it; they then let go before it is deleted.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>

// A fresh folder for one test, removed with everything in it when the test ends.
class ScratchFolder {
public:
    ScratchFolder()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/vyl-test-XXXXXX";
        // mkdtemp() writes the final name over the six X characters, hence the writable string.
        // The canonical form has links resolved, so it equals paths that other code has resolved.
        if (::mkdtemp(pattern.data()))
            root = std::filesystem::canonical(pattern).string();
    }
    ~ScratchFolder()
    {
        // With an error code the removal reports failure without throwing, which in a destructor
        // would end the process.
        std::error_code error;
        std::filesystem::remove_all(root, error);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return root; }
    std::string Path(std::string_view relative) const { return root + "/" + std::string(relative); }

    // Writes a file (and the folders above it); returns its full path.
    std::string MakeFile(std::string_view relative, std::string_view content = "x") const
    {
        std::string full = Path(relative);
        std::filesystem::create_directories(std::filesystem::path(full).parent_path());
        // The temporary stream closes at the end of this statement, so the content is written out
        // before the path is returned. An existing file is replaced.
        std::ofstream(full, std::ios::binary) << content;
        return full;
    }
    std::string MakeFolder(std::string_view relative) const
    {
        std::string full = Path(relative);
        std::filesystem::create_directories(full);
        return full;
    }
    std::string Slurp(std::string_view relative) const
    {
        // A file that cannot be opened reads as an empty string, just like an empty file.
        std::ifstream stream(Path(relative), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    }

private:
    std::string root;
};

// Sets (or, with no value, removes) an environment variable for the length of a
// scope, then restores what was there.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name(name)
    {
        // Copied at once, because changing the environment may invalidate the pointer. A variable
        // that was set but empty is kept as "" and so differs from one that was not set.
        if (const char* old = std::getenv(name))
            previous = old;
        Apply(value);
    }
    ~ScopedEnv() { Apply(previous); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void Apply(const std::optional<std::string>& value)
    {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }

    // The pointer is kept, not the text, so the name must outlive this object, as a literal does.
    const char* name;
    std::optional<std::string> previous;
};

// Runs the scope in another current folder.
class ScopedCurrentFolder {
public:
    // The old folder is noted before the body switches. If the switch throws, the destructor does
    // not run and nothing needs undoing.
    explicit ScopedCurrentFolder(const std::string& folder) : previous(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    ~ScopedCurrentFolder()
    {
        std::error_code error;
        std::filesystem::current_path(previous, error);
    }
    ScopedCurrentFolder(const ScopedCurrentFolder&) = delete;
    ScopedCurrentFolder& operator=(const ScopedCurrentFolder&) = delete;

private:
    std::filesystem::path previous;
};
