#pragma once
// SDL_mixer, opened at run time rather than linked: Debian's build of it pulls some twenty decoder and
// synthesiser libraries into the process, and a start that links it loads them all before its first
// frame. Opened on the thread that opens the sound device, so the start does not wait for it.

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

namespace engine {

struct MixerLibrary {
    int (*OpenAudio)(int frequency, Uint16 format, int channels, int chunksize);
    void (*CloseAudio)();
    int (*QuerySpec)(int* frequency, Uint16* format, int* channels);
    int (*AllocateChannels)(int numchans);
    int (*ReserveChannels)(int num);
    Mix_Chunk* (*QuickLoadRaw)(Uint8* mem, Uint32 len);
    void (*FreeChunk)(Mix_Chunk* chunk);
    int (*PlayChannelTimed)(int channel, Mix_Chunk* chunk, int loops, int ticks);
    int (*Playing)(int channel);
    int (*HaltChannel)(int channel);

    // The library, opened once per process; nullptr with why in error when it or a function is missing.
    static const MixerLibrary* Get(std::string& error);
};

}  // namespace engine
