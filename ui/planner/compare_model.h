// The rows of the comparison view: one saved variant folder each, with its
// names, its full-build turn, its stop reason, its production up to the common
// turn N, and its folder.
//
// Data flow: the comparison window appends the core's VariantRuns as the worker
// delivers them; the model keeps them and asks the core to summarize them all
// again when N changes, or, while N is the default (the largest last turn),
// when a new run raises that turn. It only shows what the core's summaries hold;
// CompareSorter sorts its rows by their sort keys.
#pragma once

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <optional>
#include <vector>

#include "storage/variant_folders.h"

namespace tovrask {

class CompareModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column { Game, Planet, Name, Variant, FullBuildTurn, Stop, Production, Folder };
  static constexpr int kColumnCount = 8;
  static constexpr int kSortRole = Qt::UserRole;

  using QAbstractTableModel::QAbstractTableModel;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

  void Clear();
  void Append(std::vector<VariantRun> runs);
  // The common turn; none: the largest last turn among the rows.
  void SetCommonTurn(std::optional<std::int32_t> turn);
  std::optional<std::int32_t> CommonTurn() const { return commonTurn_; }

  const VariantRun& Run(int row) const { return runs_[static_cast<std::size_t>(row)]; }

 signals:
  void commonTurnChanged(std::optional<std::int32_t> turn);

 private:
  void Resummarize();
  QVariant Display(const VariantRun& run, int column) const;
  QVariant SortKey(const VariantRun& run, int column) const;

  std::vector<VariantRun> runs_;
  std::optional<std::int32_t> chosenTurn_;  // the player's N
  std::optional<std::int32_t> commonTurn_;  // the N the summaries are up to
};

// Sorts the comparison's rows by the model's sort keys; a row without a number
// (no sort key) sorts after every row with one, in either order.
class CompareSorter : public QSortFilterProxyModel {
  Q_OBJECT
 public:
  using QSortFilterProxyModel::QSortFilterProxyModel;

 protected:
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};

}  // namespace tovrask
