/*
 * Builds the card for one skin and ties it to its view model. BuildParts lays out the widgets
 * under a root and returns plain pointers to them, Build hands those to the view component, and
 * DoBindings later connects each one to a property or command. Parts that depend on state are
 * created in a neutral or hidden form, and the first run of each binding brings them to the
 * present state. ProfileShopSlotView reuses the same widgets, adds a faint second picture over the
 * first, and runs the base bindings before its own.
 */
#include "ui/screens/skins/SkinShopSlotView.h"

#include <string>

#include "meta/text/StringTable.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UIParticleBurst.h"
#include "ui/controls/ActiveInactiveButton.h"
#include "ui/controls/ActiveInactiveElement.h"
#include "ui/controls/ScalePop.h"
#include "ui/screens/IconImage.h"
#include "ui/screens/skins/ShopSprites.h"

namespace Swishfall::UI::Views {

using Meta::Text::Tr;
using Platform::UI::Layout;
using Platform::UI::UIBuilder;
using Platform::UI::UIStyle;

namespace {

const Platform::Color SELECTED = Platform::Color::FromBytes(0x52, 0xB7, 0x88);
const Platform::Color TRYING_ON = Platform::Color::FromBytes(0x3A, 0x86, 0xFF);
// The three buy buttons all take this one rectangle, so no two may be shown together. The view
// model keeps to that: the coin button needs a coin skin, and the advert and ticket buttons split
// the other case by whether there are tickets.
const Layout BUY_BUTTON = Layout::At({0.5F, 0.0F}, {0.0F, 22.0F}, {250.0F, 92.0F});

// A buy button: an icon on the left, a short caption beside it.
Platform::UI::Button& BuyButton(Platform::Transform& parent, const char* name, Platform::Color color,
                                Platform::UI::SpritePtr icon, const std::string& caption,
                                Platform::UI::Text** label = nullptr) {
    Platform::UI::Button& button = UIBuilder::CreateButton(parent, name, BUY_BUTTON, color, "");
    Platform::Transform& t = button.Owner().GetTransform();
    UIBuilder::CreateIcon(t, "Icon", Layout::At({0.0F, 0.5F}, {18.0F, 0.0F}, {60.0F, 60.0F}),
                          std::move(icon));
    // The left inset of 84 clears the icon, which starts at 18 and is 60 wide: 18 + 60 = 78,
    // leaving a gap of 6.
    Platform::UI::Text& text =
        UIBuilder::CreateText(t, "Label", Layout::Fill(84.0F, 6.0F, 14.0F, 6.0F), caption,
                              UIStyle::CAPTION_SIZE, Platform::Color::White());
    text.Bold = true;
    // With wrapping off and best fit on, a long translation shrinks towards the minimum size
    // instead of breaking onto a second line.
    text.Wrap = false;
    text.BestFit = true;
    text.MinFontSize = UIStyle::MIN_TEXT_SIZE;
    text.RaycastTarget = false;
    UIBuilder::OutlineForColour(text);
    // Only a caller that changes the caption later asks for it; the price button does, as its cost
    // is known only at binding.
    if (label != nullptr) {
        *label = &text;
    }
    return button;
}

}  // namespace

// The returned pointers own nothing: they point into the tree under `root` and are good only as
// long as it stands. Everything hangs off the card rather than the root, so a new widget should go
// under `c` to move and scale with the rest, as the pop on purchase is played on the card.
SkinShopSlotParts SkinShopSlotView::BuildParts(Platform::GameObject& root) {
    SkinShopSlotParts parts;
    Platform::Transform& t = root.GetTransform();
    Platform::UI::Image& card = UIBuilder::CreateImage(t, "Card", Layout::Fill(), Platform::Color::White());
    card.Sprite = ShopSprites::LockedCard();
    card.ShadowColor = Platform::Color(0.05F, 0.1F, 0.2F, 0.22F);
    card.ShadowOffset = {0.0F, -8.0F};
    card.ShadowSoftness = 14.0F;
    // The shadow follows the rounded card.
    card.CornerRadius = 36.0F;
    // Owned sprite first, locked sprite second. The card starts locked, in step with the lock icon
    // that starts visible; the IsActive binding sets both.
    parts.Bg = &card.Owner().AddComponent<Controls::ActiveInactiveElement>(&card, ShopSprites::OwnedCard(),
                                                                           ShopSprites::LockedCard());
    parts.SelectButton = &card.Owner().AddComponent<Platform::UI::Button>();
    Platform::Transform& c = card.Owner().GetTransform();

    // No picture yet: the Icon binding applies one as soon as the view is bound.
    parts.IconImage =
        &UIBuilder::CreateIcon(c, "Icon", Layout::Centre({190.0F, 190.0F}, {0.0F, 58.0F}), nullptr);

    // A clear fill with only its outline visible. The negative insets push it 6 past the card on
    // each side, so around a 300 by 340 card it measures 312 by 352.
    Platform::UI::Image& frame = UIBuilder::CreateImage(
        c, "SelectionFrame", Layout::Fill(-6.0F, -6.0F, -6.0F, -6.0F), Platform::Color::Clear(), 40.0F);
    frame.OutlineColor = SELECTED;
    frame.OutlineWidth = 9.0F;
    // The frame covers the whole card, so it must not take the taps meant for the select button
    // under it.
    frame.RaycastTarget = false;
    Platform::UI::Image& badge =
        UIBuilder::CreateImage(frame.Owner().GetTransform(), "Badge",
                               Layout::At({1.0F, 1.0F}, {-30.0F, -30.0F}, {64.0F, 64.0F}), SELECTED, 32.0F);
    badge.RaycastTarget = false;
    UIBuilder::CreateIcon(badge.Owner().GetTransform(), "Check", Layout::Fill(12.0F, 12.0F, 12.0F, 12.0F),
                          Platform::UI::Icons::Check());
    // The badge and its check are children of the frame, so this one switch shows or hides all
    // three.
    parts.SelectionFrame = &frame.Owner();
    parts.SelectionFrame->SetActive(false);

    // This has the same bounds as the selection frame. The two do not compete, because a skin
    // counts as previewed only while it is not the selected one.
    Platform::UI::Image& preview = UIBuilder::CreateImage(
        c, "PreviewFrame", Layout::Fill(-6.0F, -6.0F, -6.0F, -6.0F), Platform::Color::Clear(), 40.0F);
    preview.OutlineColor = TRYING_ON;
    preview.OutlineWidth = 7.0F;
    preview.RaycastTarget = false;
    Platform::UI::Image& tag =
        UIBuilder::CreateImage(preview.Owner().GetTransform(), "Tag",
                               Layout::At({0.5F, 1.0F}, {0.0F, 24.0F}, {150.0F, 52.0F}), TRYING_ON, 28.0F);
    tag.RaycastTarget = false;
    Platform::UI::Text& tagText =
        UIBuilder::CreateText(tag.Owner().GetTransform(), "Label", Layout::Fill(), Tr("试穿"),
                              UIStyle::MIN_TEXT_SIZE, Platform::Color::White());
    tagText.Bold = true;
    tagText.RaycastTarget = false;
    parts.PreviewFrame = &preview.Owner();
    parts.PreviewFrame->SetActive(false);

    parts.LockIcon =
        &UIBuilder::CreateIcon(c, "Lock", Layout::At({0.0F, 1.0F}, {18.0F, -18.0F}, {52.0F, 52.0F}),
                               Platform::UI::Icons::Lock(), Platform::Color(0.25F, 0.3F, 0.38F, 0.85F))
             .Owner();
    // The text stands in the strip the buy buttons use. ShowStatus shows it only on an owned skin,
    // when the view model has all three buttons off.
    parts.StatusText =
        &UIBuilder::CreateText(c, "Status", Layout::At({0.5F, 0.0F}, {0.0F, 30.0F}, {260.0F, 70.0F}), "",
                               UIStyle::BODY_SIZE, UIStyle::DARK_TEXT);
    parts.StatusText->Bold = true;
    parts.StatusText->RaycastTarget = false;
    // Centred on the same point as the picture, 58 above the middle, so the stars spread from the
    // skin. It is only set up here; the IsActive binding plays it.
    parts.PurchaseBurst =
        &UIBuilder::CreateWidget(c, "PurchaseBurst", Layout::Centre({200.0F, 200.0F}, {0.0F, 58.0F}))
             .AddComponent<Platform::UI::UIParticleBurst>();
    parts.PurchaseBurst->ParticleSprite = Platform::UI::Icons::Star();
    parts.PurchaseBurst->Count = 10;
    parts.PurchaseBurst->ParticleSize = 48.0F;
    parts.PurchaseBurst->Spread = 200.0F;
    parts.PurchaseBurst->Duration = 0.8F;

    // The "0" holds the place until DoBindings writes the real cost through CoinsButtonText.
    Platform::UI::Button& price = BuyButton(c, "PriceButton", Platform::Color::White(),
                                            Platform::UI::Icons::Coin(), "0", &parts.CoinsButtonText);
    auto* priceImage = price.Owner().GetComponent<Platform::UI::Image>();
    priceImage->Sprite = ShopSprites::UnaffordablePill();
    // The wrapper swaps the sprite of the button's own image between the two pills. It starts on
    // the unaffordable one, matching the view model's initial false.
    parts.PriceButton = &price.Owner().AddComponent<Controls::ActiveInactiveButton>(
        priceImage, ShopSprites::CoinsPill(), ShopSprites::UnaffordablePill(), &price);
    // Each buy button starts hidden, so none shows before the bindings have picked the right one.
    price.Owner().SetActive(false);

    parts.RvButton = &BuyButton(c, "RvButton", UIStyle::PRIMARY, Platform::UI::Icons::Advert(), Tr("免费"));
    parts.RvButton->Owner().SetActive(false);
    // The "1" is the single ticket that BuyForTicket takes; change them together.
    parts.TicketButton = &BuyButton(c, "TicketButton", UIStyle::TICKETS, Platform::UI::Icons::Ticket(), "1");
    parts.TicketButton->Owner().SetActive(false);
    return parts;
}

// The widgets are built before the view is added, since the view's constructor copies the finished
// set of pointers.
SkinShopSlotView& SkinShopSlotView::Build(Platform::Transform& parent) {
    Platform::GameObject& root = UIBuilder::CreateWidget(parent, "Slot", Layout::Centre(SIZE));
    return root.AddComponent<SkinShopSlotView>(BuildParts(root));
}

void SkinShopSlotView::DoBindings() {
    ViewModels::SkinShopSlotViewModel& vm = *ViewModel;
    // Must be read before the binding below, which runs its handler at once. Left at false, a skin
    // bought long ago would burst into stars each time the shop opens.
    _wasOwned = vm.IsActive.Value();
    BindPropertyAndExecute<bool>(vm.IsActive, [this](const bool& owned) {
        _parts.Bg->SetSpriteActive(owned);
        _parts.LockIcon->SetActive(!owned);
        // Plays on the step from not owned to owned only. A purchase arrives with `_wasOwned`
        // false and plays; a repeated true finds it already true and stays quiet.
        if (owned && !_wasOwned) {
            Controls::ScalePop::Attach(_parts.Bg->Owner()).Play();
            _parts.PurchaseBurst->Play();
        }
        _wasOwned = owned;
        // The status depends on both IsActive and IsCurrent, so both handlers refresh it,
        // whichever changes last.
        ShowStatus();
    });
    BindPropertyAndExecute<Meta::IconSpec>(
        vm.Icon, [this](const Meta::IconSpec& icon) { IconImage::Apply(*_parts.IconImage, icon); });
    BindPropertyAndExecute<bool>(vm.IsRvButtonActive,
                                 [this](const bool& shown) { _parts.RvButton->Owner().SetActive(shown); });
    BindPropertyAndExecute<bool>(vm.IsTicketButtonActive, [this](const bool& shown) {
        _parts.TicketButton->Owner().SetActive(shown);
    });
    BindPropertyAndExecute<bool>(vm.IsCoinsButtonActive,
                                 [this](const bool& shown) { _parts.PriceButton->Owner().SetActive(shown); });
    // Only the look changes here. A press without enough coins still reaches BuyForCoins, which
    // turns it away.
    BindPropertyAndExecute<bool>(vm.IsCoinsButtonInteractable, [this](const bool& affordable) {
        _parts.PriceButton->SetSpriteActive(affordable);
    });
    BindPropertyAndExecute<bool>(vm.IsCurrent, [this](const bool& current) {
        _parts.SelectionFrame->SetActive(current);
        ShowStatus();
    });
    BindPropertyAndExecute<bool>(
        vm.IsPreviewed, [this](const bool& previewed) { _parts.PreviewFrame->SetActive(previewed); });
    BindButton(*_parts.RvButton, vm.BuyForRv);
    BindButton(*_parts.SelectButton, vm.Select);
    BindButton(*_parts.PriceButton->GetButton(), vm.BuyForCoins);
    BindButton(*_parts.TicketButton, vm.BuyForTicket);
    // Written once: the cost is a plain number fixed when the view model is made, not a property
    // to follow.
    _parts.CoinsButtonText->SetText(std::to_string(vm.CoinsCost));
}

// On a purchase this runs more than once: first IsActive turns true and the text says owned, then
// the skin is selected, IsCurrent turns true and the text says in use. While the skin is not owned
// the text is still set, but hidden.
void SkinShopSlotView::ShowStatus() {
    const bool owned = ViewModel->IsActive.Value();
    _parts.StatusText->Owner().SetActive(owned);
    _parts.StatusText->SetText(ViewModel->IsCurrent.Value() ? Tr("使用中") : Tr("已拥有"));
}

ProfileShopSlotView& ProfileShopSlotView::Build(Platform::Transform& parent) {
    Platform::GameObject& root = UIBuilder::CreateWidget(parent, "Slot", Layout::Centre(SIZE));
    SkinShopSlotParts parts = BuildParts(root);
    // Over the full picture, which it matches once the skin is owned.
    Platform::UI::Image& faint =
        UIBuilder::CreateIcon(*parts.IconImage->Owner().GetTransform().Parent(), "TransparentIcon",
                              Layout::Centre({190.0F, 190.0F}, {0.0F, 58.0F}), nullptr);
    // The faint picture went under the card, the parent of the full one, with the same size and
    // offset, so the two overlap exactly and scale together.
    return root.AddComponent<ProfileShopSlotView>(parts, faint);
}

// The base bindings come first and do all the common work; the ones here are added to them, so
// Icon and IsActive each have two handlers.
void ProfileShopSlotView::DoBindings() {
    SkinShopSlotView::DoBindings();
    ViewModels::SkinShopSlotViewModel& vm = *ViewModel;
    BindPropertyAndExecute<Meta::IconSpec>(vm.Icon, [this](const Meta::IconSpec& icon) {
        IconImage::Apply(*_transparentIconImage, icon);
        // Set after each Apply, so the picture stays faint whatever Apply does to the image's
        // colour.
        _transparentIconImage->SetAlpha(0.35F);
    });
    // The view model changes Icon before IsActive, so the full picture already has its owned look
    // when it appears.
    BindPropertyAndExecute<bool>(vm.IsActive,
                                 [this](const bool& owned) { Parts().IconImage->Owner().SetActive(owned); });
}

}  // namespace Swishfall::UI::Views
