// SPDX-License-Identifier: GPL-3.0-or-later
#include "valuefinderlink.h"

#include "besideplacement.h"
#include "colors.h"
#include "cp1251text.h"
#include "firstplacement.h"
#include "mainwindow.h"
#include "query.h"
#include "valuefinderwindow.h"

namespace {

MainReading readingOf(const MainWindow* form)
{
    MainReading r;
    r.bandCount = form->query().sixBands == 1 ? 6 : form->query().fiveBands == 1 ? 5 : 4;
    const auto boxes = form->bandBoxes();
    for (int b = 0; b < 6; ++b) {
        const QComboBox* box = boxes[static_cast<std::size_t>(b)];
        if (box->currentIndex() < 0)
            continue;
        const QByteArray bytes = toCp1251(box->currentText());
        r.bandSlots[static_cast<std::size_t>(b)] = colorSlot(
            reinterpret_cast<const unsigned char*>(bytes.constData()), static_cast<std::size_t>(bytes.size()));
    }
    r.text = form->resultMemo->toPlainText();
    return r;
}

// As a user does it: the radio button of the band count, then each box's colour in turn,
// each pick raising the box's activated() that the main window answers.
void applyTo(MainWindow* form, int count, const std::array<int, 6>& bandSlots)
{
    QRadioButton* button = count == 4 ? form->fourBandsButton
        : count == 5                  ? form->fiveBandsButton
                                      : form->sixBandsButton;
    if (!button->isChecked())
        button->setChecked(true);
    const auto boxes = form->bandBoxes();
    for (int b = 0; b < count; ++b) {
        QComboBox* box = boxes[static_cast<std::size_t>(b)];
        const int index = box->findText(toQString(colorOfSlot(bandSlots[static_cast<std::size_t>(b)])));
        if (index < 0)
            return;
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
}

} // namespace

ValueFinderWindow* makeValueFinder(MainWindow* form)
{
    auto* window = new ValueFinderWindow(
        form, [form] { return readingOf(form); },
        [form](int count, const std::array<int, 6>& bandSlots) { applyTo(form, count, bandSlots); });
    window->setObjectName(QStringLiteral("valueFinderWindow"));
    // Beside the main window, so that what it sends there stays in view: the picture and the result.
    placeOnFirstShowing(window, [window, form](QSize outer) {
        return besideParentWindow(window, outer, {form->picturePanel, form->resultHeadingPanel});
    });
    QObject::connect(form, &MainWindow::readingChanged, window, &ValueFinderWindow::followReading);
    return window;
}
