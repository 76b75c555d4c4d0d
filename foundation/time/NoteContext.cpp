/*
 * Keeps one process-wide attribute reader behind a mutex and answers lookups through it.
 */
#include "foundation/time/NoteContext.h"

#include <memory>
#include <mutex>

namespace {

std::mutex readerMutex;
std::shared_ptr<const NoteContext::Reader> installedReader;

} // namespace

void NoteContext::SetReader(Reader reader)
{
    // An empty function becomes a null pointer, the same state as before the first install.
    auto installed = reader ? std::make_shared<const Reader>(std::move(reader)) : nullptr;
    const std::lock_guard lock(readerMutex);
    installedReader = std::move(installed);
}

std::string NoteContext::GetString(const Node* note, std::string_view attribute)
{
    if (note == nullptr)
        return {};
    std::shared_ptr<const Reader> reader;
    {
        const std::lock_guard lock(readerMutex);
        // The copied pointer keeps this reader alive if SetReader replaces it during the call.
        reader = installedReader;
    }
    // Called outside the lock: the model's reader may itself read dates.
    return reader ? (*reader)(note, attribute) : std::string();
}
