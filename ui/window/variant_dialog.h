// The variant dialog: a folder list from which the user opens a variant folder.
//
// Data flow: the list shows the path from the root down to the open folder,
// then its sub-folders, hidden ones too; a double click opens a line.
// SelectVariant shows the dialog modally and, on OK, hands back the highlighted
// folder (the open one unless the player picked another line; ending in '/')
// in SelectedDir, which the next use then opens. The open folder starts as the folder given
// at creation (the window gives its program folder, where the variants are)
// and is kept from one use to the next.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <functional>

namespace tovrask {

// The folder label: names a folder, shortened in the middle when it is too long.
class FolderLabel : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;
  void SetFolder(const QString& folder);
  QString Folder() const { return folder_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Elide();
  QString folder_;
};

class VariantDialog : public QDialog {
  Q_OBJECT
 public:
  // Opens `firstFolder` at first; an empty one means the working folder.
  explicit VariantDialog(QWidget* parent = nullptr, const QString& firstFolder = {});

  bool SelectVariant();
  QString SelectedDir;

  QString CurrentFolder() const { return currentFolder_; }
  void OpenFolder(const QString& folder);

  // Shows the dialog modally; tests replace it.
  std::function<int()> execDialog;

 private:
  void BuildControls();
  void Rebuild();
  void OpenLine(QListWidgetItem* item);

  QString currentFolder_;
  QListWidget* DLB = nullptr;
  FolderLabel* Label1 = nullptr;
};

}  // namespace tovrask
