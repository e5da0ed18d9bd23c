// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "model/conclusion.h"
#include "render/pictures.h"
#include "render/report.h"

#include <QFrame>
#include <QLocale>
#include <array>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTextBrowser;

namespace lab {

class Bench;

// The page «Отчёт»: who did the work, the conclusion the pupil draws from the table, the report
// as it will print, and saving, printing and clearing it for the next pupil. It shows the bench
// and forwards the pupil's choices; the name and class live only as long as the program.
class ReportPage : public QFrame
{
    Q_OBJECT

public:
    // `language` is the lab's: the report's date and numbers are written as it writes them. The
    // screen shows the diagrams from `pictures`; paper gets them at the largest baked ratio,
    // made by `unbaked` where no baked set has them.
    ReportPage(const Bench &bench, const PictureSet &pictures, UnbakedPicture unbaked,
        const QString &language, QWidget *parent);

    // Shows what the bench holds now: the conclusion's offer and verdict, and the report.
    void showBench();
    // The report as it stands, for paper (the PDF and the printer) or the screen.
    enum class Medium { paper, screen };
    ReportContent content(Medium medium = Medium::paper) const;
    // The next pupil's page: no name, no class, no conclusion chosen.
    void clearPupil();

    // The page's focus stops in the order Tab visits them.
    QList<QWidget *> tabStops() const;

    // The statement the window and the report show for a conclusion.
    static QString statement(Conclusion conclusion);

signals:
    void conclusionChosen(lab::Conclusion conclusion);
    // The pupil or teacher said yes to clearing everything.
    void newPupilConfirmed();

protected:
    // The report is laid out for the width its viewer has on the screen.
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void onCheckConclusion();
    void onSave();
    void onPrint();
    void onNewPupil();
    void showPreview();
    // The offer's choice, if any.
    std::optional<Conclusion> marked() const;

    const Bench &m_bench;
    const PictureSet &m_pictures;
    const UnbakedPicture m_unbaked;
    const QLocale m_locale;
    const QChar m_separator;
    QLineEdit *m_pupilField = nullptr;
    QLineEdit *m_formField = nullptr;
    QLabel *m_conclusionPrompt = nullptr;
    QButtonGroup *m_conclusionGroup = nullptr;
    std::array<QRadioButton *, conclusion_count> m_conclusionButtons{};
    std::array<QLabel *, conclusion_count> m_conclusionTexts{};
    QPushButton *m_checkConclusionButton = nullptr;
    QLabel *m_conclusionVerdict = nullptr;
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_printButton = nullptr;
    QPushButton *m_newPupilButton = nullptr;
    QLabel *m_saved = nullptr;
    QTextBrowser *m_preview = nullptr;
};

} // namespace lab
