#pragma once

namespace brenmoor {

// The generated documents; each has its temporary file names and its error
// message.
enum class DocumentKind { none, worksheetForm1, worksheetForm2, coverPage, financialAffidavit, analysis,
                          caseComparison };

}  // namespace brenmoor
