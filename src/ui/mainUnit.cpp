// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/mainUnit.h"

#include "model/answer_check.h"
#include "render/bench_drawing.h"
#include "render/build_mistake.h"
#include "render/needle_motion.h"
#include "ui/announcer.h"
#include "ui/calculator.h"
#include "ui/controls.h"
#include "ui/filtered_edit.h"
#include "ui/look.h"
#include "ui/message_boxes.h"
#include "ui/meter_description.h"
#include "ui/readings_view.h"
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
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <cstring>
#include <utility>

// Builds and runs the lab's window: a first page with a button row, and two more pages made when
// first needed. The widgets come from the layout table, are found again by object name and are
// then bound to members. What the pupil does changes the bench state behind m_stend first;
// reostat, paint_st and tokovik then bring the resistance label, the drawing and the needle into
// line with it. Answers go from the fields through check_answer to a verdict, and a correct one is
// recorded in the readings table. Creating, binding and connecting must happen in that order.
lab::TStend Stend;

namespace {

// A pixel ratio no baked set has: rendered from the SVG where Qt Svg is there at run time.
#if LAB_SVG_AT_RUN_TIME
constexpr lab::UnbakedPicture unbaked_pictures = lab::render_translated_picture;
#else
constexpr lab::UnbakedPicture unbaked_pictures = lab::scaled_from_baked;
#endif

using lab::FilteredEdit;
using lab::PictureControl;
using lab::PlugBox;

QLabel *label(QWidget *parent, const QString &text, QRect geometry, bool wordWrap)
{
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
    // The label does not have its own font yet, because createControls sets it later, so the width
    // is measured with the font handed in. QRect::right() is one less than left plus width: a text
    // box starting at 0 and 100 wide gives 99, so 101 pixels are asked for. A 90-pixel place then
    // grows to 101, while a 120-pixel one stays as it is.
    QLabel *control = label(parent, text, geometry, false);
    const int needed = QFontMetrics(font).boundingRect(text).right() + 2;
    control->resize(std::max(geometry.width(), needed), geometry.height());
    return control;
}

void setTextColour(QWidget *control, QRgb colour)
{
    // Starts from the control's present palette so that the other colour roles stay as they were.
    // The alpha of the colour counts here, unlike in fromRgb: a value without alpha bits would
    // give invisible text.
    QPalette coloured = control->palette();
    coloured.setColor(QPalette::WindowText, QColor::fromRgba(colour));
    control->setPalette(coloured);
}

// Returns the same pointer with its own type, so that a control can be made, placed and returned,
// or configured further, in one expression.
template<typename Widget>
Widget *placed(Widget *widget, QRect geometry)
{
    widget->setGeometry(geometry);
    return widget;
}

// The lab window is a window to a screen reader, not a pane.
QAccessibleInterface *accessibleWindow(const QString &className, QObject *object)
{
    // Qt calls a factory with class names taken from the object's meta-object, so this literal
    // must match the class name exactly. For other names the null result lets Qt go on to its
    // other factories.
    if (className == QLatin1String("TForm1"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

QString diagramName(lab::Task task)
{
    return TForm1::tr("Схема цепи задания %1").arg(lab::task_number(task));
}

QString resistanceName(int ohms)
{
    return TForm1::tr("Сопротивление магазина: %1 Ом").arg(ohms);
}

// The resistor of the box a plug shorts when inserted, from the box's own table.
int shortedOhms(lab::Plug plug)
{
    // A bench of its own keeps the window's bench untouched. The answer is the resistance with no
    // plug in minus the resistance with just this one in: were these 10 and 8 ohms, the plug would
    // short 2.
    lab::TStend bench;
    lab::set_plug(bench, plug, true);
    return lab::resistance_for_key(0) - lab::resistance_for_key(lab::key_code(bench));
}

} // namespace

// Builds the first page at once, and the later ones too if `pages` is with_window. The window
// keeps a reference to `bench`, which must therefore outlive it. The needle's callbacks look
// Img_str up at each call, because that control does not exist until buildPages binds it. A
// negative stepMs means the driver's default step; zero is passed on as given.
TForm1::TForm1(lab::TStend &bench, QWidget *parent, int stepMs, Pages pages)
    : QWidget(parent,
          Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
              | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , m_stend(bench)
    , m_pictures(devicePixelRatioF(), unbaked_pictures)
    , m_needle(new lab::NeedleDriver(m_stend,
          {
              .left = [this] { return Img_str->x(); },
              .set_left = [this](int left) { Img_str->move(left, Img_str->y()); },
          },
          this, stepMs < 0 ? lab::NeedleDriver::default_step_ms : stepMs))
{
    QAccessible::installFactory(accessibleWindow);
    setObjectName(QLatin1String(lab::layout::window_name));
    setWindowTitle(caption());
    setWindowIcon(QIcon(QPixmap::fromImage(m_pictures.picture(lab::Picture::icon))));
    setFixedSize(lab::layout::window_size);
    setFont(lab::layout::font(lab::layout::Face::none));
    setPalette(lab::light_palette());
    setAutoFillBackground(true);
    setAccessibleName(labTitle());

    // The order matters: bindFirstPage finds the controls by the names createControls gives them,
    // and connectButtonRow and the focus call below use the pointers it binds.
    createControls(false);
    bindFirstPage();
    connectButtonRow();
    orderTabs();
    // The work begins with the procedure: the window opens with the focus there, not on the row's
    // first stop.
    Button1->setFocus();

    // There may be no primary screen, and the window then stays where the platform puts it.
    // Otherwise the two centres are made to meet: on a free area of 1920 by 1080 at the origin, a
    // window of 800 by 600 goes to 959 - 399 = 560 across and 539 - 299 = 240 down.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    FormCreate();
    if (pages == Pages::with_window)
        buildPages();
}

TForm1::~TForm1() = default;

// Makes the controls of the second and third pages once; later calls return at once, so showPage
// can call it each time. Until it has run, the members bound in bindLaterPages must not be used.
// The tab order is set again because the first pass skipped the names that were not there yet, and
// paint_st brings the new controls into line with the bench.
void TForm1::buildPages()
{
    if (m_pagesBuilt)
        return;
    m_pagesBuilt = true;
    createControls(true);
    bindLaterPages();
    connectHandlers();
    orderTabs();
    paint_st();
}

// Needs the later pages: Img_osn is bound in buildPages.
QImage TForm1::benchSurface() const
{
    return Img_osn->image();
}

// The credits come from the build when LAB_CREDITS is defined, otherwise from the layout, and fill
// the brackets of the title. labTitle gives the name without them, for screen readers and message
// boxes.
QString TForm1::caption()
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

QString TForm1::labTitle()
{
    return tr("Измерение силы тока амперметром");
}

// Turns one row of the layout table into a widget owned by `parent`. The object name, font, text
// colour and spoken name are left to createControls, which sets them the same way for all kinds;
// the font fetched here serves to measure line labels.
QWidget *TForm1::makeControl(const lab::layout::Control &c, QWidget *parent)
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
    case Kind::shape: {
        auto *shape = placed(new QFrame(parent), c.geometry);
        shape->setStyleSheet(QStringLiteral("background: white; border: 1px solid %1;")
                .arg(QColor::fromRgb(c.colour).name()));
        return shape;
    }
    case Kind::picture:
    case Kind::needle: {
        // The layout's check has made sure every picture row names its picture.
        if (!c.image)
            lab::stop_on_build_mistake(QStringLiteral("the picture control %1 names no picture")
                    .arg(QString::fromUtf8(c.name)));
        auto *control = new PictureControl(parent);
        control->setImage(m_pictures.picture(*c.image));
        // The row gives just the corner; the size is the picture's own in layout pixels, so the
        // picture is not stretched. An image of 200 by 100 at a pixel ratio of 2 takes 100 by 50.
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
    case Kind::bench: return placed(new lab::BenchView(parent, m_stend, m_pictures), c.geometry);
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
        // The field's name picks the handler, and a name other than the first two falls to
        // Ed_predKeyPress. A new field therefore needs a branch here if its keys are to be treated
        // differently.
        const auto keyPress = std::strcmp(c.name, "Ed_cen") == 0 ? &TForm1::Ed_cenKeyPress
            : std::strcmp(c.name, "Ed_pok") == 0                 ? &TForm1::Ed_pokKeyPress
                                                                 : &TForm1::Ed_predKeyPress;
        // Typed keys go to the window's handler; the field's validator, which QLineEdit asks even
        // while the window is being destroyed, holds the rule itself.
        auto *field = new FilteredEdit(
            [this, keyPress](QChar key, const QString &typedInto) {
                (this->*keyPress)(key, typedInto);
                // The handler has changed the key in place: a point may have become a comma, and a
                // refused key is now a null QChar.
                return key;
            },
            &TForm1::decimalKey, parent);
        field->setGeometry(c.geometry);
        field->setText(text);
        return field;
    }
    }
    // Reached just for a kind the switch does not handle; createControls uses the result without a
    // check, so a new kind needs its case above.
    return nullptr;
}

// Finds the control by both name and type, at any depth in the window. A control of the right name
// but another type counts as missing, so a mismatch between table and member stops the program
// here and not later at a null pointer.
template<typename Widget>
void TForm1::bind(Widget *&member, const char *name)
{
    member = findChild<Widget *>(QLatin1String(name));
    if (member == nullptr)
        lab::stop_on_build_mistake(
            QStringLiteral("the window's layout has no %1 of the kind its member needs")
                .arg(QLatin1String(name)));
}

// Makes the rows of either the first page or the later ones, in two separate passes. `made` maps
// names to widgets so that a row can find its parent. A parent's row must come before its
// children's: otherwise the lookup gives null, and the child would become a window of its own.
void TForm1::createControls(bool laterPages)
{
    // Made in the table's order: a later page's rows follow every row before them.
    QHash<QByteArray, QWidget *> made{{lab::layout::window_name, this}};
    // The second pass hangs its controls on pages made in the first, so these are entered in
    // advance. In the first pass P2 and P3 are not bound yet, and their values are not followed.
    for (QWidget *page : {static_cast<QWidget *>(P2), static_cast<QWidget *>(P3)}) {
        if (laterPages)
            made.insert(page->objectName().toLatin1(), page);
    }
    for (const lab::layout::Control &c : lab::layout::window()) {
        if (lab::layout::on_later_page(c) != laterPages)
            continue;
        QWidget *control = makeControl(c, made.value(c.parent));
        // bind and orderTabs look the controls up by this name.
        control->setObjectName(QLatin1String(c.name));
        if (c.face != lab::layout::Face::none)
            control->setFont(lab::layout::font(c.face));
        // Zero means that the row asks for no colour, and the control keeps the one from the
        // window's palette.
        if (c.colour != 0)
            setTextColour(control, c.colour);
        if (c.spoken != nullptr)
            control->setAccessibleName(lab::layout::translated(c.spoken));
        made.insert(c.name, control);
    }
}

void TForm1::orderTabs()
{
    // The toolkit walks the controls in the order they were made until told otherwise; the pages
    // built later come after the button row.
    QWidget *previous = nullptr;
    // Links each control found to the one found before it. With A, B and C in the table and B not
    // built yet, the first run links A to C; the run after buildPages links A to B and B to C,
    // which puts B in its place.
    for (const char *name : lab::layout::tab_order()) {
        QWidget *control = findChild<QWidget *>(QLatin1String(name));
        if (control == nullptr) // on a page not built yet
            continue;
        if (previous != nullptr)
            setTabOrder(previous, control);
        previous = control;
    }
}

// Binds the three pages along with the button row, since the second pass of createControls needs
// P2 and P3 as parents.
void TForm1::bindFirstPage()
{
    bind(Button1, "Button1");
    bind(Button2, "Button2");
    bind(Button3, "Button3");
    bind(Button4, "Button4");
    bind(Button5, "Button5");
    bind(P1, "P1");
    bind(P2, "P2");
    bind(P3, "P3");
    bind(Label1, "Label1");
    bind(GroupBox2, "GroupBox2");
    bind(Shape1, "Shape1");
    bind(Image1, "Image1");
    bind(Image2, "Image2");
}

void TForm1::connectButtonRow()
{
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
}

// Binds the controls of the later pages and sets them to the bench's present state, which need not
// be the initial one. It runs before connectHandlers, so these first settings do not set off the
// handlers connected there.
void TForm1::bindLaterPages()
{
    bind(GroupBox1, "GroupBox1");
    bind(Label7, "Label7");
    bind(Label3, "Label3");
    bind(Label9, "Label9");
    bind(Label10, "Label10");
    bind(Image3, "Image3");
    bind(Image4, "Image4");
    bind(Image5, "Image5");
    bind(GroupBox3, "GroupBox3");
    bind(Img_osn, "Img_osn");
    bind(Img_vkl, "Img_vkl");
    bind(Img_str, "Img_str");
    bind(Lbl_Rm, "Lbl_Rm");
    bind(Img_shema, "Img_shema");
    bind(Button8, "Button8");
    bind(Button9, "Button9");
    bind(Button10, "Button10");
    bind(Label8, "Label8");
    bind(CheckBox1, "CheckBox1");
    bind(CheckBox2, "CheckBox2");
    bind(CheckBox3, "CheckBox3");
    bind(CheckBox4, "CheckBox4");
    bind(GroupBox4, "GroupBox4");
    bind(Label13, "Label13");
    bind(Label2, "Label2");
    bind(Label4, "Label4");
    bind(Ed_cen, "Ed_cen");
    bind(Ed_pok, "Ed_pok");
    bind(Ed_pred, "Ed_pred");
    bind(Label5, "Label5");
    bind(Label22, "Label22");
    bind(Label6, "Label6");
    bind(Lbl_prav, "Lbl_prav");
    bind(Mrk_cen, "Mrk_cen");
    bind(Mrk_pok, "Mrk_pok");
    bind(Mrk_pred, "Mrk_pred");
    bind(Lbl_vyvod, "Lbl_vyvod");
    bind(Button6, "Button6");
    bind(Button7, "Button7");
    bind(Tbl_izm, "Tbl_izm");
    // The arrays are indexed by the value of the Answer enum, so answerField and answerMark find a
    // control without a search. The fields are the same widgets that Ed_cen, Ed_pok and Ed_pred
    // point to.
    for (const lab::layout::AnswerControls &answer : lab::layout::answer_controls()) {
        bind(m_answerFields[static_cast<size_t>(answer.answer)], answer.field);
        bind(m_answerMarks[static_cast<size_t>(answer.answer)], answer.mark);
    }
    // The resistance caption comes first, and the loop below adds one column for each task in the
    // table's order.
    QStringList captions{lab::layout::translated(lab::layout::readings_resistance_caption)};
    // The current task is the checked one of its group: pressed, to the eye and to a screen reader,
    // and still in the Tab chain.
    auto *tasks = new QButtonGroup(this);
    tasks->setExclusive(true);
    for (const lab::layout::TaskControls &task : lab::layout::task_controls()) {
        bind(m_taskButtons[static_cast<size_t>(task.task)], task.button);
        taskButton(task.task)->setCheckable(true);
        tasks->addButton(taskButton(task.task));
        PictureControl *diagram = nullptr;
        bind(diagram, task.diagram);
        diagram->setAccessibleName(diagramName(task.task));
        captions << lab::layout::translated(task.column);
    }
    m_readings = new lab::ReadingsModel(captions, tr("не измерено"), this);
    Tbl_izm->setModel(m_readings);

    // What the table does not say: the bench's state at start and what the controls do.
    Img_vkl->setAccessibleDescription(
        tr("Включает и выключает источник тока; пробел или Enter — нажать"));
    // The needle and the resistance label let mouse events through to what lies beneath them, so
    // neither can swallow a click meant for the bench.
    Img_str->setAttribute(Qt::WA_TransparentForMouseEvents);
    describeNeedle();
    connect(m_needle, &lab::NeedleDriver::stopped, this, &TForm1::needleStopped);
    Lbl_Rm->setAttribute(Qt::WA_TransparentForMouseEvents);
    Lbl_Rm->setText(QString::number(m_stend.Rm));
    Lbl_Rm->adjustSize();
    Lbl_Rm->setAccessibleName(resistanceName(m_stend.Rm));
    Img_shema->setAccessibleName(diagramName(m_stend.zadanie));
    for (const lab::Plug plug : lab::all_plugs)
        plugBoxes()[static_cast<size_t>(plug)]->setAccessibleDescription(
            tr("Вставляет штепсель в магазин сопротивлений или вынимает его. Вставленный штепсель "
               "замыкает резистор %1 Ом.")
                .arg(shortedOhms(plug)));
    taskButton(m_stend.zadanie)->setChecked(true);
    Label13->setBuddy(Ed_cen);
    Label2->setBuddy(Ed_pok);
    Label4->setBuddy(Ed_pred);
    Lbl_prav->setAccessibleDescription(tr("Результат проверки ответов"));
    for (lab::WrongMark *mark : m_answerMarks)
        mark->hide();
    for (const lab::Answer answer : lab::all_answers)
        describeAnswer(answer, false);
    // The conclusion that recordReading writes here uses sub tags for its indices.
    Lbl_vyvod->setTextFormat(Qt::RichText);
    Lbl_vyvod->setAccessibleDescription(tr("Вывод по таблице показаний"));
}

// Must run just once, as buildPages sees to. Qt keeps repeated connections, so after a second run
// one click on the switch would call Img_vklClick twice, closing the switch and opening it again.
void TForm1::connectHandlers()
{
    connect(Button6, &QPushButton::clicked, this, &TForm1::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &TForm1::Button7Click);
    connect(Button8, &QPushButton::clicked, this, &TForm1::Button8Click);
    connect(Button9, &QPushButton::clicked, this, &TForm1::Button9Click);
    connect(Button10, &QPushButton::clicked, this, &TForm1::Button10Click);
    connect(CheckBox1, &PlugBox::operated, this, &TForm1::CheckBox1MouseUp);
    connect(CheckBox2, &PlugBox::operated, this, &TForm1::CheckBox2MouseUp);
    connect(CheckBox3, &PlugBox::operated, this, &TForm1::CheckBox3MouseUp);
    connect(CheckBox4, &PlugBox::operated, this, &TForm1::CheckBox4MouseUp);
    connect(Img_vkl, &lab::SwitchZone::clicked, this, &TForm1::Img_vklClick);
    for (const lab::FilteredEdit *field : m_answerFields) {
        // A verdict speaks of the values it judged: any change takes it away.
        connect(field, &QLineEdit::textChanged, this, &TForm1::clearVerdict);
        // Return in a field asks for the verdict, as «Проверить» does.
        connect(field, &QLineEdit::returnPressed, Button6, &QAbstractButton::click);
    }
}

// The order must follow the values of the Plug enum, because bindLaterPages uses them as indices
// into this array.
std::array<PlugBox *, 4> TForm1::plugBoxes() const
{
    return {CheckBox1, CheckBox2, CheckBox3, CheckBox4};
}

QPushButton *TForm1::taskButton(lab::Task task) const
{
    return m_taskButtons[static_cast<size_t>(task)];
}

FilteredEdit *TForm1::answerField(lab::Answer answer) const
{
    return m_answerFields[static_cast<size_t>(answer)];
}

lab::WrongMark *TForm1::answerMark(lab::Answer answer) const
{
    return m_answerMarks[static_cast<size_t>(answer)];
}

// Hides the later pages while they are still empty; showPage makes them visible.
void TForm1::FormCreate()
{
    P1->setVisible(true);
    P2->setVisible(false);
    P3->setVisible(false);
}

void TForm1::showPage(const QFrame *page)
{
    // Must come before a page is shown: Qt does not show a child added to a widget that is already
    // visible, whereas children made in a hidden page appear together with it.
    buildPages();
    P1->setVisible(page == P1);
    P2->setVisible(page == P2);
    P3->setVisible(page == P3);
}

void TForm1::Button1Click()
{
    showPage(P2);
}

void TForm1::Button2Click()
{
    showPage(P3);
}

void TForm1::Button3Click()
{
    if (lab::platform::start_calculator())
        return;
    lab::platform::show_message(this, labTitle(),
        tr("Калькулятор на этом компьютере не найден. Посчитайте на бумаге или попросите учителя "
           "установить калькулятор."),
        QMessageBox::Information);
}

void TForm1::Button4Click()
{
    showPage(P1);
}

void TForm1::Button5Click()
{
    close();
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // A closed window runs no swing: its needle goes straight to where the bench says.
    m_needle->settle();
    QWidget::closeEvent(event);
}

// Says what a typed key becomes given the text already in the field. Digits and backspace pass
// unchanged; a point or a comma becomes a comma if the text has none yet. After "1" a point gives
// a comma, after "1,5" it gives a null QChar, which means refused, as a minus sign or a letter
// also is.
QChar TForm1::decimalKey(QChar key, const QString &text)
{
    if (key == QLatin1Char('\b') || (key >= QLatin1Char('0') && key <= QLatin1Char('9')))
        return key;
    if (key == QLatin1Char(',') || key == QLatin1Char('.'))
        return text.contains(QLatin1Char(',')) ? QChar() : QChar(QLatin1Char(','));
    return {};
}

void TForm1::Ed_cenKeyPress(QChar &key, const QString &text)
{
    key = decimalKey(key, text);
}

void TForm1::Ed_pokKeyPress(QChar &key, const QString &text)
{
    key = decimalKey(key, text);
}

void TForm1::Ed_predKeyPress(QChar &key, const QString &text)
{
    key = decimalKey(key, text);
}

// The switch is asked first: with it open the answer is no_current even while the needle is still
// swinging back.
lab::Meter TForm1::meter() const
{
    if (m_stend.vkl != 1)
        return lab::Meter::no_current;
    return needleMoving() ? lab::Meter::moving : lab::Meter::steady;
}

// Judges the three answers against the bench's resistance and the state of the meter. A correct or
// wrong verdict is shown beside the fields, and a correct one is also recorded. In the other cases
// nothing was judged, so any earlier verdict is cleared before a message explains why.
void TForm1::Button6Click()
{
    lab::AnswerTexts texts;
    // The string views in `texts` point into these byte arrays, which must stay alive and
    // unchanged until check_answer returns.
    std::array<QByteArray, lab::answer_count> typed;
    for (const lab::Answer answer : lab::all_answers) {
        const auto i = static_cast<size_t>(answer);
        typed[i] = answerField(answer)->text().toUtf8();
        texts[i] = std::string_view(typed[i].constData(), static_cast<size_t>(typed[i].size()));
    }
    const lab::Judgement judgement = lab::check_answer(texts, m_stend.Rm, meter());
    switch (judgement.verdict) {
    case lab::Verdict::correct:
    case lab::Verdict::wrong:
        showVerdict(judgement);
        if (judgement.verdict == lab::Verdict::correct)
            recordReading();
        return;
    case lab::Verdict::no_current:
        clearVerdict();
        lab::platform::show_message(this, labTitle(),
            tr("Ток не идет: ключ разомкнут. Замкните ключ, дождитесь, когда стрелка амперметра "
               "остановится, и снимите показание."),
            QMessageBox::Information);
        return;
    case lab::Verdict::needle_moving:
        clearVerdict();
        lab::platform::show_message(this, labTitle(),
            tr("Стрелка амперметра еще движется. Дождитесь, когда она остановится, и снимите "
               "показание."),
            QMessageBox::Information);
        return;
    case lab::Verdict::unreadable: {
        clearVerdict();
        QStringList lines;
        for (const lab::layout::AnswerControls &answer : lab::layout::answer_controls()) {
            if (!judgement.faulty_at(answer.answer))
                continue;
            const QString field = lab::layout::translated(answer.named);
            // Spaces alone count as an empty field. The message gets one line for each faulty
            // field, in the order of the layout table.
            lines << (answerField(answer.answer)->text().trimmed().isEmpty()
                    ? tr("Не заполнено поле «%1».").arg(field)
                    : tr("В поле «%1» не число, которое можно прочитать.").arg(field));
        }
        lab::platform::show_message(
            this, labTitle(), lines.join(QLatin1Char('\n')), QMessageBox::Warning);
        return;
    }
    }
}

// Shows the verdict in three ways that must agree: the coloured text, the mark at each wrong
// answer and the spoken descriptions. It announces a correct answer as already recorded, so the
// caller must follow it with recordReading.
void TForm1::showVerdict(lab::Judgement judgement)
{
    const bool correct = judgement.verdict == lab::Verdict::correct;
    const lab::layout::VerdictShown &shown = lab::layout::verdict_shown(correct);
    setTextColour(Lbl_prav, shown.colour);
    Lbl_prav->setText(lab::layout::translated(shown.text));
    Lbl_prav->adjustSize();
    QStringList wrongOnes;
    for (const lab::layout::AnswerControls &row : lab::layout::answer_controls()) {
        const bool wrong = judgement.faulty_at(row.answer);
        answerMark(row.answer)->setVisible(wrong);
        describeAnswer(row.answer, wrong);
        if (wrong)
            wrongOnes << lab::layout::translated(row.wrong);
    }
    const QString verdict = lab::layout::translated(shown.text);
    lab::announce(this,
        correct ? tr("%1. Показание записано в таблицу.").arg(verdict)
                : tr("%1. Неверно: %2.").arg(verdict, wrongOnes.join(QStringLiteral(", "))));
}

void TForm1::describeAnswer(lab::Answer answer, bool wrong)
{
    // The table of answer controls is indexed by the enum value here, so its rows must stand in
    // the order of Answer.
    const QString unit
        = lab::layout::translated(lab::layout::answer_controls()[static_cast<size_t>(answer)].unit);
    answerField(answer)->setAccessibleDescription(wrong ? tr("%1. Неверно").arg(unit) : unit);
}

void TForm1::clearVerdict()
{
    Lbl_prav->clear();
    for (const lab::Answer answer : lab::all_answers) {
        answerMark(answer)->hide();
        describeAnswer(answer, false);
    }
}

// Called after a correct verdict, and stores the pupil's reading from Ed_pok under the present
// resistance and task; the other two answers are not kept.
void TForm1::recordReading()
{
    const QModelIndex cell = m_readings->record(
        m_stend.Rm, m_stend.zadanie, lab::recorded_reading(Ed_pok->text().toStdString()));
    Tbl_izm->scrollTo(cell);
    // The label starts empty and is not cleared again in this class, so the conclusion is written
    // and announced once, when the first row has all its tasks filled.
    if (m_readings->table().any_complete() && Lbl_vyvod->text().isEmpty()) {
        Lbl_vyvod->setText(tr("I<sub>1</sub> = I<sub>2</sub> = I<sub>3</sub>: сила тока в любой "
                              "точке цепи при последовательном соединении одинакова."));
        lab::announce(this,
            tr("Строка таблицы заполнена для всех трёх заданий. Вывод: сила тока в любой точке "
               "цепи при последовательном соединении одинакова."));
    }
}

void TForm1::Button7Click()
{
    Ed_cen->clear();
    Ed_pok->clear();
    Ed_pred->clear();
    // Clearing a field that is already empty sends no textChanged, so the verdict is cleared here
    // directly and not left to that signal.
    clearVerdict();
}

// Switches the bench to another task and moves the needle, the resistance label and the switch
// zone to their places in that task's picture. Answers to the earlier task are wiped by way of
// Button7.
void TForm1::selectTask(lab::Task task)
{
    // Needed when the task is not chosen by a click on its button; the exclusive group releases
    // the button pressed before.
    taskButton(task)->setChecked(true);
    // The task chosen already is the pupil's work under way: its bench and answers stay.
    if (task == m_stend.zadanie)
        return;
    // Read before select_task changes the bench, so that the opening of the switch can be
    // announced afterwards.
    const bool wasOn = m_stend.vkl == 1;
    lab::select_task(m_stend, task);
    Img_str->move(lab::needle_zero(task));
    Lbl_Rm->move(lab::value_label_position(task));
    Img_vkl->setGeometry(lab::switch_zone(task));
    paint_st();
    Button7->click();
    // Comes after both the task and the needle's place have changed, because needleTenths measures
    // from the zero of the current task.
    describeNeedle();
    lab::announce(this, tr("Задание %1.").arg(lab::task_number(task)));
    if (wasOn)
        lab::announce(this, tr("Ключ разомкнут."));
}

void TForm1::Button8Click()
{
    selectTask(lab::Task::first);
}

void TForm1::Button9Click()
{
    selectTask(lab::Task::second);
}

void TForm1::Button10Click()
{
    selectTask(lab::Task::third);
}

// Carries a plug's new state from its box to the bench. The bench is then recalculated, redrawn
// and its needle aimed anew, and the answers are wiped, since they belonged to the earlier
// resistance.
void TForm1::plugMouseUp(lab::Plug plug, PlugBox *box)
{
    const auto boxes = plugBoxes();
    // The box has already changed when this runs. With plugs 1 to 3 in and the fourth just
    // inserted, all four are checked: after the message box 4 is cleared, and the bench is told
    // below that plug 4 is out. The other three stay in.
    if (std::all_of(boxes.begin(), boxes.end(), [](const PlugBox *b) { return b->isChecked(); })) {
        lab::platform::show_message(this, labTitle(),
            tr("Все четыре штепселя вставить нельзя: сопротивление магазина стало бы 0 Ом. Это "
               "короткое замыкание, и ток был бы слишком велик для амперметра. Один из "
               "штепселей должен быть вынут."));
        box->setChecked(false);
    }
    lab::set_plug(m_stend, plug, box->isChecked());
    if (m_stend.vkl == 1) {
        // Goes through the switch's own click, so that Img_vklClick opens it with all that belongs
        // to that: answers cleared, bench redrawn, needle aimed.
        Img_vkl->click();
        lab::announce(this, tr("Ключ разомкнут."));
    }
    // The resistance follows from the plugs, so it is worked out after set_plug and before the
    // drawing and the needle are brought up to date.
    reostat();
    paint_st();
    tokovik();
    Button7->click();
}

void TForm1::CheckBox1MouseUp()
{
    plugMouseUp(lab::Plug::kl1, CheckBox1);
}

void TForm1::CheckBox2MouseUp()
{
    plugMouseUp(lab::Plug::kl2, CheckBox2);
}

void TForm1::CheckBox3MouseUp()
{
    plugMouseUp(lab::Plug::kl3, CheckBox3);
}

void TForm1::CheckBox4MouseUp()
{
    plugMouseUp(lab::Plug::kl4, CheckBox4);
}

// Turns the switch over according to the bench, not to the control's checked state, which paint_st
// then sets to match. Opening the switch wipes the answers; closing it leaves them.
void TForm1::Img_vklClick()
{
    if (m_stend.vkl == 1) {
        Button7->click();
        lab::set_switch(m_stend, false);
    } else {
        lab::set_switch(m_stend, true);
    }
    paint_st();
    tokovik();
}

void TForm1::reostat()
{
    // Kept for comparison, so that an unchanged resistance, as after a refused fourth plug, is not
    // announced again.
    const int before = m_stend.Rm;
    lab::reostat(m_stend);
    Lbl_Rm->setText(QString::number(m_stend.Rm));
    Lbl_Rm->adjustSize();
    Lbl_Rm->setAccessibleName(resistanceName(m_stend.Rm));
    if (m_stend.Rm != before)
        lab::announce(this, resistanceName(m_stend.Rm) + QLatin1Char('.'));
}

// Brings the drawing, the diagram and the switch zone into line with m_stend. It changes nothing
// on the bench, so it can be called after any change to it.
void TForm1::paint_st()
{
    // The bench paints itself from the state; the diagram is the task's picture itself.
    Img_osn->update();
    Img_shema->setImage(m_pictures.picture(lab::task_layout(m_stend.zadanie).diagram));
    Img_shema->setAccessibleName(diagramName(m_stend.zadanie));
    // The switch zone tells screen readers what the drawn switch shows.
    Img_vkl->setChecked(m_stend.vkl == 1);
}

void TForm1::tokovik()
{
    // The needle is aimed first, so that the description tells of the swing this may have started.
    m_needle->aim();
    describeNeedle();
}

int TForm1::needleTenths() const
{
    // The reading is taken from where the needle is drawn: with the zero at x = 100 and the needle
    // at 130, division_tenths gets an offset of 30 pixels.
    return lab::division_tenths(m_stend, Img_str->x() - lab::needle_zero(m_stend.zadanie).x());
}

void TForm1::describeNeedle()
{
    Img_str->setAccessibleDescription(lab::meter_scale_text() + QLatin1Char(' ')
        + lab::needle_position_text(needleMoving(), needleTenths()));
}

void TForm1::needleStopped()
{
    // Renewed wherever the focus is, since the last description may still say that the needle is
    // moving.
    describeNeedle();
    // Where the pupil waits for the needle, its rest is told; elsewhere it would cut in.
    if (Img_str->hasFocus() || Img_vkl->hasFocus())
        lab::announce(this, lab::needle_position_text(false, needleTenths()));
}

bool TForm1::needleMoving() const
{
    return m_needle->moving();
}
