#pragma once

#include <functional>
#include <new>

// The seventeen runtime objects in their order of creation. Each has a maker that creates
// it into its process-wide pointer and a remover; the core installs those of its own
// classes, the window's library those of the graphics, the masks and the PLC parts.
enum class RuntimeObject {
    Graphic,
    SystemServices,
    SramHistory,
    RetentiveStore,
    SramAccess,
    MaskManager,
    AlarmManager,
    SystemFunctions,
    TrendArchiveHolder,
    RecipeManager,
    UserManager,
    Project,
    ListObject,
    TagImage,
    PlcMessageManager,
    PrinterManager,
    DriverManager,
    Count
};

struct RuntimeObjectMaker {
    // False when the object cannot be created.
    std::function<bool()> create;
    std::function<void()> destroy;
    // Runs before any object is removed (the project releases what it loaded).
    std::function<void()> release;
};

void InstallRuntimeObjectMaker(RuntimeObject object, RuntimeObjectMaker maker);

// The maker of an object that needs nothing but to be made into its pointer and deleted.
template <class Base, class Object>
RuntimeObjectMaker MakerFor(Base*& pointer)
{
    return {[&pointer] {
                pointer = new (std::nothrow) Object();
                return pointer != nullptr;
            },
            [&pointer] {
                delete pointer;
                pointer = nullptr;
            },
            {}};
}
// The makers of the core's own objects.
void InstallCoreObjectMakers();
void RemoveRuntimeObjectMakers();

// Creates the objects in their order; stops at the first that cannot be created.
bool CreateRuntimeObjects();
// Releases the project, then removes the objects in the removal order; 1.
int DestroyRuntimeObjects();
