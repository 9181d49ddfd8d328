// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for start-up and memory: a plain Qt main window of about the main window's
// kind (a menu bar, six drop-down lists and a label), with nothing loaded or drawn.
// With the argument "notice" the label's caption turns by one character every 200 ms, the
// yardstick for the CPU that a scrolling caption costs at rest.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>
#include <QVBoxLayout>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("File"));
    file->addAction(QStringLiteral("Quit"), &window, &QWidget::close);
    window.menuBar()->addAction(QStringLiteral("Help"));

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    for (int k = 0; k < 6; ++k) {
        auto* box = new QComboBox;
        for (int item = 0; item < 12; ++item)
            box->addItem(QStringLiteral("Colour %1").arg(item + 1));
        layout->addWidget(box);
    }
    auto* label = new QLabel(QStringLiteral("100 Ohm 5 %"));
    layout->addWidget(label);
    window.setCentralWidget(central);

    QTimer notice;
    if (app.arguments().contains(QStringLiteral("notice"))) {
        label->setText(QStringLiteral("Room for your advertisement (links).           Contact: bare@example.org")
            + QString(30, u' '));
        notice.setInterval(200);
        QObject::connect(&notice, &QTimer::timeout, label, [label] {
            const QString text = label->text();
            label->setText(text.mid(1) + text.front());
        });
        notice.start();
    }

    window.show();
    return app.exec();
}
