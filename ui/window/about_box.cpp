/*
 * Builds a fixed-size dialog from two panels and steers the application's cursor while the mouse
 * moves over it. The building code marks widgets with properties and installs the dialog as their
 * event filter; `eventFilter` reads these marks to choose the hand or the normal cursor.
 * `ShowAbout` fills in the version and web texts, runs the dialog and clears the cursor
 * afterwards. The cursor is an override for the whole application, so it must not outlive the
 * dialog.
 */
#include "ui/window/about_box.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFrame>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "text/program_facts.h"
#include "ui/common/cp1251_input.h"
#include "ui/platform/pictures.h"

namespace tovrask {

namespace {

// These names are property keys: the building code sets them and `eventFilter` reads them. An
// unset property reads as false, so a widget needs only the marks that apply.
const char* const kHandWidgets = "hand";
const char* const kSilentWidgets = "silent";  // no mouse-move handler of their own
const char* const kPassOnWidgets = "passOn";  // take the move themselves as well

QFont FontOf(const QString& family, int pixelSize, bool bold) {
  QFont font(family);
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

}  // namespace

// Override cursors form a stack, so one restore could uncover another; the loop empties it.
void SetApplicationCursorDefault() {
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

// Changes the top of the stack if there is one, so that repeated mouse moves do not pile up
// entries.
void SetApplicationCursorHand() {
  if (QApplication::overrideCursor())
    QApplication::changeOverrideCursor(Qt::PointingHandCursor);
  else
    QApplication::setOverrideCursor(Qt::PointingHandCursor);
}

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("AboutBox");
  setWindowTitle(tr("About"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFixedSize(301, 297);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  BuildPanel1();
  BuildPanel2();
  WireCursor(this, false);
  // `ShowAbout` and `Label2Click` go through these two functions and do not call Qt directly, so
  // another function put in their place takes effect there.
  execDialog = [this] { return exec(); };
  openUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };
}

QLabel* AboutDialog::AddLabel(QWidget* parent, const char* name, const QString& text, int left,
                              int top) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);
  label->move(left, top);
  return label;
}

void AboutDialog::BuildPanel1() {
  auto* panel = new QFrame(this);
  panel->setObjectName("Panel1");
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setLineWidth(2);
  Panel1 = panel;

  auto* icon = AddLabel(panel, "ProgramIcon", {}, 10, 10);
  icon->resize(60, 70);
  icon->setScaledContents(true);
  icon->setPixmap(Picture("tovrask", {60, 70}));

  // The same caption stands twice, white here and black two pixels right and one down. The black
  // one is created later and lies on top, so the white shows as a light edge.
  auto* label4 = AddLabel(panel, "Label4", tr("Morvane"), 98, 10);
  label4->setFont(FontOf("Liberation Sans", 20, true));
  label4->setStyleSheet("color: white; background: transparent;");
  auto* label3 = AddLabel(panel, "Label3", tr("Morvane"), 100, 11);
  label3->setFont(FontOf("Liberation Sans", 20, true));
  label3->setStyleSheet("color: black; background: transparent;");
  auto* product = AddLabel(panel, "ProductName", "Tovrask.exe", 98, 39);
  product->setFont(FontOf(font().family(), 20, true));
  auto* nversion = AddLabel(panel, "NVersion", tr("Version :"), 79, 69);
  Version = AddLabel(panel, "Version", {}, 148, 69);
  auto* copyright = AddLabel(panel, "Copyright", FromCp1251(kMakerCopyright), 10, 98);
  // Each fixed caption takes the size of its text in its own font, so none is cut off.
  for (QLabel* label : {label4, label3, product, nversion, copyright}) label->adjustSize();

  Label1 = AddLabel(panel, "Label1", {}, 10, 118);
  Label1->setFont(FontOf(font().family(), 15, true));
  Label1->setStyleSheet("color: black; background: transparent;");
  // Lies one pixel below `Label1` with the same text and covers it, so this is the label that gets
  // the clicks. Both are still empty and are sized in `ShowAbout`.
  Label2 = AddLabel(panel, "Label2", {}, 10, 119);
  QFont link = FontOf(font().family(), 15, true);
  link.setUnderline(true);
  Label2->setFont(link);
  Label2->setStyleSheet("color: blue; background: transparent;");

  auto* memo = new QTextEdit(panel);
  memo->setObjectName("Memo1");
  memo->setReadOnly(true);
  memo->setFocusPolicy(Qt::ClickFocus);  // not reachable with the Tab key
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo->setStyleSheet("background: silver;");
  const QStringList lines = {tr("A counterpart of the well-known program Kelbrin.exe."),
                             tr("Simulates the growth of "), tr("a planet"),
                             tr("with terraforming taken into account.")};
  for (const QString& line : lines) {
    memo->append(line);
    memo->setAlignment(Qt::AlignHCenter);
  }
  memo->setFixedHeight(106);
  // Only the memo is in this layout, and the stretch presses it to the bottom. The labels keep the
  // coordinates given to `AddLabel`, so a taller memo could cover them.
  auto* panelLayout = new QVBoxLayout(panel);
  panelLayout->setContentsMargins(2, 2, 2, 2);
  panelLayout->addStretch(1);
  panelLayout->addWidget(memo);
  layout()->addWidget(panel);

  for (QWidget* widget : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label2)})
    WireCursor(widget, true);
  // The memo's mouse events arrive at its viewport, so the filter goes there and not on the memo
  // itself.
  for (QWidget* widget :
       {static_cast<QWidget*>(panel), static_cast<QWidget*>(icon), static_cast<QWidget*>(product),
        static_cast<QWidget*>(nversion), static_cast<QWidget*>(copyright), memo->viewport()})
    WireCursor(widget, false);
  memo->viewport()->setProperty(kPassOnWidgets, true);
  for (QWidget* widget : {static_cast<QWidget*>(label3), static_cast<QWidget*>(label4),
                          static_cast<QWidget*>(Version)}) {
    widget->setProperty(kSilentWidgets, true);
    widget->installEventFilter(this);
  }
}

