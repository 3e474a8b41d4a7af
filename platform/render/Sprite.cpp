#include "platform/render/Sprite.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "platform/Log.h"

namespace engine {

bool ReadSvgSize(const std::string& svgText, Vec2& size) {
    const auto start = svgText.find("<svg");
    if (start == std::string::npos)
        return false;
    const auto end = svgText.find('>', start);
    const std::string root = svgText.substr(start, end - start);
    static const std::regex width(R"(\bwidth\s*=\s*"([0-9.]+)(px)?")");
    static const std::regex height(R"(\bheight\s*=\s*"([0-9.]+)(px)?")");
    std::smatch w, h;
    if (!std::regex_search(root, w, width) || !std::regex_search(root, h, height))
        return false;
    size = {std::stof(w[1].str()), std::stof(h[1].str())};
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
        std::stringstream text;
        text << in.rdbuf();
        Vec2 size;
        if (!ReadSvgSize(text.str(), size)) {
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
