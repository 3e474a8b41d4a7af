#include "platform/render/Sprite.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <string_view>

#include "platform/Log.h"

namespace engine {

namespace {

// The number of the attribute `name="N"` or `name="Npx"` of an element's start tag, if it has one.
bool NumberAttribute(const std::string& tag, std::string_view name, float& value) {
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    for (auto at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
        // Attributes are apart: "stroke-width" is another name.
        if (at == 0 || !isSpace(tag[at - 1]))
            continue;
        std::size_t i = at + name.size();
        while (i < tag.size() && isSpace(tag[i]))
            ++i;
        if (i >= tag.size() || tag[i++] != '=')
            continue;
        while (i < tag.size() && isSpace(tag[i]))
            ++i;
        if (i >= tag.size() || tag[i++] != '"')
            continue;
        const std::size_t digits = i;
        while (i < tag.size() && (std::isdigit(static_cast<unsigned char>(tag[i])) || tag[i] == '.'))
            ++i;
        const std::size_t end = i;
        if (tag.compare(i, 2, "px") == 0)
            i += 2;
        if (end == digits || i >= tag.size() || tag[i] != '"')
            continue;
        try {
            value = std::stof(tag.substr(digits, end - digits));
        } catch (const std::exception&) {
            continue;
        }
        return true;
    }
    return false;
}

// The file from its start at least to the end of the start tag of its root element, which says its
// size; the rest is read only when the sprite is drawn. In blocks: a stream read a character at a time
// costs a browser page's start milliseconds over the whole art folder.
std::string UpToRootTag(std::istream& in) {
    constexpr std::size_t kBlock = 1024;
    std::string text;
    for (;;) {
        const std::size_t before = text.size();
        text.resize(before + kBlock);
        in.read(text.data() + before, kBlock);
        text.resize(before + static_cast<std::size_t>(in.gcount()));
        const auto root = text.find("<svg");
        if ((root != std::string::npos && text.find('>', root) != std::string::npos) || !in)
            return text;
    }
}

}  // namespace

bool ReadSvgSize(const std::string& svgText, Vec2& size) {
    const auto start = svgText.find("<svg");
    if (start == std::string::npos)
        return false;
    const auto end = svgText.find('>', start);
    const std::string root = svgText.substr(start, end - start);
    if (!NumberAttribute(root, "width", size.x) || !NumberAttribute(root, "height", size.y))
        return false;
    return size.x > 0 && size.y > 0;
}

int SpriteLibrary::LoadFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    int count = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.path().extension() != ".svg")
            continue;
        std::ifstream in(entry.path());
        Vec2 size;
        if (!ReadSvgSize(UpToRootTag(in), size)) {
            Log::Error("Sprite without width and height: " + entry.path().string());
            continue;
        }
        const std::string name = entry.path().stem().string();
        sprites_[name] = Sprite{name, entry.path().string(), size};
        ++count;
    }
    if (ec)
        Log::Error("Cannot read the art folder " + folder + ": " + ec.message());
    return count;
}

const Sprite* SpriteLibrary::Get(const std::string& name) const {
    auto it = sprites_.find(name);
    if (it != sprites_.end())
        return &it->second;
    static std::set<std::string> reported;
    if (reported.insert(name).second)
        Log::Error("No sprite named " + name);
    return nullptr;
}

}  // namespace engine
