/*
 * Builds the store as a dimmed backdrop, a card with two advert products, and a balance panel,
 * then binds the close button and the panel. Each product is a button carrying a ShopRvButton with
 * its own reward handler, so rewards go to the record through the handlers and not through this
 * screen's view model. Both products share one toast for an advert that is not ready. Build must
 * create these pieces before it adds the view component, which takes the close button and panel by
 * reference.
 */
#include "ui/screens/menu/ShopScreenView.h"

#include <memory>
#include <vector>

#include "meta/text/StringTable.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "ui/controls/CounterRewardHandler.h"
#include "ui/controls/ShopRvButton.h"
#include "ui/screens/menu/CoinsTicketsPanelView.h"

namespace Swishfall::UI::Views {

using Platform::UI::Layout;
using Platform::UI::UIBuilder;
using Platform::UI::UIStyle;

namespace {

// The amounts paid out. The captions "+150" and "+3" in Build are separate literals, so a change
// here must be made there too or the button will promise a different sum.
constexpr int COINS_PRODUCT = 150;
constexpr int TICKETS_PRODUCT = 3;

}  // namespace

ShopScreenView& ShopScreenView::Build(Platform::Transform& parent, Services::Storage& storage,
                                      Services::SDK& sdk) {
    Platform::GameObject& root = UIBuilder::CreateWidget(parent, "ShopScreen", Layout::Fill());
    // Gathers the products as they are made, because the toast they share is created only after
    // both of them.
    std::vector<Controls::ShopRvButton*> products;
    Platform::Transform& t = root.GetTransform();
    UIBuilder::CreateImage(t, "Dim", Layout::Fill(), UIStyle::DIM);
    // Low enough that the coins-and-tickets panel above never covers its close button.
    Platform::Transform& card = UIBuilder::CreateImage(t, "Card", Layout::Centre({900, 1000}, {0, -140}),
                                                       Platform::Color::White(), 40.0F)
                                    .Owner()
                                    .GetTransform();
    UIBuilder::CreateText(card, "Title", Layout::At({0.5F, 1.0F}, {0, -90}, {800, 110}),
                          Meta::Text::Tr("商店"), UIStyle::TITLE_SIZE);

    Platform::UI::Button& coins = UIBuilder::CreateButton(
        card, "CoinsProduct", Layout::Centre({700, 200}, {0, 150}), UIStyle::PRIMARY, "+150");
    UIBuilder::CreateIcon(coins.Owner().GetTransform(), "Icon", Layout::At({0.0F, 0.5F}, {80, 0}, {90, 90}),
                          Platform::UI::Icons::Coin());
    UIBuilder::CreateIcon(coins.Owner().GetTransform(), "AdvertIcon",
                          Layout::At({1.0F, 0.5F}, {-80, 0}, {80, 80}), Platform::UI::Icons::Advert());
    // The component is added first and given the SDK by Construct. The pointer is then fetched
    // back from the owner for the list.
    coins.Owner()
        .AddComponent<Controls::ShopRvButton>(
            coins,
            std::vector<std::shared_ptr<Controls::IRewardHandler>>{
                Controls::CounterRewardHandler::Coins(storage, COINS_PRODUCT)})
        .Construct(sdk);
    products.push_back(coins.Owner().GetComponent<Controls::ShopRvButton>());

    Platform::UI::Button& tickets = UIBuilder::CreateButton(
        card, "TicketsProduct", Layout::Centre({700, 200}, {0, -100}), UIStyle::TICKETS, "+3");
    UIBuilder::CreateIcon(tickets.Owner().GetTransform(), "Icon", Layout::At({0.0F, 0.5F}, {80, 0}, {90, 90}),
                          Platform::UI::Icons::Ticket());
    UIBuilder::CreateIcon(tickets.Owner().GetTransform(), "AdvertIcon",
                          Layout::At({1.0F, 0.5F}, {-80, 0}, {80, 80}), Platform::UI::Icons::Advert());
    tickets.Owner()
        .AddComponent<Controls::ShopRvButton>(
            tickets,
            std::vector<std::shared_ptr<Controls::IRewardHandler>>{
                Controls::CounterRewardHandler::Tickets(storage, TICKETS_PRODUCT)})
        .Construct(sdk);
    products.push_back(tickets.Owner().GetComponent<Controls::ShopRvButton>());

    Platform::UI::Image& toast = UIBuilder::CreateImage(
        card, "NotReadyToast", Layout::Centre({720, 110}, {0, -330}), UIStyle::DARK_TEXT, 55.0F);
    UIBuilder::CreateText(toast.Owner().GetTransform(), "Text", Layout::Fill(),
                          Meta::Text::Tr("广告还没准备好，请稍后再试"), UIStyle::BODY_SIZE,
                          Platform::Color::White());
    // Starts hidden; the products receive the toast's game object, not its text, so the background
    // and caption show and hide together.
    toast.Owner().SetActive(false);
    for (Controls::ShopRvButton* product : products) {
        product->SetNotReadyToast(&toast.Owner());
    }

    Platform::UI::Button& close = UIBuilder::CreateButton(
        card, "CloseButton", Layout::At({1.0F, 1.0F}, {-70, -70}, {100, 100}), UIStyle::SECONDARY, "");
    close.AnswersBack = true;
    UIBuilder::CreateIcon(close.Owner().GetTransform(), "Icon", Layout::Centre({60, 60}),
                          Platform::UI::Icons::Close());
    // A child of the screen root rather than of the card, so its position does not depend on the
    // card's size or offset.
    CoinsTicketsPanelView& panel = CoinsTicketsPanelView::Build(t);
    return root.AddComponent<ShopScreenView>(close, panel);
}

// The products need no binding here, since Build has already given them their handlers and SDK.
void ShopScreenView::DoBindings() {
    BindButton(*_closeButton, ViewModel->Close);
    _coinsTicketsPanelView->Initialize(ViewModel->CoinsTicketsPanel);
}

}  // namespace Swishfall::UI::Views
