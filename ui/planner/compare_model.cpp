/*
 * Presents variant runs as table cells and keeps their summaries in step with one common turn.
 * Cells are built on request from the stored runs, either as shown text or as a sort key that
 * CompareSorter reads through kSortRole. SetCommonTurn() hands over to Resummarize() each time,
 * Append() only when the turn differs from the stored one. Resummarize() recomputes the stored
 * rows, records the turn and tells the views. A chosen turn takes precedence over the default
 * derived from the runs.
 */
#include "ui/planner/compare_model.h"

#include <QBrush>

#include "ui/common/cp1251_input.h"
#include "ui/common/translations.h"

namespace tovrask {

int CompareModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(runs_.size());
}

int CompareModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

QVariant CompareModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
    return QAbstractTableModel::headerData(section, orientation, role);
  switch (section) {
    case Game:
      return tr("Game");
    case Planet:
      return tr("Planet");
    case Name:
      return tr("Name");
    case Variant:
      return tr("Variant");
    case FullBuildTurn:
      return tr("Fully built");
    case Stop:
      return tr("Stop");
    case Production:
      return commonTurn_ ? tr("Production to turn %1").arg(*commonTurn_) : tr("Production");
    case Folder:
      return tr("Folder");
  }
  return {};
}

QVariant CompareModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const VariantRun& run = Run(index.row());
  switch (role) {
    case Qt::DisplayRole:
      return Display(run, index.column());
    case kSortRole:
      return SortKey(run, index.column());
    case Qt::ToolTipRole:
      return run.row.error.empty() ? QVariant() : QVariant(ShownCoreMessage(run.row.error));
    case Qt::ForegroundRole:
      return run.row.error.empty() ? QVariant() : QVariant(QBrush(Qt::darkRed));
    case Qt::TextAlignmentRole:
      if (index.column() == FullBuildTurn || index.column() == Production ||
          index.column() == Planet || index.column() == Variant)
        return int(Qt::AlignRight | Qt::AlignVCenter);
      return {};
  }
  return {};
}

QVariant CompareModel::Display(const VariantRun& run, int column) const {
  const FolderSummary& row = run.row;
  switch (column) {
    case Game:
      return FromCp1251(row.game);
    case Planet:
      return FromCp1251(row.planet);
    case Name:
      return FromCp1251(row.name);
    case Variant:
      return FromCp1251(row.variant);
    case FullBuildTurn:
      if (!row.summary || !row.summary->full_build_turn) return {};
      return *row.summary->full_build_turn;
    case Stop:
      // A folder with an error shows its message here in place of a stop reason.
      if (!row.error.empty()) return ShownCoreMessage(row.error);
      return row.summary ? ShownStopReason(row.summary->stop) : QVariant();
    case Production:
      if (!row.summary) return {};
      return NumberText(row.summary->total_production);
    case Folder:
      return FromCp1251(row.folder);
  }
  return {};
}

// Numbers sort as numbers; a row without one has no key, and CompareSorter
// puts it after every row with one.
QVariant CompareModel::SortKey(const VariantRun& run, int column) const {
  const FolderSummary& row = run.row;
  switch (column) {
    case FullBuildTurn:
      return (row.summary && row.summary->full_build_turn)
                 ? QVariant(qlonglong(*row.summary->full_build_turn))
                 : QVariant();
    case Production:
      return row.summary ? QVariant(row.summary->total_production) : QVariant();
    case Planet:
    case Variant: {
      // Planet and variant are text, so one that parses as a number sorts by value: "10" comes
      // after "9", where as text it would come before. Other text is its own key.
      bool ok = false;
      const qlonglong number = Display(run, column).toString().toLongLong(&ok);
      return ok ? QVariant(number) : Display(run, column);
    }
    default:
      return Display(run, column);
  }
}

// Qt sorts in descending order by asking lessThan(right, left): a row without
// a key is "less" then, so that it still comes last.
bool CompareSorter::lessThan(const QModelIndex& left, const QModelIndex& right) const {
  const bool leftKey = left.data(sortRole()).isValid();
  const bool rightKey = right.data(sortRole()).isValid();
  if (leftKey && rightKey) return QSortFilterProxyModel::lessThan(left, right);
  // Neither row has a key, so they count as equal: a strict ordering may not put each before the
  // other.
  if (leftKey == rightKey) return false;
  // With a key only on the left, ascending gives true and that row goes first. Descending gives
  // false, and the swapped call, with the keyless row on the left, gives true.
  return leftKey == (sortOrder() == Qt::AscendingOrder);
}

void CompareModel::Clear() {
  beginResetModel();
  // chosenTurn_ stays, so a turn the player picked also applies to the rows appended next.
  runs_.clear();
  commonTurn_.reset();
  endResetModel();
}

// New rows are summarized up to the common turn as it stands; all rows again
// only when they raise the default common turn.
void CompareModel::Append(std::vector<VariantRun> runs) {
  // beginInsertRows() needs a last row that is not before the first, which an empty batch cannot
  // give.
  if (runs.empty()) return;
  std::optional<std::int32_t> turn = chosenTurn_;
  if (!turn) {
    turn = LargestLastTurn(runs);
    // The default can only rise here: with commonTurn_ at 80, a batch whose largest last turn is
    // 60 keeps 80, and one that reaches 95 makes it 95.
    if (!turn || (commonTurn_ && *commonTurn_ > *turn)) turn = commonTurn_;
  }
  // The first batch has no older rows to redo, so it is summarized before it is inserted.
  // Resummarize() still follows if the turn differs, to store and announce it.
  const bool sameTurn = turn == commonTurn_ || runs_.empty();
  if (sameTurn) SummarizeVariantRuns(runs, turn);
  const int first = rowCount();
  beginInsertRows({}, first, first + static_cast<int>(runs.size()) - 1);
  for (VariantRun& run : runs) runs_.push_back(std::move(run));
  endInsertRows();
  if (!sameTurn || turn != commonTurn_) Resummarize();
}

void CompareModel::SetCommonTurn(std::optional<std::int32_t> turn) {
  chosenTurn_ = turn;
  Resummarize();
}

void CompareModel::Resummarize() {
  const std::optional<std::int32_t> turn = chosenTurn_ ? chosenTurn_ : LargestLastTurn(runs_);
  SummarizeVariantRuns(runs_, turn);
  const bool changed = turn != commonTurn_;
  // Stored before the signals go out, because headerData() reads commonTurn_ when a view asks for
  // the header again.
  commonTurn_ = turn;
  if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, kColumnCount - 1));
  if (changed) {
    emit headerDataChanged(Qt::Horizontal, Production, Production);
    emit commonTurnChanged(turn);
  }
}

}  // namespace tovrask
