#pragma once

#include "mainUnit.h"

#include <QMessageBox>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace lab::test {

// The lab window on its experiment page, as a pupil finds it after "Эксперимент".
inline std::unique_ptr<TForm1> experimentPage(lab::TStend &bench, int stepMs = 2)
{
    auto form = std::make_unique<TForm1>(bench, nullptr, stepMs);
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()))
        return nullptr;
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    return form;
}

// Closes the next message box with OK as soon as it is up, remembering what it said. It keeps
// looking only as long as it lives: its checks belong to its own context, so a box that never
// comes cannot leave a check behind that outlives the test.
class ModalCatcher
{
public:
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool seen = false;

    void arm()
    {
        QTimer::singleShot(0, &m_context, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (box == nullptr) {
                arm();
                return;
            }
            seen = true;
            text = box->text();
            title = box->windowTitle();
            icon = box->icon();
            box->button(QMessageBox::Ok)->click();
        });
    }

private:
    QObject m_context;
};

} // namespace lab::test
