#include "platform/secrets/SecretStore.h"

#include "platform/secrets/FileSecretStore.h"
#include "platform/secrets/LibsecretStore.h"

#include <mutex>

namespace {

std::mutex sharedMutex;
std::unique_ptr<SecretStore> sharedStore;

std::unique_ptr<SecretStore> DefaultStore()
{
    if (LibsecretStore::ServiceAnswers())
        return std::make_unique<LibsecretStore>();
    return std::make_unique<FileSecretStore>();
}

} // namespace

SecretStore& SecretStore::Shared()
{
    const std::lock_guard lock(sharedMutex);
    if (!sharedStore)
        sharedStore = DefaultStore();
    return *sharedStore;
}

void SecretStore::SetShared(std::unique_ptr<SecretStore> store)
{
    const std::lock_guard lock(sharedMutex);
    sharedStore = std::move(store);
}
