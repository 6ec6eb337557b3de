#pragma once

#include <QWidget>
#include <filesystem>
#include <functional>

#include "session/ClientFileCommands.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace brenmoor {

class CompareWindow;
class RecheckWindow;

struct Session;
class FileChooser;

// The client-files page of the main screen: open, save and delete client
// files, the folder they are kept in, and the previous year's files.
class ClientFilesWindow : public QWidget {
    Q_OBJECT

public:
    // afterCommand: the case or the page changed and the main screen shows
    // it; its argument says whether a file was opened completely.
    ClientFilesWindow(Session& session, FileChooser& chooser, std::function<void(bool opened)> afterCommand,
                      QWidget* owner = nullptr);

    // Shows the page at the default folder, with its drive chosen.
    void ShowPage();
    const ClientFilesPage& page() const { return page_; }
    QListWidget* fileList() const { return fileList_; }
    QListWidget* folderList() const { return folderList_; }

    // Makes the folder the default one, shows it and remembers it.
    void ChooseFolder(const QString& folder);

    // Opens the file as OPEN A FILE does once the file is chosen (a client
    // file given to wbrm04 when it starts).
    void OpenFile(const std::filesystem::path& file);

    // "Re-check all cases…": the window that re-checks the folder's files;
    // null until first opened.
    RecheckWindow* recheckWindow() const { return recheck_; }

    // "Compare with another case…": asks for the other client file and
    // compares the case on screen with it.
    void Compare();
    // The comparison window; null until first opened.
    CompareWindow* compareWindow() const { return compare_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void FillDrives();
    void FillFolders();
    void FillFiles();
    // The password box shows whether the case on screen is protected: set
    // from the case after every command, and when the page is shown after
    // the case's protection changed elsewhere (Start Over, a restore).
    void ShowCaseProtection(bool always);
    void ChooseDrive(int index);
    void Open();
    void Save();
    void Delete();
    void Recheck();

    Session& session_;
    FileChooser& chooser_;
    std::function<void(bool)> afterCommand_;
    ClientFilesPage page_;
    QPushButton* save_ = nullptr;
    QCheckBox* password_ = nullptr;
    bool shownProtected_ = false;
    QComboBox* drives_ = nullptr;
    QListWidget* folderList_ = nullptr;
    QListWidget* fileList_ = nullptr;
    QLabel* copyPrevious_ = nullptr;
    RecheckWindow* recheck_ = nullptr;
    CompareWindow* compare_ = nullptr;
};

}  // namespace brenmoor
