#include "ui/forms/PreviewWindow.h"

#include <QAction>
#include <QEvent>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTextEdit>
#include <QVBoxLayout>
#include <cmath>
#include <system_error>

#include "core/documents/AffidavitDocument.h"
#include "session/Session.h"
#include "session/UserDialogs.h"
#include "ui/widgets/QtWindowLeaving.h"
#include "session/DocumentPipeline.h"
#include "core/storage/PreviewSettings.h"
#include "ui/forms/PrinterSelectionDialog.h"
#include "core/storage/ClientFileSaving.h"
#include "ui/forms/ArchivePdf.h"
#include "ui/forms/QtRtfTextDocument.h"
#include "session/FileChooser.h"
#include "core/text/TextFile.h"
#include "core/text/WhyCannotWrite.h"
#include "session/DocumentCommands.h"

namespace brenmoor {
namespace {

constexpr const char* kUntitledCaption = "Preview                                   2004 Brenmoor";
constexpr const char* kPrintAndEdit = "PRINT and Edit in Word Processor";
constexpr const char* kSaveAsPdf = "Save as PDF...";
constexpr const char* kCopy = "     Copy to Clipboard     ";
constexpr const char* kZoomIn = "     Zoom In     ";
constexpr const char* kZoomOut = "     Zoom Out     ";
constexpr const char* kExit = "     EXIT     ";
constexpr const char* kCopiedMessage =
    "This document has been copied to the 'clipboard'.  You can paste this document into another application.";
constexpr const char* kPrintingMessage = "Now Printing to Default Printer";
constexpr const char* kPrintingTitle = "Printing...";
constexpr const char* kPdfTitle = "Save as PDF";
constexpr const char* kPdfSaved = "The document has been saved as a PDF file:\n\n";

QString Q(const char* text) { return QString::fromUtf8(text); }

}  // namespace

PreviewWindow::PreviewWindow(Session& session, FileChooser& chooser, QString& chosenPrinter,
                             std::function<void()> showMainScreen, QWidget* owner)
    : QMainWindow(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                             Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      session_(session),
      chooser_(chooser),
      chosenPrinter_(chosenPrinter),
      showMainScreen_(std::move(showMainScreen)) {
    setObjectName(QStringLiteral("PreviewWindow"));
    setWindowTitle(Q(kUntitledCaption));
    resize(780, 680);

    QMenuBar* menu = menuBar();
    connect(menu->addAction(Q(kPrintAndEdit)), &QAction::triggered, this, &PreviewWindow::PrintAndEdit);
    connect(menu->addAction(Q(kSaveAsPdf)), &QAction::triggered, this, &PreviewWindow::SaveAsPdf);
    connect(menu->addAction(Q(kCopy)), &QAction::triggered, this, &PreviewWindow::CopyToClipboard);
    connect(menu->addAction(Q(kZoomIn)), &QAction::triggered, this, [this] { Zoom(ZoomInStep); });
    connect(menu->addAction(Q(kZoomOut)), &QAction::triggered, this, [this] { Zoom(ZoomOutStep); });
    connect(menu->addAction(Q(kExit)), &QAction::triggered, this, [this] { Leave(true); });

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    text_ = new QTextEdit(central);
    text_->setObjectName(QStringLiteral("DocumentText"));
    text_->setAccessibleName(QStringLiteral("Document"));
    text_->setReadOnly(true);
    text_->setLineWrapMode(QTextEdit::FixedPixelWidth);
    layout->addWidget(text_, 1);
    auto* links = new QHBoxLayout;
    connect(AddLink(links, QStringLiteral("Print")), &QPushButton::clicked, this, &PreviewWindow::Print);
    connect(AddLink(links, QStringLiteral("Print Setup")), &QPushButton::clicked, this,
            &PreviewWindow::ShowPrinterSelection);
    connect(AddLink(links, QStringLiteral("Font for viewing")), &QPushButton::clicked, this,
            &PreviewWindow::ChooseViewingFont);
    connect(AddLink(links, QStringLiteral("Default Viewing Font ")), &QPushButton::clicked, this,
            &PreviewWindow::DefaultViewingFont);
    links->addStretch(1);
    layout->addLayout(links);
    setCentralWidget(central);

    // Kept out of sight as it always was; it builds the affidavit without the
    // additional dependents' deduction.
    auto* rebuild = new QPushButton(QStringLiteral("D"), central);
    rebuild->setObjectName(QStringLiteral("D"));
    rebuild->setGeometry(-200, -200, 20, 20);
    // Out of sight, so out of the Tab order too.
    rebuild->setFocusPolicy(Qt::NoFocus);
    rebuild->setAccessibleName(QStringLiteral("Affidavit without the additional dependents' deduction"));
    connect(rebuild, &QPushButton::clicked, this, &PreviewWindow::RebuildAffidavit);

    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] { Leave(true); });
}

