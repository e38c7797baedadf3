/*
 * Checks the rule that turns typed text into a stored player name, then the popup that applies it.
 * The first test runs a table of inputs through the rule directly; the second shows that typing
 * changes just the popup's own copy and that Save is the step that cleans and stores it.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/match/TestRecord.h"
#include "platform/engine/Utf8.h"
#include "ui/screens/profile/NamePopupViewModel.h"
#include "ui/screens/profile/NameRule.h"

using Swishfall::UI::NameRule;

TEST(NameRuleTest, TheStoredNameIsTrimmedCleanedCutBetweenCharactersOrTheDefault) {
    struct Case {
        const char* Why;
        std::string Edited;
        std::string Stored;
    };
    // The limit counts characters, not bytes. The long mixed name has 6 + 9 + 2 = 17 and keeps its
    // first 12. In the next case the twelfth character is a space, so trimming after the cut
    // leaves 11. The malformed strings are written in two pieces because a hex escape would take
    // the following b as one more digit.
    const Case cases[] = {
        {"empty", "", "玩家"},
        {"only spaces", "    ", "玩家"},
        {"ideographic and no-break spaces", "\u3000 \u00a0\u3000", "玩家"},
        {"only control characters", "\t\n\r\x01\x7f", "玩家"},
        {"spaces around", "  Lee  ", "Lee"},
        {"spaces inside are kept", " 小明 Lee ", "小明 Lee"},
        {"Chinese", "小明", "小明"},
        {"Latin", "Swish", "Swish"},
        {"control characters dropped inside", "Le\ne\t", "Lee"},
        {"exactly the limit", "小明小明小明Lee Le", "小明小明小明Lee Le"},
        {"a long mixed name is cut at 12 characters", "小明小明小明LeeLeeLee小明", "小明小明小明LeeLee"},
        {"a cut that ends in a space is trimmed again", "小明小明小明小明小明小 明",
         "小明小明小明小明小明小"},
        {"a leading blank does not count toward the limit", "   abcdefghijklmn", "abcdefghijkl"},
        {"malformed bytes show as the replacement character",
         "a\xff"
         "b",
         "a\xef\xbf\xbd"
         "b"},
    };
    for (const Case& c : cases) {
        const std::string stored = NameRule::Normalize(c.Edited);
        EXPECT_EQ(stored, c.Stored) << c.Why;
        // Repairing the stored name again must change nothing.
        EXPECT_EQ(Platform::ValidUtf8(stored), stored) << c.Why << ": always well-formed UTF-8";
        EXPECT_LE(Platform::DecodeUtf8(stored).size(), static_cast<std::size_t>(NameRule::CHARACTER_LIMIT))
            << c.Why;
    }
}

TEST(NameRuleTest, TheNamePopupStoresOnlyOnSaveAndStartsEmptyOverTheDefaultName) {
    SwishfallTests::TestRecord record;
    record.Storage.Username.SetValue("玩家");
    int closes = 0;
    Swishfall::UI::ViewModels::NamePopupViewModel popup(record.Storage, [&closes] { ++closes; });
    EXPECT_EQ(popup.Name, "") << "the default name is not in the player's way";
    popup.Name = "  小明 ";
    EXPECT_EQ(record.Storage.Username.Value(), "玩家") << "typing stores nothing";
    popup.Save.Execute();
    EXPECT_EQ(record.Storage.Username.Value(), "小明");
    EXPECT_EQ(closes, 1);

    // This popup is not saved, so it needs no close callback.
    Swishfall::UI::ViewModels::NamePopupViewModel again(record.Storage, {});
    EXPECT_EQ(again.Name, "小明") << "a chosen name is shown for editing";
}
