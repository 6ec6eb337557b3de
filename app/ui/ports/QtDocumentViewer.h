#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

#include "session/DocumentViewer.h"
#include "ui/forms/PreviewWindow.h"

namespace brenmoor {

struct Session;
class FileChooser;

// The document pipeline's preview: every document gets a fresh
// PreviewWindow, owned by `owner` (the main window) so that it stays off the
// task bar. The printer chosen in Printer Selection is kept here for the
// rest of the run, across previews.
class QtDocumentViewer : public DocumentViewer {
public:
    // `showMainScreen` runs when the user leaves the preview for the main
    // screen (EXIT, Escape, PRINT and Edit).
    QtDocumentViewer(Session& session, FileChooser& chooser, QWidget* owner, std::function<void()> showMainScreen);
    ~QtDocumentViewer() override;
    QtDocumentViewer(const QtDocumentViewer&) = delete;
    QtDocumentViewer& operator=(const QtDocumentViewer&) = delete;

    bool Clear() override;
    bool Load(const std::filesystem::path& rtfFile) override;
    bool SetCaption(const std::string& caption) override;
    bool Show() override;

    // The preview now open; null when there is none or the user left it.
    PreviewWindow* previewWindow() const;
    // The printer chosen in Printer Selection; empty: the system's default.
    const QString& chosenPrinter() const { return chosenPrinter_; }

private:
    PreviewWindow& Window();

    Session& session_;
    FileChooser& chooser_;
    QPointer<QWidget> owner_;
    std::function<void()> showMainScreen_;
    QPointer<PreviewWindow> window_;
    QString chosenPrinter_;
};

}  // namespace brenmoor
