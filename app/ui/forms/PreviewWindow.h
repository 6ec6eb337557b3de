#pragma once

#include <QMainWindow>
#include <QPointer>
#include <filesystem>
#include <functional>

#include "ui/forms/PrinterSelectionDialog.h"
#include "ui/widgets/CommandInProgress.h"
#include "core/documents/RtfDocument.h"

class QAction;
class QPushButton;
class QTextEdit;

namespace brenmoor {

struct Session;
class FileChooser;

// The preview of a court document: the read-only text, a menu bar and the
// print and font links under it. It is made for one document and destroyed
// when the user leaves it.
class PreviewWindow : public QMainWindow {
    Q_OBJECT

public:
    // `chosenPrinter` is the printer chosen in Printer Selection during this
    // run (empty: the system's default); it outlives the window.
    PreviewWindow(Session& session, FileChooser& chooser, QString& chosenPrinter, std::function<void()> showMainScreen,
                  QWidget* owner = nullptr);
    ~PreviewWindow() override;

    // Reads the RTF file and shows it. False, and the text unchanged, when
    // the file cannot be read or is not well-formed RTF.
    bool LoadFile(const std::filesystem::path& file);
    // Shows the window in front with the viewing font and zoom of the
    // settings file.
    void Open();
    // Closes the window for good; the main screen is shown first when asked.
    void Leave(bool showMainScreen);
    bool hasLeft() const { return left_; }

    QTextEdit* textView() const { return text_; }
    const std::filesystem::path& loadedFile() const { return loadedFile_; }
    int zoomPercent() const { return zoomPercent_; }
    QString viewingFont() const { return fontFamily_; }
    // The number of printed pages of the document.
    int pageCount() const;
    // The menu bar entry or link of that caption, for the program's checks.
    QAction* menuCommand(const QString& caption) const;
    QPushButton* link(const QString& caption) const;
    PrinterSelectionDialog* printerSelection() const { return printerSelection_; }

    // "Print" and "Save as PDF...": the same pages, on a printer or in a file.
    void Print();
    void SaveAsPdf();

signals:
    void left();

protected:
    bool event(QEvent* event) override;

private:
    void PrintAndEdit();
    void CopyToClipboard();
    void Zoom(int (*step)(int));
    void ShowPrinterSelection();
    void ChooseViewingFont();
    void DefaultViewingFont();
    void RebuildAffidavit();

    void Render();
    void ApplySettingsFile();
    void SaveSettingsFile();
    QPushButton* AddLink(QLayout* layout, const QString& caption);

    Session& session_;
    FileChooser& chooser_;
    QString& chosenPrinter_;
    std::function<void()> showMainScreen_;
    QTextEdit* text_ = nullptr;
    QPointer<PrinterSelectionDialog> printerSelection_;

    RtfDocument document_;
    std::filesystem::path loadedFile_;
    QString fontFamily_;  // empty: the documents' own font
    int zoomPercent_ = 100;
    bool wasActive_ = false;
    bool left_ = false;
    // Dialogs of this window (messages, font, file and printer dialogs) take
    // the focus without closing it.
    int ownDialogs_ = 0;
    class OwnDialog {
    public:
        explicit OwnDialog(PreviewWindow& window) : window_(window), running_(&window) { ++window_.ownDialogs_; }
        ~OwnDialog() { --window_.ownDialogs_; }
        OwnDialog(const OwnDialog&) = delete;
        OwnDialog& operator=(const OwnDialog&) = delete;

    private:
        PreviewWindow& window_;
        // Leaving the preview waits for the dialog to be answered.
        CommandInProgress running_;
    };
};

}  // namespace brenmoor
