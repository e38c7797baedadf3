/*
 * Looks up UI objects by path and reports how they stand on screen, keeping no state between
 * calls. Find splits the path, lets Search try every object of each canvas tree as the first name
 * and Follow match the remaining names, then picks one of the matches by visibility. The other
 * methods each take a single object: they walk up its parents for visibility and path, or read its
 * components for text and bounds.
 */
#include "app/automation/UiQuery.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITraversal.h"

namespace Swishfall::App {

namespace {

// Empty names are dropped: "/Menu//Start/" gives "Menu" and "Start", and "" or "/" gives nothing,
// which Find answers with null. The parts are views into `path`, so its characters must outlive
// them.
std::vector<std::string_view> Split(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::size_t end = slash == std::string_view::npos ? path.size() : slash;
        if (end > start) {
            parts.push_back(path.substr(start, end - start));
        }
        if (slash == std::string_view::npos) {
            break;
        }
        start = slash + 1;
    }
    return parts;
}

// Follows `parts` from index 1 down the children of `from`; every match lands in `out`.
void Follow(Platform::GameObject& from, const std::vector<std::string_view>& parts, std::size_t index,
            std::vector<Platform::GameObject*>& out) {
    // All names are matched. A path of one name arrives here at once, with index 1 and size 1, so
    // the starting object is the match.
    if (index == parts.size()) {
        out.push_back(&from);
        return;
    }
    for (const auto& child : from.Children()) {
        if (child->Name() == parts[index] && !child->IsDestroyPending()) {
            Follow(*child, parts, index + 1, out);
        }
    }
}

// Needs at least one part, which Find ensures. It goes on below a match, so an object nested in
// another of the same name is found too. Inactive objects are searched as well, but one about to
// be destroyed hides its whole subtree.
void Search(Platform::GameObject& object, const std::vector<std::string_view>& parts,
            std::vector<Platform::GameObject*>& out) {
    if (object.IsDestroyPending()) {
        return;
    }
    if (object.Name() == parts[0]) {
        Follow(object, parts, 1, out);
    }
    for (const auto& child : object.Children()) {
        Search(*child, parts, out);
    }
}

}  // namespace

Platform::GameObject* UiQuery::Find(Platform::Engine& engine, std::string_view path) {
    const std::vector<std::string_view> parts = Split(path);
    if (parts.empty()) {
        return nullptr;
    }
    std::vector<Platform::GameObject*> found;
    for (Platform::UI::Canvas* canvas : Platform::UI::UITraversal::CanvasesInOrder(engine)) {
        Search(canvas->Owner(), parts, found);
    }
    // Topmost canvases come last in drawing order; a visible element on top is what a player would mean.
    for (auto it = found.rbegin(); it != found.rend(); ++it) {
        if (IsVisible(**it)) {
            return *it;
        }
    }
    // Nothing is visible, so settle for an active match, such as one faded out by a CanvasGroup.
    // Failing that, the last match is returned even though it is inactive.
    for (auto it = found.rbegin(); it != found.rend(); ++it) {
        if ((*it)->ActiveInHierarchy()) {
            return *it;
        }
    }
    return found.empty() ? nullptr : found.back();
}

bool UiQuery::IsVisible(const Platform::GameObject& object) {
    if (!object.ActiveInHierarchy() || object.IsDestroyPending()) {
        return false;
    }
    bool underCanvas = false;
    for (const Platform::GameObject* o = &object; o != nullptr; o = o->Parent()) {
        // A disabled group is ignored, and each group is judged by its own Alpha: 0.01 still
        // counts as visible.
        if (const auto* group = o->GetComponent<Platform::UI::CanvasGroup>();
            group != nullptr && group->Enabled() && group->Alpha <= 0.0F) {
            return false;
        }
        if (const auto* canvas = o->GetComponent<Platform::UI::Canvas>()) {
            // Each canvas met on the way up overwrites the answer, so the outermost one decides;
            // with no canvas at all the object is not visible.
            underCanvas = canvas->Enabled();
        }
    }
    return underCanvas;
}

std::optional<std::string> UiQuery::TextOf(const Platform::GameObject& object) {
    if (const auto* text = object.GetComponent<Platform::UI::Text>()) {
        return text->GetText();
    }
    // The field is asked before the search below it, so its own text wins over that of a Text
    // child.
    if (const auto* field = object.GetComponent<Platform::UI::InputField>()) {
        return field->GetText();
    }
    if (const auto* text = object.GetComponentInChildren<Platform::UI::Text>()) {
        return text->GetText();
    }
    return std::nullopt;
}

std::optional<Platform::UI::UIRect> UiQuery::CanvasRect(Platform::Engine& engine,
                                                        const Platform::GameObject& object) {
    const auto* rect = object.GetComponent<Platform::UI::RectTransform>();
    if (rect == nullptr) {
        return std::nullopt;
    }
    const int w = engine.GetInput().ScreenWidth();
    const int h = engine.GetInput().ScreenHeight();
    Platform::UI::Placement where;
    if (!Platform::UI::ResolvePlacement(*rect, w, h, where)) {
        return std::nullopt;
    }
    const Platform::UI::UIRect& r = where.Rect;
    float x0 = 1e30F;
    float y0 = 1e30F;
    float x1 = -1e30F;
    float y1 = -1e30F;
    // All four corners are converted, because after a transform such as a rotation any of them may
    // be the outermost. The result is the upright box around them.
    for (const Platform::Vector2 corner :
         {Platform::Vector2{r.XMin, r.YMin}, Platform::Vector2{r.XMax, r.YMin},
          Platform::Vector2{r.XMin, r.YMax}, Platform::Vector2{r.XMax, r.YMax}}) {
        const Platform::Vector2 pixel = where.ToPixels.Apply(corner);
        // The y axis is flipped before the conversion, as pixels count down from the top: on a
        // screen 1920 high, pixel y 100 becomes 1820.
        const Platform::Vector2 canvas =
            Platform::UI::Canvas::ScreenToCanvas({pixel.x, static_cast<float>(h) - pixel.y}, w, h);
        x0 = std::min(x0, canvas.x);
        y0 = std::min(y0, canvas.y);
        x1 = std::max(x1, canvas.x);
        y1 = std::max(y1, canvas.y);
    }
    return Platform::UI::UIRect{x0, y0, x1, y1};
}

std::string UiQuery::PathOf(const Platform::GameObject& object) {
    // Gathered from the object up to the root, then joined in reverse. Siblings with the same name
    // get the same path.
    std::vector<const Platform::GameObject*> chain;
    for (const Platform::GameObject* o = &object; o != nullptr; o = o->Parent()) {
        chain.push_back(o);
    }
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) {
            path += '/';
        }
        path += (*it)->Name();
    }
    return path;
}

}  // namespace Swishfall::App
