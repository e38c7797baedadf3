/*
 * Turns parsed data files into configuration objects and stops at the first bad value with a
 * message placed at its node. Small helpers check one value at a time for shape, colour, range or
 * blankness; the readers built on them then apply the rules that span several fields or files. One
 * StoreKeys registry passes through the skins, record and missions readers, so a key claimed by
 * one is refused to the others. ReadRecord needs the finished skins to check the initial ids, and
 * ReadMissions needs the counters that its missions are given.
 */
#include "meta/assets/AssetReaders.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "meta/offers/OfferType.h"
#include "meta/record/Storage.h"
#include "meta/skins/SkinShapes.h"

namespace Swishfall::Meta::AssetReaders {

namespace {

using Platform::DataNode;
using Services::RecordDefinition;
using Services::RecordField;
using Services::VariableKind;
using Services::VariableSpec;

// Caps both the coin cost of a skin and the reward of a mission.
constexpr std::int32_t MAX_PRICE = 1'000'000;
// 86,400. The refresh periods allow up to 30 of these, 2,592,000 seconds, which fits an int32
// easily.
constexpr std::int32_t DAY_SECONDS = 24 * 60 * 60;

// True for empty text as well as for whitespace alone. The unsigned char parameter matters: a
// negative char passed to isspace is undefined behaviour, and bytes of UTF-8 text can be negative
// as plain char.
bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// Refuses blank text but returns the rest exactly as written: " ab " passes and keeps its spaces.
std::string NonEmptyString(const DataNode& node, std::string_view name) {
    std::string text = node.String(name);
    if (IsBlank(text)) {
        node.FailField(name, "must not be empty");
    }
    return text;
}

template <std::size_t N>
std::string JoinKinds(const std::array<std::string_view, N>& kinds) {
    // Builds the list for an error message: kinds "a" and "b" give "a, b". The separator is added
    // only once the text holds something, so none leads the list.
    std::string text;
    for (const std::string_view kind : kinds) {
        text += text.empty() ? "" : ", ";
        text += kind;
    }
    return text;
}

template <std::size_t N>
std::string ShapeOf(const DataNode& node, std::string_view name,
                    const std::array<std::string_view, N>& kinds) {
    // Checked while loading, so a misspelt shape is reported with its place in the file and the
    // full list of allowed names.
    std::string shape = node.String(name);
    if (!Skins::SkinShapes::Contains(kinds, shape)) {
        node.FailField(name, "unknown shape " + Platform::QuoteValue(shape) +
                                 " (expected one of: " + JoinKinds(kinds) + ")");
    }
    return shape;
}

Color ColorOf(const DataNode& node) {
    const std::string text = node.AsString();
    const std::optional<Color> color = Color::FromHex(text);
    // The dereference after this block counts on Fail not returning. The other checks in these
    // readers lean on Fail and FailField in the same way.
    if (!color) {
        node.Fail("expected a colour \"#RRGGBB\", found " + Platform::QuoteValue(text));
    }
    return *color;
}

Color ColorOf(const DataNode& node, std::string_view name) {
    return ColorOf(node.Child(name));
}

Skins::Material MaterialOf(const DataNode& node, std::string_view name) {
    const DataNode material = node.Child(name);
    material.ExpectOnlyKeys({"main", "accent"});
    // Braced initialisation runs left to right, so a bad main colour is reported before a bad
    // accent.
    return {ColorOf(material, "main"), ColorOf(material, "accent")};
}

template <std::size_t N>
IconSpec IconOf(const DataNode& node, std::string_view name, const std::array<std::string_view, N>& shapes) {
    const DataNode icon = node.Child(name);
    icon.ExpectOnlyKeys({"shape", "colors"});
    // Gray keeps its default of false, as the data has no key for it; the gray look is derived
    // later through AsGray.
    IconSpec spec;
    spec.Shape = ShapeOf(icon, "shape", shapes);
    const std::vector<DataNode> colors = icon.Array("colors");
    if (colors.empty()) {
        icon.FailField("colors", "an icon needs at least one colour");
    }
    // The order of the file is kept, because the first colour is the main one and the rest are
    // accents.
    for (const DataNode& color : colors) {
        spec.Colors.push_back(ColorOf(color));
    }
    return spec;
}

// ---- game_config.json, levels.json, enemy_names.json, offers.json ----

// A tuned value is written {"value": ..., "unit": ..., "why": ...}, so the file explains itself.
DataNode TunedEntry(const DataNode& config, std::string_view name) {
    DataNode entry = config.Child(name);
    entry.ExpectOnlyKeys({"value", "unit", "why"});
    // Both texts are read only to insist that they are filled in; neither is passed on to the
    // game.
    NonEmptyString(entry, "unit");
    NonEmptyString(entry, "why");
    return entry;
}

float TunedFloat(const DataNode& config, std::string_view name, float min, float max) {
    return TunedEntry(config, name).Float("value", min, max);
}

std::int32_t TunedInt(const DataNode& config, std::string_view name, std::int32_t min, std::int32_t max) {
    return TunedEntry(config, name).Int("value", min, max);
}

std::vector<Core::Basketball::LevelConfig> ReadLevels(const DataNode& root) {
    root.ExpectOnlyKeys({"levels"});
    const std::vector<DataNode> entries = root.Array("levels");
    // With no entries the loop would simply produce an empty list, so this has to be refused
    // explicitly.
    if (entries.empty()) {
        root.FailField("levels", "the level list is empty; at least one level is needed");
    }
    std::vector<Core::Basketball::LevelConfig> levels;
    for (const DataNode& level : entries) {
        level.ExpectOnlyKeys({"playground", "bot"});
        const std::string playground = NonEmptyString(level, "playground");
        // Every character has to pass: "court_2" is accepted, while "Court-2" fails on its capital
        // and its hyphen. The name is known not to be blank here, which matters because all_of
        // would accept an empty one.
        const bool nameOk = std::all_of(playground.begin(), playground.end(), [](unsigned char c) {
            return std::islower(c) != 0 || std::isdigit(c) != 0 || c == '_';
        });
        if (!nameOk) {
            level.FailField("playground",
                            Platform::QuoteValue(playground) + " is not a playground name (a-z, 0-9, _)");
        }
        const DataNode bot = level.Child("bot");
        bot.ExpectOnlyKeys({"ignorePlayer", "attackChance"});
        levels.emplace_back(playground, Core::BotLogic::BotConfig(bot.Bool("ignorePlayer"),
                                                                  bot.Float("attackChance", 0.0F, 1.0F)));
    }
    return levels;
}

// Unlike the level list, an empty list of names is accepted. Each entry that is present must hold
// more than whitespace, and the order of the file is kept.
std::vector<std::string> ReadEnemyNames(const DataNode& root) {
    root.ExpectOnlyKeys({"names"});
    std::vector<std::string> names;
    for (const DataNode& name : root.Array("names")) {
        std::string text = name.AsString();
        if (IsBlank(text)) {
            name.Fail("an enemy name must not be empty");
        }
        names.push_back(std::move(text));
    }
    return names;
}

std::vector<Core::Offers::OfferConfig> ReadOffers(const DataNode& root) {
    using Core::Offers::OfferType;
    root.ExpectOnlyKeys({"offers"});
    std::vector<Core::Offers::OfferConfig> offers;
    for (const DataNode& offer : root.Array("offers")) {
        offer.ExpectOnlyKeys({"type", "title", "description", "image"});
        const std::string typeName = offer.String("type");
        const std::optional<OfferType> type = Core::Offers::OfferTypeFromString(typeName);
        // An unknown type stops the load here, before the optional is dereferenced to build the
        // offer.
        if (!type) {
            offer.FailField("type", "unknown offer type " + Platform::QuoteValue(typeName) +
                                        " (expected Armor, Ghost or Trajectory)");
        }
        offers.emplace_back(*type, NonEmptyString(offer, "title"), NonEmptyString(offer, "description"),
                            IconOf(offer, "image", Skins::SkinShapes::OFFER_IMAGES));
    }
    // Whether a type is absent is known only once the whole list has been read. The failure is put
    // on the list itself, since there is no entry to point at.
    for (const OfferType type : Core::Offers::ALL_OFFER_TYPES) {
        const bool present =
            std::any_of(offers.begin(), offers.end(),
                        [&](const Core::Offers::OfferConfig& offer) { return offer.Type() == type; });
        if (!present) {
            root.FailField("offers",
                           "no configuration for offer type " + std::string(Core::Offers::ToString(type)));
        }
    }
    return offers;
}

// ---- skins.json ----

Skins::SkinConfig BaseSkinOf(const DataNode& skin, IconSpec icon, Platform::IKeyValueStore& store,
                             StoreKeys& keys) {
    const std::string id = NonEmptyString(skin, "id");
    // The id of a skin is claimed as a store key in its own right, so ids must be unique across
    // all five skin lists and must not match a record key either.
    keys.Claim(id, skin, "id");
    // A skin that leaves the flag out is not owned from the start.
    const bool ownedByDefault = skin.OptionalBool("ownedByDefault").value_or(false);
    // These values also stand for a skin that names no currency, which is allowed only when it is
    // owned from the start. Such a skin ends up as Rv with a cost of 0.
    Skins::Currency currency = Skins::Currency::Rv;
    std::int32_t coinsCost = 0;
    const std::optional<std::string> currencyName = skin.OptionalString("currency");
    if (!currencyName) {
        if (!ownedByDefault) {
            skin.FailField("currency",
                           "missing field (a skin not owned from the start needs \"Coins\" or \"Rv\")");
        }
    } else if (*currencyName == "Coins") {
        currency = Skins::Currency::Coins;
        // The price is required here and must be at least 1, so a skin sold for coins cannot be
        // free: 250 is accepted, 0 is refused.
        coinsCost = skin.Int("coinsCost", 1, MAX_PRICE);
    } else if (*currencyName == "Rv") {
        if (skin.Has("coinsCost")) {
            skin.FailField("coinsCost",
                           "an Rv skin is unlocked by an advert or a ticket, not sold for coins");
        }
    } else {
        skin.FailField("currency",
                       "unknown currency " + Platform::QuoteValue(*currencyName) + " (expected Coins or Rv)");
    }
    // The first branch above lets an owned skin go without a currency and does not look for a
    // price. A skin with "ownedByDefault": true and "coinsCost": 50 but no currency is therefore
    // caught here.
    if (!currencyName && skin.Has("coinsCost")) {
        skin.FailField("coinsCost", "a price needs \"currency\": \"Coins\"");
    }
    return Skins::SkinConfig(store, id, std::move(icon), currency, coinsCost, ownedByDefault);
}

template <typename T, typename ReadOne>
std::vector<T> ReadSkinList(const DataNode& root, std::string_view listName, std::string_view kind,
                            ReadOne readOne) {
    // Shared by the five lists: `readOne` builds one skin from its entry, while `kind` serves only
    // the wording of the message.
    const std::vector<DataNode> entries = root.Array(listName);
    std::vector<T> skins;
    for (const DataNode& entry : entries) {
        skins.push_back(readOne(entry));
    }
    // any_of over no skins is false, so an empty list is refused by this check as well, and a new
    // player has at least one skin of each kind.
    const bool hasDefault =
        std::any_of(skins.begin(), skins.end(), [](const T& skin) { return skin.DefaultPurchaseState(); });
    if (!hasDefault) {
        root.FailField(listName, "no " + std::string(kind) +
                                     " skin is owned from the start; mark one \"ownedByDefault\": true");
    }
    return skins;
}

// ---- record.json ----

std::string DefaultText(const VariableSpec::DefaultValue& value) {
    // Words a default for an error message. get_if gives null unless that very alternative is
    // held, so at most one of these tests succeeds.
    if (const bool* b = std::get_if<bool>(&value)) {
        return *b ? "true" : "false";
    }
    if (const std::int32_t* i = std::get_if<std::int32_t>(&value)) {
        return std::to_string(*i);
    }
    if (const std::string* s = std::get_if<std::string>(&value)) {
        return Platform::QuoteValue(*s);
    }
    return "none";
}

// Reads one entry of the record and adds it under the name of its field. The table in the code
// decides the kind, and the file has to repeat it: a field of kind Int whose entry says otherwise
// is refused before its default is read.
void ReadVariable(const DataNode& group, const RecordField& field, RecordDefinition& record,
                  StoreKeys& keys) {
    const DataNode entry = group.Child(field.Name);
    entry.ExpectOnlyKeys({"key", "kind", "default"});
    VariableSpec spec;
    spec.Key = NonEmptyString(entry, "key");
    spec.Kind = field.Kind;
    const std::string kind = entry.String("kind");
    if (kind != Services::ToString(field.Kind)) {
        entry.FailField("kind", "expected \"" + std::string(Services::ToString(field.Kind)) + "\", found " +
                                    Platform::QuoteValue(kind));
    }
    // The default must be stored as the alternative that belongs to the kind. The comparison with
    // FirstRun below relies on it, since two variants holding different alternatives never compare
    // equal.
    switch (field.Kind) {
        case VariableKind::Bool:
            spec.Default = entry.Bool("default");
            break;
        case VariableKind::Int:
            spec.Default = entry.Int("default");
            break;
        case VariableKind::Float:
            spec.Default = entry.Float("default");
            break;
        case VariableKind::String:
            spec.Default = entry.String("default");
            break;
        case VariableKind::DateTime:
            // A deadline never written reads as passed, which is what the first run relies on.
            if (entry.OptionalChild("default")) {
                entry.FailField("default", "a datetime has no default: it reads as passed until written");
            }
            break;
    }
    // A monostate in FirstRun means that the code asks nothing of this default. Otherwise the file
    // must agree exactly: a FirstRun of true with a default of false fails with "the first run
    // needs true, found false".
    if (!std::holds_alternative<std::monostate>(field.FirstRun) && spec.Default != field.FirstRun) {
        entry.FailField("default", "the first run needs " + DefaultText(field.FirstRun) + ", found " +
                                       DefaultText(spec.Default));
    }
    // Claimed before the next line moves the spec, key included, into the record.
    keys.Claim(spec.Key, entry, "key");
    record.Add(std::string(field.Name), std::move(spec));
}

template <typename T>
void RequireDefaultOwned(const DataNode& root, std::string_view field, const T* skin, std::string_view kind,
                         const std::string& id) {
    // Looked up only to place the error: both messages point at the default of the record field,
    // not at the skin in skins.json.
    const DataNode entry = root.Child(field);
    // `skin` is the result of looking up `id` and may be null, so this test has to come before the
    // one that dereferences it.
    if (skin == nullptr) {
        entry.FailField("default",
                        "no " + std::string(kind) + " skin " + Platform::QuoteValue(id) + " in skins.json");
    }
    if (!skin->DefaultPurchaseState()) {
        entry.FailField("default", "the " + std::string(kind) + " skin " + Platform::QuoteValue(id) +
                                       " is not owned from the start, so a new player could not wear it");
    }
}

}  // namespace

// Reserves two keys whose owners are not described in the data files. A skin, record field or
// mission that takes one of them is refused, and the message names the owner given here.
StoreKeys::StoreKeys() {
    _owners.emplace("playedTime", "the advert limiter's play time");
    _owners.emplace("AcceptedConcent", "the consent record");
}

void StoreKeys::Claim(const std::string& key, const DataNode& node, std::string_view field) {
    // The text stored for each key tells a later claimant who came first. A node with an empty
    // path has no place of its own to print, so its file name stands in.
    const std::string owner = node.Path().empty() ? node.File() + ": " + std::string(field)
                                                  : node.Where() + "." + std::string(field);
    // emplace leaves an existing entry untouched and returns it, so on a clash `it` points at the
    // first owner. The message then shows both places: the failing field and the one that already
    // holds the key.
    const auto [it, added] = _owners.emplace(key, owner);
    if (!added) {
        node.FailField(field, "store key " + Platform::QuoteValue(key) + " is already used by " + it->second);
    }
}

Services::GameConfig ReadGameConfig(const DataNode& config, const DataNode& levels,
                                    const DataNode& enemyNames, const DataNode& offers) {
    // A new tuned value needs its key here as well as a read below; without it here, a file that
    // holds the key is refused.
    config.ExpectOnlyKeys({"slowMotionScale", "shotImpulseBaseVelocity", "shotImpulseAdditiveVelocity",
                           "confusionDuration", "bonusLevelDurationSeconds", "missionsRefreshPeriodInSeconds",
                           "tournamentRefreshPeriodInSeconds", "maxAngleForHoopZooming",
                           "playerInputSensitivity", "hoopDetectionDelay"});
    Services::GameConfig::Values values;
    values.SlowMotionScale = TunedFloat(config, "slowMotionScale", 0.01F, 1.0F);
    values.ShotImpulseBaseVelocity = TunedFloat(config, "shotImpulseBaseVelocity", 0.0F, 100.0F);
    values.ShotImpulseAdditiveVelocity = TunedFloat(config, "shotImpulseAdditiveVelocity", 0.0F, 100.0F);
    // Either speed may be 0, but not both: 0 and 0.5 pass, 0 and 0 fail. The ranges above cannot
    // express this, as they look at one value at a time.
    if (values.ShotImpulseBaseVelocity + values.ShotImpulseAdditiveVelocity <= 0.0F) {
        config.FailField("shotImpulseAdditiveVelocity.value", "a full-strength throw must have some speed");
    }
    values.ConfusionDuration = TunedFloat(config, "confusionDuration", 0.0F, 30.0F);
    values.BonusLevelDurationSeconds = TunedInt(config, "bonusLevelDurationSeconds", 1, 3600);
    // From one minute up to thirty days, 60 to 2,592,000 seconds; the tournament period has the
    // same limits.
    values.MissionsRefreshPeriodInSeconds =
        TunedInt(config, "missionsRefreshPeriodInSeconds", 60, 30 * DAY_SECONDS);
    values.TournamentRefreshPeriodInSeconds =
        TunedInt(config, "tournamentRefreshPeriodInSeconds", 60, 30 * DAY_SECONDS);
    values.MaxAngleForHoopZooming = TunedFloat(config, "maxAngleForHoopZooming", 0.0F, 180.0F);
    values.PlayerInputSensitivity = TunedFloat(config, "playerInputSensitivity", 0.01F, 10.0F);
    values.HoopDetectionDelay = TunedFloat(config, "hoopDetectionDelay", 0.0F, 10.0F);
    // The other three files are checked after the tuned values, in the order the catalogue loads
    // them, so the same data gives the same first error.
    values.Levels = ReadLevels(levels);
    values.EnemyNames = ReadEnemyNames(enemyNames);
    values.OfferConfigs = ReadOffers(offers);
    return Services::GameConfig(std::move(values));
}

Skins::SkinsConfig ReadSkins(const DataNode& root, Platform::IKeyValueStore& store, StoreKeys& keys) {
    using namespace Skins;
    root.ExpectOnlyKeys({"balls", "units", "hats", "avatars", "frames"});

    // Each list is read in a statement of its own rather than inside the final constructor call.
    // Arguments may be evaluated in any order, and then which of two clashing ids gets reported
    // would be left open.
    auto balls = ReadSkinList<BallSkinConfig>(root, "balls", "ball", [&](const DataNode& skin) {
        skin.ExpectOnlyKeys({"id", "ownedByDefault", "currency", "coinsCost", "material", "mesh"});
        const Material material = MaterialOf(skin, "material");
        std::string mesh = ShapeOf(skin, "mesh", SkinShapes::BALL_MESHES);
        // The mesh doubles as the shape of the icon. It is copied here, before the return below
        // moves the original into the ball skin.
        IconSpec icon{mesh, {material.Main, material.Accent}};
        return BallSkinConfig(BaseSkinOf(skin, std::move(icon), store, keys), material, std::move(mesh));
    });
    auto units = ReadSkinList<UnitSkinConfig>(root, "units", "unit", [&](const DataNode& skin) {
        skin.ExpectOnlyKeys(
            {"id", "ownedByDefault", "currency", "coinsCost", "playerMaterial", "enemyMaterial"});
        const Material player = MaterialOf(skin, "playerMaterial");
        const Material enemy = MaterialOf(skin, "enemyMaterial");
        // Units share one icon shape and differ by colour alone. Only the player material shows in
        // it; the enemy material is kept for the skin itself.
        IconSpec icon{std::string(SkinShapes::UNIT_ICON), {player.Main, player.Accent}};
        return UnitSkinConfig(BaseSkinOf(skin, std::move(icon), store, keys), player, enemy);
    });
    auto hats = ReadSkinList<HatSkinConfig>(root, "hats", "hat", [&](const DataNode& skin) {
        skin.ExpectOnlyKeys({"id", "ownedByDefault", "currency", "coinsCost", "prefab"});
        // Written out as null for "no hat", so a forgotten prefab is not mistaken for one.
        const DataNode prefabNode = skin.Child("prefab");
        // Stays empty for "no hat", in which case the plain icon set up next is the one used.
        std::optional<HatModel> prefab;
        IconSpec icon{std::string(SkinShapes::NO_HAT_ICON), {Color{0xAD, 0xB5, 0xBD}}};
        if (!prefabNode.IsNull()) {
            prefabNode.ExpectOnlyKeys({"shape", "material"});
            prefab = HatModel{ShapeOf(prefabNode, "shape", SkinShapes::HAT_SHAPES),
                              MaterialOf(prefabNode, "material")};
            // Built from the stored model while it is still whole; the return below moves it into
            // the hat skin.
            icon = IconSpec{prefab->Shape, {prefab->Material.Main, prefab->Material.Accent}};
        }
        return HatSkinConfig(BaseSkinOf(skin, std::move(icon), store, keys), std::move(prefab));
    });
    // Avatars and frames are plain SkinConfig objects with nothing beyond the common fields, so
    // their icon is spelled out in the data instead of being derived from a material or mesh.
    auto avatars = ReadSkinList<SkinConfig>(root, "avatars", "avatar", [&](const DataNode& skin) {
        skin.ExpectOnlyKeys({"id", "ownedByDefault", "currency", "coinsCost", "icon"});
        return BaseSkinOf(skin, IconOf(skin, "icon", SkinShapes::AVATAR_SHAPES), store, keys);
    });
    auto frames = ReadSkinList<SkinConfig>(root, "frames", "frame", [&](const DataNode& skin) {
        skin.ExpectOnlyKeys({"id", "ownedByDefault", "currency", "coinsCost", "icon"});
        return BaseSkinOf(skin, IconOf(skin, "icon", SkinShapes::FRAME_SHAPES), store, keys);
    });
    return SkinsConfig(std::move(balls), std::move(units), std::move(hats), std::move(avatars),
                       std::move(frames));
}

// Unknown names are refused first, so a misspelt field is reported under the name the file uses
// rather than as the one that is missing. Then the fields of both tables are read. Rules about
// values come last, because they look up defaults in the finished record.
RecordDefinition ReadRecord(const DataNode& root, const Skins::SkinsConfig& skins, StoreKeys& keys) {
    const auto& fields = Services::Storage::Fields();
    const auto& counters = Services::MissionsStatsStorage::Fields();
    for (const std::string& name : root.Keys()) {
        // MissionsStats is the group that holds the counters, not a field in the table, so it has
        // to be let through by name.
        const bool known =
            name == "MissionsStats" ||
            std::any_of(fields.begin(), fields.end(), [&](const auto& f) { return f.Name == name; });
        if (!known) {
            root.FailField(name, "unknown field of the player record");
        }
    }
    RecordDefinition record;
    // Runs in the order of the table, whatever order the file uses, so moving entries around in
    // the file does not change which of two clashing keys is blamed.
    for (const RecordField& field : fields) {
        ReadVariable(root, field, record, keys);
    }
    const DataNode stats = root.Child("MissionsStats");
    for (const std::string& name : stats.Keys()) {
        if (std::none_of(counters.begin(), counters.end(), [&](const auto& f) { return f.Name == name; })) {
            stats.FailField(name, "unknown mission counter");
        }
    }
    // Counters join the same record under their bare names, without the name of their group.
    for (const RecordField& field : counters) {
        ReadVariable(stats, field, record, keys);
    }

    // ReadVariable sets no range for an Int default, so a negative one would get this far.
    // Balances are counted from 0 upwards, and 0 itself is allowed.
    for (const char* balance : {"CoinsAmount", "TicketsAmount"}) {
        if (record.IntDefault(balance) < 0) {
            root.Child(balance).FailField("default", "a balance cannot start below 0");
        }
    }
    // An empty default is fine for a string field in general, so ReadVariable accepts it; this
    // field is the exception.
    if (IsBlank(record.StringDefault("Username"))) {
        root.Child("Username").FailField("default", "the first-run name must not be empty");
    }
    const auto initial = [&](const char* field) { return record.StringDefault(field); };
    // The results of the lookups are passed on without a test, as RequireDefaultOwned reports a
    // null one itself. Each id is looked up among skins of its own kind.
    RequireDefaultOwned(root, "UnitSkinId", skins.FindUnitSkin(initial("UnitSkinId")), "unit",
                        initial("UnitSkinId"));
    RequireDefaultOwned(root, "BallSkinId", skins.FindBallSkin(initial("BallSkinId")), "ball",
                        initial("BallSkinId"));
    RequireDefaultOwned(root, "HatSkinId", skins.FindHatSkin(initial("HatSkinId")), "hat",
                        initial("HatSkinId"));
    RequireDefaultOwned(root, "AvatarSkinId", skins.FindAvatar(initial("AvatarSkinId")), "avatar",
                        initial("AvatarSkinId"));
    RequireDefaultOwned(root, "FrameSkinId", skins.FindFrame(initial("FrameSkinId")), "frame",
                        initial("FrameSkinId"));
    return record;
}

Missions::MissionsList ReadMissions(const DataNode& root, Services::MissionsStatsStorage& counters,
                                    Platform::IKeyValueStore& store, Platform::RandomGenerator& random,
                                    StoreKeys& keys) {
    root.ExpectOnlyKeys({"missions"});
    const std::vector<DataNode> entries = root.Array("missions");
    constexpr std::size_t NEEDED = 3;
    // A file with two missions is refused with "2 missions, but three are active at a time, so at
    // least 3 are needed".
    if (entries.size() < NEEDED) {
        root.FailField("missions", std::to_string(entries.size()) +
                                       " missions, but three are active at a time, so at least 3 are needed");
    }
    std::vector<Missions::MissionConfig> missions;
    for (const DataNode& mission : entries) {
        mission.ExpectOnlyKeys({"key", "counter", "description", "targets", "reward"});
        const std::string key = NonEmptyString(mission, "key");
        // The bare key is not claimed, only the three entries formed by adding a suffix to it. Two
        // missions with the same key therefore clash at the first suffix, and a record key equal
        // to one of the combined names clashes too.
        for (const char* suffix :
             {Missions::MissionConfig::IS_ACTIVE_SUFFIX, Missions::MissionConfig::IS_COLLECTED_SUFFIX,
              Missions::MissionConfig::TARGET_VALUE_INDEX_SUFFIX}) {
            keys.Claim(key + suffix, mission, "key");
        }
        const std::string counterName = mission.String("counter");
        // IntVariable cannot be copied, so the mission is given the very counter that the storage
        // holds, not a snapshot of it. The storage has to outlive the missions for that reason.
        DevUtilities::ScriptableVariables::IntVariable* counter = counters.Counter(counterName);
        if (counter == nullptr) {
            // The list of valid names is put together only when the lookup has failed, from the
            // same table that ReadRecord reads the counters by.
            std::string known;
            for (const RecordField& field : Services::MissionsStatsStorage::Fields()) {
                known += known.empty() ? "" : ", ";
                known += field.Name;
            }
            mission.FailField("counter", "unknown counter " + Platform::QuoteValue(counterName) +
                                             " (expected one of: " + known + ")");
        }
        const std::vector<DataNode> targetNodes = mission.Array("targets");
        if (targetNodes.empty()) {
            mission.FailField("targets", "a mission needs at least one target variant");
        }
        std::vector<std::int32_t> targets;
        for (const DataNode& target : targetNodes) {
            // Each target is a whole number from 1 to 2,147,483,647, the positive range of the
            // counter it belongs to. The order of the file is kept.
            targets.push_back(target.AsInt(1, std::numeric_limits<std::int32_t>::max()));
        }
        // The counter is known not to be null here, since the check above ends the load otherwise.
        missions.emplace_back(store, random, key, NonEmptyString(mission, "description"), std::move(targets),
                              *counter, mission.Int("reward", 1, MAX_PRICE));
    }
    return Missions::MissionsList(std::move(missions));
}

}  // namespace Swishfall::Meta::AssetReaders
