/*
 * Turns the outcome of a client file opening into the one line the tool prints after the file
 * name. Each outcome has its own text. A wrong password is split further by whether one was given,
 * and a read error by whether the file is encrypted.
 */
#include "CalcOpening.h"

#include <system_error>

namespace brenmoor {

std::string OpeningFailure(const ClientFileOpening& opening, const std::filesystem::path& file) {
    std::error_code error;
    switch (opening.outcome) {
        case OpenOutcome::DosEdition: return "a file of the Brenmoor DOS program, which is no longer supported";
        case OpenOutcome::NotAClientFile: return "not a Brenmoor client file";
        case OpenOutcome::WrongPassword:
            return opening.passwordGiven
                       ? "the password is not correct"
                       : "the file is password protected: a password is needed (--password-file FILE, or type it "
                         "at the terminal)";
        case OpenOutcome::ReadError:
            return opening.encrypted ? "the file is damaged: it is not as the program saved it"
                                     : "the file ends before the whole case was read";
        case OpenOutcome::Unreadable:
            // The error_code form of exists does not throw, and a file whose existence cannot be
            // checked is reported as no such file.
            return std::filesystem::exists(file, error) ? "the file cannot be read" : "no such file";
        default: return "the file was not opened";
    }
}

}  // namespace brenmoor
