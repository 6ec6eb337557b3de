#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "core/model/CalculationResult.h"
#include "core/model/SupportCase.h"
#include "core/storage/EncryptedClientFile.h"

namespace brenmoor {

// The bytes of a client file for the case. Without a password they are the
// current layout's lines; with one (`filePassword`), those lines (their
// password line empty) encrypted with a key derived from it: `key` when
// given (it must have been derived from that password), else a fresh one.
// `affidavitTotalAssets` is the last affidavit built in this run, if any.
// Nothing when the key could not be derived (the machine could not spare
// the memory).
std::optional<std::string> ClientFileBytes(const SupportCase& supportCase, const CalculationResult& result,
                                           std::optional<double> affidavitTotalAssets = std::nullopt,
                                           const FileKey* key = nullptr);

// The permissions of a file made from the case outside the program's own
// files (a PDF, a picture): a protected case's are its owner's only.
unsigned CaseFilePermissions(const SupportCase& supportCase);

// Writes those bytes safely: the old file stays whole until the new one is
// complete. False when the file could not be written; `why`, when given,
// then holds the system's reason.
bool WriteClientFile(const std::filesystem::path& file, const SupportCase& supportCase,
                     const CalculationResult& result, std::optional<double> affidavitTotalAssets = std::nullopt,
                     std::error_code* why = nullptr);

}  // namespace brenmoor
