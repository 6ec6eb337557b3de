#include "ui/main/ClientFilesWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QStorageInfo>
#include <QVBoxLayout>

#include "session/ClientFileCommands.h"
#include "session/MainScreenInputs.h"
#include "ui/compare/CompareWindow.h"
#include "ui/recheck/RecheckWindow.h"
#include "session/Session.h"
#include "core/storage/SettingsFiles.h"
#include "ui/widgets/SectionListKeys.h"
#include "ui/widgets/AccessibleNames.h"

namespace brenmoor {
namespace {

QString Q(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

constexpr const char* kBadDrive = "Sorry but that drive cannot be used to store data files";

// The mount point a folder lies on: the longest root that holds it.
QString DriveOf(const QString& folder) { return QStorageInfo(folder).rootPath(); }

}  // namespace

ClientFilesWindow::ClientFilesWindow(Session& session, FileChooser& chooser, std::function<void(bool)> afterCommand,
                                     QWidget* owner)
    : QWidget(owner), session_(session), chooser_(chooser), afterCommand_(std::move(afterCommand)) {
    setObjectName(QStringLiteral("ClientFilesPage"));
    auto* layout = new QGridLayout(this);
    auto* open = new QPushButton(QStringLiteral("OPEN A FILE"));
    open->setObjectName(QStringLiteral("Command10"));
    connect(open, &QPushButton::clicked, this, [this] { Open(); });
    save_ = new QPushButton(QStringLiteral("SAVE A FILE"));
    save_->setObjectName(QStringLiteral("Command11"));
    connect(save_, &QPushButton::clicked, this, [this] { Save(); });
    password_ = new QCheckBox(QStringLiteral("Password Protect File   When Saving"));
    password_->setObjectName(QStringLiteral("Check21"));
    connect(password_, &QCheckBox::toggled, this, [this](bool on) { page_.passwordProtect = on; });
    auto* remove = new QPushButton(QStringLiteral("DELETE A FILE"));
    remove->setObjectName(QStringLiteral("Command12"));
    connect(remove, &QPushButton::clicked, this, [this] { Delete(); });
    auto* help = new QPushButton(QStringLiteral("HELP!"));
    help->setObjectName(QStringLiteral("Command13"));
    connect(help, &QPushButton::clicked, this, [this] { ShowClientFilesHelp(session_); });

    auto* recheck = new QPushButton(QStringLiteral("Re-check all cases\u2026"));
    recheck->setObjectName(QStringLiteral("RecheckCases"));
    connect(recheck, &QPushButton::clicked, this, [this] { Recheck(); });
    auto* compare = new QPushButton(QStringLiteral("Compare with another case\u2026"));
    compare->setObjectName(QStringLiteral("CompareCases"));
    connect(compare, &QPushButton::clicked, this, [this] { Compare(); });

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(open);
    buttons->addWidget(save_);
    buttons->addWidget(password_);
    buttons->addWidget(remove);
    buttons->addWidget(help);
    buttons->addWidget(recheck);
    buttons->addWidget(compare);
    buttons->addStretch();
    layout->addLayout(buttons, 0, 0, 3, 1);

    auto* where = new QLabel(QStringLiteral(
        "This is the default location where files will be saved.\nThe program remembers where you last saved a file."));
    where->setObjectName(QStringLiteral("Label11"));
    where->setWordWrap(true);
    layout->addWidget(where, 0, 1);
    drives_ = new QComboBox;
    drives_->setAccessibleName(QStringLiteral("Drive"));
    drives_->setObjectName(QStringLiteral("Drive1"));
    connect(drives_, &QComboBox::activated, this, [this](int index) { ChooseDrive(index); });
    layout->addWidget(drives_, 1, 1);
    folderList_ = new QListWidget;
    folderList_->setAccessibleName(QStringLiteral("Folders"));
    folderList_->setObjectName(QStringLiteral("Dir1"));
    connect(folderList_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        ChooseFolder(item->data(Qt::UserRole).toString());
    });
    layout->addWidget(folderList_, 2, 1);
    fileList_ = new QListWidget;
    fileList_->setAccessibleName(QStringLiteral("Client files"));
    fileList_->setObjectName(QStringLiteral("File1"));
    fileList_->hide();
    connect(fileList_, &QListWidget::currentTextChanged, this,
            [this](const QString& name) { page_.highlightedFile = name.toStdString(); });
    connect(fileList_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        page_.highlightedFile = item->text().toStdString();
        Open();
    });
    layout->addWidget(fileList_, 0, 2, 3, 1);
    copyPrevious_ = new QLabel(QStringLiteral("Click here to copy previous year files"));
    copyPrevious_->setObjectName(QStringLiteral("Label2"));
    copyPrevious_->setStyleSheet(QStringLiteral("color: #0000c0; text-decoration: underline;"));
    copyPrevious_->setCursor(Qt::PointingHandCursor);
    copyPrevious_->installEventFilter(this);
    MakePressable(copyPrevious_, copyPrevious_->text(), [this] {
        if (session_.programStarter != nullptr) StartPreviousYearCopier(*session_.programStarter);
    });
    layout->addWidget(copyPrevious_, 3, 1, 1, 2);
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(2, 1);
}

