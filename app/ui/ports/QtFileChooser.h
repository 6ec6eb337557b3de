#pragma once

#include <QPointer>
#include <QWidget>

#include "session/FileChooser.h"

namespace brenmoor {

// The open and save dialogs as QFileDialog, owned by the main window.
class QtFileChooser : public FileChooser {
public:
    explicit QtFileChooser(QWidget* owner = nullptr) : owner_(owner) {}
    void SetOwner(QWidget* owner) { owner_ = owner; }

    std::optional<std::filesystem::path> ChooseFileToOpen(const FileDialogRequest& request) override;
    std::optional<std::filesystem::path> ChooseFileToSave(const FileDialogRequest& request) override;

private:
    std::optional<std::filesystem::path> Choose(const FileDialogRequest& request, bool save);
    QPointer<QWidget> owner_;
};

}  // namespace brenmoor