PreviewWindow::~PreviewWindow() {
    // Gone before this window stops being a PreviewWindow: its end is counted
    // in ownDialogs_.
    delete printerSelection_.data();
}

QPushButton* PreviewWindow::AddLink(QLayout* layout, const QString& caption) {
    auto* link = new QPushButton(caption, this);
    link->setObjectName(caption);
    link->setFlat(true);
    link->setCursor(Qt::PointingHandCursor);
    link->setStyleSheet(QStringLiteral("QPushButton { border: none; color: #0000c0; text-decoration: underline; "
                                       "padding: 2px 6px; }"));
    QFont font = link->font();
    font.setUnderline(true);
    link->setFont(font);
    layout->addWidget(link);
    return link;
}

QAction* PreviewWindow::menuCommand(const QString& caption) const {
    for (QAction* action : menuBar()->actions()) {
        if (action->text() == caption) return action;
    }
    return nullptr;
}

QPushButton* PreviewWindow::link(const QString& caption) const { return findChild<QPushButton*>(caption); }

bool PreviewWindow::LoadFile(const std::filesystem::path& file) {
    const std::optional<std::string> bytes = ReadFileBytes(file);
    if (!bytes) return false;
    std::optional<RtfDocument> document = ReadRtf(*bytes);
    if (!document) return false;
    document_ = std::move(*document);
    loadedFile_ = file;
    Render();
    return true;
}

void PreviewWindow::Open() {
    // A Printer Selection still open belongs to what the user looked at before.
    if (printerSelection_) printerSelection_->close();
    ApplySettingsFile();
    show();
    raise();
    activateWindow();
}

void PreviewWindow::Leave(bool showMainScreen) {
    if (left_) return;
    // Left while one of its dialogs is open: once it is answered.
    if (WaitForCommand(this, [this, showMainScreen] { Leave(showMainScreen); })) return;
    left_ = true;
    if (showMainScreen && showMainScreen_) showMainScreen_();
    hide();
    emit left();
    deleteLater();
}

int PreviewWindow::pageCount() const { return PrintedPageCount(document_, fontFamily_); }

bool PreviewWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        wasActive_ = true;
        ApplySettingsFile();
    } else if (event->type() == QEvent::WindowDeactivate && wasActive_ && !left_) {
        // Losing the focus ends the preview, also to another application.
        LeaveWhenAnotherWindowIsActive(this, [this] {
            if (!left_ && ownDialogs_ == 0) Leave(false);
        }, true);
    }
    return QMainWindow::event(event);
}

void PreviewWindow::Render() {
    const int scrolled = text_->verticalScrollBar() ? text_->verticalScrollBar()->value() : 0;
    const RtfTextStyle style{fontFamily_, zoomPercent_, static_cast<double>(text_->logicalDpiY())};
    FillTextDocument(*text_->document(), document_, style);
    text_->setLineWrapColumnOrWidth(
        static_cast<int>(std::ceil(PrintedTextWidth(style) + 2 * text_->document()->documentMargin())));
    text_->moveCursor(QTextCursor::Start);
    if (text_->verticalScrollBar()) text_->verticalScrollBar()->setValue(scrolled);
}

void PreviewWindow::ApplySettingsFile() {
    const std::optional<PreviewSettings> settings = ReadPreviewSettings(session_.programDirectory);
    if (!settings) return;
    const QString family = QString::fromStdString(settings->fontName);
    if (family == fontFamily_ && settings->zoomPercent == zoomPercent_) return;
    fontFamily_ = family;
    zoomPercent_ = settings->zoomPercent;
    Render();
}

void PreviewWindow::SaveSettingsFile() {
    const QString family = fontFamily_.isEmpty() ? DefaultViewingFamily() : fontFamily_;
    WritePreviewSettings(session_.programDirectory, {family.toStdString(), zoomPercent_});
}

void PreviewWindow::PrintAndEdit() {
    // The file loaded, not the caption: the questionnaire's caption names no file.
    const std::string name = loadedFile_.filename().string();
    const bool started = name.empty() || OpenWithLauncher(session_, name);
    Leave(true);
    if (!started) Tell(session_, kLauncherMissingMessage);
}

void PreviewWindow::CopyToClipboard() {
    text_->selectAll();
    text_->copy();
    QTextCursor cursor = text_->textCursor();
    cursor.clearSelection();
    text_->setTextCursor(cursor);
    OwnDialog own(*this);
    Tell(session_, kCopiedMessage);
}

