#include "platform/secrets/SecretStore.h"

#include "platform/secrets/NoSecretStore.h"

#include <mutex>

namespace {

std::mutex sharedMutex;
std::unique_ptr<SecretStore> sharedStore;

} // namespace

SecretStore& SecretStore::Shared()
{
    const std::lock_guard lock(sharedMutex);
    if (!sharedStore)
        sharedStore = std::make_unique<NoSecretStore>();
    return *sharedStore;
}

void SecretStore::SetShared(std::unique_ptr<SecretStore> store)
{
    const std::lock_guard lock(sharedMutex);
    sharedStore = std::move(store);
}
