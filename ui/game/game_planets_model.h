// The planets of the game's overview: one row per planet folder with its
// chosen variant (a drop-down of its variants), its start turn, full-build
// turn, stop reason and production up to N, and its error or note; then the
// game's total row, which stays last in either sort order.
//
// Data flow: the overview window hands over the GameShown its worker gathered
// (game_overview_data.h); the model only shows its values. A variant chosen in
// the drop-down is not kept here: the model tells the window
// (variantChosen), which saves the choice through the core and reads the game
// again.
#pragma once

#include <QAbstractTableModel>
#include <QCollator>
#include <QSortFilterProxyModel>
#include <QStyledItemDelegate>
#include <memory>

#include "ui/game/game_overview_data.h"

namespace tovrask {

class GamePlanetsModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column { Planet, Name, Variant, Start, FullBuild, Stop, Production, Error };
  static constexpr int kColumnCount = 8;
  static constexpr int kSortRole = Qt::UserRole;
  static constexpr int kVariantsRole = Qt::UserRole + 1;  // the planet's variants, a QStringList
  static constexpr int kTotalRole = Qt::UserRole + 2;     // true on the total row

  using QAbstractTableModel::QAbstractTableModel;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

  void Show(std::shared_ptr<const GameShown> shown);
  bool IsTotal(int row) const { return shown_ && row == static_cast<int>(shown_->folders.size()); }

 signals:
  // The player chose `variant` (Windows-1251) for the planet folder `planet`.
  void variantChosen(const std::string& planet, const std::string& variant);

 private:
  QVariant Display(int row, int column) const;
  QVariant TotalDisplay(int column) const;
  QVariant SortKey(int row, int column) const;
  QString RowError(int row) const;

  std::shared_ptr<const GameShown> shown_;
};

// Sorts the planets by the model's sort keys (the planet column in the game's
// order of planets, engine/planet_label.h), other texts with their numbers as
// numbers; the total row stays last.
class GamePlanetsSorter : public QSortFilterProxyModel {
  Q_OBJECT
 public:
  explicit GamePlanetsSorter(QObject* parent);

 protected:
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

 private:
  QCollator names_;
};

// The variant column: a drop-down look, and a drop-down of the planet's
// variants when it is edited.
class VariantChoiceDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override;
};

}  // namespace tovrask
