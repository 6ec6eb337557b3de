#include "core/storage/ClientFileOpening.h"

#include <system_error>
#include <utility>

#include "core/model/AffidavitData.h"
#include "core/storage/EncryptedClientFile.h"
#include "core/storage/FilePassword.h"
#include "core/text/TextFile.h"

namespace brenmoor {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPasswordPrompt = "This file is password protected. \n\nPlease enter the password...";

// The whole file, or the read error (and message) of why it could not be had.
std::optional<std::string> LoadFile(const fs::path& file, ClientFileOpeningListener& listener) {
    std::error_code error;
    const auto status = fs::status(file, error);
    if (!fs::exists(status)) {
        listener.ReadFailed(kErrorFileNotFound, ReadStep::CountLines);
        listener.Message(file.string() + "  -  NOT FOUND", false);
        return std::nullopt;
    }
    // Only a regular file: a pipe or a device could keep the program
    // waiting for ever.
    if (!fs::is_regular_file(status)) {
        listener.ReadFailed(kErrorFileAccess, ReadStep::CountLines);
        return std::nullopt;
    }
    const auto size = fs::file_size(file, error);
    if (!error && size > kLargestClientFile) {
        listener.ReadFailed(kErrorFileTooLarge, ReadStep::CountLines);
        return std::nullopt;
    }
    auto bytes = ReadFileBytes(file);
    if (!bytes || bytes->size() > kLargestClientFile) {
        listener.ReadFailed(bytes ? kErrorFileTooLarge : kErrorFileAccess, ReadStep::CountLines);
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

std::string ReadFailureExplanation(const fs::path& file, int errorNumber) {
    const std::string name = "The file " + file.string();
    switch (errorNumber) {
        case kErrorInputPastEndOfFile:
            return name +
                   " is damaged or incomplete: it ends before all of the case has been read. Nothing of it has been "
                   "opened; the case on the screen is the one you had before.";
        case kErrorFileNotFound: return name + " was not found.";
        case kErrorFileTooLarge: return name + " is far too large to be a Brenmoor client file.";
        case kErrorFileDamaged:
            return name +
                   " is damaged: it is not as this program saved it. Nothing of it has been opened; the case on the "
                   "screen is the one you had before.";
        case kErrorOutOfMemory:
            return name + " could not be opened: there is not enough free memory to check its password.";
        default: return name + " could not be read.";
    }
}

ClientFileOpening ReadClientFileCase(const fs::path& file, const SupportCase& startingCase,
                                     ClientFileOpeningListener& listener) {
    ClientFileOpening opening;
    auto bytes = LoadFile(file, listener);
    if (!bytes) return opening;  // Unreadable

    // An encrypted file: whole, then its password, then its bytes are read
    // as any other client file's.
    std::optional<std::string> encryptedWith;
    if (IsEncryptedClientFile(*bytes)) {
        opening.encrypted = true;
        if (!EncryptedClientFileIsWhole(*bytes)) {
            listener.ReadFailed(kErrorFileDamaged, ReadStep::Header);
            opening.outcome = OpenOutcome::ReadError;
            return opening;
        }
        const auto typed = listener.AskPassword(kPasswordPrompt);
        if (!typed || typed->empty()) {
            opening.outcome = OpenOutcome::WrongPassword;
            return opening;
        }
        opening.passwordGiven = true;
        DecryptedClientFile decrypted = DecryptClientFileBytes(*bytes, *typed);
        switch (decrypted.outcome) {
            case DecryptOutcome::Decrypted: break;
            case DecryptOutcome::WrongPassword: opening.outcome = OpenOutcome::WrongPassword; return opening;
            case DecryptOutcome::NoMemory:
                listener.ReadFailed(kErrorOutOfMemory, ReadStep::Password);
                opening.outcome = OpenOutcome::Unreadable;
                return opening;
            case DecryptOutcome::Damaged:
                listener.ReadFailed(kErrorFileDamaged, ReadStep::MainBlock);
                opening.outcome = OpenOutcome::ReadError;
                return opening;
        }
        bytes = std::move(decrypted.plain);
        encryptedWith = *typed;
    }
    ClientFileReader reader(std::move(*bytes));
    bytes.reset();
    opening.layout = reader.Layout();

    if (reader.Layout() == ClientFileLayout::DosEdition) {
        listener.Message(
            "This file was produced by the Brenmoor DOS program and is no longer supported.\n\n"
            "You can, however, open this file and save it in 2001 or previous year versions of the Brenmoor.",
            false);
        opening.outcome = OpenOutcome::DosEdition;
        return opening;
    }
    if (reader.Failure()) {  // not even a first line
        listener.ReadFailed(reader.Failure()->errorNumber, reader.Failure()->step);
        opening.outcome = OpenOutcome::ReadError;
        return opening;
    }
    if (reader.Layout() == ClientFileLayout::Unknown) {
        // Nothing of such a file is read; saying so keeps the user from
        // taking the unchanged case for the file's.
        listener.Message("The file " + file.string() + " is not a Brenmoor client file.", true);
        opening.outcome = OpenOutcome::NotAClientFile;
        return opening;
    }

    listener.ReadingStarts();
    if (reader.Layout() == ClientFileLayout::Edition1999) listener.Message("This is a 1999 Brenmoor file", false);

    // Nothing of the file reaches the case before the password has been
    // given (not even what a reset keeps, such as the school districts), and
    // nothing at all of a damaged file: a file cut short may have lost the
    // line that says it is protected, and a case with part of it missing
    // would show and print as if it were whole.
    SupportCase staged = startingCase;
    const bool mainBlockRead = reader.ReadMainBlock(staged);
    if (!mainBlockRead) listener.ReadFailed(reader.Failure()->errorNumber, reader.Failure()->step);
    bool complete = mainBlockRead;
    // The lists of the current layout follow "begin stream"; they are looked
    // for even after an error above, so that the diagnostics tell both.
    if (reader.Layout() == ClientFileLayout::Current) {
        const bool listsRead = reader.ReadListSection(staged);
        if (!listsRead) listener.ReadFailed(reader.Failure()->errorNumber, reader.Failure()->step);
        complete = complete && listsRead;
    }
    if (!complete) {
        opening.outcome = OpenOutcome::ReadError;
        return opening;
    }

    staged.filePassword.clear();
    if (encryptedWith) {
        // The password that decrypted it is the file's; the inner password
        // line has nothing more to say.
        staged.filePassword = *encryptedWith;
    } else if (const auto& stored = reader.PasswordLine(); stored && !PasswordLineIsEmpty(*stored)) {
        const auto typed = listener.AskPassword(kPasswordPrompt);
        opening.passwordGiven = typed && !typed->empty();
        if (!opening.passwordGiven || !PasswordMatches(*stored, *typed)) {
            opening.outcome = OpenOutcome::WrongPassword;
            return opening;
        }
        staged.filePassword = *typed;
    }
    SuppressSuggestionsAfterOpening(staged.affidavit);

    opening.caseRead = true;
    opening.supportCase = std::move(staged);
    opening.outcome = OpenOutcome::Opened;
    return opening;
}

}  // namespace brenmoor
