#include "sound/FluidLibrary.h"

#include <dlfcn.h>

#include <mutex>
#include <optional>
#include <string>

namespace {

// The major version names the library's interface; the development link is not needed.
constexpr const char* LibraryName = "libfluidsynth.so.3";

FluidLibrary Load() {
    void* handle = dlopen(LibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = dlerror();
        throw SoundUnavailable(std::string("FluidSynth could not be loaded: ") +
                               (reason ? reason : LibraryName));
    }
    // The library stays loaded for the rest of the process: its threads and callbacks
    // may outlive any one owner.
    FluidLibrary library;
#define QUILLKIT_FLUID_RESOLVE(name)                                                               \
    library.name = reinterpret_cast<decltype(library.name)>(dlsym(handle, #name));                 \
    if (!library.name) {                                                                           \
        throw SoundUnavailable("FluidSynth (" + std::string(LibraryName) + ") lacks " #name);      \
    }
    QUILLKIT_FLUID_FUNCTIONS(QUILLKIT_FLUID_RESOLVE)
#undef QUILLKIT_FLUID_RESOLVE
    return library;
}

} // namespace

const FluidLibrary& Fluid() {
    static std::mutex mutex;
    static std::optional<FluidLibrary> library;
    static std::string failure;
    const std::scoped_lock lock(mutex);
    if (!library && failure.empty()) {
        try {
            library = Load();
        } catch (const SoundUnavailable& error) {
            failure = error.what();
        }
    }
    if (!library) {
        throw SoundUnavailable(failure);
    }
    return *library;
}
