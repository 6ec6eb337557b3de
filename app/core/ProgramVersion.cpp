/*
 * Returns the version text fixed at build time in BRENMOOR_VERSION and joins it with a program
 * name and kTaxYear.
 */
#include "core/ProgramVersion.h"

#include "core/engine/TaxYear2004.h"

namespace brenmoor {

const char* ProgramVersion() { return BRENMOOR_VERSION; }

std::string VersionLine(const std::string& program) {
    return program + " " + ProgramVersion() + " (tax year " + std::to_string(kTaxYear) + ")";
}

}  // namespace brenmoor
