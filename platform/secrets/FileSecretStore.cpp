/*
 * Keeps secrets as string members of one JSON object in a private file. Nothing is cached: each
 * lookup or change loads the whole file under the mutex, and a change then writes the whole object
 * back. A missing file counts as an empty object, while one that is refused or damaged makes the
 * operation fail, so a change never overwrites it.
 */
#include "platform/secrets/FileSecretStore.h"

#include "foundation/files/SFile.h"
#include "foundation/json/JsonReader.h"
#include "foundation/json/JsonValue.h"
#include "foundation/json/JsonWriter.h"
#include "foundation/unicode/Utf16.h"
#include "platform/log/Log.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view kArea = "SecretStore";
constexpr std::string_view kFileName = "credentials";
// Credential files are a few hundred bytes; anything far larger is not ours.
constexpr off_t kMaxFileSize = 1 << 20;

// Closes the descriptor when the scope ends.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }

private:
    int fd_;
};

std::optional<std::string> ReadAll(int fd, off_t size)
{
    std::string bytes(static_cast<size_t>(size), '\0');
    size_t done = 0;
    // A read may deliver fewer bytes than asked for, so it repeats until the size is reached or
    // the file ends; the resize below then drops the unfilled tail.
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        done += static_cast<size_t>(got);
    }
    bytes.resize(done);
    return bytes;
}

// A key or secret the JSON form keeps exactly: valid UTF-8 (NUL is escaped, so allowed).
bool Storable(std::string_view text) { return Utf16::IsValidUtf8(text); }

} // namespace

FileSecretStore::FileSecretStore() : path_(SFile::PreferenceFile(kFileName).NSPath()) {}

FileSecretStore::FileSecretStore(std::string path) : path_(std::move(path)) {}

std::optional<std::string> FileSecretStore::Find(std::string_view key)
{
    const std::lock_guard lock(mutex_);
    std::optional<JsonValue> secrets = Load();
    if (!secrets)
        return std::nullopt;
    const JsonValue* secret = secrets->Find(key);
    if (!secret || !secret->IsString())
        return std::nullopt;
    return secret->AsString();
}

bool FileSecretStore::Store(std::string_view key, std::string_view secret)
{
    if (key.empty() || !Storable(key) || !Storable(secret))
        return false;
    const std::lock_guard lock(mutex_);
    std::optional<JsonValue> secrets = Load();
    // Starting from an empty object here would replace a file that could not be read and lose its
    // other secrets.
    if (!secrets)
        return false;
    secrets->Set(std::string(key), JsonValue::String(std::string(secret)));
    return Save(*secrets);
}

bool FileSecretStore::Remove(std::string_view key)
{
    const std::lock_guard lock(mutex_);
    std::optional<JsonValue> secrets = Load();
    if (!secrets)
        return false;
    // Nothing was stored under the key, so the goal is met without rewriting the file.
    if (!secrets->Erase(key))
        return true;
    return Save(*secrets);
}

std::optional<JsonValue> FileSecretStore::Load() const
{
    // Without a path every lookup finds nothing and every change fails.
    if (path_.empty())
        return std::nullopt;
    // O_NOFOLLOW refuses a symbolic link as the last path component; O_NONBLOCK keeps the open
    // from hanging on a FIFO, which the regular-file check below then rejects.
    FileDescriptor fd(::open(path_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) {
        if (errno == ENOENT)
            return JsonValue::MakeObject();
        platform::Log::Write(kArea, "cannot open the credential file " + path_);
        return std::nullopt;
    }
    struct stat info {};
    // Asks about the open descriptor, not the path, so the answers concern the very file that is
    // read. The size limit also bounds the buffer ReadAll allocates.
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()
        || info.st_size > kMaxFileSize) {
        platform::Log::Write(kArea, "the credential file " + path_ + " is not this user's own file; ignored");
        return std::nullopt;
    }
    // Tests the group and other bits: mode 0644 leaves 044 and enters the branch, 0600 leaves 0.
    if ((info.st_mode & 077) != 0) {
        platform::Log::Write(kArea, "the credential file " + path_ + " was open to others; made private");
        ::fchmod(fd.get(), 0600);
    }
    std::optional<std::string> bytes = ReadAll(fd.get(), info.st_size);
    if (!bytes)
        return std::nullopt;
    JsonReadResult read = JsonReader::Read(*bytes);
    if (!read.ok() || !read.value.IsObject()) {
        // The fault's position only: the text around it would be a secret.
        platform::Log::Write(kArea, "the credential file " + path_ + " is damaged; left as it is");
        return std::nullopt;
    }
    // The explicit move is needed because a member of a local is not moved by a plain return.
    return std::move(read.value);
}

bool FileSecretStore::Save(const JsonValue& secrets) const
{
    if (SFile(path_).CreatePrivate(JsonWriter::Write(secrets, JsonWriter::Style::Pretty) + "\n"))
        return true;
    platform::Log::Write(kArea, "cannot write the credential file " + path_);
    return false;
}
