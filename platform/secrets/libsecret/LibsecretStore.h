#pragma once

#include "platform/secrets/SecretStore.h"

#include <optional>
#include <string>
#include <string_view>

// The credential store of a desktop that runs a Secret Service (GNOME Keyring,
// KWallet): each secret is one item of the default collection, found by the
// attribute "key" under the schema "org.vylanthor.Credential".
class LibsecretStore : public SecretStore {
public:
    // Makes the desktop's store the shared one, as the program does at start-up: the
    // Secret Service when one answers, otherwise the private file (FileSecretStore).
    static void Install();
    // Whether a Secret Service owns (or can be started for) its bus name on the
    // session bus. Never starts a bus: without one it answers false at once.
    static bool ServiceAnswers();

    std::optional<std::string> Find(std::string_view key) override;
    bool Store(std::string_view key, std::string_view secret) override;
    bool Remove(std::string_view key) override;
};
