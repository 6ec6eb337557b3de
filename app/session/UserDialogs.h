#pragma once

#include <optional>
#include <string>

namespace brenmoor {

enum class MessageIcon { None, Information, Exclamation, Critical, Question };
enum class YesNoCancel { Yes, No, Cancel };

// How the core talks to the user: modal message boxes and input boxes. The
// windows implement it with Qt, the tests with a scripted fake.
class UserDialogs {
public:
    virtual ~UserDialogs() = default;

    // A message with an OK button. An empty title means the program's title.
    virtual void ShowMessage(const std::string& text, const std::string& title = {},
                             MessageIcon icon = MessageIcon::None) = 0;

    // Yes/No; true for Yes.
    virtual bool AskYesNo(const std::string& text, const std::string& title, bool yesIsDefault,
                          MessageIcon icon = MessageIcon::Question) = 0;

    // Yes/No/Cancel, Yes the default and Escape Cancel. Dialogs that
    // cannot offer three answers answer Cancel, which changes nothing.
    virtual YesNoCancel AskYesNoCancel(const std::string& /*text*/, const std::string& /*title*/,
                                       MessageIcon /*icon*/ = MessageIcon::Exclamation) {
        return YesNoCancel::Cancel;
    }

    // OK/Cancel; true for OK.
    virtual bool AskOkCancel(const std::string& text, const std::string& title,
                             MessageIcon icon = MessageIcon::None) = 0;

    // An input box; an empty answer counts as Cancel and gives nothing.
    virtual std::optional<std::string> AskText(const std::string& prompt, const std::string& title,
                                               const std::string& proposed = {}) = 0;

    // An input box for a password: what is typed is masked, nothing is
    // proposed; an empty answer counts as Cancel and gives nothing. Dialogs
    // that cannot mask an answer never ask for one: they answer Cancel.
    virtual std::optional<std::string> AskPassword(const std::string& /*prompt*/, const std::string& /*title*/) {
        return std::nullopt;
    }
};

}  // namespace brenmoor
