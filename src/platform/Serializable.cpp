/*
 * Keeps one process-wide map from stored class names to factories. Registration writes it and
 * lookup reads it, each holding the registry's mutex for the whole access.
 */
#include "platform/Serializable.h"

#include <map>
#include <mutex>
#include <string>

namespace platform {
namespace {

struct Registry {
    std::mutex mutex;
    // The transparent std::less<> lets find compare a string_view with the keys directly, without
    // building a std::string for each lookup.
    std::map<std::string, SerializableFactory, std::less<>> factories;
};

// Built on first use, so registrations from static initialisers in any order find it.
Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

}  // namespace

bool RegisterSerializableClass(std::string_view className, SerializableFactory factory)
{
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    return registry.factories.emplace(std::string(className), factory).second;
}

SerializableFactory FindSerializableClass(std::string_view className)
{
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    auto found = registry.factories.find(className);
    return found == registry.factories.end() ? nullptr : found->second;
}

}  // namespace platform
