/*
 * Lets the player pick a folder from one list that shows the open folder's ancestors, root first,
 * with its subfolders below. OpenFolder sets the current folder and rebuilds the list; a double
 * click gets there through OpenLine, and SelectVariant opens the highlighted line the same way
 * after OK. Each line carries its full path as item data, so the indented caption is never parsed
 * back.
 */
#include "ui/window/variant_dialog.h"

#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QVBoxLayout>

namespace tovrask {

namespace {

constexpr int kPathRole = Qt::UserRole;

// The folders from the root down to `folder`, the root first.
QStringList PathFromRoot(const QString& folder) {
  QStringList chain;
  QDir dir(folder);
  while (true) {
    chain.prepend(dir.absolutePath());
    // For "/a/b" the chain becomes "/", "/a", "/a/b". A failed cdUp also ends the climb, so the
    // chain holds at least the folder itself.
    if (dir.isRoot() || !dir.cdUp()) break;
  }
  return chain;
}

QString LineCaption(const QString& path, int depth) {
  // A root has no directory name, so its path stands in; depth 2 indents a name by four blanks.
  const QString name = QDir(path).isRoot() ? path : QDir(path).dirName();
  return QString(depth * 2, ' ') + name;
}

// Blanks alone are trimmed from both ends, as in every text of the program.
QString TrimBlanks(QString text) {
  while (text.startsWith(' ')) text.remove(0, 1);
  while (text.endsWith(' ')) text.chop(1);
  return text;
}

}  // namespace

void FolderLabel::SetFolder(const QString& folder) {
  folder_ = folder;
  setToolTip(folder);
  Elide();
}

void FolderLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  Elide();
}

void FolderLabel::Elide() {
  // Cut from the full folder_ each time, so a widened label gets its text back.
  setText(fontMetrics().elidedText(folder_, Qt::ElideMiddle, qMax(0, contentsRect().width())));
}

VariantDialog::VariantDialog(QWidget* parent, const QString& firstFolder) : QDialog(parent) {
  setObjectName("DlgSelVar");
  setWindowTitle(tr("Load variant"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  setSizeGripEnabled(true);
  resize(405, 241);
  BuildControls();
  execDialog = [this] { return exec(); };
  OpenFolder(firstFolder.isEmpty() ? QDir::currentPath() : firstFolder);
}

void VariantDialog::BuildControls() {
  auto* group = new QGroupBox(tr("Select variant : "), this);
  group->setObjectName("GroupBox1");
  DLB = new QListWidget(group);
  DLB->setObjectName("DLB");
  DLB->setSelectionMode(QAbstractItemView::SingleSelection);
  Label1 = new FolderLabel(group);
  Label1->setObjectName("Label1");
  Label1->setFixedHeight(16);
  // Keeps a folder name that looks like markup from being rendered as rich text.
  Label1->setTextFormat(Qt::PlainText);
  QFont bold = Label1->font();
  bold.setBold(true);
  bold.setPixelSize(15);
  Label1->setFont(bold);
  auto* groupLayout = new QVBoxLayout(group);
  groupLayout->addWidget(DLB, 1);
  groupLayout->addWidget(Label1);

  auto* panel = new QFrame(this);
  panel->setObjectName("Panel1");
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setFixedHeight(35);  // sized to its buttons
  auto* ok = new QPushButton(tr("OK"), panel);
  ok->setObjectName("OKBtn");
  ok->setGeometry(18, 2, 93, 31);
  ok->setDefault(true);
  // With auto-default off on both buttons, the default stays with OK when the focus moves to
  // Cancel.
  ok->setAutoDefault(false);
  auto* cancel = new QPushButton(tr("Cancel"), panel);
  cancel->setObjectName("CancelBtn");
  cancel->setGeometry(127, 2, 92, 31);
  cancel->setAutoDefault(false);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group, 1);
  layout->addWidget(panel);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(DLB, &QListWidget::itemDoubleClicked, this, &VariantDialog::OpenLine);
}

void VariantDialog::OpenFolder(const QString& folder) {
  currentFolder_ = QDir(folder).absolutePath();
  Rebuild();
}

void VariantDialog::OpenLine(QListWidgetItem* item) {
  // The path is copied out of the item before OpenFolder runs, because the rebuild deletes that
  // item.
  if (item) OpenFolder(item->data(kPathRole).toString());
}

void VariantDialog::Rebuild() {
  DLB->clear();
  const QStringList chain = PathFromRoot(currentFolder_);
  for (int depth = 0; depth < chain.size(); ++depth) {
    auto* line = new QListWidgetItem(LineCaption(chain[depth], depth), DLB);
    line->setData(kPathRole, chain[depth]);
  }
  // Taken before the subfolders are added, this is the open folder's own line: row 2 for "/a/b".
  // Highlighting it lets OK without another click choose the open folder.
  const int openRow = DLB->count() - 1;
  const QDir open(currentFolder_);
  // Hidden folders are listed too: the program's folder may lie below one
  // (~/.local/share), and every folder must be reachable from the list.
  const auto subFolders =
      open.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
  for (const QString& name : subFolders) {
    auto* line = new QListWidgetItem(LineCaption(open.filePath(name), chain.size()), DLB);
    line->setData(kPathRole, open.filePath(name));
  }
  DLB->setCurrentRow(openRow);
  Label1->SetFolder(QDir::toNativeSeparators(currentFolder_));
}

bool VariantDialog::SelectVariant() {
  // Emptied first, so a return of false leaves no folder from an earlier call.
  SelectedDir.clear();
  if (execDialog() != QDialog::Accepted) return false;
  if (DLB->currentRow() < 0 || DLB->selectedItems().isEmpty()) return false;
  // The highlighted line is the folder the player means; the next use opens there.
  OpenFolder(DLB->currentItem()->data(kPathRole).toString());
  QString folder = TrimBlanks(currentFolder_);
  if (folder.isEmpty()) return false;
  // "/a/b" becomes "/a/b/", while the root already ends in a slash and stays "/".
  if (!folder.endsWith('/')) folder += '/';
  SelectedDir = folder;
  return true;
}

}  // namespace tovrask
