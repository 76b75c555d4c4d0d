#pragma once

#include "platform/secrets/SecretStore.h"

#include <mutex>
#include <optional>
#include <string>
#include <string_view>

class JsonValue;

// The credential store of a desktop without a Secret Service: one JSON object of
// key and secret in a file that only the user may read. The file is always
// written whole beside itself (created private from the first byte) and renamed
// into place, so it is never half-written and never readable by anyone else.
class FileSecretStore : public SecretStore {
public:
    // The file "credentials" in the program's configuration folder.
    FileSecretStore();
    explicit FileSecretStore(std::string path);

    std::optional<std::string> Find(std::string_view key) override;
    bool Store(std::string_view key, std::string_view secret) override;
    bool Remove(std::string_view key) override;

    const std::string& Path() const { return path_; }

private:
    // The stored object: empty when there is no file; none when the file cannot be
    // trusted or read (not this user's, not a regular file, not a JSON object).
    std::optional<JsonValue> Load() const;
    bool Save(const JsonValue& secrets) const;

    std::mutex mutex_;
    std::string path_;
};
