#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "core/model/SupportCase.h"
#include "core/storage/ClientFile.h"

namespace brenmoor {

enum class OpenOutcome {
    Opened,          // read completely (possibly after continuing with the lists)
    Cancelled,       // the dialog was cancelled
    DosEdition,      // refused: the case is unchanged
    NotAClientFile,  // nothing read: the case is unchanged
    Unreadable,      // missing, not a file, too large or not readable: the case is unchanged
    WrongPassword,   // the case is back at the Start Over values
    ReadError,       // the file ended early (damaged): nothing read, the case is unchanged
};

// Who opens a client file hears from the reading through this, in the order
// things happen, and answers its password question.
class ClientFileOpeningListener {
public:
    virtual ~ClientFileOpeningListener() = default;
    // A read error: its error number and the step of reading that failed.
    virtual void ReadFailed(int errorNumber, ReadStep step) = 0;
    // One of the opening's fixed messages; `warning` for the exclamation
    // mark of the "not a client file" message.
    virtual void Message(const std::string& text, bool warning) = 0;
    // The file is a client file and its values are about to be read.
    virtual void ReadingStarts() {}
    // The password of a protected file; nothing (or empty) when none is given.
    virtual std::optional<std::string> AskPassword(const std::string& prompt) = 0;
};

// What went wrong with a client file, in words, naming the file as it is on
// disk: said before the error numbers of the reading's diagnostics.
std::string ReadFailureExplanation(const std::filesystem::path& file, int errorNumber);

struct ClientFileOpening {
    OpenOutcome outcome = OpenOutcome::Unreadable;
    // Whether the file's values replace the case (Opened only); then
    // `supportCase` holds them.
    bool caseRead = false;
    SupportCase supportCase;
    // The file's layout, once it could be read at all.
    std::optional<ClientFileLayout> layout;
    // Whether the file is encrypted (protected by this edition).
    bool encrypted = false;
    // Whether a password was asked and one given (WrongPassword: whether
    // the file was refused for a wrong password or for none at all).
    bool passwordGiven = false;
};

// Reads a client file as the program opens it: only a regular file of a
// sensible size; an encrypted file is checked whole (else it is damaged:
// ReadError), its password asked and it is decrypted first (a wrong or
// missing answer gives WrongPassword, a piece that does not authenticate
// ReadError, in both cases nothing of the file); refuses DOS-edition files and files that are no client
// file; tells about 1999 files; reads the values over `startingCase`, then
// the lists (looked for even after an error in the values, so that the
// diagnostics name both); a file that ends early is damaged and gives
// ReadError and nothing of the file, its password unasked; then asks for the
// password when an older file has one (a wrong or missing answer gives
// WrongPassword and nothing of the file). The case read keeps the password
// of a protected file in `filePassword`, so that saving it again keeps the
// protection.
ClientFileOpening ReadClientFileCase(const std::filesystem::path& file, const SupportCase& startingCase,
                                     ClientFileOpeningListener& listener);

}  // namespace brenmoor