void AboutDialog::BuildPanel2() {
  auto* panel = new QFrame(this);
  panel->setObjectName("Panel2");
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  // With no spacing or margins, the dialog's 297 pixels of height leave 264 for the upper panel.
  panel->setFixedHeight(33);
  auto* ok = new QPushButton(tr("OK"), panel);
  ok->setObjectName("OKButton");
  ok->setGeometry(137, 1, 92, 31);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  layout()->addWidget(panel);
}

void AboutDialog::WireCursor(QWidget* widget, bool hand) {
  // Without tracking, Qt reports moves only while a button is held, and the cursor would not
  // follow a plain hover.
  widget->setMouseTracking(true);
  widget->setProperty(kHandWidgets, hand);
  widget->installEventFilter(this);
}

bool AboutDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove) {
    // Moving onto a label without a handler leaves the cursor as it was.
    if (watched->property(kSilentWidgets).toBool()) return true;
    if (watched->property(kHandWidgets).toBool())
      SetApplicationCursorHand();
    else
      SetApplicationCursorDefault();
    // Handled here, so the move does not reach the parent's handler as well; the
    // memo still takes it for selecting text.
    return !watched->property(kPassOnWidgets).toBool();
  }
  // A `QLabel` has no click signal, so the release of a mouse button over the link stands for one.
  if (watched == Label2 && event->type() == QEvent::MouseButtonRelease) {
    Label2Click();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

bool AboutDialog::ShowAbout() {
  const QString web = FromCp1251(kMakerWeb);
  Version->setText(FromCp1251(kProgramVersion));
  Label1->setText(web);
  Label2->setText(web);
  Label2->setToolTip(FromCp1251(kMakerEmail));
  // These labels are outside any layout, so they must be resized after their text is set or it
  // would be cut off.
  Label1->adjustSize();
  Label2->adjustSize();
  Version->adjustSize();
  SetApplicationCursorDefault();
  const int result = execDialog();
  // The dialog may close while the mouse is over the link, by the Enter key for one, and the hand
  // would then stay on for the whole application.
  SetApplicationCursorDefault();
  // True only when OK was chosen; Escape or the window's close button gives false.
  return result == QDialog::Accepted;
}

void AboutDialog::Label2Click() {
  // The address is at most 255 characters long, as the shell call takes it.
  const QString address = FromCp1251(kMakerWeb).left(255);
  if (openUrl) openUrl(QUrl(address));
}

}  // namespace tovrask
