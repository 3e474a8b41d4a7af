/*
 * Fills a table of SDL_mixer function pointers by looking up each exported C name in the library,
 * so callers reach it through the table alone.
 */
#include "platform/sdl/MixerLibrary.h"

#include <string>

#include "platform/SharedLibrary.h"

namespace engine {
namespace {

// The name with its ABI number: the bare .so link usually comes only with development packages.
constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

// Function is deduced from the table's member; the compiler cannot check that name matches it.
template <class Function>
bool Resolve(void* library, const char* name, Function& function, std::string& error) {
    return ResolveSharedFunction(library, kLibrary, name, function, error);
}

bool Fill(MixerLibrary& l, std::string& error) {
    void* handle = OpenSharedLibrary(kLibrary, error);
    // The chain stops at the first failure, leaving later pointers unset: the table is usable only
    // after true.
    return handle && Resolve(handle, "Mix_OpenAudio", l.OpenAudio, error) &&
           Resolve(handle, "Mix_CloseAudio", l.CloseAudio, error) &&
           Resolve(handle, "Mix_QuerySpec", l.QuerySpec, error) &&
           Resolve(handle, "Mix_AllocateChannels", l.AllocateChannels, error) &&
           Resolve(handle, "Mix_ReserveChannels", l.ReserveChannels, error) &&
           Resolve(handle, "Mix_QuickLoad_RAW", l.QuickLoadRaw, error) &&
           Resolve(handle, "Mix_FreeChunk", l.FreeChunk, error) &&
           Resolve(handle, "Mix_PlayChannelTimed", l.PlayChannelTimed, error) &&
           Resolve(handle, "Mix_Playing", l.Playing, error) &&
           Resolve(handle, "Mix_HaltChannel", l.HaltChannel, error);
}

}  // namespace

const MixerLibrary* MixerLibrary::Get(std::string& error) {
    // SDL_mixer keeps state of its own: it stays loaded for the process.
    return LoadSharedLibraryOnce<MixerLibrary>(&Fill, error);
}

}  // namespace engine
