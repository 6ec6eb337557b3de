#include <gtest/gtest.h>

#include "core/text/NumberPicture.h"

namespace {

using brenmoor::CommitAmountText;
using brenmoor::FormatPicture;
using brenmoor::FormatPlainNumber;

TEST(NumberPicture, FormatsEachPictureOfTheDocuments) {
    struct Case {
        const char* picture;
        double value;
        const char* text;
    };
    const Case cases[] = {
        {"$##,##0.00", 1234.5, "$1,234.50"},
        {"$##,##0.00", 0, "$0.00"},
        {"$##,##0.00", 50, "$50.00"},
        {"$##,##0.00", 1234567.891, "$1,234,567.89"},
        {"$##,##0.00", -1234.5, "-$1,234.50"},
        {"$##,##0.00", 0.004, "$0.00"},
        {"$##,##0.00", -0.004, "$0.00"},           // no minus on a zero
        {"##,##0.00", 1234.5, "1,234.50"},
        {"##,##0.00", 0, "0.00"},
        {"#,##0.00", 1412.955, "1,412.96"},        // half away from zero after 15 digits
        {"#,##0.00", 999.995, "1,000.00"},
        {"#,##0.00", -2.675, "-2.68"},
        {"$#,#0.00", 1234.5, "$1,234.50"},
        {"$#,#0.00", 2400, "$2,400.00"},
        {"#,#0.00", 1234.5, "1,234.50"},
        {"#,#0.00", 0.5, "0.50"},
        {"###0.00", 1234.5, "1234.50"},
        {"###0.00", 421.2, "421.20"},
        {"###0.00", 0.5, "0.50"},
        {"###0.00", 0, "0.00"},
        {"###0.00", 12345678.9, "12345678.90"},
        {"###0.00", 0.125, "0.13"},
        {"#0%", 0.15, "15%"},
        {"#0%", 0.2, "20%"},
        {"#0%", 0, "0%"},
        {"#0%", 0.155, "16%"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatPicture(c.value, c.picture), c.text) << c.picture << ' ' << c.value;
}

TEST(NumberPicture, CommitRewritesAmountsAsTheInputsShowThem) {
    struct Case {
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {"", ""},            // empty stays empty
        {"1234.5", "1234.50"},
        {".5", "0.50"},
        {"100", "100.00"},
        {"100.00", "100.00"},
        {"1500.", "1500.00"},
        {"0.125", "0.13"},
        {"9999999.99", "9999999.99"},
        {"abc", "0.00"},
        {"1,234", "1.00"},
    };
    for (const Case& c : cases) EXPECT_EQ(CommitAmountText(c.typed), c.shown) << '"' << c.typed << '"';
}

TEST(NumberPicture, PlainNumbersUseTheDecimalsTheyNeed) {
    EXPECT_EQ(FormatPlainNumber(0.266 * 100), "26.6");
    EXPECT_EQ(FormatPlainNumber(25), "25");
    EXPECT_EQ(FormatPlainNumber(2434.8225), "2434.8225");
    EXPECT_EQ(FormatPlainNumber(-0.0), "0");
    EXPECT_EQ(FormatPlainNumber(1e20), "100000000000000000000");
}

}  // namespace
