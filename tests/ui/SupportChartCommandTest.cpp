#include <QApplication>
#include <QPushButton>
#include <QtTest>

#include "session/Session.h"
#include "support/MainWindowFixture.h"
#include "ui/chart/SupportChartWindow.h"
#include "ui/main/MainWindow.h"

using namespace brenmoor;
using namespace brenmoor::uitest;

// The main screen's Chart command: the chart of the case on screen, beside
// the main screen, drawn again when the user comes back to it.
class SupportChartCommandTest : public MainWindowFixture {
    Q_OBJECT

    QPushButton* Button(const char* caption) const {
        return main_->findChild<QPushButton*>(QString::fromLatin1(caption));
    }

private slots:
    void init() {
        QVERIFY(OpenMainWindow([](Session& s) {
            s.programDirectory = BRENMOOR_DATA_DIR;
            s.supportCase.noncustodial.wageIncome = "40000.00";
        }));
    }
    void cleanup() {
        const QString unexpected = CloseMainWindow();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
    }

    void chartBesideAnalysisShowsTheCaseAndFollowsIt() {
        QCOMPARE(Button("Chart")->y(), Button("Analysis")->y());
        QVERIFY(Button("Chart")->x() > Button("Analysis")->x());
        QTest::mouseClick(Button("Chart"), Qt::LeftButton);
        SupportChartWindow* chart = main_->chartWindow();
        QVERIFY(chart != nullptr && chart->isVisible());
        QVERIFY(main_->isVisible());
        QVERIFY(chart->series().complete);
        QCOMPARE(chart->series().casePoint.input, 40000.0);

        // The case changes while the main screen is in front; back in the
        // chart, the chart is the case's again.
        program_->session.supportCase.noncustodial.wageIncome = "50000.00";
        QEvent activated(QEvent::WindowActivate);
        QApplication::sendEvent(chart, &activated);
        QCOMPARE(chart->series().casePoint.input, 50000.0);
        QCOMPARE(chart->series().range.to, 100000.0);
        QVERIFY(program_->session.supportCase.noncustodial.wageIncome == "50000.00");
    }
};

QTEST_MAIN(SupportChartCommandTest)
#include "SupportChartCommandTest.moc"
