#pragma once

#include <QPointer>
#include <QWidget>

#include "session/UserDialogs.h"

namespace brenmoor {

// The message and input boxes, as modal Qt dialogs over the active window.
class QtUserDialogs : public UserDialogs {
public:
    // Title of a message that names none.
    static constexpr const char* kProgramTitle = "Brenmoor 2004";

    // The window the boxes belong to when no window of ours is active.
    void SetOwner(QWidget* owner) { owner_ = owner; }

    void ShowMessage(const std::string& text, const std::string& title, MessageIcon icon) override;
    bool AskYesNo(const std::string& text, const std::string& title, bool yesIsDefault, MessageIcon icon) override;
    bool AskOkCancel(const std::string& text, const std::string& title, MessageIcon icon) override;
    YesNoCancel AskYesNoCancel(const std::string& text, const std::string& title, MessageIcon icon) override;
    std::optional<std::string> AskText(const std::string& prompt, const std::string& title,
                                       const std::string& proposed) override;
    std::optional<std::string> AskPassword(const std::string& prompt, const std::string& title) override;

private:
    QWidget* Owner() const;
    std::optional<std::string> AskInputBox(const std::string& prompt, const std::string& title,
                                           const std::string& proposed, bool masked);
    QPointer<QWidget> owner_;
};

}  // namespace brenmoor
