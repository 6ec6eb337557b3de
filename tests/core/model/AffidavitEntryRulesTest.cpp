#include <gtest/gtest.h>

#include "core/model/AffidavitEntryRules.h"
#include "core/model/AssetLine.h"
#include "core/model/ExpenseLine.h"
#include "core/model/InstallmentLine.h"

namespace brenmoor {
namespace {

TEST(AffidavitAmountKey, DigitsOneDecimalPointAndUnknownWhereOffered) {
    struct Case {
        const char* box;
        char32_t typed;
        bool acceptsUnknown;
        AmountKey expected;
    };
    const Case cases[] = {
        {"", U'7', false, AmountKey::accept},         {"12", U'.', false, AmountKey::accept},
        {"12.5", U'.', false, AmountKey::refuse},     {"12", U'-', false, AmountKey::refuse},
        {"12", U' ', false, AmountKey::refuse},       {"12", U',', false, AmountKey::refuse},
        {"12", U'u', false, AmountKey::refuse},       {"12", U'u', true, AmountKey::unknown},
        {"12", U'U', true, AmountKey::refuse},        {"Unknown", U'.', true, AmountKey::accept},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AffidavitAmountKey(c.box, c.typed, c.acceptsUnknown), c.expected)
            << c.box << " + " << static_cast<unsigned>(c.typed);
    }
}

TEST(LeftAmountText, FormatsButKeepsEmptyAndUnknown) {
    EXPECT_EQ(LeftAmountText(""), "");
    EXPECT_EQ(LeftAmountText("Unknown"), "Unknown");
    EXPECT_EQ(LeftAmountText("12.5"), "12.50");
    EXPECT_EQ(LeftAmountText(".5"), "0.50");
}

TEST(FindLineByDescription, TrimmedFirstThirtyCharactersIgnoringCase) {
    const std::vector<std::string> lines = {BuildExpenseLine("Car Insurance", "0.00"),
                                            BuildExpenseLine("Car Payments", "0.00"),
                                            BuildExpenseLine("car payments", "12.00")};
    EXPECT_EQ(FindLineByDescription(lines, "  CAR payments "), 1u);  // the first of two
    EXPECT_EQ(FindLineByDescription(lines, "Car"), std::nullopt);
    EXPECT_EQ(FindLineByDescription(lines, "   "), std::nullopt);
    // An amount of 10 characters makes the line longer; the description is still its first 30.
    EXPECT_EQ(FindLineByDescription({BuildExpenseLine("Rent", "1234567.00")}, "rent"), 0u);
}

TEST(EntryOfLine, ClickingALineFormatsItsAmounts) {
    const AssetEntry asset = AssetEntryOfLine(*BuildAssetLine("Lake lot", "With 3rd Party", "Unknown", "12"));
    EXPECT_EQ(asset.description, "Lake lot");
    EXPECT_EQ(asset.ownershipName, "With 3rd Party");
    EXPECT_EQ(asset.marketValue, "Unknown");
    EXPECT_EQ(asset.encumbrance, "12.00");
    EXPECT_EQ(AssetEntryOfLine(*BuildAssetLine("Sedan", "Joint", "400", "")).encumbrance, "");
    // Typing the description takes the owner and the amounts as stored.
    const AssetEntry typed = AssetFieldsOfLine(*BuildAssetLine("Sedan", "Husband", "400", "Unknown"));
    EXPECT_EQ(typed.ownershipName, "Husband");
    EXPECT_EQ(typed.marketValue, "400");
    EXPECT_EQ(typed.encumbrance, "Unknown");
    EXPECT_EQ(typed.description, "");  // the typed description stays

    const InstallmentEntry installment = InstallmentEntryOfLine(BuildInstallmentLine("Loan", "45", "900.5"));
    EXPECT_EQ(installment.monthlyPayment, "45.00");
    EXPECT_EQ(installment.balanceDue, "900.50");
    EXPECT_EQ(ExpenseEntryOfLine(BuildExpenseLine("Rent", "550")).amount, "550.00");
}

TEST(OwnershipOfTypedKey, TheLegendsLettersInEitherCase) {
    const std::pair<char32_t, const char*> keys[] = {{U'j', "Joint"},      {U'J', "Joint"},
                                                     {U'h', "Husband"},    {U'w', "Wife"},
                                                     {U'c', "With Child"}, {U'T', "With 3rd Party"}};
    for (const auto& [key, owner] : keys) EXPECT_EQ(OwnershipOfTypedKey(key), std::optional<std::string>(owner));
    for (const char32_t other : {U'x', U'1', U' ', U'\u00e9'}) EXPECT_FALSE(OwnershipOfTypedKey(other));
}

TEST(AddOrReplaceLine, SortedInsertEndAppendAndReplaceInPlace) {
    std::vector<std::string> lines = {"apple", "Cherry"};
    EXPECT_EQ(AddOrReplaceLine(lines, std::nullopt, "banana", true), 1u);
    EXPECT_EQ(AddOrReplaceLine(lines, 2, "cherry pie", true), 2u);
    EXPECT_EQ(lines, (std::vector<std::string>{"apple", "banana", "cherry pie"}));
    EXPECT_EQ(AddOrReplaceLine(lines, std::nullopt, "aardvark", false), 3u);
}

}  // namespace
}  // namespace brenmoor
