/*
 * Lists the screens and popups as templates, each pairing a view type with the function that
 * builds it under a given parent. The build functions are handed over uncalled, so making the list
 * creates no widgets. Most views need only a parent; the shop also needs the record and the SDK,
 * which its entry carries along.
 */
#include "ui/screens/ScreenTemplates.h"

#include "ui/screens/bonus/BonusLevelPopupView.h"
#include "ui/screens/bonus/BonusLevelScreenView.h"
#include "ui/screens/endgame/LoseScreenView.h"
#include "ui/screens/endgame/TournamentWinScreenView.h"
#include "ui/screens/endgame/WinScreenView.h"
#include "ui/screens/ingame/InGameScreenView.h"
#include "ui/screens/ingame/ScorePopupView.h"
#include "ui/screens/menu/MenuScreenView.h"
#include "ui/screens/menu/QuitPopupView.h"
#include "ui/screens/menu/ShopScreenView.h"
#include "ui/screens/missions/MissionsScreenView.h"
#include "ui/screens/offers/OfferPopupView.h"
#include "ui/screens/offers/RvTicketsPopupView.h"
#include "ui/screens/popups/UnlockedPopupView.h"
#include "ui/screens/profile/NamePopupView.h"
#include "ui/screens/profile/PlayerInfoScreenView.h"
#include "ui/screens/skins/SkinsShopScreenView.h"
#include "ui/screens/tournament/TournamentPopupView.h"

namespace Swishfall::UI::Views {

std::vector<Services::ViewTemplate> ScreenTemplates(Services::Storage& storage, Services::SDK& sdk) {
    using Services::ViewTemplate;
    std::vector<ViewTemplate> templates;
    // Build takes the parent and returns the new view, so its address serves as the builder with
    // no wrapper. A new screen needs its own entry in this list.
    templates.push_back(ViewTemplate::Of<InGameScreenView>(&InGameScreenView::Build));
    templates.push_back(ViewTemplate::Of<ScorePopupView>(&ScorePopupView::Build));
    templates.push_back(ViewTemplate::Of<MenuScreenView>(&MenuScreenView::Build));
    // The shop's Build takes three arguments, so this lambda supplies the record and the SDK and
    // leaves the parent to the caller. Both are captured by reference, so they must live as long
    // as this template can be used. The return type is spelled out because a lambda would
    // otherwise deduce a plain ShopScreenView and return it by value, not the view that was built.
    templates.push_back(
        ViewTemplate::Of<ShopScreenView>([&storage, &sdk](Platform::Transform& parent) -> ShopScreenView& {
            return ShopScreenView::Build(parent, storage, sdk);
        }));
    templates.push_back(ViewTemplate::Of<WinScreenView>(&WinScreenView::Build));
    templates.push_back(ViewTemplate::Of<LoseScreenView>(&LoseScreenView::Build));
    templates.push_back(ViewTemplate::Of<OfferPopupView>(&OfferPopupView::Build));
    templates.push_back(ViewTemplate::Of<RvTicketsPopupView>(&RvTicketsPopupView::Build));
    templates.push_back(ViewTemplate::Of<TournamentPopupView>(&TournamentPopupView::Build));
    templates.push_back(ViewTemplate::Of<TournamentWinScreenView>(&TournamentWinScreenView::Build));
    templates.push_back(ViewTemplate::Of<MissionsScreenView>(&MissionsScreenView::Build));
    templates.push_back(ViewTemplate::Of<NamePopupView>(&NamePopupView::Build));
    templates.push_back(ViewTemplate::Of<PlayerInfoScreenView>(&PlayerInfoScreenView::Build));
    templates.push_back(ViewTemplate::Of<MissionsUnlockedPopupView>(&MissionsUnlockedPopupView::Build));
    templates.push_back(ViewTemplate::Of<TournamentUnlockedPopupView>(&TournamentUnlockedPopupView::Build));
    templates.push_back(ViewTemplate::Of<SkinsShopScreenView>(&SkinsShopScreenView::Build));
    templates.push_back(ViewTemplate::Of<BonusLevelPopupView>(&BonusLevelPopupView::Build));
    templates.push_back(ViewTemplate::Of<BonusLevelScreenView>(&BonusLevelScreenView::Build));
    templates.push_back(ViewTemplate::Of<QuitPopupView>(&QuitPopupView::Build));
    return templates;
}

}  // namespace Swishfall::UI::Views