void PreviewWindow::Zoom(int (*step)(int)) {
    const int zoom = step(zoomPercent_);
    if (zoom != zoomPercent_) {
        zoomPercent_ = zoom;
        Render();
    }
    SaveSettingsFile();
}

void PreviewWindow::ShowPrinterSelection() {
    if (printerSelection_) printerSelection_->close();
    auto* dialog = new PrinterSelectionDialog(
        session_.programDirectory, [this](const QString& deviceName) { chosenPrinter_ = deviceName; }, this);
    printerSelection_ = dialog;
    ++ownDialogs_;
    connect(dialog, &QObject::destroyed, this, [this] { --ownDialogs_; });
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void PreviewWindow::ChooseViewingFont() {
    QFont current(fontFamily_.isEmpty() ? DefaultViewingFamily() : fontFamily_);
    current.setPointSize(10);
    bool ok = false;
    QFont chosen;
    {
        OwnDialog own(*this);
        chosen = QFontDialog::getFont(&ok, current, this, QStringLiteral("Font for viewing"));
    }
    if (!ok) return;
    // Only the family is kept: the documents' sizes and emphasis stay theirs.
    fontFamily_ = chosen.family();
    Render();
    SaveSettingsFile();
}

void PreviewWindow::DefaultViewingFont() {
    ClearPreviewSettings(session_.programDirectory);
    fontFamily_.clear();
    zoomPercent_ = kDefaultZoomPercent;
    const QString caption = windowTitle();
    if (loadedFile_.empty() || !LoadFile(loadedFile_)) Render();
    setWindowTitle(caption);
}

void PreviewWindow::RebuildAffidavit() { BuildAffidavitDocument(session_, false); }

void PreviewWindow::Print() {
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        OwnDialog own(*this);
        Tell(session_, NoPrinterText());
        return;
    }
    const QPrinterInfo info =
        chosenPrinter_.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(chosenPrinter_);
    bool printed = false;
    if (!info.isNull()) {
        QPrinter printer(info, QPrinter::HighResolution);
        printer.setDocName(QString::fromStdString(DocumentTitle(loadedFile_)));
        printed = PrintPages(printer, document_, fontFamily_);
    }
    OwnDialog own(*this);
    if (!printed) {
        Tell(session_, PrintFailureText(info.isNull() ? chosenPrinter_.toStdString() : info.printerName().toStdString()));
    } else if (session_.dialogs != nullptr) {
        session_.dialogs->ShowMessage(kPrintingMessage, kPrintingTitle);
    }
}

void PreviewWindow::SaveAsPdf() {
    OwnDialog own(*this);
    std::string proposed = loadedFile_.stem().string();
    if (!proposed.empty() && proposed.front() == '~') proposed.erase(0, 1);
    if (proposed.empty()) proposed = "document";
    FileDialogRequest request;
    request.title = kPdfTitle;
    request.filters = {{"PDF Files (*.pdf)", "*.pdf"}};
    request.folder = session_.display.clientFilesFolder.empty() ? session_.programDirectory
                                                                : session_.display.clientFilesFolder;
    request.fileName = proposed + ".pdf";
    std::optional<std::filesystem::path> target = chooser_.ChooseFileToSave(request);
    if (!target) return;
    if (!target->has_extension()) target->replace_extension(".pdf");
    std::error_code error;
    // A folder that cannot take the file is told before anything is asked.
    if (const std::string why = WhyFileCannotBeWritten(*target); !why.empty()) {
        Tell(session_, PdfFailureText(*target, why));
        return;
    }
    if (std::filesystem::exists(*target, error) && session_.dialogs != nullptr &&
        !session_.dialogs->AskYesNo(target->filename().string() + " already exists.\nDo you want to replace it?",
                                    kPdfTitle, false, MessageIcon::Exclamation)) {
        return;
    }

    // Written safely (beside the target, renamed over it when complete), so
    // that a failure never leaves half a PDF where a good one was; as a PDF
    // for archives, with the document's own title (not the preview's caption
    // with its temporary file), the docket and the lawyer.
    std::string reason;
    const PdfDocumentInformation information = PdfInformationOfFile(
        session_.supportCase, loadedFile_.filename().string(), DocumentTitle(loadedFile_));
    bool written = WriteArchivePdf(document_, fontFamily_, information, *target, &reason,
                                   CaseFilePermissions(session_.supportCase));
    if (!written && reason.empty()) reason = WhyFileCannotBeWritten(*target);
    if (!written) {
        Tell(session_, PdfFailureText(*target, reason));
        return;
    }
    if (session_.dialogs != nullptr) session_.dialogs->ShowMessage(std::string(kPdfSaved) + target->string(), kPdfTitle);
}

}  // namespace brenmoor
