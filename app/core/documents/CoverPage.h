#pragma once

#include <string>

namespace brenmoor {

struct Session;
struct SupportCase;

// The pleading that goes on top of a worksheet: the court caption, the
// parties, the title, the submitting sentence, the lawyer's signature block
// and the copy recipients, as one RTF text. Uses no calculation result.
std::string CoverPageText(const SupportCase& supportCase);

// Builds the cover page and shows it (the forms lists' "Cover Page").
void BuildCoverPage(Session& session);

}  // namespace brenmoor
