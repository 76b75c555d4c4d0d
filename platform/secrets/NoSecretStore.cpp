#include "platform/secrets/NoSecretStore.h"

#include "platform/log/Log.h"

std::optional<std::string> NoSecretStore::Find(std::string_view) { return std::nullopt; }

bool NoSecretStore::Store(std::string_view key, std::string_view)
{
    platform::Log::Write(
        "SecretStore", "no credential store is installed; \"" + std::string(key) + "\" was not stored");
    return false;
}

// Nothing is ever stored here, so nothing is left under any key.
bool NoSecretStore::Remove(std::string_view) { return true; }
