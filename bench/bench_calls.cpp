// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The costs inside the program that the user waits for: one colour pick up to the memo and
// the label under the picture, one call of the nominal library, and the decoding of the
// main window's thirteen pictures (the resistor as the window is set up, the band pictures as
// the picks first need them). Run with -median N for steadier figures.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>

#include <array>
#include <vector>

#include "colors.h"
#include "mainwindow.h"
#include "nominal_api.h"
#include "resources.h"

using namespace Qt::StringLiterals;

class BenchCalls : public QObject {
    Q_OBJECT

private slots:
    void colorPick();
    void libraryCall();
    void pictureSetUp();
};

void BenchCalls::colorPick()
{
    MainWindow form;
    form.findChild<QRadioButton*>(u"sixBandsButton"_s)->setChecked(true); // six bands
    std::array<QComboBox*, 6> boxes {};
    for (std::size_t k = 0; k < boxes.size(); ++k) {
        boxes[k] = form.findChild<QComboBox*>(u"band%1Box"_s.arg(k + 1));
        boxes[k]->setCurrentIndex(1);
    }

    // Alternating between two colours, so that every pick changes the strip and the text. The
    // window answers a pick in its slot bandPicked(), which a box's activated() runs.
    QComboBox* last = boxes[0];
    int index = 2;
    QBENCHMARK
    {
        index = index == 2 ? 3 : 2;
        last->setCurrentIndex(index);
        QMetaObject::invokeMethod(&form, "bandPicked", Qt::DirectConnection);
    }
    const auto* caption = form.findChild<QLabel*>(u"nominalCaption"_s);
    QVERIFY(!caption->text().isEmpty());
    QCOMPARE(form.findChild<QTextEdit*>(u"resultMemo"_s)->toPlainText(), caption->text());
}

void BenchCalls::libraryCall()
{
    // A full six-band selection: brown black black red brown, 50 ppm (the band-6 list).
    const std::array<BandName, 6> bands = [] {
        std::array<BandName, 6> b {};
        const std::array<ColorName, 6> names = {AllColors[slot::Brown - 1], AllColors[slot::Black - 1],
            AllColors[slot::Black - 1], AllColors[slot::Red - 1], AllColors[slot::Brown - 1], AllColors[slot::Red - 1]};
        for (std::size_t k = 0; k < 6; ++k)
            b[k].assign(names[k].text());
        return b;
    }();
    ShortString<NominalCapacity> result;
    QBENCHMARK
    {
        GetResistNominal(bands[0].data(), bands[1].data(), bands[2].data(), bands[3].data(), bands[4].data(),
            bands[5].data(), 0, 0, 1, result.data(), NominalMaxLength);
    }
    QVERIFY(!result.empty());
}

void BenchCalls::pictureSetUp()
{
    // The resistor's body and the band pictures, all that the main window decodes.
    QStringList names {u"resist"_s};
    for (std::string_view picture : BandPictures)
        names += QLatin1StringView(picture);
    std::vector<QPixmap> pictures(static_cast<std::size_t>(names.size()));
    QBENCHMARK
    {
        for (qsizetype k = 0; k < names.size(); ++k)
            loadJpegPicture(names[k], pictures[static_cast<std::size_t>(k)]);
    }
    for (const QPixmap& picture : pictures)
        QVERIFY(!picture.isNull());
}

QTEST_MAIN(BenchCalls)
#include "bench_calls.moc"
