#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/documents/RtfDocument.h"

namespace brenmoor::testing {

// Helpers for reading a generated document back the way a second program
// would, and checking what it shows.

// Reads the RTF text; a text that is not well-formed fails the current test
// (with the reader's reason) and gives an empty document.
RtfDocument ReadGeneratedRtf(std::string_view rtf);

// Each paragraph's text, in order; a tab is '\t', a \line '\n'.
std::vector<std::string> ParagraphTexts(const RtfDocument& document);

// The first paragraph whose text contains `needle`, or nullptr.
const RtfParagraph* FindParagraph(const RtfDocument& document, std::string_view needle);

// The paragraph's text split at its tabs: the label, then what each tab
// leads to ("A\t\tB" gives "A", "", "B").
std::vector<std::string> TabFields(const RtfParagraph& paragraph);

// Passes when `amount` is a whole tab field of the paragraph that the
// paragraph's tab stop of the same number (in order of position) aligns to
// the right, so that its last digit lines up; with `twips` >= 0 that stop
// must also sit there. Assumes each tab reaches the next stop, as in our
// documents, whose labels are narrower than their columns.
::testing::AssertionResult AmountAtRightTab(const RtfParagraph& paragraph, std::string_view amount, int twips = -1);

// The same for the first paragraph containing `label`.
::testing::AssertionResult AmountAtRightTab(const RtfDocument& document, std::string_view label,
                                            std::string_view amount, int twips = -1);

}  // namespace brenmoor::testing
