#include "platform/sdl/Screenshot.h"

#include <SDL_image.h>

#include <filesystem>

#include "platform/services/AtomicFile.h"

namespace engine {
namespace {

// An SDL stream that gathers what is written to it into a string.
SDL_RWops* StringWriter(std::string& bytes) {
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream)
        return nullptr;
    stream->hidden.unknown.data1 = &bytes;
    stream->size = [](SDL_RWops*) -> Sint64 { return -1; };
    // Only where the stream stands (its end) can be asked; it cannot move.
    stream->seek = [](SDL_RWops* rw, Sint64 offset, int whence) -> Sint64 {
        const auto& written = *static_cast<std::string*>(rw->hidden.unknown.data1);
        if (offset != 0 || whence != RW_SEEK_CUR)
            return SDL_SetError("a string writer cannot seek");
        return static_cast<Sint64>(written.size());
    };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = [](SDL_RWops* rw, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(rw->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        return count;
    };
    stream->close = [](SDL_RWops* rw) -> int {
        SDL_FreeRW(rw);
        return 0;
    };
    return stream;
}

}  // namespace

bool SaveRendererPng(SDL_Renderer* renderer, const std::string& path, std::string& error) {
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || width <= 0 || height <= 0) {
        error = std::string("cannot read the window's size: ") + SDL_GetError();
        return false;
    }
    // A picture replaces a file or a link, never a device, a pipe or a folder that has the name.
    std::error_code ec;
    const std::filesystem::file_status existing = std::filesystem::symlink_status(path, ec);
    if (std::filesystem::exists(existing) && !std::filesystem::is_regular_file(existing) &&
        !std::filesystem::is_symlink(existing)) {
        error = "will not replace " + path + ": it is not a regular file";
        return false;
    }
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty())
        std::filesystem::create_directories(folder, ec);
    // Without alpha: the window's own alpha channel is not part of the picture.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24);
    if (!surface) {
        error = std::string("cannot make an image: ") + SDL_GetError();
        return false;
    }
    // Encoded in memory first, so that the file is replaced whole (a full disk leaves the old one).
    std::string png;
    SDL_RWops* stream = nullptr;
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, surface->pixels, surface->pitch) != 0)
        error = std::string("cannot read the window's pixels: ") + SDL_GetError();
    else if (!(stream = StringWriter(png)) || IMG_SavePNG_RW(surface, stream, 1) != 0)
        error = std::string("cannot encode the picture: ") + IMG_GetError();
    else if (const std::string failure = WriteFileAtomically(path, png); !failure.empty())
        error = "cannot write " + path + ": " + failure;
    SDL_FreeSurface(surface);
    return error.empty();
}

}  // namespace engine
