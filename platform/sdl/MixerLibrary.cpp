#include "platform/sdl/MixerLibrary.h"

#include <mutex>
#include <string>

#include "platform/SharedLibrary.h"

namespace engine {
namespace {

constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

template <class Function>
bool Resolve(void* library, const char* name, Function& function, std::string& error) {
    return ResolveSharedFunction(library, kLibrary, name, function, error);
}

}  // namespace

const MixerLibrary* MixerLibrary::Get(std::string& error) {
    static MixerLibrary library{};
    static const MixerLibrary* loaded = nullptr;
    static std::string failure;
    static std::once_flag once;
    std::call_once(once, [] {
        void* handle = OpenSharedLibrary(kLibrary, failure);
        if (!handle)
            return;
        MixerLibrary& l = library;
        const bool all = Resolve(handle, "Mix_OpenAudio", l.OpenAudio, failure) &&
                         Resolve(handle, "Mix_CloseAudio", l.CloseAudio, failure) &&
                         Resolve(handle, "Mix_QuerySpec", l.QuerySpec, failure) &&
                         Resolve(handle, "Mix_AllocateChannels", l.AllocateChannels, failure) &&
                         Resolve(handle, "Mix_ReserveChannels", l.ReserveChannels, failure) &&
                         Resolve(handle, "Mix_QuickLoad_RAW", l.QuickLoadRaw, failure) &&
                         Resolve(handle, "Mix_FreeChunk", l.FreeChunk, failure) &&
                         Resolve(handle, "Mix_PlayChannelTimed", l.PlayChannelTimed, failure) &&
                         Resolve(handle, "Mix_Playing", l.Playing, failure) &&
                         Resolve(handle, "Mix_HaltChannel", l.HaltChannel, failure);
        // The library stays loaded for the process: SDL_mixer keeps state of its own.
        if (all)
            loaded = &library;
    });
    if (!loaded)
        error = failure;
    return loaded;
}

}  // namespace engine
