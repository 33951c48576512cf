/*
 * Shows a laid-out Document in a modal window: a PageView inside a scroll area shows one page at a
 * time, and a toolbar above it prints, exports a PDF, moves between pages and sets the zoom. Every
 * page move goes through go_to_page, which clamps the number and calls update_controls to enable
 * the arrows and set the spin box without feeding its signal back. The zoom is either fixed or a
 * fit mode. refit recomputes the fit modes whenever the viewport resizes, and any fixed zoom turns
 * fitting off. An event filter on the viewport catches those resizes and Ctrl+wheel zooming.
 */
#include "ui/report/report_preview_dialog.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "base/errors.h"
#include "ui/report/messages.h"
#include "ui/report/page_view.h"
#include "ui/report/report_output.h"

namespace ui::report {

namespace {

QString tr8(const char* text) { return QString::fromUtf8(text); }

// Items of the zoom box after the two fit choices.
constexpr int kZoomPercents[] = {50, 75, 100, 125, 150, 200, 300};

}  // namespace

// doc_ must not be null, because its title and page count are read right away.
ReportPreviewDialog::ReportPreviewDialog(std::shared_ptr<const Document> doc, QWidget* parent)
    : QDialog(parent), doc_(std::move(doc)) {
    setObjectName("ReportPreview");
    // simplified() collapses runs of whitespace, so "小  区" shows as "小 区" in the caption.
    setWindowTitle(doc_->title.isEmpty() ? tr8(msg::kPreviewCaption)
                                         : doc_->title.simplified() + " - " + tr8(msg::kPreviewCaption));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    view_ = new PageView(doc_);
    scroll_ = new QScrollArea;
    scroll_->setObjectName("ScrollArea");
    scroll_->setWidget(view_);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The area around the page takes the desk colour through the Dark role, which is used as its
    // background.
    QPalette desk = scroll_->palette();
    desk.setColor(QPalette::Dark, PageView::kDeskColor);
    scroll_->setPalette(desk);
    scroll_->setBackgroundRole(QPalette::Dark);
    // The viewport's resize and wheel events go through eventFilter.
    scroll_->viewport()->installEventFilter(this);
    // build_toolbar adds the bar to this layout before the scroll area, so the bar sits above the
    // pages; it needs this layout already set.
    build_toolbar();
    layout->addWidget(scroll_, 1);

    // The window covers 80% by 90% of the screen's free area, e.g. 1536 by 972 on a free area of
    // 1920 by 1080, and 1000 by 800 without a screen.
    if (QScreen* screen = this->screen()) {
        QRect avail = screen->availableGeometry();
        resize(int(avail.width() * 0.8), int(avail.height() * 0.9));
    } else {
        resize(1000, 800);
    }
    // Gives the page arrows and the spin box their first state for the view's starting page.
    update_controls();
}

QAction* ReportPreviewDialog::add_action(const char* name, const char* text, const char* theme_icon, int icon,
                                         const QKeySequence& key) {
    // Uses the desktop theme's icon when there is one, otherwise the style's standard pixmap.
    // Adding the action to the dialog makes its shortcut work anywhere in the window.
    QIcon fallback = style()->standardIcon(QStyle::StandardPixmap(icon));
    auto* a = new QAction(QIcon::fromTheme(QString::fromLatin1(theme_icon), fallback), tr8(text), this);
    a->setObjectName(name);
    a->setShortcut(key);
    addAction(a);
    return a;
}

void ReportPreviewDialog::build_toolbar() {
    auto* bar = new QToolBar;
    bar->setObjectName("ToolBar");
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->setMovable(false);

    auto* print = add_action("ActionPrint", msg::kPrint, "document-print", QStyle::SP_FileDialogDetailedView, QKeySequence::Print);
    auto* pdf = add_action("ActionExportPdf", msg::kExportPdf, "document-save-as", QStyle::SP_DialogSaveButton, QKeySequence::Save);
    connect(print, &QAction::triggered, this, &ReportPreviewDialog::print_document);
    connect(pdf, &QAction::triggered, this, &ReportPreviewDialog::export_pdf);
    bar->addAction(print);
    bar->addAction(pdf);
    bar->addSeparator();

    first_ = add_action("ActionFirstPage", msg::kFirstPage, "go-first", QStyle::SP_MediaSkipBackward, QKeySequence(QStringLiteral("Ctrl+Home")));
    previous_ = add_action("ActionPreviousPage", msg::kPreviousPage, "go-previous", QStyle::SP_MediaSeekBackward, Qt::Key_PageUp);
    next_ = add_action("ActionNextPage", msg::kNextPage, "go-next", QStyle::SP_MediaSeekForward, Qt::Key_PageDown);
    last_ = add_action("ActionLastPage", msg::kLastPage, "go-last", QStyle::SP_MediaSkipForward, QKeySequence(QStringLiteral("Ctrl+End")));
    connect(first_, &QAction::triggered, this, [this] { go_to_page(1); });
    connect(previous_, &QAction::triggered, this, [this] { go_to_page(current_page() - 1); });
    connect(next_, &QAction::triggered, this, [this] { go_to_page(current_page() + 1); });
    connect(last_, &QAction::triggered, this, [this] { go_to_page(doc_->page_count()); });
    bar->addAction(first_);
    bar->addAction(previous_);

    bar->addWidget(new QLabel(" " + tr8(msg::kPageLabel)));
    page_spin_ = new QSpinBox;
    page_spin_->setObjectName("SpinPage");
    // The range is at least 1, so a document with no pages still gets a valid range.
    page_spin_->setRange(1, std::max(1, doc_->page_count()));
    // Without keyboard tracking the page changes only when typing ends, on Enter or on leaving the
    // box, and not on each digit.
    page_spin_->setKeyboardTracking(false);
    connect(page_spin_, qOverload<int>(&QSpinBox::valueChanged), this, [this](int p) { go_to_page(p); });
    bar->addWidget(page_spin_);
    page_count_ = new QLabel(" " + tr8(msg::kPageCount).arg(doc_->page_count()) + " ");
    page_count_->setObjectName("LabelPageCount");
    bar->addWidget(page_count_);
    bar->addAction(next_);
    bar->addAction(last_);
    bar->addSeparator();

    auto* zoom_out = add_action("ActionZoomOut", msg::kZoomOut, "zoom-out", QStyle::SP_ArrowDown, QKeySequence::ZoomOut);
    auto* zoom_in = add_action("ActionZoomIn", msg::kZoomIn, "zoom-in", QStyle::SP_ArrowUp, QKeySequence::ZoomIn);
    // Zoom moves in steps of 1.25: from 100% one zoom-in gives 125%, a listed item, and two give
    // 156%, which shows as an extra item.
    connect(zoom_out, &QAction::triggered, this, [this] { set_fixed_zoom(view_->zoom() / 1.25); });
    connect(zoom_in, &QAction::triggered, this, [this] { set_fixed_zoom(view_->zoom() * 1.25); });
    zoom_box_ = new QComboBox;
    zoom_box_->setObjectName("ComboZoom");
    zoom_box_->addItem(tr8(msg::kFitWidth));
    zoom_box_->addItem(tr8(msg::kFitPage));
    for (int p : kZoomPercents) zoom_box_->addItem(QString::number(p) + "%");
    // activated fires only on a user choice, so setting the index in code does not come back here.
    connect(zoom_box_, qOverload<int>(&QComboBox::activated), this, &ReportPreviewDialog::apply_zoom_choice);
    bar->addAction(zoom_out);
    bar->addWidget(zoom_box_);
    bar->addAction(zoom_in);
    bar->addSeparator();

    auto* close = add_action("ActionClose", msg::kClose, "window-close", QStyle::SP_DialogCloseButton, QKeySequence());
    connect(close, &QAction::triggered, this, &QDialog::accept);
    bar->addAction(close);
    // The cast relies on the constructor having set a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->addWidget(bar);
}

// The view counts pages from 0 and the dialog from 1.
int ReportPreviewDialog::current_page() const { return view_->page() + 1; }
double ReportPreviewDialog::zoom() const { return view_->zoom(); }

void ReportPreviewDialog::go_to_page(int page) {
    // Example with 5 pages: Next on page 5 asks for page 6 and stays on 5. Any request on a
    // document without pages gives page 1.
    page = std::clamp(page, 1, std::max(1, doc_->page_count()));
    view_->set_page(page - 1);
    // Each page move shows the page from its top.
    scroll_->verticalScrollBar()->setValue(0);
    update_controls();
}

void ReportPreviewDialog::update_controls() {
    int p = current_page(), n = doc_->page_count();
    first_->setEnabled(p > 1);
    previous_->setEnabled(p > 1);
    next_->setEnabled(p < n);
    last_->setEnabled(p < n);
    // Blocking valueChanged keeps the spin box update from calling go_to_page again.
    QSignalBlocker block(page_spin_);
    page_spin_->setValue(p);
}

void ReportPreviewDialog::apply_zoom_choice(int index) {
    // Box indices: 0 is fit width, 1 is fit page, 2 to 8 are the listed percents, and 9 is the
    // extra item when there is one.
    int listed = int(std::size(kZoomPercents));
    if (index >= 2 + listed) return;  // the extra item is the zoom already shown
    if (index >= 2) {
        fit_ = Fit::None;
        // Example: index 4 is kZoomPercents[2], 100%, a zoom of 1.0.
        view_->set_zoom(kZoomPercents[index - 2] / 100.0);
        return;
    }
    fit_ = index == 0 ? Fit::Width : Fit::Page;
    // The fit applies at once, and eventFilter applies it again at every viewport resize.
    refit();
}

void ReportPreviewDialog::set_fixed_zoom(double zoom) {
    // Any fixed zoom ends fitting, so later resizes keep it.
    fit_ = Fit::None;
    view_->set_zoom(zoom);
    // A zoom not in the list shows as one extra item at its end.
    QSignalBlocker block(zoom_box_);
    int fixed = 2 + int(std::size(kZoomPercents));
    while (zoom_box_->count() > fixed) zoom_box_->removeItem(fixed);
    // The percent is read back from the view, so the box shows the zoom the view took. For
    // example, 1.5625 rounds to 156, which is not in the list and becomes the extra item at index
    // 9.
    int percent = int(std::lround(view_->zoom() * 100));
    auto known = std::find(std::begin(kZoomPercents), std::end(kZoomPercents), percent);
    if (known != std::end(kZoomPercents)) {
        zoom_box_->setCurrentIndex(2 + int(known - std::begin(kZoomPercents)));
    } else {
        zoom_box_->addItem(QString::number(percent) + "%");
        zoom_box_->setCurrentIndex(fixed);
    }
}

void ReportPreviewDialog::refit() {
    QSize area = scroll_->viewport()->size();
    // The width fit leaves room for the vertical scroll bar, so the page and the bar together fit
    // the viewport's width. With Fit::None nothing changes.
    if (fit_ == Fit::Width)
        view_->set_zoom(view_->zoom_for_width(area.width() - scroll_->verticalScrollBar()->sizeHint().width()));
    else if (fit_ == Fit::Page)
        view_->set_zoom(view_->zoom_for_size(area));
}

bool ReportPreviewDialog::eventFilter(QObject* watched, QEvent* event) {
    // The fit zooms follow the visible area, which the layout settles only after the dialog's own resize.
    if (watched == scroll_->viewport() && event->type() == QEvent::Resize) refit();
    if (watched == scroll_->viewport() && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            // An upward wheel turn multiplies the zoom by 1.1, and any other turn divides by it.
            // Returning true consumes the event, so the area does not also scroll.
            set_fixed_zoom(view_->zoom() * (wheel->angleDelta().y() > 0 ? 1.1 : 1 / 1.1));
            return true;
        }
    }
    // All other events keep their normal handling.
    return QDialog::eventFilter(watched, event);
}

