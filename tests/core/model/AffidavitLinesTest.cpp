#include <gtest/gtest.h>

#include <string>

#include "core/model/AssetLine.h"
#include "core/model/ExpenseLine.h"
#include "core/text/FixedWidthText.h"
#include "core/model/InstallmentLine.h"
#include "core/text/TextFile.h"

namespace {

using namespace brenmoor;

// Positions counted from 1, as the line layouts are written down.
std::string Columns(const std::string& line, std::size_t first, std::size_t last) {
    return CharSlice(line, first - 1, last - first + 1);
}

std::string Blanks(std::size_t n) { return std::string(n, ' '); }

TEST(AssetLine, EveryValueSitsInItsColumns) {
    struct Case {
        const char* description;
        const char* ownership;
        const char* marketValue;
        const char* encumbrance;
        // Columns 1-30, 33, 36-46 and 48-58.
        std::string descriptionColumns;
        char letter;
        std::string marketColumns;
        std::string encumbranceColumns;
    };
    const Case cases[] = {
        {"  Farm house ", "Joint", "85000.00", "60000.00", "Farm house" + Blanks(20), 'J', Blanks(3) + "85000.00",
         Blanks(3) + "60000.00"},
        {"Pickup", "With Child", "Unknown", "", "Pickup" + Blanks(24), 'C', Blanks(4) + "Unknown", Blanks(11)},
        {"Savings", " With 3rd Party ", "", "0.00", "Savings" + Blanks(23), 'T', Blanks(11), Blanks(7) + "0.00"},
        {"Ring", "Husband", "12345678.90", "1.00", "Ring" + Blanks(26), 'H', "12345678.90", Blanks(7) + "1.00"},
        // The description box holds 30 characters; nothing longer may move the columns.
        {"A description that is much too long", "Wife", "1.00", "", "A description that is much too", 'W',
         Blanks(7) + "1.00", Blanks(11)},
    };
    for (const Case& k : cases) {
        const auto line = BuildAssetLine(k.description, k.ownership, k.marketValue, k.encumbrance);
        ASSERT_TRUE(line.has_value()) << k.description;
        EXPECT_EQ(CharCount(*line), kAssetLineWidth) << k.description;
        EXPECT_EQ(Columns(*line, 1, 30), k.descriptionColumns) << k.description;
        EXPECT_EQ(Columns(*line, 31, 32), "  ") << k.description;
        EXPECT_EQ(Columns(*line, 33, 33), std::string(1, k.letter)) << k.description;
        EXPECT_EQ(Columns(*line, 34, 35), "  ") << k.description;
        EXPECT_EQ(Columns(*line, 36, 46), k.marketColumns) << k.description;
        EXPECT_EQ(Columns(*line, 47, 47), " ") << k.description;
        EXPECT_EQ(Columns(*line, 48, 58), k.encumbranceColumns) << k.description;
    }
}

TEST(AssetLine, ReadersTakeTheirColumnsBack) {
    const std::string line = *BuildAssetLine("Pickup", "With Child", "Unknown", "");
    EXPECT_EQ(Columns(line, 36, 46), "    Unknown");
    EXPECT_EQ(Columns(line, 48, 58), std::string(11, ' '));
    EXPECT_EQ(AssetLineDescription(line), "Pickup");
    EXPECT_EQ(AssetLineOwnership(line), 'C');
    EXPECT_EQ(AssetLineMarketValue(line), "Unknown");
    EXPECT_EQ(AssetLineEncumbrance(line), "");
    EXPECT_EQ(AssetLineNetValue(line), 0.0);

    const std::string house = *BuildAssetLine("Farm house", "Joint", "85000.55", "60000.05");
    EXPECT_DOUBLE_EQ(AssetLineNetValue(house), 25000.50);
    EXPECT_EQ(AssetLineMarketValue(house), "85000.55");
    EXPECT_EQ(AssetLineEncumbrance(house), "60000.05");

    // No encumbrance: the net value is the market value.
    EXPECT_DOUBLE_EQ(AssetLineNetValue(*BuildAssetLine("Car", "Wife", "4200.00", "")), 4200.0);
}

TEST(AssetLine, AnAmountTooWideForItsColumnIsRefused) {
    EXPECT_FALSE(BuildAssetLine("Land", "Joint", "123456789.00", "").has_value());
    EXPECT_FALSE(BuildAssetLine("Land", "Joint", "", "123456789.00").has_value());
    EXPECT_TRUE(BuildAssetLine("Land", "Joint", " 12345678.00 ", "").has_value());
}

TEST(AssetLine, OwnershipNamesAndLetters) {
    const std::pair<const char*, char> pairs[] = {
        {"Joint", 'J'}, {"Husband", 'H'}, {"Wife", 'W'}, {"With Child", 'C'}, {"With 3rd Party", 'T'}};
    for (const auto& [name, letter] : pairs) {
        EXPECT_EQ(OwnershipLetter(name), letter) << name;
        EXPECT_EQ(OwnershipName(letter), name) << letter;
    }
    EXPECT_EQ(OwnershipName('?'), "Joint");
}

TEST(AssetLine, WidthsCountCharactersSoTheFileKeepsItsColumns) {
    const std::string line = *BuildAssetLine("Caf\xC3\xA9 equipment", "Joint", "10.00", "");
    EXPECT_EQ(CharCount(line), kAssetLineWidth);
    // One byte per character once written in the file's character set.
    EXPECT_EQ(Utf8ToCp1252(line).size(), kAssetLineWidth);
    EXPECT_EQ(AssetLineOwnership(line), 'J');
    EXPECT_EQ(AssetLineMarketValue(line), "10.00");
}

TEST(ExpenseLine, EveryValueSitsInItsColumns) {
    struct Case {
        const char* description;
        const char* amount;
        std::string line;
    };
    const Case cases[] = {
        {"House Payment or Rent", "0", "House Payment or Rent" + Blanks(14) + "0.00"},
        {" Groceries ", "412.5", "Groceries" + Blanks(21) + Blanks(3) + "412.50"},
        {"Gifts", "", "Gifts" + Blanks(25) + Blanks(9)},
        {"Gifts", "   ", "Gifts" + Blanks(25) + Blanks(9)},
        // 29 characters: position 30 stays blank.
        {"Twenty-nine characters long!!", "1234.5", "Twenty-nine characters long!! " + Blanks(2) + "1234.50"},
        // Anything longer is cut so that position 30 stays blank.
        {"An expense description too long", "1", "An expense description too lo " + Blanks(5) + "1.00"},
    };
    for (const Case& k : cases) {
        const std::string line = BuildExpenseLine(k.description, k.amount);
        EXPECT_EQ(line, k.line) << k.description;
        EXPECT_EQ(CharCount(line), kExpenseLineWidth) << k.description;
    }
}

TEST(ExpenseLine, ThePageAndTheDocumentReadTheAmount) {
    const std::string line = BuildExpenseLine("Twenty-nine characters long!!", "1234.5");
    EXPECT_EQ(ExpenseLineDescription(line), "Twenty-nine characters long!!");
    EXPECT_EQ(ExpenseLineAmount(line), "1234.50");
    EXPECT_DOUBLE_EQ(ExpenseLineAmountValue(line), 1234.50);
    EXPECT_EQ(ExpenseLineAmountValue(BuildExpenseLine("Gifts", "")), 0.0);
}

TEST(ExpenseLine, AnAmountWiderThanItsColumnLengthensTheLineAndStillReads) {
    const std::string line = BuildExpenseLine("Mortgage", "1234567.5");
    EXPECT_EQ(line, "Mortgage" + Blanks(22) + "1234567.50");
    EXPECT_EQ(CharCount(line), kExpenseLineWidth + 1);
    EXPECT_EQ(ExpenseLineAmount(line), "1234567.50");
    EXPECT_DOUBLE_EQ(ExpenseLineAmountValue(line), 1234567.50);
}

TEST(InstallmentLine, EveryValueSitsInItsColumns) {
    const std::string line = BuildInstallmentLine(" Visa card ", " 55.00", "1200.00 ");
    EXPECT_EQ(line, "Visa card" + Blanks(21) + Blanks(2) + Blanks(5) + "55.00" + Blanks(2) + Blanks(3) + "1200.00");
    EXPECT_EQ(CharCount(line), kInstallmentLineWidth);
    EXPECT_EQ(Columns(line, 33, 42), "     55.00");
    EXPECT_EQ(Columns(line, 45, 54), "   1200.00");
    EXPECT_EQ(InstallmentLineDescription(line), "Visa card");
    EXPECT_EQ(InstallmentLineMonthlyPayment(line), "55.00");
    EXPECT_EQ(InstallmentLineBalanceDue(line), "1200.00");

    const std::string empty = BuildInstallmentLine("Loan from mother", "", "");
    EXPECT_EQ(CharCount(empty), kInstallmentLineWidth);
    EXPECT_EQ(InstallmentLineMonthlyPayment(empty), "");
    EXPECT_EQ(InstallmentLineBalanceDue(empty), "");
}

TEST(InstallmentLine, AnAmountWiderThanItsColumnStillReads) {
    struct Case {
        const char* payment;
        const char* balance;
    };
    const Case cases[] = {
        {"55.00", "12345678.00"},
        {"12345678.00", "99.00"},
        {"12345678.00", "12345678.00"},
        {"", "12345678.00"},
        {"12345678.00", ""},
    };
    for (const Case& k : cases) {
        const std::string line = BuildInstallmentLine("Mortgage", k.payment, k.balance);
        EXPECT_GT(CharCount(line), kInstallmentLineWidth);
        EXPECT_EQ(InstallmentLineMonthlyPayment(line), k.payment) << line;
        EXPECT_EQ(InstallmentLineBalanceDue(line), k.balance) << line;
    }
}

}  // namespace
