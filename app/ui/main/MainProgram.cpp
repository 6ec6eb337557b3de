#include "core/documents/ChartDrawing.h"
#include "ui/chart/ChartPainting.h"
#include "ui/main/MainProgram.h"

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QTimer>
#include <cstdlib>

#include "session/Startup.h"
#include "session/WordProcessorCheck.h"
#include "ui/main/ClientFilesWindow.h"
#include "ui/main/MainWindow.h"
#include "ui/main/PageAreaMemory.h"
#include "ui/ports/QtDocumentViewer.h"
#include "ui/widgets/AccessibleNames.h"
#include "ui/widgets/SectionListKeys.h"

namespace brenmoor {

MainProgram::MainProgram(bool askFirstStartQuestion)
    // Escape during start-up ends the program before anything is shown.
    : startupWindow_([] { std::exit(0); }), starter_([this] { return session_.programDirectory; }) {
    session_.dialogs = &dialogs_;
    session_.programStarter = &starter_;
    // Screen readers name every control by what it is.
    InstallAccessibleNames();
    // Enter presses the command button that has the focus, as Space does.
    InstallEnterPressesButtons();
    const StartupPlaces places = DefaultStartupPlaces();
    if (askFirstStartQuestion) RunFirstStartWordProcessorCheck(session_, places);
    StartProgram(session_, places);

    // The size of the main screen's pages, so that its hidden pages wait for
    // their first showing; without a configuration folder every page is built.
    if (!places.configurationFolder.empty()) {
        pageArea_ = std::make_unique<PageAreaMemory>(places.configurationFolder / "mainscreen.ini");
    }
    window_ = std::make_unique<MainWindow>(session_, chooser_, pageArea_.get());
    dialogs_.SetOwner(window_.get());
    chooser_.SetOwner(window_.get());
    MainWindow* window = window_.get();
    viewer_ = std::make_unique<QtDocumentViewer>(session_, chooser_, window, [window] { window->ReturnFromPreview(); });
    session_.documentViewer = viewer_.get();
    // The analysis's chart page is painted at 180 dots an inch.
    session_.paintChartPng = [](const ChartDrawing& drawing) {
        const QByteArray png = ChartPng(drawing, 2.5);
        return std::string(png.constData(), static_cast<std::size_t>(png.size()));
    };
}

MainProgram::~MainProgram() {
    session_.documentViewer = nullptr;
    viewer_.reset();
    window_.reset();
}

void MainProgram::Show() {
    if (const QScreen* screen = QApplication::primaryScreen()) window_->move(screen->availableGeometry().topLeft());
    window_->show();
    startupWindow_.close();
}

void MainProgram::OpenClientFileWhenShown(const QString& file) {
    MainWindow* window = window_.get();
    QTimer::singleShot(0, window, [window, file] {
        window->clientFilesPage()->OpenFile(QFile::encodeName(file).toStdString());
    });
}

}  // namespace brenmoor