void ReportPreviewDialog::print_document() {
    try {
        // Whether the user printed or cancelled is not used; only errors reach the user, as a
        // warning.
        print(*doc_, this);
    } catch (const palvor::Error& e) {
        QMessageBox::warning(this, tr8(msg::kErrorCaption), QString::fromStdString(e.what()));
    }
}

void ReportPreviewDialog::export_pdf() {
    // The suggested file is the title without spaces in the home folder, e.g. "小  区  信  息  表"
    // gives 小区信息表.pdf; an empty title gives report.pdf.
    QString name = doc_->title;
    name.remove(' ');
    QString path = QFileDialog::getSaveFileName(this, tr8(msg::kExportPdfTitle),
                                                QDir::home().filePath((name.isEmpty() ? "report" : name) + ".pdf"),
                                                tr8(msg::kPdfFilter));
    // An empty path means the dialog was cancelled.
    if (path.isEmpty()) return;
    // "out" becomes "out.pdf", while "A.PDF" is kept as it is.
    if (!path.endsWith(".pdf", Qt::CaseInsensitive)) path += ".pdf";
    try {
        write_pdf(*doc_, path);
    } catch (const palvor::Error& e) {
        QMessageBox::warning(this, tr8(msg::kErrorCaption), QString::fromStdString(e.what()));
    }
}

}  // namespace ui::report
