#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brenmoor {

// Formats a value with a picture such as "$##,##0.00", "##,##0.00",
// "#,##0.00", "$#,#0.00", "#,#0.00", "###0.00" or "#0%": "#" is an optional
// digit, "0" a required digit, "," asks for thousands separators, "." is the
// decimal point, a "%" multiplies by 100 and other characters are copied.
// The value is first taken to 15 significant digits and then rounded half
// away from zero, so 1412.955 prints 1,412.96. Negative values get a leading
// minus sign; a value that rounds to zero prints without one.
std::string FormatPicture(double value, std::string_view picture);

// A dollar amount in whole cents, rounded as the two-decimal pictures show
// it (1412.955 is 141296). Nothing for a value that is not finite or lies
// beyond a trillion dollars, where cents stop meaning anything.
std::optional<long long> WholeCents(double value);

// The rewrite of a committed amount input: empty stays empty, anything else
// becomes the LeadingNumber of the text in the "###0.00" form
// (1234.5 -> "1234.50", ".5" -> "0.50").
std::string CommitAmountText(std::string_view text);

// A number written with as many decimals as it needs, at most 15 significant
// digits and no exponent for ordinary amounts (0.266 * 100 -> "26.6").
std::string FormatPlainNumber(double value);

}  // namespace brenmoor
