#pragma once

#include "core/documents/DocumentBuild.h"

#include <string>

namespace brenmoor {

struct SupportCase;

// The pleading that goes on top of a worksheet: the court caption, the
// parties, the title, the submitting sentence, the lawyer's signature block
// and the copy recipients, as one RTF text. Uses no calculation result.
std::string CoverPageText(const SupportCase& supportCase);

// The same, with the error code and stage of a failure.
DocumentBuild CoverPageBuild(const SupportCase& supportCase);

}  // namespace brenmoor
