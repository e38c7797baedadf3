#include "ui/screens/icons/IconSprites.h"

#include <mutex>
#include <set>
#include <string>
#include <unordered_map>

#include "platform/engine/Log.h"
#include "ui/screens/icons/IconPainter.h"

namespace Swishfall::UI::Views {

namespace {

std::string KeyOf(const Meta::IconSpec& icon) {
    // The length first, so that no shape name can run into the colours after it.
    std::string key = std::to_string(icon.Shape.size()) + ":" + icon.Shape;
    for (const Meta::Color& color : icon.Colors) {
        key += color.ToHex();
    }
    key += icon.Gray ? "/gray" : "";
    return key;
}

struct Cache {
    std::mutex Lock;
    std::unordered_map<std::string, Platform::UI::SpritePtr> Sprites;
    std::set<std::string> ReportedShapes;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

}  // namespace

Platform::UI::SpritePtr IconSprites::Get(const Meta::IconSpec& icon) {
    Cache& cache = TheCache();
    std::string key = KeyOf(icon);
    const std::lock_guard<std::mutex> guard(cache.Lock);
    if (const auto found = cache.Sprites.find(key); found != cache.Sprites.end()) {
        return found->second;
    }
    // An empty shape is what a missing skin resolves to, not a data fault, so it only gets the badge.
    if (!icon.Shape.empty() && !IconPainter::Knows(icon.Shape) &&
        cache.ReportedShapes.insert(icon.Shape).second) {
        Platform::Log::Warning("Icon shape \"" + icon.Shape +
                               "\" is not known; it is drawn as a plain badge");
    }
    Platform::UI::SpritePtr sprite =
        Platform::UI::MakeVectorSprite("icon:" + key, {NATURAL_SIZE, NATURAL_SIZE},
                                       [icon](Platform::Painter& painter, const Platform::RectF& box) {
                                           IconPainter::Paint(painter, box, icon);
                                       });
    cache.Sprites.emplace(std::move(key), sprite);
    return sprite;
}

}  // namespace Swishfall::UI::Views
