// The web build links SDL_mixer (WAV only) into the page: there is nothing to open at run time.
#include "platform/sdl/MixerLibrary.h"

namespace engine {

const MixerLibrary* MixerLibrary::Get(std::string&) {
    static const MixerLibrary linked{
        Mix_OpenAudio,     Mix_CloseAudio, Mix_QuerySpec,        Mix_AllocateChannels, Mix_ReserveChannels,
        Mix_QuickLoad_RAW, Mix_FreeChunk,  Mix_PlayChannelTimed, Mix_Playing,          Mix_HaltChannel};
    return &linked;
}

}  // namespace engine
