#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The user's credential store: web-service passwords, keys and tokens live
// here, never in the preference file, a document or a log line. The program
// installs the desktop's store at start-up; until one is installed the shared
// store keeps nothing (NoSecretStore), so the core and its tests link no
// desktop service.
class SecretStore {
public:
    virtual ~SecretStore() = default;

    // The secret stored under key; nullopt when none is stored or the store
    // cannot be reached.
    virtual std::optional<std::string> Find(std::string_view key) = 0;
    // Stores (or replaces) the secret; false when the store refused or failed.
    virtual bool Store(std::string_view key, std::string_view secret) = 0;
    // Removes the secret; true when none is left under key afterwards.
    virtual bool Remove(std::string_view key) = 0;

    static SecretStore& Shared();
    // Replaces the shared store (the program, tests); null restores the store that keeps nothing.
    static void SetShared(std::unique_ptr<SecretStore> store);
};
