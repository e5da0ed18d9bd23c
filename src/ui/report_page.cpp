// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/report_page.h"

#include "model/bench.h"
#include "platform/message_boxes.h"
#include "platform/report_output.h"
#include "render/pictures.h"
#include "ui/announcer.h"
#include "ui/decimal_separator.h"
#include "ui/lab_window.h"
#include "ui/window_layout.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

namespace lab {

namespace {

// The statements, in the order the model offers them.
// clang-format off
struct ConclusionText
{
    // The statement this row is for. row_of() finds a row by its position and does not read this
    // field, so the field and the row's place must agree.
    Conclusion conclusion;
    const char *name;      // the radio button's object name
    const char *statement;
};
// A row's place must equal its conclusion's numeric value. The static_assert below checks the
// number of rows, not their order, so a new conclusion goes in at the matching place.
// QT_TRANSLATE_NOOP leaves the source text as it is and marks it for translation; statement()
// looks the translation up later.
constexpr std::array conclusion_rows{
    ConclusionText{Conclusion::used_up,         "conclusionUsedUp",
        QT_TRANSLATE_NOOP("ReportPage", "I₁ > I₂ > I₃: ток «расходуется» по пути по цепи, и дальше по цепи его остаётся меньше.")},
    ConclusionText{Conclusion::largest_at_cell, "conclusionLargestAtCell",
        QT_TRANSLATE_NOOP("ReportPage", "Сила тока больше всего рядом с источником тока и меньше вдали от него.")},
    ConclusionText{Conclusion::equal,           "conclusionEqual",
        QT_TRANSLATE_NOOP("ReportPage", "I₁ = I₂ = I₃ в пределах погрешности ±0,025 А: сила тока во всех точках последовательной цепи одинакова.")},
    ConclusionText{Conclusion::less_after_box,  "conclusionLessAfterBox",
        QT_TRANSLATE_NOOP("ReportPage", "Магазин сопротивлений задерживает часть тока: после него сила тока меньше, чем до него.")},
};
// clang-format on
static_assert(conclusion_rows.size() == conclusion_count);

// The value is used as an index with no range check, so it must be that of a real enumerator. The
// reference stays valid for the whole run, since the table is a constant.
const ConclusionText &row_of(Conclusion conclusion)
{
    return conclusion_rows[static_cast<std::size_t>(conclusion)];
}

// A statement's text clicked marks its radio button, as the button's own caption would.
class StatementClicks : public QObject
{
    Q_OBJECT

public:
    // The label is the filter's parent, so the filter is deleted with the label it watches and the
    // caller need not keep the pointer.
    StatementClicks(QRadioButton *button, QLabel *text)
        : QObject(text)
        , m_button(button)
    {
        text->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The button is tested as well as the event: while no conclusion can be drawn its radio
        // button is disabled, and a click on the text must then do nothing.
        if (event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton
            && m_button->isEnabled()) {
            // click() rather than setChecked(): the group's idClicked signal, which enables the
            // check button, follows a click but not a mark set from code.
            m_button->click();
            // click() does not move the focus, so it is moved here, and the arrow keys go on from
            // the statement just chosen.
            m_button->setFocus(Qt::MouseFocusReason);
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Not owned: the button, like the text, belongs to the conclusion box.
    QRadioButton *m_button;
};

QPushButton *makeButton(const QString &text, const char *name, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    // In a dialog, Enter pressed in a text field would set off an auto-default button; with this
    // off, the button waits to be pressed itself.
    button->setAutoDefault(false);
    // A caption with the style's margin on both sides, as the lab's other buttons have; a long
    // verdict beside it never narrows it.
    const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
    // Measured once, in the font the button has taken from its parent by now, so the page's font
    // must be set before its buttons are made. A caption 120 pixels wide with a margin of 6 gives
    // at least 144.
    button->setMinimumWidth(button->fontMetrics().horizontalAdvance(text) + 4 * margin);
    button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    return button;
}

// In the palette, not a style sheet, which would drop the page's font.
void setColour(QLabel *label, QColor colour)
{
    // A changed copy is set back, so the label's other colours stay. setColor() without a colour
    // group covers the disabled state too.
    QPalette coloured = label->palette();
    coloured.setColor(QPalette::WindowText, colour);
    label->setPalette(coloured);
}

// Plain text is forced because a label otherwise guesses the format: a saved file's path with
// characters that look like tags must show as written.
QLabel *makeWrapped(const char *name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

// Translated at each call, in the same "ReportPage" context the table's texts are marked with; a
// different context would miss the translation. Without a translation the source text comes back.
QString ReportPage::statement(Conclusion conclusion)
{
    return QCoreApplication::translate("ReportPage", row_of(conclusion).statement);
}

// The bench and the picture set are kept by reference and must outlive the page. The font is set
// before any child is made, and showBench() runs last because it writes to nearly all the widgets
// made here.
ReportPage::ReportPage(const Bench &bench, const PictureSet &pictures, UnbakedPicture unbaked,
    const QString &language, QWidget *parent)
    : QFrame(parent)
    , m_bench(bench)
    , m_pictures(pictures)
    , m_unbaked(unbaked)
    , m_locale(language)
    , m_separator(decimal_separator(language))
{
    setObjectName(QStringLiteral("P4"));
    // The lab's own face, as on its other pages' buttons and boxes.
    setFont(layout::font(layout::Face::row));
    setAccessibleName(QCoreApplication::translate("ReportPage", "Отчёт"));

    auto *pupilBox = new QGroupBox(QCoreApplication::translate("ReportPage", "Ученик"), this);
    pupilBox->setObjectName(QStringLiteral("pupilBox"));
    m_pupilField = new QLineEdit(pupilBox);
    m_pupilField->setObjectName(QStringLiteral("pupilName"));
    // The field takes no more than 80 characters, typed or pasted. content() copies the name and
    // the class just as the fields hold them.
    m_pupilField->setMaxLength(80);
    m_formField = new QLineEdit(pupilBox);
    m_formField->setObjectName(QStringLiteral("pupilForm"));
    m_formField->setMaxLength(12);
    auto *pupilRows = new QFormLayout(pupilBox);
    // addRow() makes the label the field's buddy, so the letter after & moves the focus into the
    // field.
    pupilRows->addRow(QCoreApplication::translate("ReportPage", "&Фамилия и имя:"), m_pupilField);
    pupilRows->addRow(QCoreApplication::translate("ReportPage", "&Класс:"), m_formField);

    auto *conclusionBox = new QGroupBox(QCoreApplication::translate("ReportPage", "Вывод"), this);
    conclusionBox->setObjectName(QStringLiteral("conclusionBox"));
    m_conclusionPrompt = makeWrapped("conclusionPrompt", conclusionBox);
    auto *statements = new QGridLayout;
    statements->setColumnStretch(1, 1);
    m_conclusionGroup = new QButtonGroup(this);
    for (const Conclusion conclusion : all_conclusions) {
        // One number serves four purposes: the place in both arrays, the button's id in the group
        // and the grid row. marked() turns the id back into a conclusion.
        const auto i = static_cast<std::size_t>(conclusion);
        auto *button = new QRadioButton(conclusionBox);
        button->setObjectName(QLatin1String(row_of(conclusion).name));
        QLabel *text = makeWrapped("", conclusionBox);
        // The text is named after its button: "conclusionEqual" gives "conclusionEqualText".
        text->setObjectName(button->objectName() + QStringLiteral("Text"));
        text->setBuddy(button);
        new StatementClicks(button, text);
        // The id is given explicitly. Ids the group hands out itself are negative, and marked()
        // would read them as nothing chosen.
        m_conclusionGroup->addButton(button, static_cast<int>(i));
        // Keeps the button level with the first line of a statement that wraps.
        statements->addWidget(button, static_cast<int>(i), 0, Qt::AlignTop);
        statements->addWidget(text, static_cast<int>(i), 1);
        m_conclusionButtons[i] = button;
        m_conclusionTexts[i] = text;
    }
    m_checkConclusionButton
        = makeButton(QCoreApplication::translate("ReportPage", "Проверить вывод"),
            "checkConclusionButton", this);
    m_conclusionVerdict = makeWrapped("conclusionVerdict", conclusionBox);
    auto *checkRow = new QHBoxLayout;
    checkRow->addWidget(m_checkConclusionButton);
    checkRow->addWidget(m_conclusionVerdict, 1);
    auto *conclusionRows = new QVBoxLayout(conclusionBox);
    conclusionRows->addWidget(m_conclusionPrompt);
    conclusionRows->addLayout(statements);
    // The check button was made as a child of the page; adding its row to the box's layout moves
    // it into the box.
    conclusionRows->addLayout(checkRow);

    m_saveButton = makeButton(
        QCoreApplication::translate("ReportPage", "Сохранить PDF…"), "savePdfButton", this);
    m_printButton
        = makeButton(QCoreApplication::translate("ReportPage", "Печать…"), "printButton", this);
    // Hidden rather than not made, so the connection below and tabStops() need no special case.
    // The layout gives a hidden button no room.
    if (!platform::printing_offered())
        m_printButton->hide();
    m_newPupilButton = makeButton(
        QCoreApplication::translate("ReportPage", "Новый ученик"), "newPupilButton", this);
    m_newPupilButton->setAccessibleDescription(QCoreApplication::translate(
        "ReportPage", "Стирает таблицу, ответы, вывод, имя и класс для следующего ученика"));
    m_saved = makeWrapped("reportSaved", this);
    // Room for a long path from the start: a save does not lift the buttons above it.
    m_saved->setMinimumHeight(2 * m_saved->fontMetrics().lineSpacing());
    auto *outputRow = new QHBoxLayout;
    outputRow->addWidget(m_saveButton);
    outputRow->addWidget(m_printButton);
    outputRow->addStretch(1);
    outputRow->addWidget(m_newPupilButton);

    auto *left = new QVBoxLayout;
    left->addWidget(pupilBox);
    left->addWidget(conclusionBox);
    left->addStretch(1);
    left->addLayout(outputRow);
    left->addWidget(m_saved);

    m_preview = new QTextBrowser(this);
    m_preview->setObjectName(QStringLiteral("reportPreview"));
    m_preview->setAccessibleName(
        QCoreApplication::translate("ReportPage", "Отчёт, как он будет напечатан"));
    // A clicked link would otherwise make the viewer load its target in place of the report.
    m_preview->setOpenLinks(false);
    m_preview->setTabChangesFocus(true);

    auto *columns = new QHBoxLayout(this);
    columns->addLayout(left, 5);
    columns->addWidget(m_preview, 6);

    // textChanged also comes when code clears a field that had text, so clearPupil() sets off
    // these previews too.
    connect(m_pupilField, &QLineEdit::textChanged, this, &ReportPage::showPreview);
    connect(m_formField, &QLineEdit::textChanged, this, &ReportPage::showPreview);
    connect(m_checkConclusionButton, &QPushButton::clicked, this, &ReportPage::onCheckConclusion);
    connect(m_conclusionGroup, &QButtonGroup::idClicked, this,
        [this] { m_checkConclusionButton->setEnabled(m_bench.conclusion_open()); });
    connect(m_saveButton, &QPushButton::clicked, this, &ReportPage::onSave);
    connect(m_printButton, &QPushButton::clicked, this, &ReportPage::onPrint);
    connect(m_newPupilButton, &QPushButton::clicked, this, &ReportPage::onNewPupil);
    // The page is not visible yet, so this fills in the offer and the verdict but leaves the
    // report to showEvent().
    showBench();
}

QList<QWidget *> ReportPage::tabStops() const
{
    // Who, the conclusion, the report out, the next pupil, then the report itself.
    QList<QWidget *> stops{m_pupilField, m_formField};
    for (QRadioButton *button : m_conclusionButtons)
        stops << button;
    stops << m_checkConclusionButton << m_saveButton << m_printButton << m_newPupilButton
          << m_preview;
    return stops;
}

// The group reports -1 when no button is marked. Otherwise the id is a place in all_conclusions,
// which must list the conclusions by their numeric values; at() throws for an id beyond its end.
std::optional<Conclusion> ReportPage::marked() const
{
    const int id = m_conclusionGroup->checkedId();
    if (id < 0)
        return std::nullopt;
    return all_conclusions.at(static_cast<std::size_t>(id));
}

// Nothing here connects the page to the bench, so whoever changes the bench must call this. It is
// safe to repeat: everything is set anew from the bench's present state.
void ReportPage::showBench()
{
    const bool open = m_bench.conclusion_open();
    m_conclusionPrompt->setText(open
            ? QCoreApplication::translate("ReportPage",
                  "Сравните I₁, I₂ и I₃ в заполненной строке таблицы с учётом погрешности "
                  "амперметра (±0,025 А) и выберите вывод.")
            : QCoreApplication::translate("ReportPage",
                  "Вывод можно сделать, когда в одной строке таблицы будут показания всех трёх "
                  "заданий."));
    for (const Conclusion conclusion : all_conclusions) {
        const auto i = static_cast<std::size_t>(conclusion);
        m_conclusionButtons[i]->setEnabled(open);
        // The radio button has no caption of its own, so a screen reader gets the statement from
        // here.
        m_conclusionButtons[i]->setAccessibleName(statement(conclusion));
        m_conclusionTexts[i]->setText(statement(conclusion));
        m_conclusionTexts[i]->setEnabled(open);
    }
    // The bench's conclusion is the one shown marked; a new pupil's page has none.
    if (const std::optional<Conclusion> &chosen = m_bench.conclusion()) {
        // In an exclusive group this also unmarks the other button. It sends no idClicked, so the
        // check button is set separately below.
        m_conclusionButtons[static_cast<std::size_t>(*chosen)]->setChecked(true);
    } else if (QAbstractButton *checked = m_conclusionGroup->checkedButton()) {
        // An exclusive group does not let its marked button be unmarked, so the rule is lifted for
        // one step and then restored. A mark not yet sent with the check button goes too.
        m_conclusionGroup->setExclusive(false);
        checked->setChecked(false);
        m_conclusionGroup->setExclusive(true);
    }
    // Must follow the marking above, since marked() reads the buttons as they now stand.
    m_checkConclusionButton->setEnabled(open && marked().has_value());
    if (!m_bench.conclusion()) {
        m_conclusionVerdict->clear();
    } else if (m_bench.conclusion_right()) {
        setColour(m_conclusionVerdict, Qt::darkGreen);
        m_conclusionVerdict->setText(QCoreApplication::translate("ReportPage", "Верно."));
    } else {
        setColour(m_conclusionVerdict, Qt::red);
        m_conclusionVerdict->setText(QCoreApplication::translate("ReportPage",
            "Неверно. Сравните показания в строке ещё раз: различаются ли они больше, чем на "
            "погрешность?"));
    }
    showPreview();
}

// Gathers the fields, the bench's state and today's date afresh at each call, so two calls can
// differ if the pupil typed in between.
ReportContent ReportPage::content(Medium medium) const
{
    ReportContent content;
    content.title = LabWindow::labTitle();
    content.goal = layout::goal_text();
    content.equipment = layout::equipment_text();
    content.pupil = m_pupilField->text();
    content.form = m_formField->text();
    content.date = QDate::currentDate();
    content.locale = m_locale;
    for (const ReadingTable::Row &row : m_bench.readings().rows()) {
        // Each task's value selects its place in the row, as it does for the tallies below.
        ReportRow shown{.ohms = row.ohms, .currents = {}};
        for (const Task task : all_tasks)
            shown.currents[static_cast<std::size_t>(task)]
                = shown_decimal(row.of(task), m_separator);
        content.rows.push_back(shown);
    }
    // About 265 dpi on paper; the screen's own set on the screen.
    content.diagrams = medium == Medium::paper
        ? report_diagrams(PictureSet(PictureSet::baked_ratios.back(), m_unbaked))
        : report_diagrams(m_pictures);
    // Taken from the bench, not from the marked button: a statement marked but not checked stays
    // out of the report.
    if (const std::optional<Conclusion> &chosen = m_bench.conclusion())
        content.conclusion = statement(*chosen);
    content.conclusionRight = m_bench.conclusion_right();
    content.conclusionAttempts = m_bench.conclusion_attempts();
    for (const Task task : all_tasks) {
        const Tally &tally = m_bench.tally(task);
        content.tallies[static_cast<std::size_t>(task)]
            = ReportTally{.checks = tally.checks, .wrong = tally.wrong};
    }
    return content;
}

void ReportPage::showPreview()
{
    // Comes before the visibility test, so the note of a saved file goes even when the viewer is
    // not refilled. Typing in the name field after a save therefore removes the note.
    m_saved->clear();
    // Hidden, the viewer has no width of its own yet: the report waits for the page to show.
    if (!isVisible())
        return;
    // Refilling the document can move the viewer back to the top, so the position is kept and put
    // back. If the new report is shorter, the scroll bar limits the value to its range.
    const int scrolled = m_preview->verticalScrollBar()->value();
    QTextDocument *shown = m_preview->document();
    // The document's margin is taken off both sides: a viewport of 600 with a margin of 4 leaves
    // 592. The call below raises a very narrow result, such as 142, to 200.
    const qreal width = m_preview->viewport()->width() - shown->documentMargin() * 2;
    show_report(*shown, content(Medium::screen), std::max(width, 200.0));
    m_preview->verticalScrollBar()->setValue(scrolled);
}

void ReportPage::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    // Makes the report that showPreview() passed over while the page was hidden; the page already
    // counts as visible here.
    showPreview();
}

void ReportPage::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    // The report is built for a given width, so a new size means building it again.
    if (isVisible())
        showPreview();
}

// Clears the page's own fields and then shows the bench. The bench is not touched, so it must be
// cleared first, or its old conclusion would be marked again.
void ReportPage::clearPupil()
{
    m_pupilField->clear();
    m_formField->clear();
    showBench();
}

void ReportPage::onCheckConclusion()
{
    if (const std::optional<Conclusion> conclusion = marked())
        emit conclusionChosen(*conclusion);
    // Reads the verdict after the signal returns. The new verdict is there only if the receiver
    // has updated the bench and called showBench() by then, so the connection must be a direct
    // one.
    announce(this, m_conclusionVerdict->text());
}

void ReportPage::onSave()
{
    // Used for the suggested file name alone, so the screen's picture set will do and no paper
    // diagrams are needed.
    const ReportContent report = content(Medium::screen);
    platform::choose_report_file(window(), report_file_name(report), [this](const QString &path) {
        QString error;
        // Written as it stands when the pupil presses Save, not when the dialog opened.
        if (!write_report_pdf(content(), path, &error)) {
            platform::show_message(window(), LabWindow::labTitle(), error, QMessageBox::Warning);
            return;
        }
        // Reached only after a successful write. The note shows what hand_over_report() returns,
        // which need not be the path chosen, and lasts until the next showPreview().
        m_saved->setText(QCoreApplication::translate("ReportPage", "Отчёт сохранён: %1")
                .arg(platform::hand_over_report(path)));
        announce(this, m_saved->text());
    });
}

void ReportPage::onPrint()
{
    // The job, and a file the dialog prints to, are named as the saved report would be.
    const QString name = QFileInfo(report_file_name(content(Medium::screen))).completeBaseName();
    // The report is built and printed inside the callback, with the paper diagrams that content()
    // gives by default. The returned pointer is only tested: null leads to the message that no
    // printer is installed.
    const QPrintDialog *dialog
        = platform::choose_printer(window(), name, [this](QPagedPaintDevice &printer) {
              if (!print_report(content(), printer))
                  platform::show_message(window(), LabWindow::labTitle(),
                      QCoreApplication::translate("ReportPage",
                          "Отчёт не напечатан: принтер не принял его. Проверьте принтер или "
                          "сохраните "
                          "отчёт в PDF."),
                      QMessageBox::Warning);
          });
    if (dialog == nullptr)
        platform::show_message(window(), LabWindow::labTitle(),
            QCoreApplication::translate("ReportPage",
                "На этом компьютере не установлен ни один принтер. Сохраните отчёт в PDF или "
                "попросите учителя установить принтер."),
            QMessageBox::Information);
}

void ReportPage::onNewPupil()
{
    // Nothing is erased here. Agreeing emits newPupilConfirmed(), and its receiver has to clear
    // the bench and then call clearPupil().
    platform::ask(window(), LabWindow::labTitle(),
        QCoreApplication::translate("ReportPage",
            "Стереть таблицу, ответы, вывод, имя и класс, чтобы за компьютер сел следующий "
            "ученик? Несохранённый отчёт пропадёт."),
        QCoreApplication::translate("ReportPage", "Стереть"),
        QCoreApplication::translate("ReportPage", "Отмена"), [this] { emit newPupilConfirmed(); });
}

} // namespace lab

#include "report_page.moc"
