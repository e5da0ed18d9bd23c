// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/lab_window.h"

#include "model/answer_check.h"
#include "platform/build_mistake.h"
#include "platform/calculator.h"
#include "platform/message_boxes.h"
#include "platform/translations.h"
#include "render/bench_drawing.h"
#include "ui/announcer.h"
#include "ui/controls.h"
#include "ui/decimal_separator.h"
#include "ui/filtered_edit.h"
#include "ui/look.h"
#include "ui/meter_description.h"
#include "ui/readings_view.h"
#include "ui/report_page.h"
#include "ui/window_layout.h"
#if LAB_SVG_AT_RUN_TIME
#include "render/picture_sources.h"
#endif

#include <QAccessibleWidget>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <utility>

namespace {

// A pixel ratio no baked set has: rendered from the SVG where Qt Svg is there at run time.
#if LAB_SVG_AT_RUN_TIME
constexpr lab::UnbakedPicture unbaked_pictures = lab::render_translated_picture;
#else
// Both branches define the same constant, so the constructor and buildPages() hand one fallback to
// the picture store and to the report page without knowing which kind of build this is.
constexpr lab::UnbakedPicture unbaked_pictures = lab::scaled_from_baked;
#endif

using lab::FilteredEdit;
using lab::PictureControl;
using lab::PlugBox;

QLabel *label(QWidget *parent, const QString &text, QRect geometry, bool wordWrap)
{
    // The parent owns the label, so no caller deletes it. Top-left alignment keeps the text at the
    // layout's corner when the label is larger than its text, as after the widening in
    // lineLabel().
    auto *control = new QLabel(text, parent);
    control->setGeometry(geometry);
    control->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    control->setWordWrap(wordWrap);
    return control;
}

// A one-line label sized to its text: never narrower than its place in the layout, but wide
// enough that a font a pixel wider than the layout's cannot break or clip its line.
QLabel *lineLabel(QWidget *parent, const QString &text, const QFont &font, QRect geometry)
{
    QLabel *control = label(parent, text, geometry, false);
    // Measured with the font passed in, because createControls() gives the control its own font
    // only after makeControl() has returned. QRect::right() is the last pixel inside the box, so
    // adding 2 leaves one pixel spare: a text box from x = 1, 120 wide, ends at 120 and needs 122.
    // A place 118 wide then grows to 122, and one 200 wide stays as it is.
    const int needed = QFontMetrics(font).boundingRect(text).right() + 2;
    control->resize(std::max(geometry.width(), needed), geometry.height());
    return control;
}

// Changes one palette role and keeps the rest, so the control still follows the window's palette
// otherwise. createControls() uses it for the table's colours, and showVerdict() again each time a
// verdict is shown.
void setTextColour(QWidget *control, QRgb colour)
{
    QPalette coloured = control->palette();
    coloured.setColor(QPalette::WindowText, QColor::fromRgba(colour));
    control->setPalette(coloured);
}

// Returns the widget with its own type, so that creating, placing and returning it, or setting
// more on it, fits in one expression in makeControl().
template<typename Widget>
Widget *placed(Widget *widget, QRect geometry)
{
    widget->setGeometry(geometry);
    return widget;
}

// The lab window is a window to a screen reader, not a pane.
QAccessibleInterface *accessibleWindow(const QString &className, QObject *object)
{
    if (className == QLatin1String("LabWindow"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    // Null tells Qt that this factory has nothing for the class, and Qt goes on looking. The
    // factory is asked about other objects of the program too, so anything but the window must end
    // here.
    return nullptr;
}

QString diagramName(lab::Task task)
{
    return LabWindow::tr("Схема цепи задания %1").arg(lab::task_number(task));
}

// The diagram beside the bench shows the switch as the bench's stands.
QString benchDiagramName(lab::Task task, bool switchOn)
{
    return (switchOn ? LabWindow::tr("Схема цепи задания %1, ключ замкнут")
                     : LabWindow::tr("Схема цепи задания %1, ключ разомкнут"))
        .arg(lab::task_number(task));
}

// One wording for two uses: the resistance label's spoken name and, with a full stop added, the
// announcement in tellChanges().
QString resistanceName(int ohms)
{
    return LabWindow::tr("Сопротивление магазина: %1 Ом").arg(ohms);
}

} // namespace

// Only the controls outside the later pages are made here. The experiment and report contents wait
// for buildPages(), which runs at the end when the options ask for it, or else when showPage() is
// first given a page other than the splash. Code that touches later controls has to allow for
// their not being there yet.
LabWindow::LabWindow(lab::WindowOptions options, QWidget *parent)
    : QWidget(parent,
          Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
              | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , m_pictures(devicePixelRatioF(), unbaked_pictures)
    , m_needle(new lab::NeedleDriver(m_bench, this, options.stepMs))
    , m_separator(lab::decimal_separator(lab::i18n::spoken_language(*QCoreApplication::instance())))
{
    QAccessible::installFactory(accessibleWindow);
    setObjectName(QLatin1String(lab::layout::window_name));
    setWindowTitle(caption());
    setWindowIcon(QIcon(QPixmap::fromImage(m_pictures.picture(lab::Picture::icon))));
    setFixedSize(lab::layout::window_size);
    // This is the font that layout rows with Face::none end up with: createControls() sets none on
    // them, and they inherit the window's.
    setFont(lab::layout::font(lab::layout::Face::none));
    setPalette(lab::light_palette());
    setAutoFillBackground(true);
    // The title bar's caption also carries the credits; the spoken name is the bare title, which
    // the message boxes use as well.
    setAccessibleName(labTitle());

    // The controls must exist before bindFirstPage() looks them up by name, and be bound before
    // the connections below use the members.
    createControls(false);
    bindFirstPage();
    connect(m_procedureButton, &QPushButton::clicked, this, [this] { showPage(m_procedurePage); });
    connect(
        m_experimentButton, &QPushButton::clicked, this, [this] { showPage(m_experimentPage); });
    connect(m_calculatorButton, &QPushButton::clicked, this, &LabWindow::onCalculator);
    // showPage() builds the pages too, but its argument is read before it runs. Without the call
    // here, the first click would pass a report page that is still null, and every page would end
    // up hidden.
    connect(m_reportButton, &QPushButton::clicked, this, [this] {
        buildPages();
        showPage(m_reportPage);
    });
    connect(m_splashButton, &QPushButton::clicked, this, [this] { showPage(m_splashPage); });
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
    orderTabs();
    // The work begins with the procedure: the window opens with the focus there, not on the row's
    // first stop.
    m_procedureButton->setFocus();

    // setFixedSize() has already given the window its size, so rect() can be used to centre it.
    // With a free area of 1920 by 1040 at the origin and a window of 800 by 600, the centres are
    // (959, 519) and (399, 299), and the window goes to (560, 220). With no screen it stays where
    // the system puts it.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // The splash page is the one page that showPage() shows without building the later ones, so
    // the window can open before they are made.
    showPage(m_splashPage);
    if (options.pages == lab::LaterPages::with_window)
        buildPages();
}

LabWindow::~LabWindow()
{
    // The bench is a member and is destroyed before the base class deletes the window's children,
    // the readings model among them. Detaching the listener here, while both still exist, leaves
    // the bench no model to call during the teardown. If the later pages were never built, no
    // listener had been set and this changes nothing.
    m_bench.set_readings_listener(nullptr);
}

// Makes the later pages once, however often it is called: showPage(), the report button and the
// constructor may each ask. The steps depend on each other: controls are created, then bound to
// members, then described, then connected, and last filled from the bench.
void LabWindow::buildPages()
{
    if (m_pagesBuilt)
        return;
    // Set before the work and not after it, because showBench() and showVerdict() return at once
    // while it is false, and the showBench() that ends this method has to run.
    m_pagesBuilt = true;
    createControls(true);
    // The report page lays itself out: its texts are the pupil's and the report's.
    m_reportPage = new lab::ReportPage(m_bench, m_pictures, unbaked_pictures,
        lab::i18n::spoken_language(*QCoreApplication::instance()), this);
    m_reportPage->setGeometry(m_procedurePage->geometry());
    // A child that was not hidden explicitly appears together with its window. When the pages are
    // built in the constructor, the report would otherwise come up over the splash page.
    m_reportPage->hide();
    // Laid out now, though hidden: its labels have their sizes before it is first shown.
    m_reportPage->layout()->activate();
    // Binding comes first, since the next two methods use the members. Signals are connected last,
    // so setting up the controls does not reach the handlers. The report page must exist by then
    // too: its signals are connected there and orderTabs() asks it for its stops.
    bindLaterPages();
    describeLaterPages();
    connectLaterPages();
    orderTabs();
    showBench();
}

QImage LabWindow::benchSurface() const
{
    // The view is bound by bindLaterPages(), so the later pages must have been built before this
    // is called.
    return m_benchView->image();
}

QString LabWindow::caption()
{
#ifdef LAB_CREDITS
    const char *const credits = LAB_CREDITS;
#else
    const char *const credits = lab::layout::default_credits;
#endif
    // The default credits are translated like every text of the lab; credits a build gives of its
    // own are shown as given, unless a translation knows them too.
    return tr("  Измерение силы тока амперметром  (%1)").arg(lab::layout::translated(credits));
}

QString LabWindow::labTitle()
{
    return tr("Измерение силы тока амперметром");
}

// Makes the widget for one row of the layout table and gives it its place and contents. The name,
// font, text colour and spoken name are common to all kinds, and createControls() adds them
// afterwards.
QWidget *LabWindow::makeControl(const lab::layout::Control &c, QWidget *parent)
{
    using lab::layout::Kind;
    const QString text = lab::layout::translated(c.text);
    const QFont font = lab::layout::font(c.face);
    switch (c.kind) {
    case Kind::page: return placed(new QFrame(parent), c.geometry);
    case Kind::raised_page: {
        auto *page = placed(new QFrame(parent), c.geometry);
        page->setFrameStyle(QFrame::Panel | QFrame::Raised);
        return page;
    }
    case Kind::frame: return placed(new lab::Frame(parent), c.geometry);
    case Kind::shape: return placed(new lab::Shape(c.colour, parent), c.geometry);
    case Kind::picture:
    case Kind::needle: {
        // The layout's check has made sure every picture row names its picture.
        if (!c.image)
            lab::stop_on_build_mistake(QStringLiteral("the picture control %1 names no picture")
                    .arg(QString::fromUtf8(c.name)));
        auto *control = new PictureControl(parent);
        control->setImage(m_pictures.picture(*c.image));
        // The table gives only the corner; the size comes from the picture, so the picture is set
        // first. The size is taken in device-independent units: an image of 300 by 150 pixels with
        // a ratio of 1.5 makes a control of 200 by 100.
        control->setGeometry(
            QRect(c.geometry.topLeft(), control->image().deviceIndependentSize().toSize()));
        if (c.kind == Kind::needle) {
            // Reached with Tab after the switch, so a screen reader reads the scale and where the
            // needle stands; the ring round it, clear of the needle, shows the eye where the focus
            // is.
            control->setFocusPolicy(Qt::TabFocus);
            new lab::FocusOutline(control, lab::layout::needle_focus_margin);
        }
        return control;
    }
    case Kind::bench: return placed(new lab::BenchView(parent, m_bench, m_pictures), c.geometry);
    case Kind::surface: return placed(new PictureControl(parent), c.geometry);
    case Kind::switch_zone: return placed(new lab::SwitchZone(parent), c.geometry);
    case Kind::label: return label(parent, text, c.geometry, false);
    case Kind::line_label: return lineLabel(parent, text, font, c.geometry);
    case Kind::wrapped_label: return label(parent, text, c.geometry, true);
    case Kind::value_label: return label(parent, text, c.geometry, false);
    case Kind::button: return placed(new lab::PushButton(text, parent), c.geometry);
    case Kind::plug_box: return placed(new PlugBox(text, parent), c.geometry);
    case Kind::mark: return placed(new lab::WrongMark(parent, c.colour), c.geometry);
    case Kind::readings: {
        auto *view = placed(new lab::ReadingsView(parent, lab::layout::readings_resistance_width,
                                lab::layout::readings_row_height),
            c.geometry);
        view->horizontalHeader()->setFont(lab::layout::font(lab::layout::Face::grid_head));
        return view;
    }
    case Kind::field: {
        // The validator, which QLineEdit asks even while the window is being destroyed, holds the
        // rule that typed keys meet too.
        const lab::EntryValidator::KeyRule rule = lab::decimal_key(m_separator);
        auto *field = new FilteredEdit(rule, rule, parent);
        field->setGeometry(c.geometry);
        // The limit also governs pastes, which FilteredEdit refuses whole when they would pass it.
        // With a limit of 6, say, and "0,05" in the field, pasting "123" at the cursor would make
        // 7 characters and changes nothing.
        field->setMaxLength(lab::layout::answer_length);
        // This opening text is read back by describeLaterPages() and typed into the bench, so the
        // field and the bench start out equal.
        field->setText(text);
        return field;
    }
    }
    // A kind without a case ends up here, and createControls() uses the result without a null
    // check. A new kind in the layout therefore needs its own case above.
    return nullptr;
}

template<typename Widget>
void LabWindow::bind(Widget *&member, const char *name)
{
    // Searches all descendants, and both the name and the widget's class must match. The rest of
    // the window uses the bound members without checking them, so a layout row that was renamed or
    // changed to another kind has to stop the program here.
    member = findChild<Widget *>(QLatin1String(name));
    if (member == nullptr)
        lab::stop_on_build_mistake(
            QStringLiteral("the window's layout has no %1 of the kind its member needs")
                .arg(QLatin1String(name)));
}

// Runs twice over the same table, once for the rows of the first pages and once for the later
// ones. Each row names its parent, and the local map from names to widgets finds it; the map
// starts with the window itself.
void LabWindow::createControls(bool laterPages)
{
    // Made in the table's order: a later page's rows follow every row before them.
    QHash<QByteArray, QWidget *> made{{lab::layout::window_name, this}};
    for (QWidget *page :
        {static_cast<QWidget *>(m_procedurePage), static_cast<QWidget *>(m_experimentPage)}) {
        // The map does not outlive a run, so the second run has to enter the two pages that the
        // first one made. In the first run these members are not bound yet and must not be used.
        if (laterPages)
            made.insert(page->objectName().toLatin1(), page);
    }
    for (const lab::layout::Control &c : lab::layout::window()) {
        if (lab::layout::on_later_page(c) != laterPages)
            continue;
        // value() gives null for a name that is not in the map, and a control without a parent
        // would be a window of its own. So a parent's row must stand before the rows of its
        // children.
        QWidget *control = makeControl(c, made.value(c.parent));
        control->setObjectName(QLatin1String(c.name));
        if (c.face != lab::layout::Face::none)
            control->setFont(lab::layout::font(c.face));
        // Zero means that the row sets no text colour. Fully transparent black has the same value,
        // so a row cannot ask for that one.
        if (c.colour != 0)
            setTextColour(control, c.colour);
        if (c.spoken != nullptr)
            control->setAccessibleName(lab::layout::translated(c.spoken));
        made.insert(c.name, control);
    }
}

// Called again after the later pages are built: the whole chain is then linked anew, now with the
// controls that were missing the first time.
void LabWindow::orderTabs()
{
    // The toolkit walks the controls in the order they were made until told otherwise; the pages
    // built later come after the button row.
    QWidget *previous = nullptr;
    // Links each control to the one before it; the first is only remembered. Controls A, B and C
    // give the pairs A–B and B–C.
    const auto link = [&previous](QWidget *control) {
        if (previous != nullptr)
            setTabOrder(previous, control);
        previous = control;
    };
    bool reportLinked = false;
    for (const char *name : lab::layout::tab_order()) {
        QWidget *control = findChild<QWidget *>(QLatin1String(name));
        if (control == nullptr) // on a page not built yet
            continue;
        // The report page lays itself out: its stops come before the button row's.
        if (m_reportPage != nullptr && !reportLinked && control->parentWidget() == this) {
            // The first control that sits directly on the window starts the button row. The flag
            // lets the report's stops in once, before that button, and not before each of the
            // following ones: a field, then buttons 1 and 2, with report stops r1 and r2, come out
            // as field, r1, r2, button 1, button 2.
            reportLinked = true;
            const QList<QWidget *> stops = m_reportPage->tabStops();
            for (QWidget *stop : stops)
                link(stop);
        }
        link(control);
    }
}

void LabWindow::bindFirstPage()
{
    bind(m_procedureButton, "Button1");
    bind(m_experimentButton, "Button2");
    bind(m_calculatorButton, "Button3");
    bind(m_reportButton, "reportButton");
    bind(m_splashButton, "Button4");
    bind(m_closeButton, "Button5");
    bind(m_splashPage, "P1");
    bind(m_procedurePage, "P2");
    bind(m_experimentPage, "P3");
}

void LabWindow::bindLaterPages()
{
    bind(m_benchView, "Img_osn");
    bind(m_switchZone, "Img_vkl");
    bind(m_needleControl, "Img_str");
    bind(m_resistanceLabel, "Lbl_Rm");
    bind(m_diagram, "Img_shema");
    bind(m_verdictLabel, "Lbl_prav");
    bind(m_conclusionLabel, "Lbl_vyvod");
    bind(m_checkButton, "Button6");
    bind(m_resetButton, "Button7");
    bind(m_readingsView, "Tbl_izm");
    // These arrays are indexed by the enum's value, here and wherever a task, plug or answer is at
    // hand. The row's own enum value picks the slot, so the order of the rows does not matter for
    // binding.
    for (const lab::layout::TaskControls &task : lab::layout::task_controls())
        bind(m_taskButtons[static_cast<size_t>(task.task)], task.button);
    for (const lab::layout::PlugControls &plug : lab::layout::plug_controls())
        bind(m_plugBoxes[static_cast<size_t>(plug.plug)], plug.box);
    for (const lab::layout::AnswerControls &answer : lab::layout::answer_controls()) {
        bind(m_answerFields[static_cast<size_t>(answer.answer)], answer.field);
        bind(m_answerMarks[static_cast<size_t>(answer.answer)], answer.mark);
    }
}

void LabWindow::describeLaterPages()
{
    // The resistance caption comes first, then one caption for each task as the loop below reaches
    // it. The model gets them in that order, so three tasks make four columns.
    QStringList captions{lab::layout::translated(lab::layout::readings_resistance_caption)};
    // The current task is the checked one of its group: pressed, to the eye and to a screen reader,
    // and still in the Tab chain.
    auto *tasks = new QButtonGroup(this);
    // In an exclusive group, checking one button unchecks the others. showBench() relies on this:
    // it checks the current task's button and never unchecks any. A click on the current task
    // cannot release its button either.
    tasks->setExclusive(true);
    for (const lab::layout::TaskControls &task : lab::layout::task_controls()) {
        QPushButton *button = m_taskButtons[static_cast<size_t>(task.task)];
        button->setCheckable(true);
        tasks->addButton(button);
        PictureControl *diagram = nullptr;
        bind(diagram, task.diagram);
        diagram->setAccessibleName(diagramName(task.task));
        captions << lab::layout::translated(task.column);
    }
    m_readingsModel = new lab::ReadingsModel(
        m_bench.readings(), captions, tr("не измерено"), m_separator, this);
    // From here on the bench holds a pointer to the model, which the window's destructor takes
    // back.
    m_bench.set_readings_listener(m_readingsModel);
    m_readingsView->setModel(m_readingsModel);

    // What the table does not say: what the controls do.
    m_switchZone->setAccessibleDescription(
        tr("Включает и выключает источник тока; пробел или Enter — нажать"));
    // The needle and the resistance figure are moved about by the task and the needle's swing.
    // Neither may keep a click from whatever lies under it, so the mouse passes through both; the
    // needle can still be reached with Tab.
    m_needleControl->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_resistanceLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (const lab::Plug plug : lab::all_plugs)
        m_plugBoxes[static_cast<size_t>(plug)]->setAccessibleDescription(
            tr("Вставляет штепсель в магазин сопротивлений или вынимает его. Вставленный штепсель "
               "замыкает резистор %1 Ом.")
                .arg(lab::shorted_ohms(plug)));
    for (const lab::layout::AnswerControls &answer : lab::layout::answer_controls()) {
        QLabel *prompt = nullptr;
        bind(prompt, answer.prompt);
        // The buddy ties the prompt to its field, so that a screen reader can name the field by
        // it.
        prompt->setBuddy(m_answerFields[static_cast<size_t>(answer.answer)]);
        // The fields open with the layout's texts.
        m_bench.type_answer(answer.answer,
            lab::kept_decimal(
                m_answerFields[static_cast<size_t>(answer.answer)]->text(), m_separator));
    }
    m_verdictLabel->setAccessibleDescription(tr("Результат проверки ответов"));
    // The text for a right conclusion writes its subscripts with HTML tags. A fixed format has the
    // label treat every text alike, without guessing from its content.
    m_conclusionLabel->setTextFormat(Qt::RichText);
    m_conclusionLabel->setAccessibleDescription(tr("Вывод по таблице показаний"));
}

void LabWindow::connectLaterPages()
{
    for (const lab::Task task : lab::all_tasks)
        connect(m_taskButtons[static_cast<size_t>(task)], &QPushButton::clicked, this,
            [this, task] { onTask(task); });
    for (const lab::Plug plug : lab::all_plugs)
        connect(m_plugBoxes[static_cast<size_t>(plug)], &PlugBox::operated, this,
            [this, plug] { onPlug(plug); });
    connect(m_switchZone, &lab::SwitchZone::clicked, this, &LabWindow::onSwitch);
    connect(m_checkButton, &QPushButton::clicked, this, &LabWindow::onCheck);
    connect(m_resetButton, &QPushButton::clicked, this, &LabWindow::onReset);
    for (const lab::Answer answer : lab::all_answers) {
        const lab::FilteredEdit *field = m_answerFields[static_cast<size_t>(answer)];
        // textChanged also comes when showBench() sets a field's text. The handler then types the
        // bench's own value back into it and redraws only the verdict, so the two do not call each
        // other in a circle.
        connect(field, &QLineEdit::textChanged, this, [this, answer] { onAnswerEdited(answer); });
        // Return in a field asks for the verdict, as «Проверить» does.
        connect(field, &QLineEdit::returnPressed, m_checkButton, &QAbstractButton::click);
    }
    connect(m_reportPage, &lab::ReportPage::conclusionChosen, this, &LabWindow::onConclusion);
    connect(m_reportPage, &lab::ReportPage::newPupilConfirmed, this, &LabWindow::onNewPupil);
    // During a swing only the needle's place changes. Its spoken description is rewritten by
    // showBench() and once more when the needle stops, not at each step.
    connect(m_needle, &lab::NeedleDriver::moved, this, &LabWindow::showNeedle);
    connect(m_needle, &lab::NeedleDriver::stopped, this, &LabWindow::needleStopped);
}

// Shows the given page and hides the others. The report page can still be null only when the
// splash page is shown before the later pages were built, hence the check.
void LabWindow::showPage(const QFrame *page)
{
    if (page != m_splashPage)
        buildPages();
    m_splashPage->setVisible(page == m_splashPage);
    m_procedurePage->setVisible(page == m_procedurePage);
    m_experimentPage->setVisible(page == m_experimentPage);
    if (m_reportPage != nullptr)
        m_reportPage->setVisible(page == m_reportPage);
}

void LabWindow::onCalculator()
{
    if (lab::platform::start_calculator())
        return;
    lab::platform::show_message(this, labTitle(),
        lab::platform::starts_programs()
            ? tr("Калькулятор на этом компьютере не найден. Посчитайте на бумаге или попросите "
                 "учителя установить калькулятор.")
            : tr("Из браузера калькулятор не открыть. Посчитайте на бумаге или в калькуляторе "
                 "своего устройства."),
        QMessageBox::Information);
}

void LabWindow::closeEvent(QCloseEvent *event)
{
    // A closed window runs no swing: its needle goes straight to where the bench says.
    m_needle->settle();
    QWidget::closeEvent(event);
}

void LabWindow::onTask(lab::Task task)
{
    const lab::Changes changes = m_bench.choose_task(task);
    // The bench is shown before anything is announced, so a pupil who hears of the change finds it
    // already in the controls.
    showBench();
    // When the answers were not reset nothing is announced at all, not even the other changes in
    // the result.
    if (!changes.answers_reset)
        return;
    lab::announce(this, tr("Задание %1.").arg(lab::task_number(task)));
    tellChanges(changes);
}

void LabWindow::onPlug(lab::Plug plug)
{
    // The box has already changed when this runs, so its state is what the pupil wants, not what
    // the bench has.
    const bool insert = m_plugBoxes[static_cast<size_t>(plug)]->isChecked();
    if (m_bench.refuses(plug, insert))
        lab::platform::show_message(this, labTitle(),
            tr("Все четыре штепселя вставить нельзя: сопротивление магазина стало бы 0 Ом. Это "
               "короткое замыкание, и ток был бы слишком велик для амперметра. Один из "
               "штепселей должен быть вынут."));
    const lab::Changes changes = m_bench.set_plug(plug, insert);
    // Sets every plug box from the bench again. A box the pupil has ticked goes back if the bench
    // did not take its plug.
    showBench();
    tellChanges(changes);
}

void LabWindow::onSwitch()
{
    m_bench.toggle_switch();
    showBench();
}

void LabWindow::onReset()
{
    m_bench.reset_answers();
    showBench();
}

void LabWindow::onAnswerEdited(lab::Answer answer)
{
    // The bench takes the number with a comma whatever the field shows: "0.05" typed in an English
    // lab arrives as "0,05". Only the verdict is redrawn afterwards, because showBench() sets the
    // text of an empty field again, which would drop the undo history just when the pupil has
    // deleted the last character.
    m_bench.type_answer(answer,
        lab::kept_decimal(m_answerFields[static_cast<size_t>(answer)]->text(), m_separator));
    showVerdict();
}

void LabWindow::onCheck()
{
    // The bench judges, and this method only tells the outcome. A right or wrong answer is
    // announced without interrupting the pupil, while the cases where there is nothing to judge
    // yet open a message that says what to do.
    const lab::Checked checked = m_bench.check();
    showVerdict();
    switch (checked.judgement.verdict) {
    case lab::Verdict::correct:
        m_readingsView->scrollTo(m_readingsModel->cell(m_bench.resistance(), m_bench.task()));
        lab::announce(this,
            tr("%1. Показание записано в таблицу.")
                .arg(lab::layout::translated(lab::layout::verdict_shown(true).text)));
        break;
    case lab::Verdict::wrong: {
        QStringList wrongOnes;
        // Gathers all the faulty answers, in the layout's order, so that one announcement names
        // them together.
        for (const lab::layout::AnswerControls &row : lab::layout::answer_controls()) {
            if (checked.judgement.faulty_at(row.answer))
                wrongOnes << lab::layout::translated(row.wrong);
        }
        lab::announce(this,
            tr("%1. Неверно: %2.")
                .arg(lab::layout::translated(lab::layout::verdict_shown(false).text),
                    wrongOnes.join(QStringLiteral(", "))));
        break;
    }
    case lab::Verdict::no_current:
        lab::platform::show_message(this, labTitle(),
            tr("Ток не идёт: ключ разомкнут. Замкните ключ, дождитесь, когда стрелка амперметра "
               "остановится, и снимите показание."),
            QMessageBox::Information);
        break;
    case lab::Verdict::needle_moving:
        lab::platform::show_message(this, labTitle(),
            tr("Стрелка амперметра ещё движется. Дождитесь, когда она остановится, и снимите "
               "показание."),
            QMessageBox::Information);
        break;
    case lab::Verdict::unreadable: tellUnreadable(checked.judgement); break;
    case lab::Verdict::too_fine:
        lab::platform::show_message(this, labTitle(),
            tr("Показание амперметра записывают с точностью до сотых ампера, например 0,65: "
               "точнее эту шкалу не прочитать."),
            QMessageBox::Information);
        break;
    }
    // showVerdict() does not touch the conclusion's text, so the whole bench is shown again when
    // this check has filled the row.
    if (checked.conclusion_opened) {
        showBench();
        lab::announce(this,
            tr("Строка таблицы заполнена для всех трёх заданий. Сравните показания и выберите "
               "вывод на странице «Отчёт»."));
    }
    // The report is refreshed after each check: showVerdict() leaves it alone, and showBench() ran
    // above only if the conclusion was opened.
    m_reportPage->showBench();
}

void LabWindow::onConclusion(lab::Conclusion conclusion)
{
    m_bench.choose_conclusion(conclusion);
    showBench();
}

void LabWindow::onNewPupil()
{
    // The bench and the report page each hold part of the pupil's work, so both are cleared before
    // showBench() draws the fields, the table's conclusion and the report from them.
    m_bench.new_pupil();
    m_reportPage->clearPupil();
    showBench();
    lab::announce(this, tr("Всё стёрто: можно начинать работу заново."));
}

void LabWindow::tellUnreadable(lab::Judgement judgement)
{
    QStringList lines;
    for (const lab::layout::AnswerControls &answer : lab::layout::answer_controls()) {
        if (!judgement.faulty_at(answer.answer))
            continue;
        const QString field = lab::layout::translated(answer.named);
        // An empty field and an unreadable one get different lines. A lone separator passes the
        // field's validator, so a field the bench faults may well hold text and still no number.
        lines << (m_answerFields[static_cast<size_t>(answer.answer)]->text().trimmed().isEmpty()
                ? tr("Не заполнено поле «%1».").arg(field)
                : tr("В поле «%1» должно быть число.").arg(field));
    }
    lab::platform::show_message(
        this, labTitle(), lines.join(QLatin1Char('\n')), QMessageBox::Warning);
}

void LabWindow::tellChanges(lab::Changes changes)
{
    if (changes.switched_off)
        lab::announce(this, tr("Ключ разомкнут."));
    if (changes.resistance)
        lab::announce(this, resistanceName(m_bench.resistance()) + QLatin1Char('.'));
}

// Brings the controls in line with the bench. The handlers change the bench and then call this
// instead of adjusting single controls, so a new piece of state shown in the window belongs here
// too. Before the later pages are built there is nothing to fill, and it returns.
void LabWindow::showBench()
{
    if (!m_pagesBuilt)
        return;
    const lab::Task task = m_bench.task();
    // setChecked() does not emit clicked(), the signal that onTask() is connected to, so showing
    // the task does not choose it again.
    m_taskButtons[static_cast<size_t>(task)]->setChecked(true);
    for (const lab::Plug plug : lab::all_plugs)
        m_plugBoxes[static_cast<size_t>(plug)]->setChecked(m_bench.plug(plug));
    // The bench paints itself from the state; the diagram is the task's picture itself, its
    // switch standing as the bench's.
    m_benchView->update();
    m_diagram->setImage(m_pictures.picture(lab::diagram_picture(task, m_bench.switch_on())));
    m_diagram->setAccessibleName(benchDiagramName(task, m_bench.switch_on()));
    m_switchZone->setGeometry(lab::switch_zone(task));
    // The switch zone tells screen readers what the drawn switch shows.
    m_switchZone->setChecked(m_bench.switch_on());
    showResistance();
    for (const lab::Answer answer : lab::all_answers) {
        lab::FilteredEdit *field = m_answerFields[static_cast<size_t>(answer)];
        // The way back from onAnswerEdited(): "0,65" in the bench is compared with the field, and
        // shown in it, as "0.65" when the separator is a point.
        const QString typed = lab::shown_decimal(m_bench.answer(answer), m_separator);
        // Setting the text also drops the field's undo history, which a reset must not keep.
        if (field->text() != typed || typed.isEmpty())
            field->setText(typed);
    }
    // Comes after the fields, since setting their texts can run onAnswerEdited() and change what
    // the bench holds.
    showVerdict();
    m_conclusionLabel->setText(conclusionText());
    m_reportPage->showBench();
    // The needle's place also depends on the task, so it is placed here even when its offset stays
    // the same and no swing follows.
    showNeedle();
    m_needle->follow();
    // Must come after follow(): the description asks whether the needle is moving, and before that
    // call it could still be described as resting at its old place.
    describeNeedle();
}

QString LabWindow::conclusionText() const
{
    // The states are tested from the earliest on: row not filled, row filled but nothing chosen,
    // right, wrong. Each test relies on the ones before it having failed.
    if (!m_bench.conclusion_open())
        return {};
    if (!m_bench.conclusion())
        return tr("Строка таблицы заполнена. Сравните показания и выберите вывод на странице "
                  "«Отчёт».");
    if (m_bench.conclusion_right())
        return tr("Ваш вывод верен: I<sub>1</sub> = I<sub>2</sub> = I<sub>3</sub> в пределах "
                  "погрешности ±0,025 А.");
    return tr("Ваш вывод неверен. Сравните показания ещё раз и выберите другой на странице "
              "«Отчёт».");
}

void LabWindow::showResistance()
{
    const int ohms = m_bench.resistance();
    m_resistanceLabel->setText(QString::number(ohms));
    // The label is fitted to the new number before it is moved, so a longer one, such as 10 after
    // 5, is not clipped.
    m_resistanceLabel->adjustSize();
    m_resistanceLabel->move(lab::value_label_position(m_bench.task()));
    m_resistanceLabel->setAccessibleName(resistanceName(ohms));
}

void LabWindow::showVerdict()
{
    if (!m_pagesBuilt)
        return;
    const std::optional<lab::Judgement> &verdict = m_bench.verdict();
    if (verdict) {
        const lab::layout::VerdictShown &shown
            = lab::layout::verdict_shown(verdict->verdict == lab::Verdict::correct);
        setTextColour(m_verdictLabel, shown.colour);
        m_verdictLabel->setText(lab::layout::translated(shown.text));
        m_verdictLabel->adjustSize();
    } else {
        m_verdictLabel->clear();
    }
    for (const lab::Answer answer : lab::all_answers) {
        // Without a verdict each answer counts as not wrong, so the marks disappear and the spoken
        // descriptions go back to the bare unit as soon as the bench drops its verdict.
        const bool wrong = verdict && verdict->faulty_at(answer);
        m_answerMarks[static_cast<size_t>(answer)]->setVisible(wrong);
        describeAnswer(answer, wrong);
    }
}

void LabWindow::describeAnswer(lab::Answer answer, bool wrong)
{
    // Here the answer's value is the index of its row, so the rows of answer_controls() must stand
    // in the enum's order. The binding loops read the answer from the row and do not need this.
    const QString unit
        = lab::layout::translated(lab::layout::answer_controls()[static_cast<size_t>(answer)].unit);
    m_answerFields[static_cast<size_t>(answer)]->setAccessibleDescription(
        wrong ? tr("%1. Неверно").arg(unit) : unit);
}

void LabWindow::showNeedle()
{
    // The offset moves the needle sideways only. With the zero at (300, 120) and an offset of 45
    // it stands at (345, 120).
    m_needleControl->move(lab::needle_zero(m_bench.task()) + QPoint(m_bench.needle_offset(), 0));
}

int LabWindow::needleTenths() const
{
    return lab::division_tenths(m_bench.needle_offset());
}

void LabWindow::describeNeedle()
{
    // The scale is read first, then the needle's place on it, both with the lab's decimal
    // separator. The position is worded differently for a needle in motion.
    m_needleControl->setAccessibleDescription(lab::meter_scale_text(m_separator) + QLatin1Char(' ')
        + lab::needle_position_text(needleMoving(), needleTenths(), m_separator));
}

void LabWindow::needleStopped()
{
    // Rewritten even when nothing is announced, so a pupil who reaches the needle later hears
    // where it came to rest.
    describeNeedle();
    // Where the pupil waits for the needle, its rest is told; elsewhere it would cut in.
    if (m_needleControl->hasFocus() || m_switchZone->hasFocus())
        lab::announce(this, lab::needle_position_text(false, needleTenths(), m_separator));
}

bool LabWindow::needleMoving() const
{
    return m_needle->moving();
}
