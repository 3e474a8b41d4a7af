#include "platform/sdl/TextDrawing.h"

#include <algorithm>
#include <vector>

#include "platform/Log.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlColor.h"

namespace engine {
namespace {

// About five seconds at 60 frames a second: a menu shown again soon finds its labels ready.
constexpr std::uint64_t kUnusedFrames = 300;
constexpr std::size_t kMaxTextures = 512;
// Sizes come from the window's size; a window being resized makes many, of which only the last matters.
constexpr std::size_t kMaxFonts = 16;

// The size at which each face is asked which glyphs it has.
constexpr int kProbeSize = 32;

std::string CacheKey(const std::string& text, const TextStyle& style) {
    return std::to_string(style.pixelSize) + (style.bold ? "b" : "r") +
           std::to_string(static_cast<int>(style.align)) + "/" + std::to_string(style.wrapWidth) + "x" +
           std::to_string(style.boxHeight) + "/" + text;
}

// The character that starts at `at` in UTF-8 text, moving `at` past it; a broken sequence reads as the
// replacement character, one byte at a time.
Uint32 NextCodePoint(const std::string& text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    const int length = lead < 0x80           ? 1
                       : (lead >> 5) == 0x6  ? 2
                       : (lead >> 4) == 0xE  ? 3
                       : (lead >> 3) == 0x1E ? 4
                                             : 0;
    if (length == 0 || at + static_cast<std::size_t>(length) > text.size()) {
        ++at;
        return 0xFFFD;
    }
    Uint32 character = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        if ((byte(at + static_cast<std::size_t>(i)) & 0xC0) != 0x80) {
            ++at;
            return 0xFFFD;
        }
        character = (character << 6) | (byte(at + static_cast<std::size_t>(i)) & 0x3F);
    }
    at += static_cast<std::size_t>(length);
    return character;
}

int WrappedAlign(TextAlign align) {
    switch (align) {
        case TextAlign::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case TextAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        case TextAlign::Center:
            break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}

}  // namespace

TextDrawing::TextDrawing(SDL_Renderer* renderer, FontFiles fonts)
    : renderer_(renderer), files_(std::move(fonts)) {
    if (TTF_Init() != 0)
        throw SdlStartError(std::string("Cannot start SDL_ttf: ") + TTF_GetError());
    // Open both faces now, so a broken font stops the start rather than the first label.
    for (Face face : {Face::Bold, Face::Regular}) {
        if (TTF_Font* probe = TTF_OpenFont(File(face).c_str(), kProbeSize)) {
            probes_[face] = probe;
            continue;
        }
        const std::string error = TTF_GetError();
        for (auto& [key, font] : probes_)
            TTF_CloseFont(font);
        TTF_Quit();
        throw SdlStartError("Cannot open the font " + File(face) + ": " + error);
    }
    // Without it only the texts of the type family's own alphabets draw: the game still plays.
    if (!files_.fallback.empty()) {
        if (TTF_Font* probe = TTF_OpenFont(files_.fallback.c_str(), kProbeSize))
            probes_[Face::Fallback] = probe;
        else
            Log::Warning("Cannot open the fallback font " + files_.fallback + ": " + TTF_GetError());
    }
}

TextDrawing::~TextDrawing() {
    for (auto& [key, rendered] : cache_)
        SDL_DestroyTexture(rendered.texture);
    for (auto& [key, font] : fonts_)
        TTF_CloseFont(font);
    for (auto& [key, font] : probes_)
        TTF_CloseFont(font);
    TTF_Quit();
}

const std::string& TextDrawing::File(Face face) const {
    switch (face) {
        case Face::Bold:
            return files_.bold;
        case Face::Regular:
            return files_.regular;
        case Face::Fallback:
            break;
    }
    return files_.fallback;
}

bool TextDrawing::Provides(Face face, const std::string& text) const {
    const auto probe = probes_.find(face);
    if (probe == probes_.end())
        return false;
    for (std::size_t at = 0; at < text.size();) {
        const Uint32 character = NextCodePoint(text, at);
        if (character != '\n' && !TTF_GlyphIsProvided32(probe->second, character))
            return false;
    }
    return true;
}

TextDrawing::Face TextDrawing::FaceFor(const std::string& text, bool bold) const {
    const Face own = bold ? Face::Bold : Face::Regular;
    return Provides(own, text) || !Provides(Face::Fallback, text) ? own : Face::Fallback;
}

bool TextDrawing::HasGlyphs(const std::string& text, bool bold) const {
    return Provides(FaceFor(text, bold), text);
}

TTF_Font* TextDrawing::Font(Face face, bool bold, int pixelSize) {
    const auto key = std::make_tuple(face, bold, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end())
        return it->second;
    if (fonts_.size() >= kMaxFonts) {
        for (auto& [k, font] : fonts_)
            TTF_CloseFont(font);
        fonts_.clear();
    }
    TTF_Font* font = TTF_OpenFont(File(face).c_str(), pixelSize);
    if (!font)
        return nullptr;
    // The fallback has one weight: bold is drawn by thickening its strokes.
    if (face == Face::Fallback && bold)
        TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    fonts_[key] = font;
    return font;
}

const TextDrawing::Rendered* TextDrawing::Get(const std::string& text, const TextStyle& style) {
    const std::string key = CacheKey(text, style);
    if (auto it = cache_.find(key); it != cache_.end()) {
        it->second.lastFrame = frame_;
        return &it->second;
    }
    const Face face = FaceFor(text, style.bold);
    TTF_Font* font = Font(face, style.bold, style.pixelSize);
    if (!font)
        return nullptr;
    const SDL_Color white{255, 255, 255, 255};
    int lineWidth = 0;
    TTF_SizeUTF8(font, text.c_str(), &lineWidth, nullptr);
    // A box of one line's height has no room for a second: its long line shrinks instead.
    const bool roomForLines = style.boxHeight <= 0 || style.boxHeight >= 2 * TTF_FontLineSkip(font);
    // Wrapping only where words can part: a number too wide for its box is better whole than broken.
    const bool wrap =
        text.find('\n') != std::string::npos || (style.wrapWidth > 0 && lineWidth > style.wrapWidth &&
                                                 text.find(' ') != std::string::npos && roomForLines);
    SDL_Surface* surface = nullptr;
    if (wrap) {
        // Lines taller together than their box are drawn smaller until they fit it.
        for (int size = style.pixelSize;;) {
            TTF_SetFontWrappedAlign(font, WrappedAlign(style.align));
            surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white,
                                                     lineWidth > style.wrapWidth ? style.wrapWidth : 0);
            if (!surface || style.boxHeight <= 0 || surface->h <= style.boxHeight || size <= 1)
                break;
            size = std::max(1, std::min(size - 1, size * style.boxHeight / surface->h));
            SDL_FreeSurface(surface);
            surface = nullptr;
            // Opening a size may close the fonts held so far: only the new one is safe to use.
            font = Font(face, style.bold, size);
            if (!font)
                return nullptr;
            TTF_SizeUTF8(font, text.c_str(), &lineWidth, nullptr);
        }
    } else {
        // A line that cannot wrap (a long number) is drawn smaller rather than over its box's edge.
        for (int size = style.pixelSize; style.wrapWidth > 0 && lineWidth > style.wrapWidth && size > 1;) {
            size = std::max(1, std::min(size - 1, size * style.wrapWidth / lineWidth));
            font = Font(face, style.bold, size);
            if (!font)
                return nullptr;
            TTF_SizeUTF8(font, text.c_str(), &lineWidth, nullptr);
        }
        surface = TTF_RenderUTF8_Blended(font, text.c_str(), white);
    }
    if (!surface) {
        Log::Error("Cannot render the text \"" + text + "\": " + TTF_GetError());
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    const int width = surface->w, height = surface->h;
    SDL_FreeSurface(surface);
    if (!texture)
        return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return &(cache_[key] = {texture, width, height, frame_});
}

void TextDrawing::Draw(const std::string& text, const TextStyle& style, SDL_FRect box, Vec2 scale,
                       float degrees, SDL_Color color) {
    if (text.empty() || style.pixelSize <= 0 || color.a == 0)
        return;
    const Rendered* rendered = Get(text, style);
    if (!rendered)
        return;
    const float width = rendered->width * scale.x, height = rendered->height * scale.y;
    float x = box.x + (box.w - width) / 2;
    if (style.align == TextAlign::Left)
        x = box.x;
    if (style.align == TextAlign::Right)
        x = box.x + box.w - width;
    const SDL_FRect target{x, box.y + (box.h - height) / 2, width, height};
    const SDL_FPoint pivot{box.x + box.w / 2 - target.x, box.y + box.h / 2 - target.y};
    TintTexture(rendered->texture, color);
    SDL_RenderCopyExF(renderer_, rendered->texture, nullptr, &target, degrees, &pivot, SDL_FLIP_NONE);
}

void TextDrawing::EndFrame() {
    ++frame_;
    std::erase_if(cache_, [this](auto& entry) {
        const bool old = entry.second.lastFrame + kUnusedFrames < frame_;
        if (old)
            SDL_DestroyTexture(entry.second.texture);
        return old;
    });
    if (cache_.size() <= kMaxTextures)
        return;
    // Many labels changing every frame (a counting score): keep the most recent.
    std::vector<std::pair<std::uint64_t, std::string>> byAge;
    for (auto& [key, rendered] : cache_)
        byAge.emplace_back(rendered.lastFrame, key);
    std::sort(byAge.begin(), byAge.end());
    for (std::size_t i = 0; i + kMaxTextures < byAge.size(); ++i) {
        auto it = cache_.find(byAge[i].second);
        SDL_DestroyTexture(it->second.texture);
        cache_.erase(it);
    }
}

}  // namespace engine
