#include "ui/ports/QtDocumentViewer.h"

#include "ui/forms/PreviewWindow.h"

namespace brenmoor {

QtDocumentViewer::QtDocumentViewer(Session& session, FileChooser& chooser, QWidget* owner,
                                   std::function<void()> showMainScreen)
    : session_(session), chooser_(chooser), owner_(owner), showMainScreen_(std::move(showMainScreen)) {}

QtDocumentViewer::~QtDocumentViewer() { delete window_.data(); }

PreviewWindow& QtDocumentViewer::Window() {
    if (window_ == nullptr || window_->hasLeft()) {
        window_ = new PreviewWindow(session_, chooser_, chosenPrinter_, showMainScreen_, owner_.data());
    }
    return *window_;
}

bool QtDocumentViewer::Clear() {
    // The old preview may be running the command that made this document
    // (its "D" button), so it goes once that command has returned.
    if (window_ != nullptr && !window_->hasLeft()) window_->Leave(false);
    window_ = nullptr;
    Window();
    return true;
}

bool QtDocumentViewer::Load(const std::filesystem::path& rtfFile) { return Window().LoadFile(rtfFile); }

bool QtDocumentViewer::SetCaption(const std::string& caption) {
    Window().setWindowTitle(QString::fromStdString(caption));
    return true;
}

bool QtDocumentViewer::Show() {
    Window().Open();
    return true;
}

PreviewWindow* QtDocumentViewer::previewWindow() const {
    if (window_ == nullptr || window_->hasLeft()) return nullptr;
    return window_.data();
}

}  // namespace brenmoor
