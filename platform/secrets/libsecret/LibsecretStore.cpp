#include "platform/secrets/libsecret/LibsecretStore.h"

#include "platform/log/Log.h"
#include "platform/secrets/FileSecretStore.h"

#include <cstdlib>
#include <cstring>
#include <libsecret/secret.h>
#include <memory>
#include <string>
#include <sys/stat.h>

namespace {

constexpr std::string_view kArea = "SecretStore";
constexpr const char* kServiceName = "org.freedesktop.secrets";
// A session bus answers its own questions at once; a silent one is not waited for.
constexpr int kProbeTimeoutMs = 1000;

const SecretSchema* CredentialSchema()
{
    static const SecretSchema schema = [] {
        SecretSchema made{}; // the reserved fields stay zero
        made.name = "org.vylanthor.Credential";
        made.flags = SECRET_SCHEMA_NONE;
        made.attributes[0] = {"key", SECRET_SCHEMA_ATTRIBUTE_STRING};
        return made;
    }();
    return &schema;
}

// The session bus address without letting the bus library start a bus of its own
// (its fallback launches one, which is slow and leaves a process behind).
std::string SessionBusAddress()
{
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address)
        return address;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime)
        return {};
    const std::string socket = std::string(runtime) + "/bus";
    struct stat info {};
    if (::stat(socket.c_str(), &info) != 0 || !S_ISSOCK(info.st_mode))
        return {};
    return "unix:path=" + socket;
}

// Asks the bus itself: a method of org.freedesktop.DBus returning one boolean or a name list.
GVariant* AskBus(GDBusConnection* bus, const char* method, GVariant* parameters, const char* replyType)
{
    return g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
        "org.freedesktop.DBus", method, parameters, G_VARIANT_TYPE(replyType), G_DBUS_CALL_FLAGS_NONE,
        kProbeTimeoutMs, nullptr, nullptr);
}

bool NameHasOwner(GDBusConnection* bus)
{
    GVariant* reply = AskBus(bus, "NameHasOwner", g_variant_new("(s)", kServiceName), "(b)");
    if (!reply)
        return false;
    gboolean owned = FALSE;
    g_variant_get(reply, "(b)", &owned);
    g_variant_unref(reply);
    return owned;
}

bool NameActivatable(GDBusConnection* bus)
{
    GVariant* reply = AskBus(bus, "ListActivatableNames", nullptr, "(as)");
    if (!reply)
        return false;
    GVariantIter* names = nullptr;
    g_variant_get(reply, "(as)", &names);
    bool found = false;
    const gchar* name = nullptr;
    while (!found && g_variant_iter_next(names, "&s", &name))
        found = std::strcmp(name, kServiceName) == 0;
    g_variant_iter_free(names);
    g_variant_unref(reply);
    return found;
}

// Logs the failure's kind, never the secret or the service's text about it.
void Report(std::string_view operation, GError* error)
{
    if (!error)
        return;
    platform::Log::Write(kArea, std::string(operation) + " failed in the Secret Service");
    g_error_free(error);
}

// Texts handed to the C interface must hold no NUL, or they would be cut short.
bool Passable(std::string_view text) { return text.find('\0') == std::string_view::npos; }

} // namespace

void LibsecretStore::Install()
{
    if (ServiceAnswers())
        SecretStore::SetShared(std::make_unique<LibsecretStore>());
    else
        SecretStore::SetShared(std::make_unique<FileSecretStore>());
}

bool LibsecretStore::ServiceAnswers()
{
    const std::string address = SessionBusAddress();
    if (address.empty())
        return false;
    GDBusConnection* bus = g_dbus_connection_new_for_address_sync(address.c_str(),
        static_cast<GDBusConnectionFlags>(
            G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
    if (!bus)
        return false;
    const bool answers = NameHasOwner(bus) || NameActivatable(bus);
    g_dbus_connection_close_sync(bus, nullptr, nullptr);
    g_object_unref(bus);
    return answers;
}

std::optional<std::string> LibsecretStore::Find(std::string_view key)
{
    if (!Passable(key))
        return std::nullopt;
    const std::string keyText(key);
    GError* error = nullptr;
    gchar* secret
        = secret_password_lookup_sync(CredentialSchema(), nullptr, &error, "key", keyText.c_str(), nullptr);
    Report("lookup", error);
    if (!secret)
        return std::nullopt;
    std::string result(secret);
    secret_password_free(secret);
    return result;
}

bool LibsecretStore::Store(std::string_view key, std::string_view secret)
{
    if (key.empty() || !Passable(key) || !Passable(secret))
        return false;
    const std::string keyText(key);
    const std::string secretText(secret);
    const std::string label = "Vylanthor: " + keyText;
    GError* error = nullptr;
    const gboolean stored = secret_password_store_sync(CredentialSchema(), SECRET_COLLECTION_DEFAULT,
        label.c_str(), secretText.c_str(), nullptr, &error, "key", keyText.c_str(), nullptr);
    Report("store", error);
    return stored;
}

bool LibsecretStore::Remove(std::string_view key)
{
    if (!Passable(key))
        return false;
    const std::string keyText(key);
    GError* error = nullptr;
    // False without an error means there was nothing to remove, which is success here.
    secret_password_clear_sync(CredentialSchema(), nullptr, &error, "key", keyText.c_str(), nullptr);
    const bool cleared = error == nullptr;
    Report("removal", error);
    return cleared;
}
