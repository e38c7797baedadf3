/*
 * Writes a session as JSON for automation scripts and reads stored values as text. DumpState calls
 * the context's reader functions for the game's figures, then hands each canvas's owner to
 * DumpObject, which walks down the tree and asks UiQuery for paths, visibility, text and bounds.
 * The JSON goes to the caller's stream in the order of the calls, so each key has to be followed
 * at once by its value.
 */
#include "app/automation/StateDump.h"

#include <cmath>
#include <ostream>

#include "app/automation/UiQuery.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/JsonWriter.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITraversal.h"

namespace Swishfall::App {

using Platform::JsonWriter;
using Platform::ShortestText;

namespace {

// Writes null both when no reader is set and when the reader has nothing to give, so the key
// written before it still gets a value.
template <typename T>
void OptionalInt(JsonWriter& json, const std::function<std::optional<T>()>& reader) {
    std::optional<T> value;
    if (reader) {
        value = reader();
    }
    if (value) {
        json.Integer(*value);
    } else {
        json.Null();
    }
}

// Recurses depth first. The object passed in is not itself tested for being inactive or about to
// be destroyed: the loop over the children does that before each call.
void DumpObject(JsonWriter& json, Platform::Engine& engine, const Platform::GameObject& object) {
    json.BeginObject();
    json.Key("name");
    json.String(object.Name());
    json.Key("path");
    json.String(UiQuery::PathOf(object));
    json.Key("visible");
    json.Bool(UiQuery::IsVisible(object));
    // Without a Text of its own, only a button reports the text UiQuery finds, so a plain
    // container does not repeat the label inside it.
    if (const auto* text = object.GetComponent<Platform::UI::Text>()) {
        json.Key("text");
        json.String(text->GetText());
    } else if (auto value = UiQuery::TextOf(object);
               value && object.GetComponent<Platform::UI::Button>() != nullptr) {
        json.Key("text");
        json.String(*value);
    }
    if (const auto* button = object.GetComponent<Platform::UI::Button>()) {
        json.Key("interactable");
        json.Bool(button->IsInteractable());
    }
    if (auto rect = UiQuery::CanvasRect(engine, object)) {
        json.Key("rect");
        json.BeginArray();
        // The array is x, y, width, height, not two corners. Each is rounded to a tenth by itself:
        // 12.34 becomes 123.4, then 123, then 12.3.
        json.Number(std::round(rect->XMin * 10.0F) / 10.0F);
        json.Number(std::round(rect->YMin * 10.0F) / 10.0F);
        json.Number(std::round(rect->Width() * 10.0F) / 10.0F);
        json.Number(std::round(rect->Height() * 10.0F) / 10.0F);
        json.EndArray();
    }
    bool anyChild = false;
    for (const auto& child : object.Children()) {
        if (!child->ActiveSelf() || child->IsDestroyPending()) {
            continue;
        }
        // The array is opened at the first child that is kept, so an object with none has no
        // "children" key; anyChild then tells whether there is an array to close.
        if (!anyChild) {
            json.Key("children");
            json.BeginArray();
            anyChild = true;
        }
        DumpObject(json, engine, *child);
    }
    if (anyChild) {
        json.EndArray();
    }
    json.EndObject();
}

}  // namespace

void DumpState(const AutomationContext& context, std::ostream& out) {
    JsonWriter json(out);
    // The engine is dereferenced unchecked and must be set, while the state, level, coins, tickets
    // and goals readers may be absent and then give null.
    Platform::Engine& engine = *context.Engine;
    json.BeginObject();
    json.Key("frame");
    json.Integer(engine.GetTime().FrameCount);
    json.Key("time");
    json.Number(engine.GetTime().UnscaledElapsed);
    json.Key("state");
    std::optional<std::string> state;
    if (context.CurrentState) {
        state = context.CurrentState();
    }
    if (state) {
        json.String(*state);
    } else {
        json.Null();
    }
    json.Key("level");
    OptionalInt(json, context.LevelNumber);
    json.Key("coins");
    OptionalInt(json, context.Coins);
    json.Key("tickets");
    OptionalInt(json, context.Tickets);
    json.Key("goals");
    std::optional<GoalCounts> goals;
    if (context.Goals) {
        goals = context.Goals();
    }
    if (goals) {
        json.BeginObject();
        json.Key("player");
        json.Integer(goals->Player);
        json.Key("bot");
        json.Integer(goals->Bot);
        json.EndObject();
    } else {
        json.Null();
    }
    json.Key("values");
    json.BeginObject();
    // Each reader is called without a test, so every entry needs a callable one. Values are
    // written as strings, even when they read as numbers.
    for (const auto& [name, read] : context.Values) {
        json.Key(name);
        json.String(read());
    }
    json.EndObject();
    json.Key("ui");
    json.BeginArray();
    for (Platform::UI::Canvas* canvas : Platform::UI::UITraversal::CanvasesInOrder(engine)) {
        DumpObject(json, engine, canvas->Owner());
    }
    json.EndArray();
    json.EndObject();
}

std::string StoredText(const Platform::IKeyValueStore& store, const std::string& key) {
    const std::optional<Platform::StoredKind> kind = store.KindOf(key);
    if (!kind) {
        return "(none)";
    }
    switch (*kind) {
        case Platform::StoredKind::Int:
            return std::to_string(store.GetInt(key));
        case Platform::StoredKind::Float:
            return ShortestText(store.GetFloat(key));
        case Platform::StoredKind::String:
            break;
    }
    return store.GetString(key);
}

void PrintStore(const Platform::IKeyValueStore& store, std::ostream& out) {
    JsonWriter json(out);
    json.BeginObject();
    for (const std::string& key : store.Keys()) {
        json.Key(key);
        // A key with no reported kind is read as text, so an empty optional is not dereferenced.
        switch (store.KindOf(key).value_or(Platform::StoredKind::String)) {
            case Platform::StoredKind::Int:
                json.Integer(store.GetInt(key));
                break;
            case Platform::StoredKind::Float:
                json.Float(store.GetFloat(key));
                break;
            case Platform::StoredKind::String:
                json.String(store.GetString(key));
                break;
        }
    }
    json.EndObject();
}

}  // namespace Swishfall::App