void ClientFilesWindow::ShowPage() {
    FillDrives();
    FillFolders();
    FillFiles();
    ShowCaseProtection(false);
    save_->setEnabled(true);
    show();
}

void ClientFilesWindow::ShowCaseProtection(bool always) {
    const bool protectedCase = CaseIsProtected(session_);
    if (!always && protectedCase == shownProtected_) return;
    shownProtected_ = protectedCase;
    password_->setChecked(protectedCase);
    page_.passwordProtect = protectedCase;
}

void ClientFilesWindow::FillDrives() {
    QSignalBlocker block(drives_);
    drives_->clear();
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid()) drives_->addItem(volume.rootPath());
    }
    const QString drive = DriveOf(Q(session_.display.clientFilesFolder));
    if (drives_->findText(drive) < 0) drives_->addItem(drive);
    drives_->setCurrentIndex(drives_->findText(drive));
}

void ClientFilesWindow::FillFolders() {
    folderList_->clear();
    const QDir folder(Q(session_.display.clientFilesFolder));
    // The way down to the folder, then the folders inside it.
    QStringList chain;
    QDir up = folder;
    do {
        chain.prepend(up.absolutePath());
    } while (up.cdUp());
    int depth = 0;
    for (const QString& path : chain) {
        const QString name = QDir(path).dirName().isEmpty() ? path : QDir(path).dirName();
        auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + name, folderList_);
        item->setData(Qt::UserRole, path);
        ++depth;
    }
    folderList_->setCurrentRow(folderList_->count() - 1);
    for (const QFileInfo& sub : folder.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + sub.fileName(), folderList_);
        item->setData(Qt::UserRole, sub.absoluteFilePath());
    }
}

void ClientFilesWindow::FillFiles() {
    const QString highlighted = QString::fromStdString(page_.highlightedFile);
    fileList_->clear();
    QDir folder(Q(session_.display.clientFilesFolder));
    folder.setNameFilters({QStringLiteral("*.dat"), QStringLiteral("*.brm")});
    folder.setFilter(QDir::Files);
    fileList_->addItems(folder.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase));
    const auto found = fileList_->findItems(highlighted, Qt::MatchExactly);
    if (!found.isEmpty()) {
        fileList_->setCurrentItem(found.front());
    } else {
        page_.highlightedFile.clear();
    }
    fileList_->setVisible(page_.fileListVisible);
}

void ClientFilesWindow::ChooseFolder(const QString& folder) {
    session_.display.clientFilesFolder = folder.toStdString();
    page_.highlightedFile.clear();
    WriteSettings(session_.programDirectory, session_.display.clientFilesFolder);
    FillFolders();
    FillFiles();
}

void ClientFilesWindow::ChooseDrive(int index) {
    const QString root = drives_->itemText(index);
    const QStorageInfo volume(root);
    if (!volume.isValid() || !volume.isReady() || !QFileInfo(root).isDir()) {
        Tell(session_, kBadDrive);
        FillDrives();
        return;
    }
    ChooseFolder(root);
}

void ClientFilesWindow::Open() {
    const bool opened = OpenClientFile(session_, chooser_, page_) == OpenOutcome::Opened;
    FillFiles();
    ShowCaseProtection(true);
    afterCommand_(opened);
}

void ClientFilesWindow::OpenFile(const std::filesystem::path& file) {
    const bool opened = OpenClientFileReplacingCase(session_, chooser_, page_, file) == OpenOutcome::Opened;
    FillFiles();
    ShowCaseProtection(true);
    afterCommand_(opened);
}

void ClientFilesWindow::Save() {
    SaveClientFile(session_, chooser_, page_);
    FillFiles();
    ShowCaseProtection(true);
    afterCommand_(false);
}

void ClientFilesWindow::Delete() {
    DeleteClientFile(session_, page_);
    FillFiles();
    afterCommand_(false);
}

void ClientFilesWindow::Recheck() {
    if (recheck_ == nullptr) {
        // A window of its own beside the main screen, which stays usable;
        // a double click on a row opens that case as OPEN A FILE does.
        recheck_ = new RecheckWindow(session_, chooser_, [this](const std::filesystem::path& file) {
            OpenFile(file);
            window()->raise();
            window()->activateWindow();
        }, window());
    }
    recheck_->ShowAndStart();
}

void ClientFilesWindow::Compare() {
    if (compare_ == nullptr) {
        // A window of its own beside the main screen; a value it takes into
        // the case is shown on the main screen at once.
        compare_ = new CompareWindow(session_, chooser_, [this] { afterCommand_(false); }, window());
    }
    compare_->ChooseAndCompare();
}

void ClientFilesWindow::mouseReleaseEvent(QMouseEvent* event) {
    // The page's empty area answers with the file help.
    if (event->button() == Qt::LeftButton) ShowClientFilesHelp(session_);
    QWidget::mouseReleaseEvent(event);
}

bool ClientFilesWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == copyPrevious_ && event->type() == QEvent::MouseButtonRelease) {
        if (session_.programStarter != nullptr) StartPreviousYearCopier(*session_.programStarter);
        return true;
    }
    return false;
}

}  // namespace brenmoor
