#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace platform {

class Archive;

// Base of every record that is stored as an object reference in an archive. The class
// name is what the archive writes into its class record and looks up again on load.
class Serializable {
public:
    virtual ~Serializable() = default;
    // Stores or loads the record's fields, by the archive's mode.
    virtual void Serialize(Archive& archive) = 0;
    virtual std::string_view ClassName() const = 0;
    // The schema number of the class record; a load refuses a record of another schema.
    virtual uint16_t ClassSchema() const { return 1; }
};

using SerializableFactory = std::unique_ptr<Serializable> (*)();

// The class registry: class names as stored, mapped to the function that makes an empty
// object for a load. The first registration of a name holds; a repeated one changes
// nothing and gives false.
bool RegisterSerializableClass(std::string_view className, SerializableFactory factory);
// The factory of that name (exact, case-sensitive), nullptr when none is registered.
SerializableFactory FindSerializableClass(std::string_view className);

// A class whose constructor does more than a load wants (default states, for example)
// provides `static std::unique_ptr<T> CreateForLoad()`; otherwise loads default-construct.
template <class T>
std::unique_ptr<Serializable> CreateSerializable()
{
    if constexpr (requires { T::CreateForLoad(); })
        return T::CreateForLoad();
    else
        return std::make_unique<T>();
}

// Registers T under its stored class name; safe to call any number of times. Archive
// reads call it for the class they expect, so a class reached only through a file needs
// registering (VANTREL_REGISTER_SERIALIZABLE) only when it is read as one of its bases.
template <class T>
void RegisterSerializable()
{
    static const bool registered = (RegisterSerializableClass(T::StaticClassName(), &CreateSerializable<T>), true);
    (void)registered;
}

}  // namespace platform

// Inside a class body: the stored class name, spelt as the C++ class. Leaves the access
// at public.
#define VANTREL_SERIALIZABLE(ClassName_)                                                  \
public:                                                                                 \
    static constexpr std::string_view StaticClassName() { return #ClassName_; }        \
    std::string_view ClassName() const override { return StaticClassName(); }

// The same for a class whose records carry a schema other than 1.
#define VANTREL_SERIALIZABLE_SCHEMA(ClassName_, Schema_)                                  \
    VANTREL_SERIALIZABLE(ClassName_)                                                    \
    uint16_t ClassSchema() const override { return Schema_; }

// In the class's .cpp file: registers the class when the program starts.
#define VANTREL_REGISTER_SERIALIZABLE(ClassName_)                                         \
    namespace {                                                                         \
    [[maybe_unused]] const bool kRegistered##ClassName_ =                              \
        (::platform::RegisterSerializable<ClassName_>(), true);                         \
    }
