/*
 * Presents the planets of a game as table rows with a total below them, sorts them and lets the
 * player choose a variant from a drop-down. The model keeps the shared game and computes each cell
 * from it when asked; a new game replaces the old one by a model reset. The sorter compares the
 * model's sort keys and holds the total at the bottom. A choice travels from the delegate's box
 * through the sorter to setData, which changes nothing itself but emits variantChosen; the table
 * shows the new variant when the next game is handed in.
 */
#include "ui/game/game_planets_model.h"

#include <QApplication>
#include <QBrush>
#include <QComboBox>
#include <QMetaType>
#include <QPainter>

#include "ui/common/cp1251_input.h"
#include "ui/common/translations.h"

namespace tovrask {

int GamePlanetsModel::rowCount(const QModelIndex& parent) const {
  // A flat table: cells have no children. Before the first game, or when the game's folder could
  // not be read, there is not even a total row.
  if (parent.isValid() || !shown_ || !shown_->error.empty()) return 0;
  // One row more than there are folders, for the total: three planets give four rows, and an empty
  // game still gives one.
  return static_cast<int>(shown_->folders.size()) + 1;
}

int GamePlanetsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

void GamePlanetsModel::Show(std::shared_ptr<const GameShown> shown) {
  // The number of rows and every cell may change with the game, so views are told to drop all they
  // hold, selection included.
  beginResetModel();
  shown_ = std::move(shown);
  endResetModel();
  emit headerDataChanged(Qt::Horizontal, Production, Production);
}

QVariant GamePlanetsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
    return QAbstractTableModel::headerData(section, orientation, role);
  switch (section) {
    case Planet:
      return tr("Planet");
    case Name:
      return tr("Name");
    case Variant:
      return tr("Variant");
    case Start:
      return tr("Start");
    case FullBuild:
      return tr("Fully built");
    case Stop:
      return tr("Stop");
    case Production:
      if (!shown_ || !shown_->overview.turns) return tr("Production");
      // The title begins one turn after the start: with a start of 0 and an N of 120 it reads
      // "turns 1 to 120".
      return tr("Production, turns %1 to %2")
          .arg(shown_->overview.turns->start + 1)
          .arg(shown_->overview.turns->until);
    case Error:
      return tr("Error");
  }
  return {};
}

Qt::ItemFlags GamePlanetsModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = QAbstractTableModel::flags(index);
  // The total is ruled out before the folder is looked up, since it has no folder. The delegate
  // relies on this flag too: it paints a drop-down just where a cell is editable.
  if (index.column() == Variant && !IsTotal(index.row()) &&
      !shown_->folders[static_cast<std::size_t>(index.row())].variants.empty())
    flags |= Qt::ItemIsEditable;
  return flags;
}

QVariant GamePlanetsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const int row = index.row();
  const bool total = IsTotal(row);
  switch (role) {
    case Qt::DisplayRole:
    // The edit role gives the same text as the display, which is how the editor finds the variant
    // to start on.
    case Qt::EditRole:
      return total ? TotalDisplay(index.column()) : Display(row, index.column());
    case kSortRole:
      // The total needs no key, because the sorter settles its place before it compares keys.
      return total ? QVariant() : SortKey(row, index.column());
    case kTotalRole:
      return total;
    case kVariantsRole: {
      if (total) return {};
      QStringList names;
      for (const std::string& name : shown_->folders[static_cast<std::size_t>(row)].variants)
        names << FromCp1251(name);
      return names;
    }
    case Qt::ToolTipRole:
      // The tip is the same in each column, so a long error can be read without widening its own
      // column.
      return total ? QVariant() : QVariant(RowError(row));
    case Qt::ForegroundRole:
      if (!total && index.column() == Error) return QBrush(Qt::darkRed);
      return {};
    case Qt::FontRole:
      if (total) {
        QFont bold;
        bold.setBold(true);
        return bold;
      }
      return {};
    case Qt::TextAlignmentRole:
      if (index.column() == Start || index.column() == FullBuild || index.column() == Production)
        return int(Qt::AlignRight | Qt::AlignVCenter);
      return {};
  }
  return {};
}

// The planet's error; else a note on its choice.
QString GamePlanetsModel::RowError(int row) const {
  const auto k = static_cast<std::size_t>(row);
  // An error of the outcome goes before one of the planet's own; the folder's note is used only
  // when both are empty.
  const std::string& error = shown_->overview.planets[k].error.empty()
                                 ? (*shown_->planets)[k].error
                                 : shown_->overview.planets[k].error;
  if (!error.empty()) return ShownCoreMessage(error);
  if (!shown_->folders[k].note.empty()) return ShownCoreMessage(shown_->folders[k].note);
  return {};
}

QVariant GamePlanetsModel::Display(int row, int column) const {
  // Folder, planet and outcome are looked up with one index, so the three lists must stay in the
  // same order and of the same length.
  const auto k = static_cast<std::size_t>(row);
  const PlanetFolder& folder = shown_->folders[k];
  const GamePlanet& planet = (*shown_->planets)[k];
  const PlanetOutcome& outcome = shown_->overview.planets[k];
  switch (column) {
    case Planet:
      return FromCp1251(folder.name);
    case Name:
      return FromCp1251(planet.name);
    case Variant:
      return FromCp1251(folder.chosen);
    case Start:
      return outcome.start ? QVariant(*outcome.start) : QVariant();
    case FullBuild:
      // No start leaves the cell blank, while "none" says that there is an outcome but no turn of
      // full build.
      if (!outcome.start) return {};
      return outcome.fullBuildTurn ? QVariant(*outcome.fullBuildTurn) : QVariant(tr("none"));
    case Stop:
      return outcome.start ? ShownStopReason(outcome.stop) : QString();
    case Production:
      return outcome.start ? NumberText(outcome.production) : QString();
    case Error:
      return RowError(row);
  }
  return {};
}

