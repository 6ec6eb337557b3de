#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "session/Session.h"
#include "support/ProgramUnderTest.h"
#include "support/WidgetActions.h"
#include "ui/main/MainScreenPage.h"
#include "ui/main/MainWindow.h"
#include "ui/main/PageAreaMemory.h"

using namespace brenmoor;
using namespace brenmoor::uitest;

// The main screen with a page-area memory, as the program runs it: the first
// start builds every page and remembers the space they take; a later start
// keeps that space and builds a page the first time it is shown.
class MainWindowPagesTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ProgramUnderTest<>> program_;
    std::unique_ptr<QTemporaryDir> config_;
    std::unique_ptr<PageAreaMemory> memory_;

    std::unique_ptr<MainWindow> NewWindow() {
        return std::make_unique<MainWindow>(program_->session, program_->chooser, memory_.get());
    }
    static qsizetype PagesBuilt(const MainWindow& window) { return window.findChildren<MainScreenPage*>().size(); }
    static QWidget* CurrentPage(const MainWindow& window) {
        return window.findChild<QStackedWidget*>()->currentWidget();
    }
    // The page shown has at least the room it asks for.
    static bool Fits(const QWidget* page) {
        const QSize need = page->sizeHint();
        return page->width() >= need.width() && page->height() >= need.height();
    }

    // The widgets Tab visits from the section list round to it again.
    static QStringList TabCycle(MainWindow& window) {
        QStringList names;
        QWidget* start = window.sectionList();
        for (QWidget* w = start->nextInFocusChain(); w != start && names.size() < 200; w = w->nextInFocusChain()) {
            if (w->isVisibleTo(&window) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) != 0) {
                names << w->objectName();
            }
        }
        return names;
    }

    struct SectionPage {
        int row;
        const char* page;
    };
    static constexpr SectionPage kSections[] = {{1, "names"}, {2, "income"},     {3, "income"},   {4, "dependents"},
                                                {5, "tax"},   {6, "deductions"}, {7, "children"}, {0, "welcome"}};

private slots:
    void init() {
        program_ = std::make_unique<ProgramUnderTest<>>();
        config_ = std::make_unique<QTemporaryDir>();
        memory_ = std::make_unique<PageAreaMemory>(std::filesystem::path(config_->path().toStdString()) / "brenmoor" /
                                                   "mainscreen.ini");
    }
    void cleanup() {
        QVERIFY2(program_->dialogs.unexpected.isEmpty(), qPrintable(program_->dialogs.UnexpectedText()));
        memory_.reset();
        config_.reset();
        program_.reset();
    }

    void laterStartsBuildPagesWhenFirstShownInTheSameWindow() {
        QVERIFY(!memory_->Remembered());
        auto first = NewWindow();
        QCOMPARE(PagesBuilt(*first), 7);
        const QSize firstSize = first->size();
        QStringList tabCycles;
        for (const SectionPage& c : kSections) {
            first->sectionList()->setCurrentRow(c.row);
            tabCycles << TabCycle(*first).join(QLatin1Char(' '));
        }
        QCOMPARE(memory_->Remembered(), std::optional(first->findChild<QStackedWidget*>()->sizeHint()));
        first.reset();

        auto window = NewWindow();
        QCOMPARE(PagesBuilt(*window), 1);
        QCOMPARE(window->currentPageName(), QStringLiteral("welcome"));
        QCOMPARE(window->size(), firstSize);
        QVERIFY(ShowActive(window.get()));

        // The case changes before its pages exist, as when a client file is opened.
        program_->session.supportCase.noncustodial.name = "Robin Hale";
        program_->session.supportCase.custodial.dependentChildren = "2";
        window->Refresh();
        for (const SectionPage& c : kSections) {
            ClickRow(window->sectionList(), c.row);
            QCOMPARE(window->currentPageName(), QString::fromLatin1(c.page));
            QVERIFY2(Fits(CurrentPage(*window)), c.page);
            QCOMPARE(window->size(), firstSize);
            // Tab goes from the section list through the page to the buttons, as when every page was built.
            QCOMPARE(TabCycle(*window).join(QLatin1Char(' ')), tabCycles.at(&c - kSections));
        }
        QCOMPARE(PagesBuilt(*window), 7);
        QCOMPARE(FindChild<QLineEdit>(window.get(), QStringLiteral("Text1"))->text(), QStringLiteral("Robin Hale"));
        QCOMPARE(FindChild<QComboBox>(window.get(), QStringLiteral("Combo5"))->currentText(), QStringLiteral("2"));
    }

    void keysOfALaterPageReachTheWindowFirst() {
        NewWindow().reset();  // the first start, which remembers
        auto window = NewWindow();
        QVERIFY(ShowActive(window.get()));
        ClickRow(window->sectionList(), 1);
        auto* name = FindChild<QLineEdit>(window.get(), QStringLiteral("Text1"));
        name->setFocus();
        QVERIFY(name->hasFocus());

        // Enter leaves the input for the section list.
        QTest::keyClick(name, Qt::Key_Return);
        QVERIFY(window->sectionList()->hasFocus());
        ClickRow(window->sectionList(), 5);
        auto* count = FindChild<QComboBox>(window.get(), QStringLiteral("Combo4"));
        count->setFocus();
        QTest::keyClick(count, Qt::Key_Return);
        QVERIFY(window->sectionList()->hasFocus());
        ClickRow(window->sectionList(), 1);

        // F1: the help of the names section.
        const std::size_t before = program_->dialogs.shown.size();
        name->setFocus();
        QTest::keyClick(name, Qt::Key_F1);
        QCOMPARE(program_->dialogs.shown.size(), before + 1);

        // Escape asks to end the program.
        program_->dialogs.AnswerNo();
        name->setFocus();
        QTest::keyClick(name, Qt::Key_Escape);
        QVERIFY(QString::fromStdString(program_->dialogs.shown.back().text)
                    .startsWith(QStringLiteral("You are about to exit the program")));
        QVERIFY(window->isVisible());
    }

    void aPageThatDoesNotFitGrowsTheWindow() {
        // Remembered from a set-up whose pages were smaller.
        memory_->Remember(QSize(100, 50));
        auto window = NewWindow();
        QVERIFY(ShowActive(window.get()));
        const QSize start = window->size();
        for (const SectionPage& c : kSections) {
            ClickRow(window->sectionList(), c.row);
            QVERIFY2(Fits(CurrentPage(*window)), c.page);
        }
        QVERIFY(window->width() >= start.width() && window->height() >= start.height() && window->size() != start);
        QCOMPARE(window->minimumSize(), window->maximumSize());
        // The command column beside the grown pages is whole.
        const auto* exit = FindChild<QPushButton>(window.get(), QStringLiteral("EXIT"));
        QVERIFY(exit->mapTo(window.get(), QPoint(exit->width(), 0)).x() <= window->width());
        const QSize remembered = memory_->Remembered().value_or(QSize());
        for (const MainScreenPage* page : window->findChildren<MainScreenPage*>()) {
            QVERIFY2(remembered.width() >= page->sizeHint().width() && remembered.height() >= page->sizeHint().height(),
                     qPrintable(page->name()));
        }
        // The next start keeps the grown size from the beginning.
        const QSize grown = window->size();
        window.reset();
        QCOMPARE(NewWindow()->size(), grown);
    }
};

QTEST_MAIN(MainWindowPagesTest)
#include "MainWindowPagesTest.moc"
