#include "ui/screens/icons/IconSprites.h"

#include <mutex>
#include <set>
#include <string>
#include <unordered_map>

#include "platform/engine/Log.h"
#include "ui/screens/icons/IconPainter.h"

namespace Swishfall::UI::Views {

namespace {

std::string KeyOf(const Meta::IconSpec& spec) {
    // The length first, so that no shape name can run into the colours after it.
    std::string key = std::to_string(spec.Shape.size()) + ":" + spec.Shape;
    for (const Meta::Color& color : spec.Colors) {
        key += color.ToHex();
    }
    key += spec.Gray ? "/gray" : "";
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

Platform::UI::SpritePtr IconSprites::Get(const Meta::IconSpec& spec) {
    Cache& cache = TheCache();
    std::string key = KeyOf(spec);
    const std::lock_guard<std::mutex> guard(cache.Lock);
    if (const auto found = cache.Sprites.find(key); found != cache.Sprites.end()) {
        return found->second;
    }
    // An empty shape is what a missing skin resolves to, not a data fault, so it only gets the badge.
    if (!spec.Shape.empty() && !IconPainter::Knows(spec.Shape) &&
        cache.ReportedShapes.insert(spec.Shape).second) {
        Platform::Log::Warning("Icon shape \"" + spec.Shape +
                               "\" is not known; it is drawn as a plain badge");
    }
    Platform::UI::SpritePtr sprite =
        Platform::UI::MakeVectorSprite("icon:" + key, {NATURAL_SIZE, NATURAL_SIZE},
                                       [spec](Platform::Painter& painter, const Platform::RectF& box) {
                                           IconPainter::Paint(painter, box, spec);
                                       });
    cache.Sprites.emplace(std::move(key), sprite);
    return sprite;
}

}  // namespace Swishfall::UI::Views
