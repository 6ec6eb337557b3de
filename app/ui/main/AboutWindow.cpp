/*
 * Builds the about window: a drawn logo, a framed panel of maker text, a read-only text area and
 * an OK button. Open rewrites the text with the session's client-files folder and program
 * directory, followed by the update history. It then shows the window and tests whether a check
 * file can be opened in the program directory; if not, it runs the session's
 * recoverProgramDirectory callback when one is set. Leave only hides the window and calls `left`.
 * OK, Esc, Return, Enter and deactivation of the window all lead to Leave.
 */
#include "ui/main/AboutWindow.h"

#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <string>

#include "core/model/Maker.h"
#include "ui/widgets/QtWindowLeaving.h"
#include "session/Session.h"
#include "session/Startup.h"

namespace brenmoor {
namespace {

// The maker's panel beside the picture.
std::string PanelText() {
    // The first operand is a std::string, so each following + with a C string builds one string.
    return std::string("Brenmoor 2004  (c) 2004 ") + kMakerName + "\n" +
           "--INCLUDES NOVEMBER 1ST GUIDELINE REVISIONS--\n"
           "This program calculates child support according to the Child Support Guidelines of the State of Iowa and "
           "prepares an affidavit of financial status.\n"
           "\n" +
           kMakerName + "\n" +
           "410 Harmon Street, Suite 2\n"
           "Cedar Falls, Iowa 50613\n"
           "Telephone: " + kSupportTelephone + "     Fax: 319-555-0148\n" +
           "E-mail: support@velmorand.example   orders@velmorand.example\n"
           "Web: " + kMakerWebAddress;
}

// Appended below the two folder lines each time Open fills the text.
constexpr const char* kHistory =
    "Major program update created on November 2, 2004\n"
    "   (See update history below)\n"
    "\n"
    "  -- October 28, 2004: The November 1st, 2004 revision of the Iowa Child Support Guidelines was added.\n"
    "  -- November 2, 2004: Labels on Worksheet Form 1 were corrected to match the revised guidelines.\n"
    "  -- November 9, 2004: Labels on Worksheet Form 2 were corrected to match the revised guidelines.\n"
    "  -- November 18, 2004: The school district surtax list was updated with the current rates.\n"
    "  -- December 1, 2004: Employer information is now kept after loading a file on some networks.\n"
    "  -- December 9, 2004: Qualified additional dependents now appear in the Financial Affidavit.\n";

constexpr const char* kCheckFile = "brm7#1.txt";

// Pixels left free on each side of the 96-by-96 picture, leaving an 88-by-88 area for the text.
constexpr int kLogoMargin = 4;

// The logo: the program's name on blue, whole whatever the fonts.
QPixmap Picture() {
    QPixmap picture(96, 96);
    picture.fill(QColor(0, 0, 128));
    QPainter painter(&picture);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setBold(true);
    // As large as fits: the width of a bold font differs between machines.
    const QRect room = picture.rect().adjusted(kLogoMargin, kLogoMargin, -kLogoMargin, -kLogoMargin);
    const QString logo = QStringLiteral("BRENMOOR\n2004");
    // Tries pixel sizes from 18 down to 7 and stops at the first whose centred two-line text lies
    // wholly inside the area. If none fits, the font stays at 7, the last size set.
    for (int size = 18; size > 6; --size) {
        font.setPixelSize(size);
        // boundingRect with the area and AlignCenter gives where the text would be drawn. contains
        // is true only if that rect lies entirely inside the area.
        if (room.contains(QFontMetrics(font).boundingRect(room, Qt::AlignCenter, logo))) break;
    }
    painter.setFont(font);
    painter.drawText(room, Qt::AlignCenter, logo);
    return picture;
}

}  // namespace

AboutWindow::AboutWindow(Session& session, std::function<void()> left, QWidget* owner)
    : QWidget(owner, Qt::Window), session_(session), left_(std::move(left)) {
    setWindowTitle(QStringLiteral("About the Brenmoor 2004"));
    setObjectName(QStringLiteral("AboutWindow"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* picture = new QLabel;
    picture->setPixmap(Picture());
    picture->setAlignment(Qt::AlignTop);
    top->addWidget(picture);
    const std::string panelText = PanelText();
    // The panel text is read as Latin-1 with its exact length.
    auto* panel = new QLabel(QString::fromLatin1(panelText.data(), qsizetype(panelText.size())));
    panel->setObjectName(QStringLiteral("AboutPanel"));
    panel->setWordWrap(true);
    panel->setFrameShape(QFrame::Panel);
    // The panel is at least 30 'M' widths wide, so word wrap does not squeeze it into a narrow
    // column.
    panel->setMinimumWidth(panel->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 30);
    top->addWidget(panel, 1);
    layout->addLayout(top);
    text_ = new QPlainTextEdit;
    text_->setAccessibleName(QStringLiteral("About Brenmoor 2004"));
    text_->setObjectName(QStringLiteral("AboutText"));
    text_->setReadOnly(true);
    // Room for ten lines before scrolling.
    text_->setMinimumHeight(text_->fontMetrics().lineSpacing() * 10);
    layout->addWidget(text_);
    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("OK"));
    // As the default button, OK reacts to Return when the button has the focus; keyPressEvent also
    // catches Return for the window.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { Leave(); });
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    resize(560, 460);
}

QString AboutWindow::Text() const { return text_->toPlainText(); }

void AboutWindow::Open() {
    // File names are case-sensitive here: the folders are shown as they are.
    const QString folder = QString::fromStdString(session_.display.clientFilesFolder.string());
    const QString program = QString::fromStdString(session_.programDirectory.string());
    // Rebuilt on each Open, so folders changed since the last showing are shown as they are now.
    text_->setPlainText(QStringLiteral("Current file directory:  ") + folder + QLatin1Char('\n') +
                        QStringLiteral("Calculation Directory: ") + program + QLatin1Char('\n') +
                        QString::fromLatin1(kHistory));
    show();
    raise();
    activateWindow();
    // The check comes after the window is shown and active, so any recovery the session runs
    // starts with the about window already on screen.
    QFile check(QString::fromStdString((session_.programDirectory / kCheckFile).string()));
    if (!check.open(QIODevice::ReadOnly)) {
        if (session_.recoverProgramDirectory) session_.recoverProgramDirectory(session_);
    }
}

void AboutWindow::Leave() {
    // Leave can be reached more than once, e.g. by OK and then by deactivation. Once hidden, it
    // returns, so `left` runs once per showing.
    if (!isVisible()) return;
    hide();
    left_();
}

bool AboutWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowDeactivate) {
        LeaveWhenAnotherWindowIsActive(this, [this] { Leave(); });
    }
    return QWidget::event(event);
}

void AboutWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Esc, Return and Enter are not passed on to QWidget.
        return Leave();
    }
    QWidget::keyPressEvent(event);
}

}  // namespace brenmoor
