#include "updater/UpdaterWindow.h"

#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <utility>

#include "core/model/Maker.h"

namespace brenmoor {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Wide enough for the remarks that say why a file was refused.
constexpr int kWidth = 680;
constexpr int kHeight = 366;
const QRect kExitPlace(10, 320, 240, 34);

void Tell(QWidget* owner, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, owner);
    box.setObjectName(QStringLiteral("UpdaterMessage"));
    box.exec();
}

}  // namespace

UpdaterWindow::UpdaterWindow(std::filesystem::path folder, UpdateServer& server, UpdateSettings settings,
                             std::function<void()> leave, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::CustomizeWindowHint),
      folder_(std::move(folder)),
      server_(server),
      settings_(std::move(settings)),
      leave_(std::move(leave)) {
    setWindowTitle(QStringLiteral("2004 Brenmoor - Free Internet Update"));
    setObjectName(QStringLiteral("UpdaterWindow"));
    setFixedSize(kWidth, kHeight);

    status_ = new QLabel(QStringLiteral("please wait...checking our internet server for updates..."), this);
    status_->setObjectName(QStringLiteral("UpdateStatus"));
    status_->setWordWrap(true);
    status_->setGeometry(10, 8, kWidth - 20, 40);
    QFont bold = status_->font();
    bold.setBold(true);
    status_->setFont(bold);

    auto* header = new QLabel(QStringLiteral("File to update          Remark"), this);
    header->setGeometry(10, 52, kWidth - 20, 20);
    files_ = new QListWidget(this);
    files_->setObjectName(QStringLiteral("UpdateFiles"));
    files_->setGeometry(10, 74, 200, 200);
    remarks_ = new QListWidget(this);
    remarks_->setObjectName(QStringLiteral("UpdateRemarks"));
    remarks_->setGeometry(212, 74, kWidth - 222, 200);

    update_ = new QPushButton(QStringLiteral("Update"), this);
    update_->setObjectName(QStringLiteral("UpdateButton"));
    update_->setGeometry(-1000, -1000, 10, 10);
    connect(update_, &QPushButton::clicked, this, &UpdaterWindow::RunUpdateNow);

    exit_ = new QPushButton(QStringLiteral("Return to the Brenmoor"), this);
    exit_->setObjectName(QStringLiteral("ExitButton"));
    exit_->setGeometry(kExitPlace);
    connect(exit_, &QPushButton::clicked, this, [this] { close(); });

    failHelp_ = new QPushButton(QStringLiteral("Click here if any files failed to update"), this);
    failHelp_->setObjectName(QStringLiteral("FailHelpButton"));
    failHelp_->setGeometry(kWidth - 250, 280, 240, 34);
    connect(failHelp_, &QPushButton::clicked, this, &UpdaterWindow::ShowFailHelp);

    about_ = new QPushButton(QStringLiteral("About"), this);
    about_->setObjectName(QStringLiteral("AboutButton"));
    about_->setGeometry(kWidth - 250, kExitPlace.y(), 240, kExitPlace.height());
    connect(about_, &QPushButton::clicked, this, &UpdaterWindow::ShowAboutUpdate);

    failHelp_->hide();
    exit_->hide();
    about_->hide();
}

void UpdaterWindow::Start() {
    files_->clear();
    remarks_->clear();
    show();
    repaint();
    // The update button is pressed once the window is up.
    QTimer::singleShot(0, update_, &QPushButton::click);
}

void UpdaterWindow::RunUpdateNow() {
    if (running_) return;
    running_ = true;
    failHelp_->hide();
    exit_->hide();
    about_->hide();
    result_ = RunUpdate(folder_, settings_, server_,
                        UpdateProgress{
                            .status = [this](const std::string& status) {
                                status_->setText(Q(status));
                                status_->repaint();
                            },
                            .rows = [this](const std::vector<UpdateRow>& rows) { ShowRows(rows); },
                        });
    running_ = false;

    exit_->setText(QStringLiteral("Exit This Update"));
    exit_->show();
    about_->show();
    failHelp_->show();
    update_->setText(QStringLiteral("Click Here To Update Again"));
    update_->setGeometry(kExitPlace.x(), kExitPlace.y() - kExitPlace.height() - 4, kExitPlace.width(),
                         kExitPlace.height() - 4);
    exit_->setFocus(Qt::OtherFocusReason);
    emit updateFinished();
}

void UpdaterWindow::ShowRows(const std::vector<UpdateRow>& rows) {
    files_->clear();
    remarks_->clear();
    for (const UpdateRow& row : rows) {
        files_->addItem(Q(row.name));
        remarks_->addItem(Q(row.remark));
        remarks_->item(remarks_->count() - 1)->setToolTip(Q(row.remark));
    }
    files_->repaint();
    remarks_->repaint();
}

void UpdaterWindow::ShowFailHelp() {
    // Downloads never come from a cache here, so there is no cache to clear
    // first: the help alone remains.
    Tell(this, QString::fromLatin1(kUpdateFailHelpTitle), Q(kUpdateFailHelp));
    update_->setFocus(Qt::OtherFocusReason);
}

void UpdaterWindow::ShowAboutUpdate() {
    Tell(this, QStringLiteral("Help - AutoUpdate Feature"),
         QStringLiteral("This feature uses the internet to update your Brenmoor files directly from the ") +
             QString::fromLatin1(kMakerName) + QStringLiteral(" internet site (") +
             QString::fromLatin1(kMakerWebAddress) +
             QStringLiteral(").\n\nThis service is free and should take only a minute or two.\n\n"
                            "Any files that have changed from the original cd release in January, 2004, will be "
                            "updated."));
    exit_->setFocus(Qt::OtherFocusReason);
}

void UpdaterWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    if (leave_) leave_();
}

}  // namespace brenmoor