QVariant GamePlanetsModel::TotalDisplay(int column) const {
  const GameOverview& overview = shown_->overview;
  // Variant, stop and error have no total and fall through to an empty cell; without common turns,
  // the start, full build and production are blank as well.
  switch (column) {
    case Planet:
      return tr("Total");
    case Name:
      return tr("%n planet(s)", nullptr, static_cast<int>(shown_->folders.size()));
    case Start:
      return overview.turns ? QVariant(overview.turns->start) : QVariant();
    case FullBuild:
      if (!overview.turns) return {};
      return overview.latestFullBuild ? QVariant(*overview.latestFullBuild) : QVariant(tr("none"));
    case Production:
      return overview.turns ? NumberText(overview.production) : QString();
  }
  return {};
}

QVariant GamePlanetsModel::SortKey(int row, int column) const {
  // Keys are numbers where the display is text, so a production of 90 comes before 1000. Columns
  // without a key of their own use their display text.
  const auto k = static_cast<std::size_t>(row);
  const PlanetOutcome& outcome = shown_->overview.planets[k];
  switch (column) {
    case Planet:  // the game's order of planets, in which the rows come
      return row;
    case Start:
      return outcome.start ? QVariant(*outcome.start) : QVariant();
    case FullBuild:  // never built up after every built one
      if (!outcome.start) return {};
      // The largest int puts a planet that was not fully built after one built at turn 40. A
      // planet without a start has an invalid key, which Qt's comparison places later still in
      // ascending order.
      return outcome.fullBuildTurn ? QVariant(*outcome.fullBuildTurn) : QVariant(INT_MAX);
    case Production:
      return outcome.start ? QVariant(outcome.production) : QVariant();
    default:
      return Display(row, column);
  }
}

bool GamePlanetsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || index.column() != Variant || IsTotal(index.row())) return false;
  const PlanetFolder& folder = shown_->folders[static_cast<std::size_t>(index.row())];
  const std::optional<std::string> variant = ToCp1251(value.toString());
  // Text that cannot be written in Windows-1251 is refused. Picking the variant already chosen
  // stops here too, so it causes neither a save nor a new read.
  if (!variant || *variant == folder.chosen) return false;
  emit variantChosen(folder.name, *variant);
  return true;
}

GamePlanetsSorter::GamePlanetsSorter(QObject* parent) : QSortFilterProxyModel(parent) {
  names_.setNumericMode(true);  // "Moon2" before "Moon10"
}

bool GamePlanetsSorter::lessThan(const QModelIndex& left, const QModelIndex& right) const {
  const bool leftTotal = left.data(GamePlanetsModel::kTotalRole).toBool();
  const bool rightTotal = right.data(GamePlanetsModel::kTotalRole).toBool();
  if (leftTotal || rightTotal) {  // the total is the last row in either order
    // A row must not come before itself, or the sort would lose its strict order.
    if (leftTotal == rightTotal) return false;
    // In descending order the sorter calls this with the sides swapped, so the total must then
    // count as the smallest. With the total on the left, ascending gives false (not before a
    // planet) and descending gives true, and both put it last.
    return rightTotal == (sortOrder() == Qt::AscendingOrder);
  }
  const QVariant a = left.data(sortRole()), b = right.data(sortRole());
  // Texts go through the collator, which reads digits as numbers; numbers and empty keys are left
  // to Qt's own comparison.
  if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)
    return names_.compare(a.toString(), b.toString()) < 0;
  return QSortFilterProxyModel::lessThan(left, right);
}

void VariantChoiceDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
  if (!(index.flags() & Qt::ItemIsEditable)) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  // The cell only looks like a drop-down: no widget exists until editing starts, so a table of
  // many planets does not need a box per row.
  QStyleOptionComboBox box;
  box.rect = option.rect.adjusted(1, 1, -1, -1);
  box.state = option.state | QStyle::State_Enabled;
  box.palette = option.palette;
  box.currentText = index.data().toString();
  // An option without a widget falls back to the application's style.
  QStyle* style = option.widget ? option.widget->style() : QApplication::style();
  // The first call draws the frame and arrow, the second the text; the style does not draw the
  // text with the control itself.
  style->drawComplexControl(QStyle::CC_ComboBox, &box, painter, option.widget);
  style->drawControl(QStyle::CE_ComboBoxLabel, &box, painter, option.widget);
}

QWidget* VariantChoiceDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                             const QModelIndex& index) const {
  auto* box = new QComboBox(parent);
  box->setObjectName("GameVariantChoice");
  box->addItems(index.data(GamePlanetsModel::kVariantsRole).toStringList());
  // A choice made in the list is taken at once.
  connect(box, &QComboBox::activated, this, [this, box] {
    // createEditor is const but the signals are not, hence the cast. The commit goes before the
    // close, because setModelData still reads the text from the box.
    auto* self = const_cast<VariantChoiceDelegate*>(this);
    emit self->commitData(box);
    emit self->closeEditor(box);
  });
  return box;
}

void VariantChoiceDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  auto* box = static_cast<QComboBox*>(editor);
  // Setting the text in code does not emit activated, so filling the box is not taken for the
  // player's choice.
  box->setCurrentText(index.data(Qt::EditRole).toString());
}

void VariantChoiceDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                         const QModelIndex& index) const {
  // The model here is the one the view shows, the sorter, and the index is its own; the sorter
  // maps both on to GamePlanetsModel::setData.
  model->setData(index, static_cast<QComboBox*>(editor)->currentText(), Qt::EditRole);
}

}  // namespace tovrask
