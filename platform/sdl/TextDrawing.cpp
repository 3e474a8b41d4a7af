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

std::string CacheKey(const std::string& text, const TextStyle& style) {
    return std::to_string(style.pixelSize) + (style.bold ? "b" : "r") +
           std::to_string(static_cast<int>(style.align)) + "/" + std::to_string(style.wrapWidth) + "/" + text;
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
    for (bool bold : {true, false}) {
        if (!Font(bold, 32)) {
            const std::string error = TTF_GetError();
            for (auto& [key, font] : fonts_)
                TTF_CloseFont(font);
            TTF_Quit();
            throw SdlStartError("Cannot open the font " + (bold ? files_.bold : files_.regular) + ": " +
                                error);
        }
    }
}

TextDrawing::~TextDrawing() {
    for (auto& [key, rendered] : cache_)
        SDL_DestroyTexture(rendered.texture);
    for (auto& [key, font] : fonts_)
        TTF_CloseFont(font);
    TTF_Quit();
}

TTF_Font* TextDrawing::Font(bool bold, int pixelSize) {
    const auto key = std::make_pair(bold, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end())
        return it->second;
    if (fonts_.size() >= kMaxFonts) {
        for (auto& [k, font] : fonts_)
            TTF_CloseFont(font);
        fonts_.clear();
    }
    TTF_Font* font = TTF_OpenFont((bold ? files_.bold : files_.regular).c_str(), pixelSize);
    if (font)
        fonts_[key] = font;
    return font;
}

const TextDrawing::Rendered* TextDrawing::Get(const std::string& text, const TextStyle& style) {
    const std::string key = CacheKey(text, style);
    if (auto it = cache_.find(key); it != cache_.end()) {
        it->second.lastFrame = frame_;
        return &it->second;
    }
    TTF_Font* font = Font(style.bold, style.pixelSize);
    if (!font)
        return nullptr;
    const SDL_Color white{255, 255, 255, 255};
    int lineWidth = 0;
    TTF_SizeUTF8(font, text.c_str(), &lineWidth, nullptr);
    // Wrapping only where words can part: a number too wide for its box is better whole than broken.
    const bool wrap =
        text.find('\n') != std::string::npos ||
        (style.wrapWidth > 0 && lineWidth > style.wrapWidth && text.find(' ') != std::string::npos);
    SDL_Surface* surface = nullptr;
    if (wrap) {
        TTF_SetFontWrappedAlign(font, WrappedAlign(style.align));
        surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white,
                                                 lineWidth > style.wrapWidth ? style.wrapWidth : 0);
    } else {
        // A line that cannot wrap (a long number) is drawn smaller rather than over its box's edge.
        for (int size = style.pixelSize; style.wrapWidth > 0 && lineWidth > style.wrapWidth && size > 1;) {
            size = std::max(1, std::min(size - 1, size * style.wrapWidth / lineWidth));
            // Opening a size may close the fonts held so far: only the new one is safe to use.
            font = Font(style.bold, size);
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
