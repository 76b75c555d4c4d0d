#pragma once

#include "platform/secrets/SecretStore.h"

#include <optional>
#include <string>
#include <string_view>

// The shared store before the program installs the desktop's: nothing is stored
// under any key, and a secret handed to it is refused with a log line saying why,
// never kept where it could leak.
class NoSecretStore : public SecretStore {
public:
    std::optional<std::string> Find(std::string_view key) override;
    bool Store(std::string_view key, std::string_view secret) override;
    bool Remove(std::string_view key) override;
};
