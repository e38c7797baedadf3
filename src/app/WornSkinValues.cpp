/*
 * Registers named closures that a caller invokes later to read what is worn at that moment as
 * text. Each closure captures the session by reference or the shop state taken from it, so the
 * session must outlive the list. The skin readings ask the shop while its view exists, and
 * otherwise go through PlayerLooks to the unit in the current game. IdOf then turns either source
 * into an id or a dash.
 */
#include "app/WornSkinValues.h"

#include "app/GameSession.h"
#include "core/flow/states/GameState.h"
#include "core/flow/states/SkinsShopState.h"
#include "core/match/basketball/BallSkinChanger.h"
#include "core/match/basketball/HatSkinChanger.h"
#include "core/match/basketball/Player.h"
#include "core/match/basketball/UnitSkinChanger.h"
#include "core/match/basketball/UnitSkinsSetter.h"
#include "core/match/scene/ShowcaseScene.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"

namespace Swishfall::App {

namespace {

// Null when the game has no player or the player's object carries no setter. The pointer leads
// into the setter's own data, so callers use it at once and don't keep it.
const Core::Basketball::UnitLooks* PlayerLooks(const GameSession& session) {
    const Core::Basketball::Player* player = session.Game().Player();
    if (player == nullptr) {
        return nullptr;
    }
    const auto* setter = player->Owner().GetComponentInChildren<Core::Basketball::UnitSkinsSetter>(true);
    return setter != nullptr ? &setter->Looks() : nullptr;
}

template <typename Changer>
std::string IdOf(const Changer* changer) {
    // A missing changer and one with an empty id both read as "-", so a script compares one text
    // for nothing worn.
    return changer != nullptr && !changer->SkinId().empty() ? changer->SkinId() : std::string("-");
}

}  // namespace

void AddWornSkinValues(GameSession& session,
                       std::vector<std::pair<std::string, std::function<std::string()>>>& values) {
    const GameStates::SkinsShopState& shop = session.SkinsShop();
    values.emplace_back("skin.unit", [&session, &shop] {
        // Tested at every reading, not at registration, so one entry follows the player into and
        // out of the shop.
        if (shop.ShopView() != nullptr) {
            return IdOf(shop.UnitSkinChanger());
        }
        const auto* looks = PlayerLooks(session);
        return IdOf(looks != nullptr ? looks->Unit : nullptr);
    });
    values.emplace_back("skin.ball", [&session, &shop] {
        if (shop.ShopView() != nullptr) {
            return IdOf(shop.BallSkinChanger());
        }
        const auto* looks = PlayerLooks(session);
        return IdOf(looks != nullptr ? looks->RealBall : nullptr);
    });
    values.emplace_back("skin.hat", [&session, &shop] {
        if (shop.ShopView() != nullptr) {
            return IdOf(shop.HatSkinChanger());
        }
        const auto* looks = PlayerLooks(session);
        return IdOf(looks != nullptr ? looks->Hat : nullptr);
    });
    values.emplace_back("showcase.has_ball", [&shop] {
        const Platform::Animator* animator = shop.Animator();
        // The animator can be null, so it is tested before GetBool; either missing part gives "-"
        // and not "false".
        if (shop.ShopView() == nullptr || animator == nullptr) {
            return std::string("-");
        }
        return std::string(animator->GetBool(Core::Scenes::ShowcaseScene::HAS_BALL) ? "true" : "false");
    });
}

}  // namespace Swishfall::App
