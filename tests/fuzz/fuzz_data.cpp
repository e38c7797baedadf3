// The data-file parser: any bytes either give a tree that every getter can walk, or one DataError that
// names the file and says what is wrong. A getter may refuse a value, never crash on it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/DataNode.h"

namespace {

using Platform::DataError;
using Platform::DataKind;
using Platform::DataNode;

constexpr std::string_view FILE_NAME = "fuzz.json";

// A failure must name the file and then say something.
void CheckMessage(const DataError& error) {
    const std::string_view text = error.what();
    if (!text.starts_with(FILE_NAME) || text.size() <= FILE_NAME.size() + 2) {
        std::abort();
    }
}

template <typename Read>
void Try(Read read) {
    try {
        read();
    } catch (const DataError& error) {
        CheckMessage(error);
    }
}

void Walk(const DataNode& node) {
    (void)node.Where();
    Try([&] { (void)node.AsInt(); });
    Try([&] { (void)node.AsInt(-100, 100); });
    Try([&] { (void)node.AsFloat(); });
    Try([&] { (void)node.AsFloat(0.0F, 1.0F); });
    Try([&] { (void)node.AsString(); });
    Try([&] { (void)node.AsBool(); });
    // A value of a kind always reads as that kind.
    switch (node.Kind()) {
        case DataKind::Bool:
            (void)node.AsBool();
            break;
        case DataKind::Integer:
            (void)node.AsFloat();
            break;
        case DataKind::String:
            (void)node.AsString();
            break;
        case DataKind::Array:
            for (const DataNode& element : node.Elements()) {
                Walk(element);
            }
            break;
        case DataKind::Object:
            Try([&] { node.ExpectOnlyKeys({"a", "b"}); });
            for (const std::string& key : node.Keys()) {
                if (!node.Has(key)) {
                    std::abort();
                }
                Try([&] { (void)node.Int(key); });
                Try([&] { (void)node.Float(key, -1.0F, 1.0F); });
                Try([&] { (void)node.String(key); });
                Try([&] { (void)node.Bool(key); });
                Try([&] { (void)node.Array(key); });
                Try([&] { (void)node.OptionalInt(key); });
                Try([&] { (void)node.OptionalFloat(key); });
                Try([&] { (void)node.OptionalString(key); });
                Try([&] { (void)node.OptionalBool(key); });
                (void)node.OptionalChild(key);
                Walk(node.Child(key));
            }
            Try([&] { (void)node.Child("missing"); });
            break;
        case DataKind::Null:
        case DataKind::Float:
            break;
    }
    if (node.Kind() != DataKind::Object) {
        Try([&] { (void)node.Keys(); });
        Try([&] { (void)node.Has("a"); });
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The bytes go in with their explicit length, NUL bytes included.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<DataNode> root;
    try {
        root.emplace(Platform::ParseData(text, std::string(FILE_NAME)));
    } catch (const DataError& error) {
        CheckMessage(error);
        return 0;
    }
    Walk(*root);
    return 0;
}
